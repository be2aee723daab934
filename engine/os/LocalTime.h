// The calendar fields and UTC offset of a moment in the system's time zone.
#pragma once

#include <ctime>
#include <optional>

namespace Engine {

class LocalTime {
public:
    struct Fields {
        std::tm calendar{};
        long utcOffsetSeconds = 0;
    };
    // Nothing when the system cannot place the moment in its zone.
    static std::optional<Fields> At(std::time_t moment);
};

} // namespace Engine
