/*
 * Feeds random formats and date texts to the formatter and the date parser to show that odd input
 * ends in a result or a reported error. RandomText builds the input from alphabets rich in format
 * characters, so many strings come close to valid syntax. The random streams have fixed seeds, so
 * a failing input comes up again on the next run.
 */
#include "engine/culture/Culture.h"
#include "engine/random/Random.h"
#include "engine/text/Format.h"
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <limits>

using Engine::Culture;
using Engine::DateTime;
using Engine::FormatArg;

namespace {
std::string RandomText(Engine::RandomStream& rng, std::string_view alphabet, int maxLength) {
    std::string out;
    // The upper end of Range is exclusive, hence the + 1: lengths run from 0, an empty text, up to
    // maxLength.
    const int length = rng.Range(0, maxLength + 1);
    for (int i = 0; i < length; ++i)
        out += alphabet[static_cast<size_t>(rng.Range(0, static_cast<int>(alphabet.size())))];
    return out;
}
} // namespace

// Arbitrary formats and texts must give a text or an error, never a crash; the sanitizers watch the rest.
TEST(FormatRobustness, ArbitraryCompositeFormatsNeverMisbehave) {
    Engine::RandomStream rng(2024);
    // Values at the edges of their types: the smallest 64-bit integer has no positive counterpart,
    // and NaN, negative zero and the first and last dates need their own handling.
    const FormatArg args[] = {0,
                              -7,
                              std::numeric_limits<std::int64_t>::min(),
                              1e308,
                              -0.0,
                              5e-324,
                              std::numeric_limits<double>::quiet_NaN(),
                              9.4f,
                              "txt",
                              true,
                              DateTime(9999, 12, 31, 23, 59, 59),
                              DateTime(1, 1, 1),
                              Engine::TimeSpan(std::numeric_limits<std::int64_t>::min()),
                              FormatArg()};
    // The last three bytes are one UTF-8 character. They are drawn singly, so broken sequences
    // turn up as well.
    const std::string_view alphabet =
        "{}{}0123456789#.,;:%Ee+-'\"\\ NnDdFfXxCcGgPpRrHhMmsyftTzK/\xe2\x80\xb0";
    size_t ok = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string format = RandomText(rng, alphabet, 14);
        const Culture& culture = i % 2 ? Culture::PtBR() : Culture::EnUS();
        auto result = Engine::FormatList(culture, format, args, std::size(args));
        ok += result.Ok();
        if (!result.Ok()) {
            // A refused format must say why.
            ASSERT_FALSE(result.ErrorText().empty()) << format;
        }
        // Formats one argument directly, going round the 14 of them: i = 15 takes args[1].
        auto single = args[i % std::size(args)].ToText(RandomText(rng, alphabet, 8), culture);
        (void)single;
    }
    // Guards against a formatter that refuses everything, which would pass the loop above.
    EXPECT_GT(ok, 0u);
}

// The parse results are ignored on purpose: most texts aren't dates, and the test only asks that
// the calls return.
TEST(FormatRobustness, ArbitraryDateTextsNeverMisbehave) {
    Engine::RandomStream rng(7);
    const std::string_view alphabet = "0123456789/-.:T Z+APMapm";
    const std::string_view formatAlphabet = "dMyHhmsftTzK/:-' \\%";
    for (int i = 0; i < 20000; ++i) {
        const std::string text = RandomText(rng, alphabet, 24);
        DateTime value;
        (void)DateTime::TryParse(text, Culture::PtBR(), value);
        (void)DateTime::TryParse(text, Culture::EnUS(), value);
        (void)DateTime::TryParseExact(text, RandomText(rng, formatAlphabet, 12), Culture::Invariant(), value);
    }
}
