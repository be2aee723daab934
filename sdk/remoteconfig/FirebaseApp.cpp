/*
 * Simulates an asynchronous dependency check whose answer is one process-wide setting.
 */
#include "sdk/remoteconfig/FirebaseApp.h"

#include "engine/time/Clock.h"

namespace Sdk::RemoteConfig {

namespace {

DependencyStatus& Configured() {
    static DependencyStatus status = DependencyStatus::Available;
    return status;
}

} // namespace

// The status is copied at the start, so a later SetDependencyStatus affects new checks, not this
// one.
DependencyCheck::DependencyCheck(DependencyStatus status)
    : status(status), startFrame(Engine::Time::frameCount()) {}

bool DependencyCheck::IsDone() const {
    // A check started in frame 10 is first done in frame 11.
    return Engine::Time::frameCount() > startFrame;
}

DependencyCheck FirebaseApp::CheckAndFixDependenciesAsync() {
    return DependencyCheck(Configured());
}

FirebaseApp& FirebaseApp::DefaultInstance() {
    static FirebaseApp app;
    return app;
}

void FirebaseApp::SetDependencyStatus(DependencyStatus status) {
    Configured() = status;
}

DependencyStatus FirebaseApp::ConfiguredDependencyStatus() {
    return Configured();
}

} // namespace Sdk::RemoteConfig
