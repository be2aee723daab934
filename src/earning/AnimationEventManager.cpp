/*
 * Runs the win menu's opening each time the menu is enabled: the stars are hidden, the animation
 * is waited out, the points part is filled in and the stars then appear one by one with their
 * sounds. Whether points were earned is read from the static isGainPoints, which has to be set
 * before the wait ends.
 */
#include "src/earning/AnimationEventManager.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "kit/KitParts.h"
#include "src/map/LevelInfo.h"
#include "src/map/NoMoreLevels.h"
#include "src/play/LevelManager.h"
#include "src/play/PlayPrefKeys.h"
#include "src/wallet/ZarleData.h"

#include <algorithm>

namespace Tovaro {

bool AnimationEventManager::isGainPoints = false;

namespace {

// A missing image or child is passed over, so a menu without one of these parts still opens.
void Show(Engine::SceneObject* image, const char* child, bool show) {
    if (auto* o = image ? image->Find(child) : nullptr)
        o->SetActive(show);
}

} // namespace

void AnimationEventManager::OnEnable() {
    // The stars switched on by an earlier win would otherwise still be visible when the menu is
    // enabled again.
    if (auto* image = sceneObject()->Find("Image"))
        for (const char* star : {"Star1", "Star2", "Star3"})
            Show(image, star, false);
    StartRoutine(Opening());
}

Engine::Routine AnimationEventManager::Opening() {
    co_await Engine::WaitForSeconds(openingSeconds);
    ShowPoints();
    // Without a level manager the count is 0 and no star is shown.
    co_await ShowStars(LevelManager::THIS ? LevelManager::THIS->stars : 0);
}

void AnimationEventManager::ShowPoints() {
    const bool waitMode = NoMoreLevels::isWaitMode();
    Engine::Log::Info(std::to_string(Engine::PlayerPrefs::GetInt(PlayPrefKeys::OpenLevel)) + " " +
                      std::to_string(Data::ZarleData::LastLevelPlayed()) + " " +
                      (waitMode ? "True" : "False"));
    Engine::SceneObject* image = sceneObject()->Find("Image");
    if (!image) {
        Engine::Log::Error("The win menu \"" + sceneObject()->name + "\" has no child \"Image\"");
        return;
    }
    // "KeepPlaying" and the two points parts exclude each other: the menu shows one or the other.
    Show(image, "KeepPlaying", !isGainPoints);
    Show(image, "LabelZarlePoints", isGainPoints);
    Show(image, "ScoreZarle", isGainPoints);
    if (!isGainPoints)
        return;
    // Stays false unless wait mode is on and the active scene has an "AI" object whose LevelInfo
    // says otherwise, so a win outside wait mode that earned points reads "+3". The text is fixed
    // here while the amount granted is WinPointsHandler::pointsPerWin, so the two have to change
    // together.
    bool notRandom = false;
    if (waitMode)
        if (auto* manager = Engine::SceneManager::Current())
            if (auto* ai = manager->GetActiveScene().FindObject("AI"))
                if (auto* info = ai->GetComponent<LevelInfo>())
                    notRandom = info->NotRandom;
    if (auto* score = image->Find("ScoreZarle"))
        if (auto* text = score->GetComponent<Engine::Text>())
            text->text = notRandom ? "0" : "+3";
}

Engine::Routine AnimationEventManager::ShowStars(int stars) {
    Engine::SceneObject* image = sceneObject()->Find("Image");
    // A count of 2 shows Star1, waits half a second, shows Star2 and waits again; 5 is cut to 3,
    // and 0 shows none.
    for (int i = 1; i <= std::min(stars, 3); ++i) {
        Show(image, ("Star" + std::to_string(i)).c_str(), true);
        // Star i plays entry i - 1, and a sound list shorter than the star count leaves the later
        // stars silent.
        if (auto* sound = Kit::View::SoundBase::Instance;
            sound && static_cast<size_t>(i) <= starSounds.size())
            sound->PlayOneShot(starSounds[static_cast<size_t>(i - 1)]);
        co_await Engine::WaitForSeconds(0.5f);
    }
}

} // namespace Tovaro
