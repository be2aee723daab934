// A plain serialisable pair of floats for world positions (the touch records store it).
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

struct MyVector2 {
    float x = 0;
    float y = 0;

    MyVector2() = default;
    MyVector2(float x, float y) : x(x), y(y) {}
    explicit MyVector2(Engine::Vector2 v) : x(v.x), y(v.y) {}

    Engine::Vector2 GetEngineVector() const { return {x, y}; }
    // The world point (x, y, 0) in screen pixels through the main camera; without a main camera the
    // error is logged and the result is zero.
    Engine::Vector3 GetEngineVectorScreen() const;

    bool operator==(const MyVector2&) const = default;
};
