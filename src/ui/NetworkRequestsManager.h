// Runs, behind the loading indicator, every scene component that loads server data at start, one after
// another.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/net/INetworkRequestServer.h"

#include <vector>

namespace Tovaro::Networking {

class NetworkRequestsManager : public Engine::Component {
public:
    bool onAwake = true;
    // Found in the active scene, active or not, in hierarchy order.
    static std::vector<INetworkRequestServer*> allCallServerRequisitions;

    void Awake() override;

    Engine::Routine LoadAllCall();

    // Every component of the active scene implementing INetworkRequestServer: each root in scene order,
    // then its descendants depth first.
    static std::vector<INetworkRequestServer*> FindAll();
};

} // namespace Tovaro::Networking
