// The referral panel's money texts: two decimals in the pt-BR form for every amount, the missing money never
// below zero, and counters with two digits at least.
#include "src/referral/IndicationMoney.h"
#include "engine/culture/Culture.h"

#include <gtest/gtest.h>

using namespace Tovaro::Referral;

namespace {

TEST(IndicationMoneyTest, PaymentsReadWithTwoDecimalsInThePtBrForm) {
    struct Case {
        double reais;
        std::string shown;
    };
    const Case cases[] = {{10, "-R$ 10,00"},    {10.5, "-R$ 10,50"},      {0.1, "-R$ 0,10"},
                          {12.34, "-R$ 12,34"}, {1234.5, "-R$ 1.234,50"}, {0, "-R$ 0,00"}};
    // The device's own culture does not change the form.
    for (const Engine::Culture* culture : {&Engine::Culture::EnUS(), &Engine::Culture::PtBR()}) {
        Engine::Culture::SetCurrent(*culture);
        for (const Case& c : cases)
            EXPECT_EQ(IndicationMoney::PaymentText(c.reais), c.shown) << c.reais << " in " << culture->name;
    }
    Engine::Culture::SetCurrent(Engine::Culture::Invariant());
}

TEST(IndicationMoneyTest, TheMissingMoneyNeverGoesBelowZero) {
    EXPECT_DOUBLE_EQ(IndicationMoney::MissingToThreshold(7.5), 2.5);
    EXPECT_DOUBLE_EQ(IndicationMoney::MissingToThreshold(0), 10);
    EXPECT_DOUBLE_EQ(IndicationMoney::MissingToThreshold(10), 0);
    EXPECT_DOUBLE_EQ(IndicationMoney::MissingToThreshold(12.5), 0);
    EXPECT_EQ(IndicationMoney::Reais(IndicationMoney::MissingToThreshold(7.5)), "2,50");
}

TEST(IndicationMoneyTest, CountersHaveAtLeastTwoDigits) {
    EXPECT_EQ(IndicationMoney::TwoDigits(0), "00");
    EXPECT_EQ(IndicationMoney::TwoDigits(5), "05");
    EXPECT_EQ(IndicationMoney::TwoDigits(123), "123");
}

} // namespace
