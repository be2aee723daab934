#include "src/referral/PixDataIndication.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "src/core/PrefsExtensions.h"
#include "src/redeem/PixTradeModal.h"
#include "src/redeem/RedeemPrefKeys.h"

namespace Tovaro::Referral {

Pix::UserIndication PixDataIndication::Stored() const {
    try {
        if (auto stored = PrefsExtensions::GetObject<Pix::UserIndication>(Pix::PrefKeys::PixIndicationData,
                                                                          pixIndication))
            return *stored;
    } catch (const PrefsFormatError&) {
        // The form checks every value again; an unreadable record offers what the panel had.
        Engine::Log::Error("PixDataIndication: the saved withdrawal data cannot be read");
    }
    return pixIndication;
}

void PixDataIndication::OnEnable() {
    pixIndication = Stored();
    auto put = [](const Engine::Ref<Engine::Text>& label, const std::string& value) {
        if (Engine::Text* t = label.Get())
            t->text = value;
    };
    put(fullname, pixIndication.fullname);
    put(email, pixIndication.personal_email);
    put(key_pix, pixIndication.keyPix);
    put(cep, pixIndication.cep);
    put(state, pixIndication.state);
    put(phone, pixIndication.phone);
}

void PixDataIndication::YesBtn() {
    openFormWithData.Invoke();
    if (Pix::PixTradeModal* modal = pixTradeModal.Get())
        modal->OpenFormWithData(Stored());
}

void PixDataIndication::NoBtn() {
    openNormalForm.Invoke();
}

void PixDataIndication::OpenModal() {
    if (Engine::SceneObject* o = pixDataModal.Get())
        o->SetActive(true);
}

} // namespace Tovaro::Referral
