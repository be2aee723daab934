/*
 * Reacts to the connectivity event: a loss opens the panel, stops game time and starts a retry
 * routine, while a reconnection only sets a flag. That routine polls the flag between countdowns
 * and is the one place that reloads the scene and resumes time. All its waiting uses unscaled or
 * real time, since scaled time stands still during the pause.
 */
#include "src/ui/ConnectionModalManager.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "src/localization/ShellTexts.h"
#include "src/ui/CheckConnectionInternet.h"

#include <algorithm>

namespace Tovaro::Networking {

void ConnectionModalManager::Start() {
    // The event announces changes only, so the current state has to be copied once.
    isConnection = CheckConnectionInternet::isConnection;
    Engine::Ref<ConnectionModalManager> self(this);
    subscription = CheckConnectionInternet::checkConnectionEvent.Add([self](bool connected) {
        if (ConnectionModalManager* manager = self.Get())
            manager->OnConnectionChanged(connected);
    });
}

void ConnectionModalManager::OnDestroy() {
    CheckConnectionInternet::checkConnectionEvent.Remove(subscription);
}

void ConnectionModalManager::OnConnectionChanged(bool connected) {
    isConnection = connected;
    if (connected)
        return;
    Engine::SceneObject* panel = UI::ObjectTemplates::Instantiate(connectionModalCanvasTemplate, nullptr,
                                                                  "connectionModalCanvasTemplate");
    ConnectionModal* modal = panel ? panel->GetComponentInChildren<ConnectionModal>(true) : nullptr;
    // A panel without the component is logged, yet the pause and the retry routine go ahead; only
    // the countdown stays unseen.
    if (panel && !modal)
        Engine::Log::Error("The no-connection panel has no ConnectionModal");
    connectionModal = modal;
    PauseGame(true);
    StartRoutine(RetryConnection(connectionModal, timeToCheckModalConnection));
}

void ConnectionModalManager::PauseGame(bool pause) {
    Engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
}

std::string ConnectionModalManager::CountdownValue(float seconds) {
    return Engine::FormatText("{0:0:00}", {static_cast<double>(std::max(seconds, 0.0f))});
}

Engine::Routine ConnectionModalManager::RetryConnection(Engine::Ref<ConnectionModal> modal, float countdown) {
    // Looks the label up anew for each text, so the loop carries on if the panel or its text is
    // gone.
    auto show = [&modal](const std::string& text) {
        if (ConnectionModal* m = modal.Get())
            if (Engine::Text* label = m->timeText.Get())
                label->text = text;
    };
    for (;;) {
        // The flag is tested here, between rounds: a network that returns 4 seconds into a 10
        // second countdown is acted on after the countdown ends.
        if (isConnection) {
            if (auto* scenes = Engine::SceneManager::Current())
                scenes->LoadScene(realodSceneIndex);
            // The time scale is global and is not tied to the scene, so without this the reloaded
            // scene would stand still.
            PauseGame(false);
            co_return;
        }
        float remaining = countdown;
        while (remaining > 0) {
            show(Localization::Text(Localization::ShellTexts::ReconnectingIn) + "\n" +
                 CountdownValue(remaining));
            remaining -= Engine::Time::unscaledDeltaTime();
            co_await Engine::NextFrame();
        }
        show(Localization::Text(Localization::ShellTexts::Reconnecting));
        // Waits up to 3 more seconds, less if the network returns, then starts over with the full
        // countdown.
        double deadline = Engine::Time::realtimeSinceStartup() + retryWaitSeconds;
        co_await Engine::WaitUntil(
            [this, deadline] { return isConnection || Engine::Time::realtimeSinceStartup() >= deadline; });
        countdown = timeToCheckModalConnection;
    }
}

} // namespace Tovaro::Networking
