// Reply of the balance pull: the server's balance and the highest level it knows of.
#pragma once

#include "engine/record/Record.h"

#include <tuple>

namespace Tovaro::Networking {

struct ResultVerifyUserPoints {
    bool success = false;
    int points = 0;
    int last_level = 0;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &ResultVerifyUserPoints::success),
                               Engine::MakeField("points", &ResultVerifyUserPoints::points),
                               Engine::MakeField("last_level", &ResultVerifyUserPoints::last_level));
    }
};

} // namespace Tovaro::Networking
