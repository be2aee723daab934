/*
 * Gates a Pix request behind a checkbox: CheckBox flips Confirm, and Confirmation reads it to
 * choose between an alert, the saved-data event and the form. Start, OnEnable and OnDisable all
 * reset the tick, so a consent given in one showing does not carry into the next.
 */
#include "src/redeem/WarningPix.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "src/core/PrefsExtensions.h"
#include "src/redeem/RedeemPrefKeys.h"

namespace Tovaro::Pix {

namespace {

void Show(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* o = object.Get())
        o->SetActive(shown);
}

} // namespace

void WarningPix::Start() {
    Untick();
}

void WarningPix::OnEnable() {
    Untick();
}

void WarningPix::OnDisable() {
    Untick();
}

void WarningPix::Untick() {
    if (Engine::Image* image = ConfirmButtom.Get())
        image->color = ConfirmOff;
    Show(Check, false);
    Show(CheckAlert, false);
    Confirm = false;
}

void WarningPix::CheckBox() {
    Confirm = !Confirm;
    if (Engine::Image* image = ConfirmButtom.Get())
        image->color = Confirm ? ConfirmOn : ConfirmOff;
    Show(Check, Confirm);
    // Ticking clears the alert; unticking leaves it as it is, since Confirmation is what raises
    // it.
    if (Confirm)
        Show(CheckAlert, false);
}

void WarningPix::Confirmation() {
    if (!Confirm) {
        Show(CheckAlert, true);
        return;
    }
    if (PrefsExtensions::GetBool(PrefKeys::AlreadyDataPix, false)) {
        OpenAlreadyDataFlow.Invoke();
        Show(pixAlert, false);
        return;
    }
    if (Engine::Image* image = ConfirmButtom.Get())
        image->color = ConfirmOff;
    Show(CheckAlert, false);
    Show(pixAlert, false);
    Show(pixForm, true);
}

} // namespace Tovaro::Pix
