#include "src/referral/IndicationMoney.h"

#include "engine/culture/Culture.h"
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace Tovaro::Referral::IndicationMoney {

std::string Reais(double reais) {
    // Whole centavos first, so 10.005 stored as 10.00499... rounds the way the server wrote it.
    const double centavos = std::round(reais * 100.0);
    auto text = Engine::NumberFormat::Double(centavos / 100.0, "#,##0.00", Engine::Culture::PtBR());
    return text ? *text : std::string("0,00");
}

std::string PaymentText(double reais) {
    return "-R$ " + Reais(reais);
}

double MissingToThreshold(double value) {
    return std::max(0.0, kThresholdReais - value);
}

std::string TwoDigits(int value) {
    auto text = Engine::NumberFormat::Integer(value, "00", Engine::Culture::Invariant());
    return text ? *text : std::to_string(value);
}

} // namespace Tovaro::Referral::IndicationMoney
