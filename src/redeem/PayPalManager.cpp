#include "src/redeem/PayPalManager.h"

#include "engine/ui/Text.h"

namespace Tovaro {

void PayPalManager::OnEnable() {
    user = StoredPaypalUser().value_or(User{});
    auto put = [](const Engine::Ref<Engine::Text>& label, const std::string& value) {
        if (Engine::Text* t = label.Get())
            t->text = value;
    };
    put(fullname, user.fullName);
    put(paypal_email, user.email_paypal);
    put(personal_email, user.email_personal);
    put(cep, user.cep);
    put(state, user.state);
    put(phone, user.phone);
    put(country, user.country);
}

void PayPalManager::YesBtn() {
    openFormWithData.Invoke();
}

void PayPalManager::NoBtn() {
    openNormalForm.Invoke();
}

} // namespace Tovaro
