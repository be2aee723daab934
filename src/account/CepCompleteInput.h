// Completes an address form from its postal code: once the code input is valid the address is looked up at
// the postal-code service and the street, complement, neighbourhood, city, state and state code inputs are
// filled and locked; what the service leaves empty stays editable. Only the latest lookup's answer fills the
// form, so a slow answer to an earlier code never writes a wrong address.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/account/Address.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Tovaro::Account {

class RegexInputField;

class CepCompleteInput : public Engine::Component {
public:
    using Address = AddressRecord;

    bool showLoading = true;
    // cepInput is required; any of the others may be left out of a form. Set before the object is active.
    Engine::Ref<RegexInputField> cepInput, streetInput, complementInput, neighborhoodInput, placeInput,
        provinceInput, ufInput;

    // The lookup's URL for a postal code as the input holds it: postalCodeLookupHost + "/ws/{0}/json/",
    // the code percent-encoded as one path segment.
    static std::string LookupUrl(const std::string& cep);

    void Awake() override;
    // The routines end with the object: the spinner they showed closes, and no late answer fills the form.
    void OnDisable() override;
    void OnValidadeCep(const std::string& cep);
    void OnNotValidateCep();
    void CheckValidade(const Engine::Ref<RegexInputField>& input, const std::optional<std::string>& value);

private:
    Engine::Routine Lookup(std::string cep, uint64_t number);
    void Fill(const Address& address);

    // Lookups started so far; the answer of any but the last is dropped.
    uint64_t lookups = 0;
    bool loadingShown = false;
};

} // namespace Tovaro::Account
