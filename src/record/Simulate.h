// The simpler replayer: takes the touches of a recorder and replays them one after another, without waiting
// for game states; the game stays frozen after each touch while the screen is not held.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/record/DataEvents.h"

#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
class Sprite;
} // namespace Engine

class Pointer;
class Record;

class Simulate : public Engine::Component {
public:
    static inline Engine::Ref<Simulate> instance;

    Engine::Ref<Record> record;
    DataEvents events;
    std::vector<Engine::Vector3> startPosition;
    std::vector<float> time;
    std::shared_ptr<Engine::Sprite> pointerClick;
    Engine::Ref<Engine::SceneObject> canvasSimulate;
    Engine::Ref<Engine::SceneObject> pointer;
    Engine::Ref<Pointer> pointerScript;
    bool waitForClick = false;

    void Start() override;
    void Update() override;
    void Pause(bool enable);

private:
    Engine::Routine Replay();
};
