/*
 * A click raises at most one of three events. A missing registration or a stored confirmation is
 * answered at once; only a registered player without a stored confirmation costs a request, whose
 * reply then picks the event. A failed request raises none.
 */
#include "src/account/CheckEmailToTransfer.h"

#include "src/account/EmailCheckRequest.h"
#include "src/account/EmailConfirmedHook.h"
#include "src/ui/Loading.h"

namespace Tovaro::Account {

void CheckEmailToTransfer::OnClick() {
    if (!EmailConfirmedHook::IsRegistered()) {
        eventNoUserRegister.Invoke();
        return;
    }
    if (EmailConfirmedHook::WasConfirmed()) {
        eventEmailConfirmed.Invoke();
        return;
    }
    UI::Loading::ShowLoading();
    checking = true;
    Engine::Ref<CheckEmailToTransfer> self(this);
    StartRoutine(RequestEmailCheck(urlEmailCheck, [self](std::optional<UrlEmailCheck> reply) {
        UI::Loading::CloseLoading();
        CheckEmailToTransfer* me = self.Get();
        // Cleared before the reply is judged, so that after a failed request too OnDisable does
        // not close a spinner this check no longer owns.
        if (me)
            me->checking = false;
        if (!me || !reply)
            return;
        me->check = reply;
        if (reply->success)
            me->eventEmailConfirmed.Invoke();
        else
            me->eventNoEmailConfirm.Invoke();
    }));
}

void CheckEmailToTransfer::OnDisable() {
    if (checking)
        UI::Loading::CloseLoading();
    checking = false;
}

} // namespace Tovaro::Account
