/*
 * Switches the map's wait mode, in which every level is won and the signs are shown. Each map
 * state makes Verify compare the last level played with the map's last number, then turn the mode
 * on or off; the stored flag carries it between visits.
 */
#include "src/map/NoMoreLevels.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "kit/core/LoadingManager.h"
#include "src/core/PrefsExtensions.h"
#include "src/map/MapPrefKeys.h"
#include "src/packs/LevelPackLookup.h"
#include "src/play/LevelManager.h"
#include "src/wallet/ZarleData.h"

#include <exception>

namespace Tovaro {

NoMoreLevels* NoMoreLevels::instance = nullptr;
bool NoMoreLevels::forceGainPoints = false;

namespace {

void Show(const Engine::Ref<Engine::SceneObject>& object, bool show) {
    if (auto* o = object.Get())
        o->SetActive(show);
}

} // namespace

int NoMoreLevels::ShippedLastLevel() {
    return MyAsstesBundle::LevelPackLookup::LastLevel();
}

bool NoMoreLevels::isWaitMode() {
    try {
        return PrefsExtensions::GetBool(MapPrefKeys::isWaitMode, false);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("NoMoreLevels: ") + error.what());
        return false;
    }
}

void NoMoreLevels::SetIsWaitMode(bool value) {
    PrefsExtensions::SetBool(MapPrefKeys::isWaitMode, value);
}

void NoMoreLevels::Awake() {
    instance = this;
    // The handler captures this directly, so OnDestroy must remove it before the object goes.
    token = LevelManager::OnGameState.Add([this](GameState state) { StateChanged(state); });
}

void NoMoreLevels::OnDestroy() {
    LevelManager::OnGameState.Remove(token);
    // A later NoMoreLevels may have taken over the pointer; its registration is left alone.
    if (instance == this)
        instance = nullptr;
}

void NoMoreLevels::StateChanged(GameState state) {
    if (state != GameState::Map)
        return;
    Verify();
    // The forced points last until the map returns; LastLevel arms them again for its next level.
    forceGainPoints = false;
}

void NoMoreLevels::Verify() {
    if (!lastLevelNumber) {
        Engine::Log::Error("NoMoreLevels: the map's last level number is not set; wait mode left as it is");
        return;
    }
    // With a last level of 40, 39 played turns wait mode off and 40 turns it on.
    if (Data::ZarleData::LastLevelPlayed() < lastLevelNumber()) {
        DisableWaitMode();
        return;
    }
    // Must come before EnableWaitMode, which stores the flag: the modal opens on entering wait
    // mode and not on later visits.
    if (!isWaitMode())
        ShowWaitModeModal();
    EnableWaitMode();
}

void NoMoreLevels::ActiveStripe() {
    if (!isWaitMode())
        return;
    Engine::SceneObject* level = nullptr;
    if (auto* manager = Engine::SceneManager::Current())
        level = manager->GetActiveScene().FindObject("Level");
    // The stripe is shown only while the scene's "Level" object is active.
    if (level && level->activeInHierarchy())
        Show(waitModeStripe, true);
}

void NoMoreLevels::OnConfirmClick() {
    if (!isWaitMode())
        SetIsWaitMode(true);
}

void NoMoreLevels::ShowWaitModeModal() {
    Show(noMoreLevelModal, true);
}

void NoMoreLevels::EnableWaitMode() {
    Show(lastLevel, true);
    Show(stopSign, true);
    SetIsWaitMode(true);
}

// Also clears the stored flag, so when added levels are won in turn, the modal opens again.
void NoMoreLevels::DisableWaitMode() {
    Show(noMoreLevelModal, false);
    Show(lastLevel, false);
    Show(stopSign, false);
    SetIsWaitMode(false);
}

} // namespace Tovaro
