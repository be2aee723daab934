// Keeps the installed app the newest one the update service offers: checks for an update and, while one is
// available, runs the service's immediate update flow and checks again.
#pragma once

#include "engine/routine/Routine.h"
#include "sdk/updates/AppUpdateInfo.h"
#include "sdk/updates/AppUpdateManager.h"

#include <memory>

namespace Tovaro::Shell {

class InAppUpdate {
public:
    // True once a check has found the installed app up to date; only ever goes from false to true.
    static bool IsUpdate;

    // Created once, on first use, from the build settings' service address unless one was given before.
    static Sdk::Updates::AppUpdateManager& appUpdateManager();
    // The manager to use from now on (tests; a composer with texts in the player's language).
    static void UseManager(std::unique_ptr<Sdk::Updates::AppUpdateManager> manager);

    // When it ends, IsUpdate tells whether the app is up to date; a check that could not get the update
    // information leaves it as it was.
    static Engine::Routine CheckForUpdate();
    // Runs the flow until it is left (installed, cancelled or failed), then checks again.
    static Engine::Routine StartImmediateUpdate(Sdk::Updates::AppUpdateInfo info,
                                                Sdk::Updates::AppUpdateOptions options);

    // Back to the start of an app run: not up to date, no manager.
    static void ResetForTests();
};

} // namespace Tovaro::Shell
