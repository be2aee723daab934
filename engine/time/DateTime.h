// A date and time in 100-nanosecond ticks since 0001-01-01 00:00 (proleptic Gregorian), with .NET's
// text forms and parsers; Now and UtcNow read the injectable WallClock.
#pragma once

#include "engine/core/Result.h"
#include "engine/time/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class Culture;

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Ticks outside [0, MaxTicks] throw std::out_of_range.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Fields out of range (month 13, 30 February, hour 24...) throw std::out_of_range.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    static Result<DateTime> Create(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                   int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime FromUnixSeconds(std::int64_t seconds);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    std::int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks / TimeSpan::TicksPerMillisecond % 1000); }
    Engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }
    std::int64_t ToUnixSeconds() const;

    // Results outside the calendar's range throw std::out_of_range.
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(std::int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the length of the target month (31 January + 1 month is 28/29 February).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    DateTime SpecifyKind(DateTimeKind value) const { return DateTime(ticks, value); }

    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    // Comparison looks at ticks only, as kinds are not converted.
    friend bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
    friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }

    // The general form ("G") of the current culture: "MM/dd/yyyy HH:mm:ss" invariant, "dd/MM/yyyy HH:mm:ss"
    // pt-BR.
    std::string ToString() const;
    std::string ToString(const Culture& culture) const;
    // A standard letter ("d", "G", "o", "s", "u"...) or a custom picture ("dd/MM/yyyy", "HH:mm:ss").
    Result<std::string> ToString(std::string_view format) const;
    Result<std::string> ToString(std::string_view format, const Culture& culture) const;

    // The general parser: ISO 8601 ("2023-04-05", "2023-04-05 10:00:00", "2023-04-05T10:00:00.123Z",
    // with an offset), and the culture's numeric dates in its day/month order with '/', '-' or '.',
    // optionally followed by a time ("10:00", "10:00:00", "10:00:00 AM"). A time alone is taken as today.
    // A text with "Z" or an offset is converted to local time, as the platform's parser does.
    static Result<DateTime> Parse(std::string_view text);
    static Result<DateTime> Parse(std::string_view text, const Culture& culture);
    static bool TryParse(std::string_view text, DateTime& result);
    static bool TryParse(std::string_view text, const Culture& culture, DateTime& result);
    // The whole text must match the format.
    static Result<DateTime> ParseExact(std::string_view text, std::string_view format,
                                       const Culture& culture);
    static bool TryParseExact(std::string_view text, std::string_view format, const Culture& culture,
                              DateTime& result);

private:
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

} // namespace Engine
