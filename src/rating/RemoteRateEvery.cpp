/*
 * Waits for remote configuration after Start, then copies a checked value into the kit.
 */
#include "src/rating/RemoteRateEvery.h"

#include "engine/log/Log.h"
#include "kit/InitScript.h"
#include "src/remote/FirebaseRemoteConfigManager.h"

#include <string>

namespace Tovaro::Rating {

using Remote::FirebaseRemoteConfigManager;

void RemoteRateEvery::Start() {
    StartRoutine(Apply());
}

Engine::Routine RemoteRateEvery::Apply() {
    co_await Engine::WaitUntil([] { return FirebaseRemoteConfigManager::isInitialized; });
    // Looked up after the wait, since the kit may appear or go while the routine is suspended.
    auto* kit = Kit::View::InitScript::Instance;
    if (!kit)
        co_return;
    const std::int64_t every = FirebaseRemoteConfigManager::GetValueLong(kKey);
    if (every < 1 || every > 1000) {
        Engine::Log::Warning("Remote value 'ShowRateEvery' " + std::to_string(every) + " is not 1 to 1000; " +
                             std::to_string(kit->ShowRateEvery) + " is kept");
        co_return;
    }
    // The range check comes first, so the 64-bit value fits an int: 1000 is copied, 1001 is not.
    kit->ShowRateEvery = static_cast<int>(every);
}

} // namespace Tovaro::Rating
