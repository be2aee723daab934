// The PayPal records: the form a PayPal request sends and keeps for the next one, and the server's reply.
#pragma once

#include "engine/record/Record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace Tovaro {

// A top-level type of its own, not the Pix record: its full name in the preference key is plain "User".
struct User {
    static constexpr std::string_view FullName = "User";

    std::string fullName, email_paypal, email_personal, cep, state, phone, country;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("fullName", &User::fullName),
                               Engine::MakeField("email_paypal", &User::email_paypal),
                               Engine::MakeField("email_personal", &User::email_personal),
                               Engine::MakeField("cep", &User::cep), Engine::MakeField("state", &User::state),
                               Engine::MakeField("phone", &User::phone),
                               Engine::MakeField("country", &User::country));
    }
};

struct UserPoints {
    bool success = false;
    std::int32_t points = 0; // read, not used: the ledger entry that follows moves the balance

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &UserPoints::success),
                               Engine::MakeField("points", &UserPoints::points));
    }
};

// The record of the player's own kind of request: "DataPaypalNational" in Brazil, "DataPaypalInternational"
// elsewhere; nothing when none is stored or it cannot be read.
std::optional<User> StoredPaypalUser();

} // namespace Tovaro
