// The smallest reply: only the server's success flag, under its historical spelling "sucess".
#pragma once

#include "engine/record/Record.h"

#include <tuple>

namespace Tovaro::Networking {

struct BaseNetworkReception {
    bool sucess = false;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("sucess", &BaseNetworkReception::sucess));
    }
};

} // namespace Tovaro::Networking
