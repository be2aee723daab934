// The pointer image of a replay: moves along a recorded touch and turns red while the game waits for a tap.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class Pointer : public Engine::Component {
public:
    // Puts the pointer at a, then moves it towards b by at most 100 screen points a second of scaled time
    // until it is within 0.1 of b.
    Engine::Routine MovePointer(Engine::Vector2 a, Engine::Vector2 b);
    void SetClick(bool enable);

    // Where the pointer is, in screen points.
    Engine::Vector2 ScreenPosition() const { return position; }

    static constexpr float kSpeed = 100;
    static constexpr float kArrived = 0.1f;

private:
    void Place(Engine::Vector2 screen);
    Engine::Vector2 position;
};
