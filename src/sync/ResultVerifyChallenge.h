// Reply of the challenge check: points the server credited for challenges.
#pragma once

#include "engine/record/Record.h"

#include <tuple>

namespace Tovaro::Networking {

struct ResultVerifyChallenge {
    bool success = false;
    int points = 0;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &ResultVerifyChallenge::success),
                               Engine::MakeField("points", &ResultVerifyChallenge::points));
    }
};

} // namespace Tovaro::Networking
