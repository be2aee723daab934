#include "src/remote/FirebaseInit.h"

#include "engine/log/Log.h"
#include "sdk/remoteconfig/FirebaseApp.h"
#include "src/core/AsyncStaticCoroutine.h"

#include <string>

namespace Tovaro::Remote {

using Sdk::RemoteConfig::DependencyStatus;
using Sdk::RemoteConfig::FirebaseApp;

void FirebaseInit::Start() {
    if (isInitialized)
        return;
    isInitialized = true;
    // On the static runner: the answer must arrive even when this scene has gone by then.
    AsyncStaticCoroutine::StartAsyncCoroutine(CheckDependencies());
}

Engine::Routine FirebaseInit::CheckDependencies() {
    auto check = FirebaseApp::CheckAndFixDependenciesAsync();
    co_await check;
    if (check.Result() != DependencyStatus::Available) {
        Engine::Log::Error("Could not resolve all Firebase dependencies: " +
                           std::string(Sdk::RemoteConfig::DependencyStatusName(check.Result())));
        co_return;
    }
    FirebaseApp::DefaultInstance();
    FirebaseInitializeEvent.Invoke();
}

void FirebaseInit::ResetForTests() {
    isInitialized = false;
    FirebaseInitializeEvent.Clear();
}

} // namespace Tovaro::Remote
