// The game's one reader of remote configuration: installs the defaults, fetches and activates the values
// once per run, announces readiness once, and offers the typed getters every other part reads.
//
// Readers: wait for FirebaseRemoteConfigManager::isInitialized (or subscribe to
// FirebaseReoteConfigInitializedEvent before it is set; a listener added later is never called), then call
// GetValueLong / GetValueString with the parameter's key.
#pragma once

#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "sdk/remoteconfig/FirebaseRemoteConfig.h"
#include "src/remote/ParamRemote.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tovaro::Remote {

class FirebaseRemoteConfigManager : public Engine::Component {
public:
    std::vector<ParamRemoteInt> paramRemoteInts;
    std::vector<ParamRemoteString> paramRemoteStrings;
    // The service stand-in's settings, given to the SDK by the one instance that sets up.
    Sdk::RemoteConfig::RemoteConfigSettings service;

    static inline Engine::Ref<FirebaseRemoteConfigManager> instance;
    // True once the first fetch has been answered and the notification raised.
    static inline bool isInitialized = false;
    static inline Engine::Event<> FirebaseReoteConfigInitializedEvent;

    // The active value as a whole number: the service's, else the default. A value that is no whole number
    // gives the default (0 without one) with a warning.
    static std::int64_t GetValueLong(const std::string& key);
    static std::string GetValueString(const std::string& key);

    void Awake() override;
    void OnDestroy() override;

    void InitializeFirebase();
    Engine::Routine FetchComplete(Sdk::RemoteConfig::FetchTask fetchTask);

    // Forgets the run's state (tests).
    static void ResetForTests();

private:
    Engine::Routine InitializeRoutine();

    Engine::EventToken firebaseReady;
};

} // namespace Tovaro::Remote
