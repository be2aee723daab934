// Labels are rewritten only when their text changes, so a still board costs no layout.
#include "src/play/GameHud.h"

#include "engine/ui/Text.h"
#include "kit/core/Game.h"
#include "kit/core/LevelData.h"
#include "src/localization/LookTexts.h"
#include "src/localization/PlayTexts.h"
#include "src/play/LevelManager.h"
#include "src/play/PlayWords.h"

#include <algorithm>
#include <string>

namespace Tovaro {

namespace {

// A null label is skipped, so a HUD may leave out labels it does not need.
void Set(Engine::Text* label, const std::string& text) {
    if (label && label->text != text)
        label->text = text;
}

} // namespace

// Joins the goals in field order, two spaces apart, with no separator before the first.
std::string DescribeTargets(const Kit::Game& game) {
    std::string out;
    for (const Kit::TargetGoal& g : game.GetField().targets) {
        if (!out.empty())
            out += "  ";
        const int left = game.Remaining(g);
        switch (g.type) {
        case Kit::TargetKind::SCORE:
            // A score goal shows the full score to reach, not the rest, since the score so far has
            // its own label; the other kinds show what is left.
            out += Localization::Text(Localization::PlayTexts::Score, {g.count});
            break;
        case Kit::TargetKind::COLLECT:
            out += PlayWords::ColourName(g.color) + " " + std::to_string(left);
            break;
        case Kit::TargetKind::BLOCKS:
            out += Localization::Text(Localization::PlayTexts::BlocksLeft, {left});
            break;
        case Kit::TargetKind::INGREDIENTS:
            out += Localization::Text(Localization::PlayTexts::IngredientsLeft, {left});
            break;
        }
    }
    return out;
}

// Reads everything afresh from the controller each frame. The state label is set even before a
// level is loaded; the others then keep their last text.
void GameHud::LateUpdate() {
    LevelManager* lm = LevelManager::THIS;
    if (!lm)
        return;
    Set(stateLabel, GameStateName(LevelManager::GetGameStatus()));
    if (!lm->levelData)
        return;
    Set(levelLabel,
        Localization::Text(Localization::LookTexts::Level) + " " + std::to_string(lm->currentLevel));
    const bool time = lm->levelData->limitType == Kit::LimitType::TIME;
    // Time levels get an empty caption. For the others the count is held at 0 or above.
    Set(limitCaption,
        time ? "" : Localization::CountWord(Localization::LookTexts::Moves, std::max(0, lm->Limit())));
    Set(scoreLabel, std::to_string(LevelManager::Score));
    if (lm->game)
        Set(targetLabel, DescribeTargets(*lm->game));
}

} // namespace Tovaro
