// One recorded touch: where it began and ended on the board, when, and in which game state.
#pragma once

#include "engine/record/Record.h"
#include "src/core/MyVector2.h"

#include <string>
#include <string_view>
#include <tuple>

// MyVector2 as the touch records declare it: a .NET value type with members x and y.
struct ClickPoint : MyVector2 {
    ClickPoint() = default;
    ClickPoint(float x, float y) : MyVector2(x, y) {}
    ClickPoint(const MyVector2& v) : MyVector2(v) {}

    static constexpr bool IsValueType = true;
    static constexpr std::string_view FullName = "MyVector2";
    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("x", &MyVector2::x), Engine::MakeField("y", &MyVector2::y));
    }
};

struct ClickEvent {
    ClickPoint startPoint;
    ClickPoint endPoint;
    std::string state;
    std::string createdEvent;
    float start_time = 0;
    float end_time = 0;
    float deltaTime = 0;

    bool operator==(const ClickEvent&) const = default;

    static constexpr std::string_view FullName = "ClickEvent";
    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("startPoint", &ClickEvent::startPoint),
                               Engine::MakeField("endPoint", &ClickEvent::endPoint),
                               Engine::MakeField("state", &ClickEvent::state),
                               Engine::MakeField("createdEvent", &ClickEvent::createdEvent),
                               Engine::MakeField("start_time", &ClickEvent::start_time),
                               Engine::MakeField("end_time", &ClickEvent::end_time),
                               Engine::MakeField("deltaTime", &ClickEvent::deltaTime));
    }
};
