// A component that loads its server data at scene start, run one after another behind the loading indicator.
#pragma once

#include "engine/routine/Routine.h"

namespace Tovaro::Networking {

class INetworkRequestServer {
public:
    virtual ~INetworkRequestServer() = default;
    virtual Engine::Routine OnServerCall() = 0;
};

} // namespace Tovaro::Networking
