// Gives the kit the remotely set number of levels between two rate questions ("ShowRateEvery") once remote
// configuration is ready; a value below 1 or above the kit's range keeps the kit's own, with a warning.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Tovaro::Rating {

class RemoteRateEvery : public Engine::Component {
public:
    static constexpr const char* kKey = "ShowRateEvery";

    void Start() override;

private:
    Engine::Routine Apply();
};

} // namespace Tovaro::Rating
