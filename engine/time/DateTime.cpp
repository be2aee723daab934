/*
 * Converts between a tick count and calendar fields, and does date arithmetic and zone conversion
 * on top of that. Fields are not stored: the getters work them out from the ticks through a day
 * number counted from 1970, and Create goes the other way. Additions end in the tick constructor,
 * which throws when the result leaves the calendar, while Create reports bad fields as an error
 * value. Zone conversions ask WallClock for the offset that holds at a given moment.
 */
#include "engine/time/DateTime.h"

#include "engine/culture/Culture.h"
#include "engine/time/WallClock.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

constexpr std::int64_t kDaysTo1970 = 719162; // days from 0001-01-01 to 1970-01-01

// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, which puts the leap day last, so January and February
    // belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 first makes the division round down for
    // negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0. The expression (153 * month + 2) / 5 gives the days before a month: 31 for
    // April, 61 for May. Adding -3 to an unsigned wraps around and still gives the right sum.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01, where era 0 starts, to 1970-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil, using the same March-based years and eras.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days so that 365 divides evenly into years. The last term matters on the
    // final day of an era: 146096 - 100 + 4 is 146000, which would give year 400, and one less
    // gives 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // Months 1 and 2 close a March-based year, so their calendar year is one higher.
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysTo1970);
}

void CheckTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks)
        throw std::out_of_range("date and time out of the range 0001-01-01 to 9999-12-31");
}

// The limit lies just under the largest 64-bit integer, so llround has a result it can hold. NaN
// and infinity are refused here too; the calendar range itself is left to AddTicks.
std::int64_t ScaledTicks(double value, std::int64_t unit) {
    const double ticks = value * static_cast<double>(unit);
    if (!std::isfinite(ticks) || std::fabs(ticks) > 9.2e18)
        throw std::out_of_range("date and time addition out of range");
    return std::llround(ticks);
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks(ticks), kind(kind) {
    CheckTicks(ticks);
}

Result<DateTime> DateTime::Create(int year, int month, int day, int hour, int minute, int second,
                                  int millisecond, DateTimeKind kind) {
    if (year < 1 || year > 9999)
        return Error{"year " + std::to_string(year) + " is outside 1 to 9999"};
    if (month < 1 || month > 12)
        return Error{"month " + std::to_string(month) + " is outside 1 to 12"};
    // Relies on the month check above, as DaysInMonth gives 0 for a month that does not exist.
    if (day < 1 || day > DaysInMonth(year, month))
        return Error{"day " + std::to_string(day) + " does not exist in " + std::to_string(year) + "-" +
                     std::to_string(month)};
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return Error{"time " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                     std::to_string(second) + "." + std::to_string(millisecond) + " is not a time of day"};
    // The shift makes 0001-01-01 day 0. For 1970-01-01 the sum is 719162 days, which times the
    // ticks of a day is UnixEpochTicks.
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
    const std::int64_t ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                               minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                               millisecond * TimeSpan::TicksPerMillisecond;
    return DateTime(ticks, kind);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind) {
    auto made = Create(year, month, day, hour, minute, second, millisecond, kind);
    if (!made)
        throw std::out_of_range(made.ErrorText());
    *this = *made;
}

DateTime DateTime::Now() {
    return WallClock::Now();
}
DateTime DateTime::UtcNow() {
    return WallClock::UtcNow();
}
DateTime DateTime::Today() {
    return WallClock::Today();
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    // The limits are compared in seconds, before the multiplication, so a huge input cannot
    // overflow it.
    if (seconds < -UnixEpochTicks / TimeSpan::TicksPerSecond ||
        seconds > (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond)
        throw std::out_of_range("Unix time out of range");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixSeconds() const {
    const std::int64_t delta = ticks - UnixEpochTicks;
    // Rounds down on both sides of the epoch: one tick before it is second -1, not 0, which plain
    // division would give.
    return delta >= 0 ? delta / TimeSpan::TicksPerSecond
                      : -((-delta + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond);
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int DateTime::Year() const {
    return CivilOf(ticks).year;
}
int DateTime::Month() const {
    return CivilOf(ticks).month;
}
int DateTime::Day() const {
    return CivilOf(ticks).day;
}
Engine::DayOfWeek DateTime::DayOfWeek() const {
    return static_cast<Engine::DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7); // 0001-01-01 was a Monday
}
int DateTime::DayOfYear() const {
    const Civil c = CivilOf(ticks);
    return static_cast<int>(
               DaysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day)) -
               DaysFromCivil(c.year, 1, 1)) +
           1;
}
DateTime DateTime::Date() const {
    return DateTime(ticks - ticks % TimeSpan::TicksPerDay, kind);
}

DateTime DateTime::AddTicks(std::int64_t value) const {
    // Compares against the room left instead of adding first, because the sum itself could
    // overflow.
    if ((value > 0 && ticks > MaxTicks - value) || (value < 0 && ticks < -value))
        throw std::out_of_range("date and time addition out of range");
    return DateTime(ticks + value, kind);
}
DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddDays(double value) const {
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerDay));
}

DateTime DateTime::AddMonths(int months) const {
    const Civil c = CivilOf(ticks);
    // Counts months from year 0 with January as 0. November 2023 plus 3 is 24289, which splits
    // into year 2024 and remainder 1, February. A negative total gives a year below 1 and throws
    // before the month is used.
    const std::int64_t total = static_cast<std::int64_t>(c.year) * 12 + (c.month - 1) + months;
    const std::int64_t year = total / 12;
    const int month = static_cast<int>(total % 12) + 1;
    if (year < 1 || year > 9999)
        throw std::out_of_range("date and time addition out of range");
    // Clamping loses the old day: 31 January plus one month and then minus one month ends on 28 or
    // 29 January.
    const int day = std::min(c.day, DaysInMonth(static_cast<int>(year), month));
    // Built at midnight, with the time of day added as ticks, so that parts smaller than a
    // millisecond survive.
    return DateTime(static_cast<int>(year), month, day, 0, 0, 0, 0, kind).Add(TimeOfDay());
}

DateTime DateTime::AddYears(int years) const {
    // Keeps the product below within int; a larger step would leave the calendar anyway.
    if (years < -10000 || years > 10000)
        throw std::out_of_range("date and time addition out of range");
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc)
        return *this;
    // The offset is looked up by UTC moment, which is not known yet. The first lookup treats the
    // local ticks as UTC to get a close guess, and the second, at that guess, gives the offset
    // used. At 10:00 with offset +3 the second lookup is made for 07:00. An Unspecified value
    // counts as local here.
    const auto guess = DateTime(ticks).AddTicks(-WallClock::UtcOffset(DateTime(ticks)).Ticks());
    const auto offset = WallClock::UtcOffset(guess);
    return DateTime(AddTicks(-offset.Ticks()).Ticks(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local)
        return *this;
    // An Unspecified value counts as UTC here, the opposite of ToUniversalTime, so set the kind
    // before converting if it is known.
    return DateTime(AddTicks(WallClock::UtcOffset(*this).Ticks()).Ticks(), DateTimeKind::Local);
}

std::string DateTime::ToString() const {
    return ToString(Culture::Current());
}
std::string DateTime::ToString(const Culture& culture) const {
    // A culture built with a broken pattern must not stop a caller that only wants some text.
    auto text = ToString("G", culture);
    return text ? *text : ToString("G", Culture::Invariant()).Value();
}
Result<std::string> DateTime::ToString(std::string_view format) const {
    return ToString(format, Culture::Current());
}

bool DateTime::TryParse(std::string_view text, DateTime& result) {
    return TryParse(text, Culture::Current(), result);
}
Result<DateTime> DateTime::Parse(std::string_view text) {
    return Parse(text, Culture::Current());
}
// On failure result keeps its old value.
bool DateTime::TryParse(std::string_view text, const Culture& culture, DateTime& result) {
    auto parsed = Parse(text, culture);
    if (parsed)
        result = *parsed;
    return parsed.Ok();
}
bool DateTime::TryParseExact(std::string_view text, std::string_view format, const Culture& culture,
                             DateTime& result) {
    auto parsed = ParseExact(text, format, culture);
    if (parsed)
        result = *parsed;
    return parsed.Ok();
}

} // namespace Engine
