// Reply of a ledger entry: whether it was booked and the amount the server actually booked.
#pragma once

#include "engine/record/Record.h"

#include <tuple>

namespace Tovaro::Networking {

struct ResultPoints {
    bool success = false;
    int points = 0;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &ResultPoints::success),
                               Engine::MakeField("points", &ResultPoints::points));
    }
};

} // namespace Tovaro::Networking
