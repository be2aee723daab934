/*
 * Checks calendar arithmetic, time spans, the wall clock and date parsing. The fixture freezes the
 * shared WallClock at 13:00 UTC in a UTC-3 zone, so anything that reads the current time,
 * including texts parsed without a date, gives a fixed answer with 10:00 as the local time.
 * Constructors and arithmetic report bad values by throwing, while Create and the parsers return a
 * result that must be checked before it is read.
 */
#include "engine/time/DateTime.h"
#include "engine/culture/Culture.h"
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Engine::Culture;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using Engine::WallClock;

namespace {
// Every test here runs on a frozen clock in a fixed zone (Brasília, UTC-3) so results do not depend on the
// host.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        WallClock::SetUtcOffset(TimeSpan(-3, 0, 0));
        // The Utc kind matters: a value without a kind is taken as local time, which would put the
        // frozen instant three hours later.
        WallClock::Set(DateTime(2023, 4, 5, 13, 0, 0, 0, DateTimeKind::Utc));
    }
    // The clock and offset are shared by the whole process, so both are released here. GoogleTest
    // calls this even after a failed ASSERT, so a broken test can't leave the clock frozen for
    // others.
    void TearDown() override {
        WallClock::UseReal();
        WallClock::SetUtcOffset(std::nullopt);
    }
};
} // namespace

TEST_F(DateTimeTest, CalendarFieldsAndTicksMatchThePlatform) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // A tick is 100 nanoseconds, so a millisecond has 10000 of them. Adding 9999 to the last
    // millisecond of year 9999 lands on the final representable tick.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999).Ticks(), DateTime::MaxTicks);
    const DateTime d(2024, 2, 29, 23, 59, 58, 123);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 23);
    EXPECT_EQ(d.Minute(), 59);
    EXPECT_EQ(d.Second(), 58);
    EXPECT_EQ(d.Millisecond(), 123);
    EXPECT_EQ(d.DayOfWeek(), Engine::DayOfWeek::Thursday);
    // January has 31 days, and 29 more reach the leap day, giving 60.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(DateTime(2023, 4, 5).DayOfWeek(), Engine::DayOfWeek::Wednesday);
    EXPECT_EQ(DateTime::FromUnixSeconds(1680699600).ToString("s").Value(), "2023-04-05T13:00:00");
    EXPECT_EQ(DateTime(2023, 4, 5, 13, 0, 0).ToUnixSeconds(), 1680699600);
}

TEST_F(DateTimeTest, InvalidFieldsAndOverflowAreRejected) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    // April has 30 days. Create reports this through its result, where the constructor would
    // throw.
    EXPECT_FALSE(DateTime::Create(2023, 4, 31).Ok());
    EXPECT_NE(DateTime::Create(2023, 4, 31).ErrorText().find("day 31"), std::string::npos);
    EXPECT_THROW(DateTime::MaxValue().AddSeconds(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddDays(-1), std::out_of_range);
    // This many days can't be held in a 64-bit tick count, so the range has to be checked before
    // the double is converted to an integer.
    EXPECT_THROW(DateTime(2023, 1, 1).AddDays(1e300), std::out_of_range);
}

TEST_F(DateTimeTest, ArithmeticAndSpans) {
    const DateTime start(2023, 1, 31, 22, 30, 0);
    // When the target month is shorter, the day drops to its last one. January 31 plus 1 month
    // gives February 28, and plus 13 months gives February 29, because 2024 is a leap year.
    EXPECT_EQ(start.AddMonths(1), DateTime(2023, 2, 28, 22, 30, 0));
    EXPECT_EQ(start.AddMonths(13), DateTime(2024, 2, 29, 22, 30, 0));
    EXPECT_EQ(start.AddMonths(-2), DateTime(2022, 11, 30, 22, 30, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(start.AddHours(2), DateTime(2023, 2, 1, 0, 30, 0));
    // A ten-thousandth of a second is 1000 ticks, so fractions finer than a millisecond must
    // survive.
    EXPECT_EQ(start.AddSeconds(0.0001).Ticks() - start.Ticks(), 1000);
    EXPECT_EQ(start.AddDays(-31), DateTime(2022, 12, 31, 22, 30, 0));

    // The parts split the span into 1 day, 1 hour, 1 minute and 30 seconds, while each Total gives
    // the whole span in one unit: 1440 + 60 + 1.5 = 1501.5 minutes.
    const TimeSpan span = DateTime(2023, 4, 6, 11, 1, 30) - DateTime(2023, 4, 5, 10, 0, 0);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_EQ(span.Minutes(), 1);
    EXPECT_EQ(span.Seconds(), 30);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 1501.5);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 25.025);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 90090.0);
    EXPECT_NEAR(span.TotalDays(), 1.0427083333, 1e-9);
    // For a negative span each part carries the sign: -90 seconds is -1 minute and -30 seconds,
    // not -2 minutes and +30.
    const TimeSpan back = DateTime(2023, 4, 5) - DateTime(2023, 4, 5, 0, 1, 30);
    EXPECT_EQ(back.Minutes(), -1);
    EXPECT_EQ(back.Seconds(), -30);
    EXPECT_DOUBLE_EQ(back.TotalSeconds(), -90.0);
    EXPECT_LT(DateTime(2023, 4, 5), DateTime(2023, 4, 5, 0, 0, 1));
    EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan(0, 1, 30));
    // A span that is too large stops at the maximum instead of throwing, unlike date arithmetic.
    EXPECT_EQ(TimeSpan::FromSeconds(1e300).Ticks(), INT64_MAX);
}

TEST_F(DateTimeTest, WallClockIsFrozenSteppableAndLocal) {
    EXPECT_TRUE(WallClock::IsFixed());
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2023, 4, 5, 13, 0, 0));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2023, 4, 5, 10, 0, 0));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2023, 4, 5));
    WallClock::Advance(TimeSpan::FromMinutes(61));
    EXPECT_EQ(DateTime::Now(), DateTime(2023, 4, 5, 11, 1, 0));
    // With no kind given, this is read as local time, so UTC is three hours ahead at 03:30. The
    // "o" form then ends in the offset for a local value and in Z for a UTC one.
    WallClock::Set(DateTime(2024, 1, 1, 0, 30, 0));
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 1, 1, 0, 30, 0));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 1, 1, 3, 30, 0));
    EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::UtcNow());
    EXPECT_EQ(DateTime::UtcNow().ToLocalTime(), DateTime::Now());
    EXPECT_EQ(DateTime::Now().ToString("zzz").Value(), "-03:00");
    EXPECT_EQ(DateTime::Now().ToString("o").Value(), "2024-01-01T00:30:00.0000000-03:00");
    EXPECT_EQ(DateTime::UtcNow().ToString("o").Value(), "2024-01-01T03:30:00.0000000Z");

    // The real clock can't be compared with fixed values, so only its order and a rough lower
    // bound are checked.
    WallClock::UseReal();
    const auto a = DateTime::UtcNow();
    const auto b = DateTime::UtcNow();
    EXPECT_GE(b, a);
    EXPECT_GT(a.Year(), 2020);
}

TEST_F(DateTimeTest, GeneralFormRoundTripsThroughTheParserOfEachCulture) {
    // An evening hour makes the en-US text depend on its PM mark; losing it would read back as 10
    // in the morning. The value has whole seconds because the general form prints no fraction.
    const DateTime value(2023, 4, 5, 22, 7, 9);
    for (const Culture* c : {&Culture::Invariant(), &Culture::PtBR(), &Culture::EnUS()}) {
        const std::string text = value.ToString(*c);
        auto back = DateTime::Parse(text, *c);
        ASSERT_TRUE(back.Ok()) << c->name << ": " << back.ErrorText();
        EXPECT_EQ(*back, value) << c->name << " " << text;
    }
}

TEST_F(DateTimeTest, ParsesTheFormsTheServerAndTheStoreUse) {
    struct Case {
        const Culture* culture;
        const char* text;
        DateTime expected;
    };
    const Culture* inv = &Culture::Invariant();
    const Culture* br = &Culture::PtBR();
    // Slashed dates follow the culture, day first in pt-BR, while year-first dates read the same
    // in each. With an offset, 12:00+02:00 is 10:00 UTC and so 07:00 local. Seven fraction digits
    // are ticks, so .1234567 adds 1234567 of them. At 12:30 am the hour becomes 0, and a time
    // alone takes its date from the frozen clock.
    const Case cases[] = {
        {br, "05/04/2023 10:00:00", DateTime(2023, 4, 5, 10, 0, 0)},
        {inv, "04/05/2023 10:00:00", DateTime(2023, 4, 5, 10, 0, 0)},
        {br, "5/4/2023", DateTime(2023, 4, 5)},
        {br, "05-04-2023 9:05", DateTime(2023, 4, 5, 9, 5, 0)},
        {br, "05.04.23", DateTime(2023, 4, 5)},
        {inv, "2023-04-05", DateTime(2023, 4, 5)},
        {br, "2023-04-05 10:00:00", DateTime(2023, 4, 5, 10, 0, 0)},
        {br, "  2023-04-05T10:00:00  ", DateTime(2023, 4, 5, 10, 0, 0)},
        {br, "2023-04-05T10:00:00.1234567", DateTime(2023, 4, 5, 10, 0, 0).AddTicks(1234567)},
        // An instant with an offset becomes local time (here UTC-3).
        {br, "2023-04-05T13:00:00Z", DateTime(2023, 4, 5, 10, 0, 0)},
        {br, "2023-04-05T13:00:00.000000Z", DateTime(2023, 4, 5, 10, 0, 0)},
        {br, "2023-04-05T12:00:00+02:00", DateTime(2023, 4, 5, 7, 0, 0)},
        {br, "2023-04-05T12:00:00-0300", DateTime(2023, 4, 5, 12, 0, 0)},
        {&Culture::EnUS(), "4/5/2023 10:00:00 PM", DateTime(2023, 4, 5, 22, 0, 0)},
        {&Culture::EnUS(), "4/5/2023 12:30 am", DateTime(2023, 4, 5, 0, 30, 0)},
        {br, "10:30", DateTime(2023, 4, 5, 10, 30, 0)},
    };
    for (const auto& c : cases) {
        auto parsed = DateTime::Parse(c.text, *c.culture);
        ASSERT_TRUE(parsed.Ok()) << c.text << ": " << parsed.ErrorText();
        EXPECT_EQ(*parsed, c.expected) << c.text << " read as " << parsed->ToString("o").Value();
    }
}

TEST_F(DateTimeTest, RejectsTextsThatAreNotDates) {
    // Some of these have the right shape but impossible values, such as February 31, hour 25 or 13
    // PM. Others are incomplete or carry extra text, such as a one-digit minute, a T with no time
    // after it, or a trailing x.
    const char* cases[] = {"",
                           "hello",
                           "2023-13-01",
                           "31/02/2023",
                           "05/04/2023 25:00",
                           "05/04",
                           "05/04/2023x",
                           "2023-04-05T",
                           "12:3",
                           "13:00 PM",
                           "05/04/123",
                           "2023-04-05T10:00:00+99:00"};
    for (const char* text : cases) {
        auto parsed = DateTime::Parse(text, Culture::PtBR());
        EXPECT_FALSE(parsed.Ok()) << "\"" << text << "\" read as "
                                  << (parsed ? parsed->ToString("o").Value() : "");
        // EXPECT doesn't stop the loop, so the error text is read only when parsing did fail. It
        // must quote the rejected text.
        if (!parsed.Ok()) {
            EXPECT_NE(parsed.ErrorText().find(std::string("\"") + text + "\""), std::string::npos);
        }
    }
    // The preset date shows that a failed TryParse leaves its output as it was.
    DateTime untouched(2000, 1, 1);
    EXPECT_FALSE(DateTime::TryParse("nope", untouched));
    EXPECT_EQ(untouched, DateTime(2000, 1, 1));
}

TEST_F(DateTimeTest, ParseExactReadsOnlyTheGivenForm) {
    // auto drops the reference, so this is a copy of the culture, and parsing has to work from its
    // contents, not its address.
    const auto inv = Culture::Invariant();
    EXPECT_EQ(*DateTime::ParseExact("2024-03-01", "yyyy-MM-dd", inv), DateTime(2024, 3, 1));
    EXPECT_EQ(DateTime::ParseExact("2024-03-01", "yyyy-MM-dd", inv)->ToString("dd/MM/yyyy").Value(),
              "01/03/2024");
    EXPECT_EQ(*DateTime::ParseExact("05/04/2023 10:07:09", "dd/MM/yyyy HH:mm:ss", inv),
              DateTime(2023, 4, 5, 10, 7, 9));
    EXPECT_EQ(*DateTime::ParseExact("5 de abril de 2023", "d 'de' MMMM 'de' yyyy", Culture::PtBR()),
              DateTime(2023, 4, 5));
    // The format has no date, so the result falls on today's, which the frozen clock keeps stable.
    EXPECT_EQ(*DateTime::ParseExact("10:07 PM", "hh:mm tt", inv),
              DateTime::Today().AddHours(22).AddMinutes(7));
    EXPECT_EQ(*DateTime::ParseExact("2023-04-05T10:00:00.250", "yyyy-MM-ddTHH:mm:ss.fff", inv),
              DateTime(2023, 4, 5, 10, 0, 0, 250));
    // Each pair is a text and its format. They fail for a one-digit month, the wrong field order,
    // a trailing space, February 30, an empty text, and a quote left open in the format itself.
    const char* bad[][2] = {
        {"2024-3-01", "yyyy-MM-dd"},  {"01/03/2024", "yyyy-MM-dd"}, {"2024-03-01 ", "yyyy-MM-dd"},
        {"2024-02-30", "yyyy-MM-dd"}, {"", "yyyy-MM-dd"},           {"2024-03-01", "yyyy-MM-dd'"}};
    for (const auto& b : bad)
        EXPECT_FALSE(DateTime::ParseExact(b[0], b[1], inv).Ok()) << b[0] << " as " << b[1];
}
