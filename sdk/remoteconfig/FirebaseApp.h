// Stand-in of the SDK's app: the check of its native dependencies, whose answer is a setting of the
// device (so a tester can see the game run without the SDK), and the default app.
#pragma once

#include "sdk/remoteconfig/DependencyStatus.h"

namespace Sdk::RemoteConfig {

// Done from the frame after it started, as the SDK answers asynchronously.
class DependencyCheck {
public:
    explicit DependencyCheck(DependencyStatus status);
    bool IsDone() const;
    DependencyStatus Result() const { return status; }

private:
    DependencyStatus status;
    int startFrame = 0;
};

class FirebaseApp {
public:
    static DependencyCheck CheckAndFixDependenciesAsync();
    static FirebaseApp& DefaultInstance();

    // Available until set.
    static void SetDependencyStatus(DependencyStatus status);
    static DependencyStatus ConfiguredDependencyStatus();
};

} // namespace Sdk::RemoteConfig
