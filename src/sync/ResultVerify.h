// Reply of the transfer check: points debited on the server by transfers, and whether there were any.
#pragma once

#include "engine/record/Record.h"

#include <tuple>

namespace Tovaro::Networking {

struct ResultVerify {
    bool success = false;
    int data = 0;
    bool transferred = false;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &ResultVerify::success),
                               Engine::MakeField("data", &ResultVerify::data),
                               Engine::MakeField("transferred", &ResultVerify::transferred));
    }
};

} // namespace Tovaro::Networking
