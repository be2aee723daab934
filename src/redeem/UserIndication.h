// The Pix data of a referral-money withdrawal, as the trade modal sends it and keeps it for the next one.
#pragma once

#include "engine/record/Record.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

namespace Tovaro::Pix {

struct UserIndication {
    static constexpr std::string_view FullName = "Tovaro.Pix.UserIndication";

    std::string fullname, personal_email;
    std::int32_t key_type = 0; // the KeyPix value
    std::string keyPix, cep, state, phone;

    static constexpr auto Fields() {
        using U = UserIndication;
        return std::make_tuple(Engine::MakeField("fullname", &U::fullname),
                               Engine::MakeField("personal_email", &U::personal_email),
                               Engine::MakeField("key_type", &U::key_type),
                               Engine::MakeField("keyPix", &U::keyPix), Engine::MakeField("cep", &U::cep),
                               Engine::MakeField("state", &U::state), Engine::MakeField("phone", &U::phone));
    }
};

} // namespace Tovaro::Pix
