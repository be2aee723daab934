// The reply of a registration request (also read by the referral registration).
#pragma once

#include "engine/record/Record.h"

#include <tuple>

namespace Tovaro::Account {

struct ResultSendUserInfoCo {
    bool success = false;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &ResultSendUserInfoCo::success));
    }
};

} // namespace Tovaro::Account
