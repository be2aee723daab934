// The remote configuration of this build: the service stand-in on the store host for this device, the
// activated values kept in the data home, and the SDK's dependency answer from its settings.
#pragma once

#include "sdk/remoteconfig/FirebaseRemoteConfig.h"

namespace Tovaro::Remote::RemoteConfigSetup {

Sdk::RemoteConfig::RemoteConfigSettings ServiceSettings();

// "Remote/FirebaseSdk" names the dependency status the SDK answers ("Available" when absent); the
// environment variable TOVARO_FIREBASE_DEPENDENCIES overrides it, to see a run without the SDK. A name
// that is no status is logged and counts as UnavailableOther.
void ConfigureDependencyStatus();

} // namespace Tovaro::Remote::RemoteConfigSetup
