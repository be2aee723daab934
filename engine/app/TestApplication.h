// An application on a virtual clock for tests: frames of any length step instantly and deterministically.
#pragma once

#include "engine/app/Application.h"

#include <memory>

namespace Engine {

class TestApplication : public Application {
public:
    TestApplication() : Application(std::make_unique<VirtualClock>()) {}

    VirtualClock& virtualClock() { return static_cast<VirtualClock&>(clock()); }
};

} // namespace Engine
