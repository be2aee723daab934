/*
 * Splits a moment into local calendar fields and its UTC offset, 7200 for UTC+2.
 */
#include "engine/os/LocalTime.h"

namespace Engine {

std::optional<LocalTime::Fields> LocalTime::At(std::time_t moment) {
    Fields fields;
    if (!localtime_r(&moment, &fields.calendar))
        return std::nullopt;
    fields.utcOffsetSeconds = fields.calendar.tm_gmtoff;
    return fields;
}

} // namespace Engine
