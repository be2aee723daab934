/*
 * Checks text formatting with tables of rows, each holding a culture, a format, its arguments and
 * the exact text expected. FormatCase runs one row through Engine::FormatList and turns a failure
 * into a string, so a broken row shows its error in the failed comparison. The table of bad
 * formats calls FormatList itself, because it has to inspect the failed result. The last two tests
 * cover FormatText, which falls back to the raw format, and the current culture, a setting shared
 * by every caller that names no culture.
 */
#include "engine/text/Format.h"
#include "engine/culture/Culture.h"
#include "engine/text/NumberFormat.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using Engine::Culture;
using Engine::DateTime;
using Engine::FormatArg;
using Engine::TimeSpan;

namespace {
// One table row, filled by position from a braced list. The vector owns its arguments, while the
// format and expected text are string literals that live for the whole run.
struct Case {
    const Culture* culture;
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

// Passes the arguments as a pointer and a count, so a row without arguments gives a count of 0. No
// row expects text starting with "ERROR: ", so a format that fails can't match by accident.
std::string FormatCase(const Case& c) {
    auto result = Engine::FormatList(*c.culture, c.format, c.args.data(), c.args.size());
    return result ? *result : "ERROR: " + result.ErrorText();
}

// These are set up before main runs, so the culture functions must work during static
// initialization. Holding addresses relies on each function returning a reference to an object
// that outlives the tests.
const Culture* inv = &Culture::Invariant();
const Culture* br = &Culture::PtBR();
const Culture* us = &Culture::EnUS();
} // namespace

// Only the first colon of an item separates its number from its format, so "{0:0:00}" applies the
// format "0:00" and prints the second colon as text. Digits fill that format from the right: 1234
// puts 34 after the colon and the remaining 12 before it.
TEST(Format, TextsOfTheGame) {
    // Rounding comes before the digits are placed, so 9.4 shows as 0:09 and 9.5 as 0:10. In the
    // alignment rows, "ação" has four characters in six UTF-8 bytes; width 6 must add two spaces,
    // where a byte count would add none. A text longer than its width is kept whole.
    const Case cases[] = {
        // Timer and HUD: minutes and seconds with two digits.
        {inv, "{0:00}:{1:00}", {1, 0}, "01:00"},
        {inv, "{0:00}:{1:00}", {0, 7}, "00:07"},
        {inv, "{0:00}:{1:00}", {125, 59}, "125:59"},
        // Reconnection countdown: "0:00" puts a colon after the first of at least three digits.
        {inv, "{0:0:00}", {10.0f}, "0:10"},
        {inv, "{0:0:00}", {9.4f}, "0:09"},
        {inv, "{0:0:00}", {9.5f}, "0:10"},
        {inv, "{0:0:00}", {0.0f}, "0:00"},
        {inv, "{0:0:00}", {0.49}, "0:00"},
        {inv, "{0:0:00}", {123.0}, "1:23"},
        {inv, "{0:0:00}", {1234}, "12:34"},
        {br, "Tentando reconexão em:\n{0:0:00}", {2.6f}, "Tentando reconexão em:\n0:03"},
        // Version label.
        {inv, "v{0}.{1}/{2:00}", {"1.0.5", 27, 7}, "v1.0.5.27/07"},
        {inv, "{0:00}", {123}, "123"},
        {inv, "+{0:00}", {5}, "+05"},
        {inv,
         "<color=#{0}><size={1}>{2}</size></color>",
         {"FF8800FF", 40, "Oferta"},
         "<color=#FF8800FF><size=40>Oferta</size></color>"},
        {inv,
         "Failed to load the ad. (reason: {0})",
         {"No fill"},
         "Failed to load the ad. (reason: No fill)"},
        {inv, "i_indicated_{0}_{1}", {"abc", "BR"}, "i_indicated_abc_BR"},
        // Braces and repeated or reordered items.
        {inv, "{{0}} is {0}", {3}, "{0} is 3"},
        {inv, "{1}{0}{1}", {"a", "b"}, "bab"},
        {inv, "}}{{", {}, "}{"},
        {inv, "no items", {}, "no items"},
        // Alignment counts characters, not bytes.
        {inv, "[{0,5}]", {42}, "[   42]"},
        {inv, "[{0,-5}]", {42}, "[42   ]"},
        {br, "[{0,6}]", {"ação"}, "[  ação]"},
        {inv, "[{0,2}]", {"long"}, "[long]"},
        // Booleans, texts and nulls ignore formats.
        {inv, "{0} {1:00}", {true, "txt"}, "True txt"},
        {inv, "[{0}]", {FormatArg()}, "[]"},
    };
    // All rows share one assertion line, so the message has to name the format and culture to tell
    // which row failed. EXPECT lets the remaining rows run after a failure.
    for (const auto& c : cases)
        EXPECT_EQ(FormatCase(c), c.expected)
            << "format \"" << c.format << "\" culture \"" << c.culture->name << "\"";
}

// In a custom format the comma and the dot mark roles, and the culture supplies the characters:
// "#,##0.00" turns 1234.567 into "1.234,57" in pt-BR. Commas after the last digit place each
// divide by 1000, so "0,," prints 1500000000 as 1500. Semicolons split the positive, negative and
// zero sections, and the negative one brings its own signs: -5 gives "(5)" with no minus. A
// percent sign multiplies by 100 first, so 0.256 becomes 25.6 and then "26%".
TEST(Format, NumbersInInvariantAndBrazilianForms) {
    // The limits need care: the magnitude of INT64_MIN doesn't fit in a signed 64-bit integer, and
    // 1e300 must print every digit of the stored binary value, not zeros after the first 17. A
    // float is shortened as a float, so 0.1f gives "0.1" and not the longer digits of its double
    // value. In the rounding rows, 2.675 is stored slightly below the half and gives 2.67, while
    // 0.125 is exact and goes up to 0.13. A negative that rounds to zero loses its minus sign, as
    // -0.4 does.
    const Case cases[] = {
        {inv, "{0:N0}", {1234567}, "1,234,567"},
        {br, "{0:N0}", {1234567}, "1.234.567"},
        {br, "{0:N0}", {-1234}, "-1.234"},
        {inv, "{0:N2}", {1234.5}, "1,234.50"},
        {br, "{0:N2}", {1234.5}, "1.234,50"},
        {br, "{0:N0}", {999.5}, "1.000"},
        {inv, "{0:F2}", {2.5f}, "2.50"},
        {br, "{0:F2}", {0.125}, "0,13"},
        {inv, "{0:F0}", {-0.4}, "0"},
        {inv, "{0:F1}", {-1.25}, "-1.3"},
        {inv, "{0:D2}", {7}, "07"},
        {inv, "{0:D3}", {-7}, "-007"},
        {inv, "{0:0.00}", {3.14159}, "3.14"},
        {br, "{0:0.00}", {3.14159}, "3,14"},
        {br, "{0:0.00}", {10}, "10,00"},
        {inv, "{0:0.##}", {12.5}, "12.5"},
        {inv, "{0:0.##}", {12.0}, "12"},
        {inv, "{0:#,##0}", {1234567}, "1,234,567"},
        {br, "{0:#,##0}", {999}, "999"},
        {br, "{0:#,##0.00}", {1234.567}, "1.234,57"},
        {inv, "{0:#,0}", {1000000}, "1,000,000"},
        {inv, "{0:0,,}", {1500000000}, "1500"},
        {inv, "{0:#}", {0}, ""},
        {inv, "{0:0%}", {0.256}, "26%"},
        {inv, "{0:0;(0);zero}", {-5}, "(5)"},
        {inv, "{0:0;(0);zero}", {0}, "zero"},
        {inv, "{0:0;(0);zero}", {4}, "4"},
        {inv, "{0:'#'0}", {4}, "#4"},
        {inv, "{0:\\#0}", {4}, "#4"},
        {inv, "{0:0.0E+00}", {12345}, "1.2E+04"},
        {inv, "{0:C}", {10}, "\u00A410.00"},
        {br, "{0:C}", {10}, "R$\u00A010,00"},
        {br, "{0:C}", {-1234.5}, "-R$\u00A01.234,50"},
        {us, "{0:C}", {1234.5}, "$1,234.50"},
        {inv, "{0:P1}", {0.1234}, "12.3 %"},
        {br, "{0:P0}", {0.5}, "50%"},
        {inv, "{0:X}", {255}, "FF"},
        {inv, "{0:x4}", {255}, "00ff"},
        {inv, "{0:E2}", {12345.0}, "1.23E+004"},
        // General form: shortest text that reads back, with the culture's decimal separator.
        {inv, "{0}", {12.5f}, "12.5"},
        {br, "{0}", {12.5f}, "12,5"},
        {inv, "{0}", {0.1f}, "0.1"},
        {inv, "{0}", {0.1}, "0.1"},
        {inv, "{0}", {1.0 / 3.0}, "0.3333333333333333"},
        {inv, "{0}", {10.0f}, "10"},
        {inv, "{0}", {1e20}, "1E+20"},
        {inv, "{0}", {1e-7}, "1E-07"},
        {inv, "{0}", {-0.0}, "0"},
        {inv, "{0:G3}", {3.14159}, "3.14"},
        {inv, "{0}", {INT64_MIN}, "-9223372036854775808"},
        {inv, "{0:N0}", {INT64_MIN}, "-9,223,372,036,854,775,808"},
        {inv, "{0}", {UINT64_MAX}, "18446744073709551615"},
        {inv, "{0}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
        {inv, "{0:0.00}", {-std::numeric_limits<double>::infinity()}, "-Infinity"},
        {inv,
         "{0:F0}",
         {1e300},
         "100000000000000005250476025520442024870446858110815915491585411551180245798890819578637137508044786"
         "404370444383288387817694252323536043057564479218478670698284838720092657580373783023379478809005936"
         "895323497079994508111903896764088007465274278014249457925878882005684283811566947219638686545940054"
         "0160"},
        // Halves round away from zero; values just below a half, as stored, round down.
        {inv, "{0:F0}", {0.5}, "1"},
        {inv, "{0:F0}", {2.5}, "3"},
        {inv, "{0:F0}", {-2.5}, "-3"},
        {inv, "{0:F2}", {2.675}, "2.67"},
        {inv, "{0:F2}", {1.005}, "1.00"},
        {inv, "{0:0.0}", {0.05}, "0.1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCase(c), c.expected)
            << "format \"" << c.format << "\" culture \"" << c.culture->name << "\"";
}

TEST(Format, DatesAndTimeSpans) {
    // Day 5 and month 4 differ, so swapping them changes the text. The 250 milliseconds separate
    // "fff", which prints 250, from "FFF", which drops the trailing zero and prints 25.
    const DateTime date(2023, 4, 5, 10, 7, 9, 250);
    // An hour past noon exercises the 12-hour form, where 22 becomes 10 PM. With no milliseconds,
    // "FFF" prints nothing and the dot before it goes too.
    const DateTime evening(2024, 3, 1, 22, 0, 0);
    // Letters that are format codes need quotes to print as text, hence 'de' in the Portuguese
    // date. The "u" form adds its Z without shifting the hour. Spans carry over into larger units,
    // so 90 seconds print as 00:01:30, and the four-number constructor starts with days, giving
    // 1.02:03:04.
    const Case cases[] = {
        {inv, "{0:dd/MM/yyyy}", {date}, "05/04/2023"},
        {br, "{0:dd/MM/yyyy}", {evening}, "01/03/2024"},
        {inv, "{0:yyyy-MM-dd}", {date}, "2023-04-05"},
        {inv, "{0:HH:mm:ss}", {date}, "10:07:09"},
        {inv, "{0:MM/dd/yyyy HH:mm:ss}", {date}, "04/05/2023 10:07:09"},
        {inv, "{0}", {date}, "04/05/2023 10:07:09"},
        {br, "{0}", {date}, "05/04/2023 10:07:09"},
        {us, "{0}", {evening}, "3/1/2024 10:00:00 PM"},
        {inv, "{0:d}", {date}, "04/05/2023"},
        {br, "{0:D}", {date}, "quarta-feira, 5 de abril de 2023"},
        {inv, "{0:D}", {date}, "Wednesday, 05 April 2023"},
        {inv, "{0:s}", {date}, "2023-04-05T10:07:09"},
        {br, "{0:u}", {date}, "2023-04-05 10:07:09Z"},
        {inv, "{0:HH:mm:ss.fff}", {date}, "10:07:09.250"},
        {inv, "{0:HH:mm:ss.FFF}", {date}, "10:07:09.25"},
        {inv, "{0:HH:mm:ss.FFF}", {evening}, "22:00:00"},
        {us, "{0:h:mm tt}", {evening}, "10:00 PM"},
        {inv, "{0:ddd, dd MMM yyyy}", {date}, "Wed, 05 Apr 2023"},
        {br, "{0:dd 'de' MMMM}", {date}, "05 de abril"},
        {inv, "{0}", {TimeSpan(1, 2, 3, 4)}, "1.02:03:04"},
        {inv, "{0}", {TimeSpan(0, 0, 90)}, "00:01:30"},
        {inv, "{0}", {-TimeSpan(0, 0, 5)}, "-00:00:05"},
        {inv, "{0:mm\\:ss}", {TimeSpan(0, 0, 75)}, "01:15"},
        {inv, "{0:hh':'mm}", {TimeSpan(3, 4, 0)}, "03:04"},
        {inv, "{0:g}", {TimeSpan(0, 1, 5, 3, 500)}, "1:05:03.5"},
        {br, "{0:g}", {TimeSpan(0, 1, 5, 3, 500)}, "1:05:03,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCase(c), c.expected)
            << "format \"" << c.format << "\" culture \"" << c.culture->name << "\"";
}

TEST(Format, BadFormatsGiveClearErrors) {
    // The fragment is only part of the message, so the wording around it can change without
    // breaking a row. There is no culture here because every row runs under the invariant one.
    struct Bad {
        const char* format;
        std::vector<FormatArg> args;
        const char* fragment;
    };
    // Argument numbers start at 0, so {2} needs three arguments and fails with two. The same
    // letter can fail differently by argument type: "Q" has one message for numbers and another
    // for dates. A bare colon is accepted in a date format but must be quoted or escaped for a
    // TimeSpan.
    const Bad cases[] = {
        {"{1}", {5}, "argument {1} is missing (1 argument given)"},
        {"{0} {2}", {5, 6}, "argument {2} is missing (2 arguments given)"},
        {"{0", {5}, "not closed"},
        {"{0:00", {5}, "not closed"},
        {"{}", {5}, "argument number"},
        {"{x}", {5}, "argument number"},
        {"{-1}", {5}, "argument number"},
        {"a } b", {}, "lone '}'"},
        {"{0,}", {5}, "width"},
        {"{0,9999999}", {5}, "width too large"},
        {"{99999999999999999999}", {5}, "too large"},
        {"{0:Q}", {5}, "unknown standard format letter 'Q'"},
        {"{0:D2}", {2.5}, "whole numbers only"},
        {"{0:X}", {2.5}, "whole numbers only"},
        {"{0:'abc}", {2}, "unclosed quote"},
        {"{0:Q}", {DateTime(2020, 1, 1)}, "unknown standard date format letter"},
        {"{0:yyyy'}", {DateTime(2020, 1, 1)}, "unclosed quote"},
        {"{0:mm:ss}", {TimeSpan(0, 0, 5)}, "must be quoted or escaped"},
        {"{0:{1}}", {1, 2}, "'{' inside a format item"},
    };
    for (const auto& c : cases) {
        auto result = Engine::FormatList(Culture::Invariant(), c.format, c.args.data(), c.args.size());
        // ASSERT stops the test here because the checks below need an error to read. The result is
        // dereferenced only when the assertion fails, which is when it holds a text.
        ASSERT_FALSE(result.Ok()) << c.format << " gave " << *result;
        EXPECT_NE(result.ErrorText().find(c.fragment), std::string::npos)
            << c.format << ": " << result.ErrorText();
        EXPECT_NE(result.ErrorText().find(c.format), std::string::npos) << "error must name the format";
    }
}

TEST(Format, FormatTextLogsAndReturnsTheRawFormatOnError) {
    // Keeps the expected error off the console. The setting outlives this test, so it is switched
    // back on at the end; the checks between use EXPECT, which doesn't return early.
    Engine::Log::SetConsole(false);
    // The capture has to exist before the failing call in order to record its message.
    Engine::LogCapture capture;
    EXPECT_EQ(Engine::FormatText("Score {1}", {10}), "Score {1}");
    EXPECT_TRUE(capture.HasFragment("argument {1} is missing"));
    EXPECT_EQ(Engine::FormatText(Culture::PtBR(), "{0:N2}", {1.5}), "1,50");
    Engine::Log::SetConsole(true);
}

TEST(Format, CurrentCultureIsInjectable) {
    // Format and DateTime::ToString take no culture here and so read the current one. It stays set
    // after the test, which is why the invariant culture is put back halfway and left in place.
    Culture::SetCurrent(Culture::PtBR());
    EXPECT_EQ(*Engine::Format("{0:N1}", {1234.56}), "1.234,6");
    EXPECT_EQ(DateTime(2023, 4, 5).ToString(), "05/04/2023 00:00:00");
    Culture::SetCurrent(Culture::Invariant());
    EXPECT_EQ(*Engine::Format("{0:N1}", {1234.56}), "1,234.6");
    // Find ignores case and accepts an underscore for the hyphen, but an unknown name gives null,
    // so callers must check.
    EXPECT_EQ(Culture::Find("pt_br"), &Culture::PtBR());
    EXPECT_EQ(Culture::Find("EN-us"), &Culture::EnUS());
    EXPECT_EQ(Culture::Find(""), &Culture::Invariant());
    EXPECT_EQ(Culture::Find("xx-YY"), nullptr);
    // ForLocale returns a reference and so must always settle on some culture. It ignores the
    // encoding suffix, falls back on the language when the region differs (pt-PT gives pt-BR), and
    // ends at the invariant culture for an unsupported language such as German.
    EXPECT_EQ(&Culture::ForLocale("pt_BR.UTF-8"), &Culture::PtBR());
    EXPECT_EQ(&Culture::ForLocale("pt-PT"), &Culture::PtBR());
    EXPECT_EQ(&Culture::ForLocale("en-GB"), &Culture::EnUS());
    EXPECT_EQ(&Culture::ForLocale("de-DE"), &Culture::Invariant());
    EXPECT_EQ(&Culture::ForLocale(""), &Culture::Invariant());
}
