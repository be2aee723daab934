/*
 * Builds the stored form of a redemption request from its raw fields, and masks stored values for
 * display. Pix, Paypal and Product each feed a FormBuilder, which keeps the checked values in the
 * order they are added until one fails, and Done then returns either the whole form or that first
 * error. Mask works on the field names given here, so a renamed field has to be followed there
 * too.
 */
#include "server/redeem/RedemptionForms.h"

#include "server/redeem/FormChecks.h"

#include <optional>

namespace Server::RedemptionForms {

namespace {

// Collects the checked fields; the first failure is the form's.
class FormBuilder {
public:
    // Once an error is set, later fields are ignored, so the message names the first bad field in
    // the order of the Add calls. The checks themselves still run, because they are arguments of
    // the calls.
    FormBuilder& Add(const char* field, std::optional<std::string> value) {
        if (!error.empty())
            return *this;
        if (!value)
            error = "'" + std::string(field) + "' is not valid";
        else
            form.emplace_back(field, std::move(*value));
        return *this;
    }
    // An empty text passes and is kept as an empty value, so the field is present in the form
    // either way; other text must pass the usual check.
    FormBuilder& Optional(const char* field, const std::string& text) {
        return Add(field, text.empty() ? std::optional<std::string>("") : FormChecks::Text(text));
    }
    Common::Result<RedemptionForm> Done() {
        if (!error.empty())
            return Common::Error{error};
        return form;
    }

private:
    RedemptionForm form;
    std::string error;
};

// The match is exact, including case: "Email" passes and "email" does not.
std::optional<std::string> KeyType(const std::string& text) {
    for (const char* type : {"CPF_CNPJ", "Email", "PhoneNumber", "RandomKey"})
        if (text == type)
            return text;
    return std::nullopt;
}

} // namespace

Common::Result<RedemptionForm> Pix(const PixFields& f) {
    FormBuilder b;
    // The order of the fields is part of the result: the digest that recognises a repeated request
    // runs over the form in this order, so moving or renaming a field changes the digest of the
    // same input.
    b.Add("name", FormChecks::Text(f.name))
        .Add("email", FormChecks::Email(f.email))
        .Add("pix_key_type", KeyType(f.keyType))
        .Add("pix_key", FormChecks::PixKey(f.keyType, f.key))
        .Add("postal_code", FormChecks::Cep(f.cep))
        .Add("state", FormChecks::State(f.state))
        .Add("phone", FormChecks::BrazilianPhone(f.phone));
    return b.Done();
}

Common::Result<RedemptionForm> Paypal(const PaypalFields& f, bool national) {
    FormBuilder b;
    b.Add("name", FormChecks::Text(f.name))
        .Add("paypal_email", FormChecks::Email(f.paypalEmail))
        .Add("email", FormChecks::Email(f.email));
    // Outside Brazil the postal code and the state are checked only as text, since the Brazilian
    // formats do not apply there.
    if (national)
        b.Add("postal_code", FormChecks::Cep(f.cep, /*allowPlaceholder=*/true))
            .Add("state", FormChecks::State(f.state))
            .Add("phone", FormChecks::BrazilianPhone(f.phone));
    else
        b.Add("postal_code", FormChecks::Text(f.cep))
            .Add("state", FormChecks::Text(f.state))
            .Add("phone", FormChecks::AnyPhone(f.phone));
    b.Add("country", FormChecks::Text(f.country));
    return b.Done();
}

Common::Result<RedemptionForm> Product(const ProductFields& f) {
    FormBuilder b;
    b.Add("name", FormChecks::Text(f.name))
        .Add("email", FormChecks::Email(f.email))
        .Add("phone", FormChecks::BrazilianPhone(f.phone))
        .Add("address", FormChecks::Text(f.address))
        .Add("number", FormChecks::Text(f.number))
        .Add("city", FormChecks::Text(f.city))
        .Add("neighborhood", FormChecks::Text(f.neighborhood))
        .Add("state", FormChecks::State(f.state))
        .Add("postal_code", FormChecks::Cep(f.cep))
        .Optional("reference_point", f.referencePoint)
        .Optional("complement", f.complement);
    return b.Done();
}

bool IsPersonal(const std::string& field) {
    return field != "pix_key_type" && field != "country";
}

// The rules are tried in order, so an e-mail address used as a Pix key is masked as an address and
// not by its last four characters.
std::string Mask(const std::string& field, const std::string& value) {
    if (!IsPersonal(field) || value.empty())
        return value;
    size_t at = value.find('@');
    if (at != std::string::npos && at > 0)
        return value.substr(0, 1) + "***" + value.substr(at);
    // "11987654321" becomes "*******4321". A value of four characters or fewer would be shown
    // whole by that rule, so it becomes three stars whatever its length.
    if (field == "pix_key" || field == "phone") {
        if (value.size() <= 4)
            return "***";
        return std::string(value.size() - 4, '*') + value.substr(value.size() - 4);
    }
    if (field == "state")
        return value;
    // Names and address lines: the first letter of each word (all its UTF-8 bytes), a star for each other.
    std::string masked;
    bool start = true, inFirst = false;
    for (char c : value) {
        // UTF-8 continuation bytes have the top bits 10. They are kept after a word's first letter
        // and dropped after a starred one, so each character gives one letter or one star: "Éva
        // Lima" becomes "É** L***".
        const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
        if (c == ' ') {
            masked += ' ';
            start = true;
            inFirst = false;
        } else if (start) {
            masked += c;
            start = false;
            inFirst = true;
        } else if (continuation) {
            if (inFirst)
                masked += c;
        } else {
            masked += '*';
            inFirst = false;
        }
    }
    return masked;
}

} // namespace Server::RedemptionForms
