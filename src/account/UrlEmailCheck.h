// The reply of the e-mail check: `success` is true when the device's current address is confirmed. The two
// checks each read it under a type of their own, as the game's code names them.
#pragma once

#include "engine/record/Record.h"

#include <string>
#include <tuple>

namespace Tovaro::Account {

struct UrlEmailCheck {
    bool success = false;
    std::string data;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &UrlEmailCheck::success),
                               Engine::MakeField("data", &UrlEmailCheck::data));
    }
};

} // namespace Tovaro::Account

namespace CheckEmail {

struct UrlEmailCheck : Tovaro::Account::UrlEmailCheck {};

} // namespace CheckEmail
