// Internal to DateTime: the custom picture behind each standard date-time letter of a culture.
#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>

namespace Engine {

class Culture;

struct DateTimePattern {
    std::string picture;
    bool toUniversal = false; // "U" shows universal time
};

// A one-letter format becomes its culture picture; longer formats are custom pictures already.
Result<DateTimePattern> ExpandDateTimeFormat(std::string_view format, const Culture& culture);

} // namespace Engine
