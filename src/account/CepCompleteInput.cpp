/*
 * Completes an address form from a postal code. The code field's events, hooked up in Awake, start
 * a Lookup or open the fields for typing; a reply goes through Fill to CheckValidade, which locks
 * each field it has a value for. The counter lookups marks the newest request, so a late reply to
 * an older one is dropped, and loadingShown pairs each ShowLoading with one CloseLoading.
 */
#include "src/account/CepCompleteInput.h"

#include "common/PercentEncoding.h"
#include "engine/log/Log.h"
#include "engine/ui/InputField.h"
#include "src/account/RegexInputField.h"
#include "src/core/BuildSettings.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/ui/Loading.h"

namespace Tovaro::Account {

std::string CepCompleteInput::LookupUrl(const std::string& cep) {
    // Encoding keeps a '/' or '?' in the typed text from changing the path.
    return BuildSettings::Instance().postalCodeLookupHost + "/ws/" + Common::PercentEncoding::Encode(cep) +
           "/json/";
}

void CepCompleteInput::Awake() {
    RegexInputField* cep = cepInput.Get();
    if (!cep) {
        Engine::Log::Error("CepCompleteInput: no postal-code input; the address is never completed");
        return;
    }
    // The handlers hold Refs and test them at each call, since either object may be gone when the
    // event fires.
    Engine::Ref<CepCompleteInput> self(this);
    Engine::Ref<RegexInputField> input(cep);
    cep->onValidateSucess.Add([self, input] {
        CepCompleteInput* me = self.Get();
        RegexInputField* field = input.Get();
        if (me && field && field->inputField())
            me->OnValidadeCep(field->inputField()->text());
    });
    cep->onValidateNotSucess.Add([self] {
        if (CepCompleteInput* me = self.Get())
            me->OnNotValidateCep();
    });
}

void CepCompleteInput::OnDisable() {
    // Raising the number makes a running lookup stale, so its reply neither fills the form nor
    // touches the loading display, which is closed here instead.
    ++lookups;
    if (loadingShown) {
        UI::Loading::CloseLoading();
        loadingShown = false;
    }
}

void CepCompleteInput::OnValidadeCep(const std::string& cep) {
    if (showLoading && !loadingShown) {
        UI::Loading::ShowLoading();
        loadingShown = true;
    }
    // Each lookup carries its own number: if 2 starts while 1 is waiting, reply 1 finds lookups at
    // 2 and stops.
    StartRoutine(Lookup(cep, ++lookups));
}

// The code is taken by value because the coroutine can outlive the caller's string while it waits.
Engine::Routine CepCompleteInput::Lookup(std::string cep, uint64_t number) {
    std::optional<Address> reply;
    bool answered = false;
    // The postal code is personal: the URL is not logged.
    Engine::Routine request = Networking::NetworkRequestCoroutines::ClassRequestURL<Address>(
        LookupUrl(cep), [&](std::optional<Address> r) {
            reply = std::move(r);
            answered = true;
        });
    co_await request;
    if (number != lookups)
        co_return; // a later lookup is on its way, or has answered: this answer is stale
    // Reached only by the newest lookup, so a stale reply does not close the display while another
    // is pending.
    if (loadingShown) {
        UI::Loading::CloseLoading();
        loadingShown = false;
    }
    if (!answered || !reply) {
        OnNotValidateCep();
        co_return;
    }
    Fill(*reply);
}

void CepCompleteInput::Fill(const Address& a) {
    CheckValidade(streetInput, CappedValue(a.logradouro));
    // The name is derived from uf, so an unknown code gives empty text and leaves this field open
    // for typing.
    CheckValidade(provinceInput, CappedValue(a.estado()));
    CheckValidade(complementInput, CappedValue(a.complemento));
    CheckValidade(neighborhoodInput, CappedValue(a.bairro));
    CheckValidade(placeInput, CappedValue(a.localidade));
    CheckValidade(ufInput, CappedValue(a.uf));
}

void CepCompleteInput::CheckValidade(const Engine::Ref<RegexInputField>& input,
                                     const std::optional<std::string>& value) {
    RegexInputField* rx = input.Get();
    Engine::InputField* field = rx ? rx->inputField() : nullptr;
    if (!field)
        return;
    // With no value, for instance a reply without a street, the player may type one; text already
    // in the field stays.
    if (!value || value->empty()) {
        field->readOnly = false;
        field->interactable = true;
        return;
    }
    field->interactable = false;
    field->readOnly = true;
    field->SetText(*value);
}

void CepCompleteInput::OnNotValidateCep() {
    for (const auto* input :
         {&streetInput, &provinceInput, &complementInput, &neighborhoodInput, &placeInput, &ufInput})
        CheckValidade(*input, std::string());
}

} // namespace Tovaro::Account
