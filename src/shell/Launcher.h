// The launch scene's one component: runs what must pass before the game may start, then loads the next
// scene named in its settings.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Tovaro::Shell {

class Launcher : public Engine::Component {
public:
    // Name of the scene loaded when the launcher has finished; set where the scene is composed.
    std::string nextScene;
    // Run one after another, in this order, before the next scene loads: the in-app update check and then
    // the country report belong here. A step holds the launcher for as long as its routine runs.
    std::vector<std::function<Engine::Routine()>> startSteps;

    // Starts Initialize: the launcher begins as soon as its scene is created.
    void Awake() override;

    Engine::Routine Initialize();
};

} // namespace Tovaro::Shell
