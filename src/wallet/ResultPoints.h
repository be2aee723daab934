// Reply of a ledger entry: whether it was booked and the amount the server actually booked.
#pragma once

#include "engine/record/Record.h"

#include <tuple>

namespace Tovaro::Networking {

struct ResultPoints {
    bool success = false;
    int points = 0;
    // What the device should hold after the booking (-1 when the server does not say): a repeat of a gain
    // whose first reply was lost books nothing, and this is how the device still holds it.
    int balance = -1;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &ResultPoints::success),
                               Engine::MakeField("points", &ResultPoints::points),
                               Engine::MakeField("balance", &ResultPoints::balance));
    }
};

} // namespace Tovaro::Networking
