// The referral panel's texts of money and counters: a payment written "-R$ 10,50" with two decimals in the
// pt-BR form whatever the device's culture (a payment of 10,5 must never read "10,5,00"), the money still
// missing up to the withdrawal threshold (never below zero) and counters with at least two digits.
#pragma once

#include <string>

namespace Tovaro::Referral::IndicationMoney {

// The withdrawal threshold the panel's not-available message counts up to, in reais.
inline constexpr double kThresholdReais = 10.0;

// "10,50" for 10.5, "10,00" for 10, "1.234,56" for 1234.56; rounded to the centavo.
std::string Reais(double reais);
// "-R$ " + Reais: a payment row.
std::string PaymentText(double reais);
// kThresholdReais - value, never below 0.
double MissingToThreshold(double value);
// 0 -> "00", 7 -> "07", 123 -> "123".
std::string TwoDigits(int value);

} // namespace Tovaro::Referral::IndicationMoney
