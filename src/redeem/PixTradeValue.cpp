#include "src/redeem/PixTradeValue.h"

#include "engine/culture/Culture.h"
#include "engine/text/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace Tovaro::Pix {

std::string FormatValueToTrade(float valueToTrade) {
    // The server refuses anything that is not a plain amount; a non-finite value has no such form.
    if (!std::isfinite(valueToTrade))
        return "0";
    char text[64];
    auto end = std::to_chars(text, text + sizeof text, valueToTrade, std::chars_format::fixed).ptr;
    std::string written(text, end);
    return written == "-0" ? "0" : written;
}

std::string FormatReais(double reais) {
    // Whole centavos first, so 10.005 stored as 10.00499... rounds the way the server wrote it.
    const double centavos = std::round(reais * 100.0);
    auto text = Engine::NumberFormat::Double(centavos / 100.0, "#,##0.00", Engine::Culture::PtBR());
    return text ? *text : std::string("0,00");
}

} // namespace Tovaro::Pix
