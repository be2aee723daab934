/*
 * Start hides the button on a device already stored as confirmed, and Check starts the server
 * check. An unregistered player gets the registration panel and no request goes out. Otherwise the
 * spinner opens, RequestEmailCheck runs as a routine of this component, and its callback shows one
 * of two panels by the answer. A failed request only closes the spinner.
 */
#include "src/account/CheckEmailConfirmation.h"

#include "engine/scene/SceneObject.h"
#include "src/account/EmailCheckRequest.h"
#include "src/account/EmailConfirmedHook.h"
#include "src/ui/Loading.h"

namespace CheckEmail {

using Tovaro::Account::EmailConfirmedHook;

namespace {

void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* o = object.Get())
        o->SetActive(shown);
}

} // namespace

void CheckEmailConfirmation::Start() {
    if (EmailConfirmedHook::WasConfirmed())
        SetShown(btn, false);
}

void CheckEmailConfirmation::Check() {
    if (!EmailConfirmedHook::IsRegistered()) {
        SetShown(registerModal, true);
        SetShown(emailVerifyModal, false);
        return;
    }
    Tovaro::UI::Loading::ShowLoading();
    checking = true;
    // The callback holds a Ref, not a raw this, and tests it before touching the component's
    // fields.
    Engine::Ref<CheckEmailConfirmation> self(this);
    StartRoutine(Tovaro::Account::RequestEmailCheck(
        urlEmailCheck, [self](std::optional<Tovaro::Account::UrlEmailCheck> reply) {
            Tovaro::UI::Loading::CloseLoading();
            CheckEmailConfirmation* me = self.Get();
            if (!me || !reply)
                return;
            me->check = UrlEmailCheck{*reply};
            SetShown(reply->success ? me->successConfirm : me->emailVerifyModal, true);
        }));
}

void CheckEmailConfirmation::OnDisable() {
    if (checking)
        Tovaro::UI::Loading::CloseLoading();
    checking = false;
}

} // namespace CheckEmail
