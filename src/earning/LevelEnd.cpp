/*
 * Static helpers for the moments around a level: counting stars, popping up scores, locking boosts
 * and keeping the best results. The class holds no state: results go to the player preferences
 * under one key per level, and the rest works on what the caller passes in and on the active
 * scene. Both the star count and the stored results can only rise here.
 */
#include "src/earning/LevelEnd.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "kit/KitParts.h"
#include "src/play/PlayPrefKeys.h"
#include "src/widgets/Outline.h"

namespace Tovaro {

std::string LevelEnd::StarsKey(int level) {
    return PlayPrefKeys::LevelStars(level);
}

std::string LevelEnd::ScoreKey(int level) {
    return PlayPrefKeys::LevelScore(level);
}

// The tests run in rising order and each builds on the one before, so a single call can climb
// several steps. With thresholds 100, 200 and 300, a score of 250 takes stars from 0 to 1 and then
// to 2, where the third test fails. A count already at 2 stays there for a score of 120.
void LevelEnd::CheckStars(int score, int star1, int star2, int star3, int& stars) {
    if (score >= star1 && stars <= 0)
        stars = 1;
    if (score >= star2 && stars <= 1)
        stars = 2;
    if (score >= star3 && stars <= 2)
        stars = 3;
}

Engine::SceneObject* LevelEnd::ShowPopupScore(const PopupScoreSettings& settings, int value,
                                              Engine::Vector3 pos, int color) {
    if (!settings.showPopupScores)
        return nullptr;
    Engine::SceneObject* canvas = nullptr;
    if (auto* manager = Engine::SceneManager::Current())
        canvas = manager->GetActiveScene().FindObject("CanvasScore");
    Engine::SceneObject* popup = UI::ObjectTemplates::Instantiate(settings.popupScore, nullptr, "popupScore");
    if (!popup)
        return nullptr;
    // Set while the pop-up has no parent, so pos is not taken as relative to the canvas it is
    // moved under below.
    popup->transform.localPosition = pos;
    popup->transform.localRotation = 0;
    const std::string text = std::to_string(value);
    auto* label = popup->GetComponentInChildren<Engine::Text>(true);
    auto* mesh = popup->GetComponentInChildren<Engine::TextMesh>(true);
    auto* outline = popup->GetComponentInChildren<Outline>(true);
    if (label)
        label->text = text;
    if (mesh)
        mesh->text = text;
    // A negative colour skips this block, and the pop-up keeps the template's colours.
    if (color >= 0 && static_cast<size_t>(color) < settings.scoresColors.size()) {
        if (label)
            label->color = settings.scoresColors[static_cast<size_t>(color)];
        if (mesh)
            mesh->color = settings.scoresColors[static_cast<size_t>(color)];
        // The outline list has its own bound: with 6 text colours and 4 outline colours, number 5
        // tints the text and leaves the outline as the template made it.
        if (outline && static_cast<size_t>(color) < settings.scoresColorsOutline.size())
            outline->effectColor = settings.scoresColorsOutline[static_cast<size_t>(color)];
    }
    if (canvas)
        popup->SetParent(canvas, true);
    // Written after the change of parent, so it replaces whatever scale that move left.
    popup->transform.localScale = {1 / 1.5f, 1 / 1.5f, 1 / 1.5f};
    // The delayed call keeps a reference instead of the raw pointer, so a pop-up already destroyed
    // by then is left alone.
    Engine::Tween::DelayedCall(popup, 0.3f, [ref = popup->GetRef()] {
        if (auto* o = ref.Get())
            Engine::Destroy(o);
    });
    return popup;
}

void LevelEnd::LockBoosts(const std::vector<Kit::View::BoostIcon*>& boosts,
                          const Kit::View::BoostIcon* activated) {
    if (!activated)
        return;
    // Types are compared, not pointers, so a second button of the activated type stays usable too.
    // Null entries are skipped.
    for (auto* boost : boosts)
        if (boost && boost->type != activated->type)
            boost->LockBoost();
}

void LevelEnd::UnLockBoosts(const std::vector<Kit::View::BoostIcon*>& boosts) {
    for (auto* boost : boosts)
        if (boost)
            boost->UnLockBoost();
}

void LevelEnd::StoreResults(int level, int stars, int score) {
    const std::string starsKey = StarsKey(level);
    // Stars and score are judged apart, so the stored pair may come from two different runs: 3
    // stars with 500 points stored, then 2 stars with 800, leaves 3 and 800.
    if (Engine::PlayerPrefs::GetInt(starsKey, 0) < stars)
        Engine::PlayerPrefs::SetInt(starsKey, stars);
    const std::string scoreKey = ScoreKey(level);
    if (Engine::PlayerPrefs::GetInt(scoreKey, 0) < score)
        Engine::PlayerPrefs::SetInt(scoreKey, score);
}

} // namespace Tovaro
