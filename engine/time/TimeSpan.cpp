/*
 * Builds time spans from whole parts or fractional units and writes them as text. Everything is
 * held as one signed tick count, so the parts are worked out by division only when text is wanted.
 * Formatting splits the magnitude and handles the sign apart from it, then follows either a
 * standard letter or a custom picture read run by run. Failures in a format come back as an Error
 * in the Result.
 */
#include "engine/time/TimeSpan.h"

#include "engine/core/Result.h"
#include "engine/culture/Culture.h"

#include <cmath>
#include <limits>

namespace Engine {

namespace {
// Rounds to the nearest tick: 1.5 seconds gives 15000000. NaN is tested first because it fails
// both comparisons below and would reach llround, which has no defined value for it.
TimeSpan Scaled(double value, std::int64_t unit) {
    const double ticks = value * static_cast<double>(unit);
    if (std::isnan(ticks))
        return TimeSpan::Zero();
    // The limit sits a little below the largest 64-bit value, about 9.223e18, so llround never
    // gets a number it cannot return; values between the two also saturate.
    if (ticks >= 9.2e18)
        return TimeSpan(std::numeric_limits<std::int64_t>::max());
    if (ticks <= -9.2e18)
        return TimeSpan(std::numeric_limits<std::int64_t>::min());
    return TimeSpan(std::llround(ticks));
}

// The width is a minimum: longer numbers are kept whole, so 123 at width 2 stays "123".
std::string Padded(std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return digits;
}

// Magnitude of the tick count without overflow for the most negative span.
std::uint64_t Magnitude(std::int64_t ticks) {
    // Unsigned subtraction wraps, so the minimum value yields 2^63, which has no signed 64-bit
    // form.
    return ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
}
} // namespace

// The parts need not be in their usual range: 0 hours and 90 minutes equal 1 hour 30 minutes, and
// negative parts subtract.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
            milliseconds * TicksPerMillisecond) {}

TimeSpan TimeSpan::FromDays(double days) {
    return Scaled(days, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return Scaled(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return Scaled(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return Scaled(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return Scaled(milliseconds, TicksPerMillisecond);
}

std::string TimeSpan::ToString() const {
    // "c" returns before any error path, so Value can be taken without a check.
    return ToString("c", Culture::Invariant()).Value();
}

Result<std::string> TimeSpan::ToString(std::string_view format, const Culture& culture) const {
    // Each part is the whole count of its unit, less what the next larger unit holds. For -93784.5
    // seconds that gives 1 day, 26 % 24 = 2 hours, 3 minutes, 4 seconds and a fraction of 5000000,
    // which "c" writes as -1.02:03:04.5000000.
    const std::uint64_t m = Magnitude(ticks);
    const auto uTicksPerDay = static_cast<std::uint64_t>(TicksPerDay);
    const std::uint64_t days = m / uTicksPerDay;
    const std::uint64_t hours = m / TicksPerHour % 24;
    const std::uint64_t minutes = m / TicksPerMinute % 60;
    const std::uint64_t seconds = m / TicksPerSecond % 60;
    const std::uint64_t fraction = m % TicksPerSecond;
    const std::string sign = ticks < 0 ? "-" : "";
    auto p = [](std::uint64_t v, int w) { return Padded(static_cast<std::int64_t>(v), w); };

    if (format.empty() || format == "c" || format == "t" || format == "T") {
        std::string out = sign;
        if (days)
            out += std::to_string(days) + ".";
        out += p(hours, 2) + ":" + p(minutes, 2) + ":" + p(seconds, 2);
        if (fraction)
            out += "." + p(fraction, 7);
        return out;
    }
    // Here the hour is unpadded and the fraction loses its trailing zeros: the same span gives
    // -1:2:03:04.5 where the culture's decimal separator is a dot.
    if (format == "g") {
        std::string out = sign;
        if (days)
            out += std::to_string(days) + ":";
        out += std::to_string(hours) + ":" + p(minutes, 2) + ":" + p(seconds, 2);
        if (fraction) {
            std::string digits = p(fraction, 7);
            while (!digits.empty() && digits.back() == '0')
                digits.pop_back();
            out += culture.decimalSeparator + digits;
        }
        return out;
    }
    if (format == "G")
        return sign + std::to_string(days) + ":" + p(hours, 2) + ":" + p(minutes, 2) + ":" + p(seconds, 2) +
               culture.decimalSeparator + p(fraction, 7);

    auto bad = [&](const std::string& why) -> Result<std::string> {
        return Error{"Bad time span format \"" + std::string(format) + "\": " + why};
    };
    // A lone custom letter therefore has to be written with a percent sign, as in "%h".
    if (format.size() == 1)
        return bad("unknown standard time span format letter");
    // Custom pictures carry no sign and need their literals quoted or escaped.
    std::string out;
    // The parts come from the magnitude, so minus 90 minutes with hh\:mm gives 01:30.
    for (size_t i = 0; i < format.size();) {
        const char ch = format[i];
        size_t j = i;
        while (j < format.size() && format[j] == ch)
            ++j;
        const int n = static_cast<int>(j - i);
        switch (ch) {
        case 'd':
            if (n > 8)
                return bad("more than eight 'd'");
            out += p(days, n);
            break;
        case 'h':
        case 'm':
        case 's':
            if (n > 2)
                return bad(std::string("more than two '") + ch + "'");
            // Hours leave out whole days: a span of 26 hours writes 2 here.
            out += p(ch == 'h' ? hours : ch == 'm' ? minutes : seconds, n);
            break;
        case 'f':
        case 'F': {
            if (n > 7)
                return bad("more than seven fraction digits");
            // The fraction is cut, not rounded: 1239999 with "ff" gives 12. 'F' then drops
            // trailing zeros and may leave nothing, though a literal dot before it stays.
            std::string digits = p(fraction, 7).substr(0, static_cast<size_t>(n));
            if (ch == 'F')
                while (!digits.empty() && digits.back() == '0')
                    digits.pop_back();
            out += digits;
            break;
        }
        case '\'':
        case '"': {
            const size_t end = format.find(ch, i + 1);
            if (end == std::string_view::npos)
                return bad("unclosed quote");
            out += format.substr(i + 1, end - i - 1);
            j = end + 1;
            break;
        }
        case '\\':
            if (i + 1 >= format.size())
                return bad("a backslash at the end");
            out += format[i + 1];
            j = i + 2;
            break;
        case '%':
            j = i + 1;
            break;
        default:
            return bad(std::string("'") + ch + "' must be quoted or escaped");
        }
        i = j;
    }
    return out;
}

} // namespace Engine
