// Custom number pictures ("0.00", "#,##0", "00", "0:00", "0.0E+00", percent and per mille, quoted literals),
// with up to three sections split by ';': positive, negative and zero values.
#pragma once

#include "engine/core/Result.h"
#include "engine/text/Decimal.h"

#include <string>
#include <string_view>

namespace Engine {
class Culture;
}

namespace Engine::NumberText {

// The text of a decimal in that picture; a failure gives the reason only, the caller names the format.
Result<std::string> FormatCustom(Decimal d, std::string_view format, const Culture& culture);

} // namespace Engine::NumberText
