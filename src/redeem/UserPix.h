// The Pix records: the key types, the data a Pix request sends and keeps, and the server's reply.
#pragma once

#include "engine/record/Record.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

namespace Tovaro::Pix {

// Sent by name, stored by number: the enumeration has no names for the record writer on purpose.
enum class KeyPix : std::int32_t { CPF_CNPJ = 0, Email = 1, PhoneNumber = 2, RandomKey = 3 };
inline constexpr int kKeyPixCount = 4;

// "CPF_CNPJ", "Email", "PhoneNumber", "RandomKey"; empty for a number that is no key type.
std::string_view KeyPixName(KeyPix key);

struct User {
    std::string onesignal_id, fullname, email, cep, state, phone;
};

struct UserPix : User {
    static constexpr std::string_view FullName = "Tovaro.Pix.UserPix";

    KeyPix key_type = KeyPix::CPF_CNPJ;
    std::string key;
    std::int32_t points = 0;

    UserPix() = default;
    UserPix(std::string onesignalId, std::string fullName, std::string mail, std::string postalCode,
            std::string province, std::string phoneNumber, KeyPix keyType, std::string pixKey,
            std::int32_t amount)
        : User{std::move(onesignalId), std::move(fullName), std::move(mail),
               std::move(postalCode),  std::move(province), std::move(phoneNumber)},
          key_type(keyType), key(std::move(pixKey)), points(amount) {}

    static constexpr auto Fields() {
        return std::make_tuple(
            Engine::MakeField<UserPix, std::string>("onesignal_id", &UserPix::onesignal_id),
            Engine::MakeField<UserPix, std::string>("fullname", &UserPix::fullname),
            Engine::MakeField<UserPix, std::string>("email", &UserPix::email),
            Engine::MakeField<UserPix, std::string>("cep", &UserPix::cep),
            Engine::MakeField<UserPix, std::string>("state", &UserPix::state),
            Engine::MakeField<UserPix, std::string>("phone", &UserPix::phone),
            Engine::MakeField("key_type", &UserPix::key_type), Engine::MakeField("key", &UserPix::key),
            Engine::MakeField("points", &UserPix::points));
    }
};

struct ResultTradePoints {
    bool success = false;
    std::int32_t points = 0;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &ResultTradePoints::success),
                               Engine::MakeField("points", &ResultTradePoints::points));
    }
};

} // namespace Tovaro::Pix
