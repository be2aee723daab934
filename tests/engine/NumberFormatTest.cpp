// Number texts name the format they refuse, once, whichever of the standard or custom forms refused it.
#include "engine/text/NumberFormat.h"
#include "engine/culture/Culture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using Engine::Culture;
using Engine::NumberFormat;

// Compares the whole message, not a part of it, so a format named twice, by an inner form and
// again by its caller, would fail.
TEST(NumberFormatTest, ARefusedFormatIsNamedOnceWithTheReason) {
    struct Row {
        const char* what;
        // A callable lets rows with different argument types share one table and puts off each
        // call until the loop. The lambdas hold the culture by reference, so it is declared before
        // the rows.
        std::function<Engine::Result<std::string>()> format;
        const char* error;
    };
    const Culture& c = Culture::Invariant();
    const Row rows[] = {
        {"unknown letter", [&] { return NumberFormat::Integer(5, "Q", c); },
         "Bad number format \"Q\": unknown standard format letter 'Q'"},
        {"D of a double", [&] { return NumberFormat::Double(2.5, "D2", c); },
         "Bad number format \"D2\": \"D\" is for whole numbers only"},
        {"D of NaN", [&] { return NumberFormat::Double(std::nan(""), "D", c); },
         "Bad number format \"D\": \"D\" is for whole numbers only"},
        {"X of a float", [&] { return NumberFormat::Float(2.5f, "X", c); },
         "Bad number format \"X\": \"X\" is for whole numbers only"},
        {"open quote", [&] { return NumberFormat::Integer(2, "'abc", c); },
         "Bad number format \"'abc\": unclosed quote"},
        {"open quote in the zero section", [&] { return NumberFormat::Unsigned(0, "0;-0;'zero", c); },
         "Bad number format \"0;-0;'zero\": unclosed quote"},
    };
    for (const auto& row : rows) {
        auto text = row.format();
        // Ends the test on an accepted format, since a successful result has no error text to
        // compare.
        ASSERT_FALSE(text.Ok()) << row.what << " gave " << *text;
        EXPECT_EQ(text.ErrorText(), row.error) << row.what;
    }
}

TEST(NumberFormatTest, StandardAndCustomFormsMeetInOneDispatch) {
    struct Row {
        std::function<Engine::Result<std::string>()> format;
        const char* text;
    };
    const Culture& c = Culture::Invariant();
    // The 4 in "x4" is a least width: -255 gives all 16 digits of its 64-bit two's complement,
    // while 255 is padded to 00FF. -0.125 with two decimals gives -0.13, so a half goes away from
    // zero; rounding to even would give -0.12. 0.001 rounds to 0.0 in the first section and so
    // takes the third, "zero". 0.1f reads 0.1 as a float, but widened to a double it shows the
    // digits the float really holds.
    const Row rows[] = {
        {[&] { return NumberFormat::Integer(-255, "x4", c); }, "ffffffffffffff01"},
        {[&] { return NumberFormat::Unsigned(255, "X4", c); }, "00FF"},
        {[&] { return NumberFormat::Integer(1234567, "", c); }, "1234567"},
        {[&] { return NumberFormat::Double(1234.5, "N1", c); }, "1,234.5"},
        {[&] { return NumberFormat::Double(-0.125, "0.00", c); }, "-0.13"},
        {[&] { return NumberFormat::Double(0.001, "0.0;(0.0);zero", c); }, "zero"},
        {[&] { return NumberFormat::Float(0.1f, "R", c); }, "0.1"},
        {[&] { return NumberFormat::Double(0.1f, "R", c); }, "0.10000000149011612"},
    };
    for (const auto& row : rows) {
        auto text = row.format();
        ASSERT_TRUE(text.Ok()) << row.text << ": " << text.ErrorText();
        EXPECT_EQ(*text, row.text);
    }
}

} // namespace
