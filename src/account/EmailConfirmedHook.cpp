/*
 * Keeps the last answer of the e-mail check as a preference and announces a positive one through a
 * single process-wide event.
 */
#include "src/account/EmailConfirmedHook.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/account/AccountPrefKeys.h"
#include "src/core/PrefsExtensions.h"

namespace Tovaro::Account {

Engine::Event<>& EmailConfirmedHook::Confirmed() {
    // Built on the first call and the same object afterwards, so a listener may join before any
    // check has run.
    static Engine::Event<> event;
    return event;
}

bool EmailConfirmedHook::WasConfirmed() {
    try {
        return PrefsExtensions::GetBool(AccountPrefKeys::WasConfirmedEmail, false);
    } catch (const PrefsFormatError& e) {
        Engine::Log::Warning(e.what());
        return false;
    }
}

void EmailConfirmedHook::Store(bool confirmed) {
    // Written before the event is raised, so a listener that calls WasConfirmed already reads the
    // new value.
    PrefsExtensions::SetBool(AccountPrefKeys::WasConfirmedEmail, confirmed);
    Engine::PlayerPrefs::Save();
    if (confirmed)
        Confirmed().Invoke();
}

void EmailConfirmedHook::Forget() {
    PrefsExtensions::SetBool(AccountPrefKeys::WasConfirmedEmail, false);
}

bool EmailConfirmedHook::IsRegistered() {
    // Only the key's presence counts; its value is not read.
    return Engine::PlayerPrefs::HasKey(AccountPrefKeys::SendRegisterInfoOk);
}

} // namespace Tovaro::Account
