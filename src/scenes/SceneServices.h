// The service components that the scenes a player sees compose, one call per service, called in the order
// the services start: remote configuration, the adverts, the push of the player's values, the server-data
// loaders behind the spinner, then the connectivity watcher with the no-connection panel and the
// system-status warning.
#pragma once

namespace Engine {
class Scene;
}

namespace Tovaro::SceneServices {

// FirebaseRemoteConfigManager with the shipped defaults, created before FirebaseInit so it hears the SDK's
// announcement; both do their work once per run, so a later scene's copies do nothing.
void ComposeRemoteConfig(Engine::Scene& scene);
// AdmobManager: one for the run (a later copy removes itself); it sets up its banner, interstitial and
// rewarded video once the remote configuration is ready, so it comes right after ComposeRemoteConfig.
void ComposeAdverts(Engine::Scene& scene);
// OneSignalStartController: starts the push service, asks for the permission and registers the device.
void ComposePushIdentity(Engine::Scene& scene);
// VelmaroCallApiController: pushes the player's values when the scene starts and on every change of the
// balance.
void ComposeUserPush(Engine::Scene& scene);
// NetworkRequestsManager: runs the scene's server-data loaders one after another behind the spinner.
void ComposeServerLoaders(Engine::Scene& scene);
// The connectivity watcher (one for the run; a later copy removes itself), the no-connection panel that
// reloads this scene once the network is back, and the system-status warning on a canvas of its own,
// "StatusWarning", over the scene's screens.
void ComposeConnectionGuards(Engine::Scene& scene);

} // namespace Tovaro::SceneServices
