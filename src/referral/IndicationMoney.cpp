/*
 * Formats the referral panel's amounts through the shared Pix formatter and its counters in the
 * invariant culture.
 */
#include "src/referral/IndicationMoney.h"

#include "engine/culture/Culture.h"
#include "engine/text/NumberFormat.h"
#include "src/redeem/PixTradeValue.h"

#include <algorithm>

namespace Tovaro::Referral::IndicationMoney {

std::string Reais(double reais) {
    return Pix::FormatReais(reais);
}

std::string PaymentText(double reais) {
    return "-R$ " + Reais(reais);
}

// With 7.5 the result is 2.5; with 12 the difference is -2 and max lifts it to 0.
double MissingToThreshold(double value) {
    return std::max(0.0, kThresholdReais - value);
}

std::string TwoDigits(int value) {
    auto text = Engine::NumberFormat::Integer(value, "00", Engine::Culture::Invariant());
    return text ? *text : std::to_string(value);
}

} // namespace Tovaro::Referral::IndicationMoney
