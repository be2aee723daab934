// The map reads the stored stars and progress each time it shows.
#include "src/map/MapScreen.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/InitScript.h"
#include "kit/LevelController.h"
#include "src/play/PlayPrefKeys.h"
#include "src/wallet/WalletPrefKeys.h"

#include <string>

namespace Tovaro {

bool MapScreen::IsOpen(int level) {
    if (level < 1)
        return false;
    if (level == 1 || level <= Engine::PlayerPrefs::GetInt(WalletPrefKeys::LastLevelPlayed) + 1)
        return true;
    // A level opens once the one before it is won (it has stars).
    return Engine::PlayerPrefs::GetInt(PlayPrefKeys::LevelStars(level - 1)) > 0;
}

void MapScreen::Choose(int level) {
    if (!IsOpen(level))
        return;
    Engine::PlayerPrefs::SetInt(PlayPrefKeys::OpenLevel, level);
    Engine::PlayerPrefs::Save();
    if (auto* c = Kit::View::LevelController::Current())
        c->LevelChosen();
}

void MapScreen::OnEnable() {
    Refresh();
}

void MapScreen::Update() {
    if (auto* init = Kit::View::InitScript::Instance) {
        const std::string gems = std::to_string(init->Gems()) + " gems";
        const std::string lives = std::to_string(init->Lifes()) + " lives";
        if (gemsLabel && gemsLabel->text != gems)
            gemsLabel->text = gems;
        if (livesLabel && livesLabel->text != lives)
            livesLabel->text = lives;
    }
}

void MapScreen::Refresh() {
    for (LevelButton& b : buttons) {
        const bool open = IsOpen(b.level);
        const int stars = Engine::PlayerPrefs::GetInt(PlayPrefKeys::LevelStars(b.level));
        if (b.face)
            b.face->color = open ? (stars > 0 ? Engine::Color{0.98f, 0.45f, 0.62f, 1}
                                              : Engine::Color{0.99f, 0.62f, 0.25f, 1})
                                 : Engine::Color{0.55f, 0.55f, 0.62f, 1};
        if (b.stars) {
            std::string s;
            for (int i = 0; i < 3; ++i)
                s += i < stars ? "*" : (open ? "-" : "");
            b.stars->text = open ? s : "locked";
        }
    }
}

} // namespace Tovaro
