// The forms of the redemption requests checked field by field: a value that fails names its field, and a
// form that passes holds each value in the one form the server keeps.
#pragma once

#include "common/Result.h"
#include "server/redeem/Redemptions.h"

#include <string>

namespace Server::RedemptionForms {

struct PixFields {
    std::string name, email, keyType, key, cep, state, phone;
};

struct PaypalFields {
    std::string name, paypalEmail, email, cep, state, phone, country;
};

struct ProductFields {
    std::string name, email, phone, address, number, city, neighborhood, state, cep, referencePoint,
        complement;
};

// Pix and the referral money's Pix trade: a Brazilian name, e-mail, key of its type, cep, state and phone.
Common::Result<RedemptionForm> Pix(const PixFields& f);
// National: Brazilian state and phone; both: "00000000" is a cep the form may send.
Common::Result<RedemptionForm> Paypal(const PaypalFields& f, bool national);
// A delivery address in Brazil; the reference point and the complement may be empty.
Common::Result<RedemptionForm> Product(const ProductFields& f);

// The names of the form fields that are personal data (everything but the key type and the country).
bool IsPersonal(const std::string& field);
// "ana@example.com" as "a***@example.com", a key or phone with its last 4 characters only.
std::string Mask(const std::string& field, const std::string& value);

} // namespace Server::RedemptionForms
