#include "src/ui/NetworkRequestsManager.h"

#include "engine/log/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "src/ui/Loading.h"

#include <charconv>

namespace Tovaro::Networking {

std::vector<INetworkRequestServer*> NetworkRequestsManager::allCallServerRequisitions;

void NetworkRequestsManager::Awake() {
    if (onAwake)
        StartRoutine(LoadAllCall());
}

std::vector<INetworkRequestServer*> NetworkRequestsManager::FindAll() {
    std::vector<INetworkRequestServer*> found;
    auto* scenes = Engine::SceneManager::Current();
    if (!scenes)
        return found;
    for (auto* root : scenes->GetActiveScene().GetRootObjects())
        for (auto* server : root->GetComponentsInChildren<INetworkRequestServer>(true))
            found.push_back(server);
    return found;
}

namespace {
std::string SecondsText(float seconds) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return std::string(buffer, result.ptr);
}
} // namespace

Engine::Routine NetworkRequestsManager::LoadAllCall() {
    UI::Loading::ShowLoading();
    Engine::Log::Info("Started Call Requisitions");
    double started = Engine::Time::time();
    allCallServerRequisitions = FindAll();
    // Held weakly: a component destroyed while an earlier one loads is skipped, never called.
    std::vector<Engine::Ref<Engine::Component>> live;
    for (auto* server : allCallServerRequisitions)
        live.emplace_back(dynamic_cast<Engine::Component*>(server));
    for (auto& ref : live) {
        auto* component = ref.Get();
        if (!component)
            continue;
        auto* server = dynamic_cast<INetworkRequestServer*>(component);
        if (component->isActiveAndEnabled()) {
            // Run on its own component so that it ends with it instead of touching a destroyed object.
            // Awaitables are named locals: temporaries with destructors inside co_await are miscompiled
            // by GCC 12 (destroyed twice).
            auto handle = component->StartRoutine(server->OnServerCall());
            Engine::WaitWhile running([handle] { return handle.IsRunning(); });
            co_await running;
        } else {
            auto call = server->OnServerCall();
            co_await call;
        }
    }
    float elapsed = static_cast<float>(Engine::Time::time() - started);
    Engine::Log::Info("Completed Call Requisitions\n Time to complete before start: " + SecondsText(elapsed));
    UI::Loading::CloseLoading();
}

} // namespace Tovaro::Networking
