#include "src/shell/GUIEvents.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/time/Clock.h"
#include "src/shell/MapSwitcher.h"
#include "src/sync/UserDataNet.h"

namespace Tovaro::Shell {

void GUIEvents::Play() {
    if (playing)
        return;
    playing = true;
    StartRoutine(PlaySequence());
}

void GUIEvents::OnDestroy() {
    // Held for this sequence: left in the queue, it would hold every later scene load.
    if (!mapLoading.isDone() && !mapLoading.allowSceneActivation())
        mapLoading.Cancel();
}

bool GUIEvents::LevelPackLoading() const {
    return isLevelPackLoading && isLevelPackLoading();
}

void GUIEvents::SetBar(float percent) {
    if (SliderLoading* bar = sliderLoading.Get())
        bar->SetPercent(percent);
}

Engine::Routine GUIEvents::PlaySequence() {
    // Awaitables are named locals: temporaries with destructors inside co_await are miscompiled by GCC 12
    // (destroyed twice).
    Engine::WaitForSeconds delay(playDelaySeconds);
    co_await delay;

    auto* scenes = Engine::SceneManager::Current();
    auto switcher = MapSwitcher::Load();
    if (!switcher) {
        Engine::Log::Error("Play: " + switcher.ErrorText());
        playing = false;
        co_return;
    }
    mapLoading = scenes->LoadSceneAsync(switcher->GetMapSceneName());
    if (mapLoading.failed()) {
        playing = false;
        co_return;
    }
    mapLoading.SetAllowSceneActivation(false);

    Engine::RoutineHandle sync = Networking::UserDataNet::StartUserDataSync();
    const double deadline = Engine::Time::time() + syncTimeLimit;
    Engine::WaitUntil synced(
        [sync, deadline] { return !sync.IsRunning() || Engine::Time::time() >= deadline; });
    co_await synced;
    if (sync.IsRunning())
        Engine::Log::Warning(
            Engine::FormatText("Play: the user synchronization did not end within {0} s; the "
                               "map opens and the synchronization goes on",
                               {syncTimeLimit}));

    if (LevelPackLoading()) {
        if (SliderLoading* bar = sliderLoading.Get())
            bar->Show();
        while (LevelPackLoading()) {
            SetBar(levelPackPercentProgress ? levelPackPercentProgress() : 0);
            Engine::WaitForSeconds poll(levelPackPollSeconds);
            co_await poll;
        }
    }
    SetBar(100);
    Engine::NextFrame later;
    co_await later;
    mapLoading.SetAllowSceneActivation(true);
}

} // namespace Tovaro::Shell
