// .NET-style number texts: standard forms ("N0", "F2", "D2", "C", "P", "E", "G", "R", "X") and custom
// pictures ("0.00", "#,##0", "00", "0:00", sections split by ';'), rounded half away from zero.
#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class Culture;

class NumberFormat {
public:
    // An empty format is the general form ("G").
    static Result<std::string> Integer(std::int64_t value, std::string_view format, const Culture& culture);
    static Result<std::string> Unsigned(std::uint64_t value, std::string_view format, const Culture& culture);
    // A float is told apart from a double only by its shortest round-trip text ("G" and "R").
    static Result<std::string> Double(double value, std::string_view format, const Culture& culture);
    static Result<std::string> Float(float value, std::string_view format, const Culture& culture);
};

} // namespace Engine
