/*
 * Writes a DateTime as text in two stages. ExpandDateTimeFormat turns a single standard letter
 * into a picture, mostly taken from the culture, and passes a longer format on unchanged. ToString
 * then walks the picture one run of equal letters at a time and appends the matching field, name
 * or literal. A malformed picture ends the walk with an error that quotes the caller's format.
 */
#include "engine/culture/Culture.h"
#include "engine/time/DateTime.h"
#include "engine/time/DateTimePattern.h"
#include "engine/time/WallClock.h"

namespace Engine {

namespace {

// The width is a minimum and counts digits only: -5 at width 2 is "-05", and 2023 at width 2 stays
// whole.
std::string Padded(std::int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// Needs i inside the text and returns at least 1, so a caller that steps by it always moves on.
int RunLength(std::string_view s, size_t i) {
    size_t j = i;
    while (j < s.size() && s[j] == s[i])
        ++j;
    return static_cast<int>(j - i);
}

// Form 1 writes bare hours, form 2 two digits, form 3 adds minutes: minus three and a half hours
// is "-3", "-03" or "-03:30". The sign is taken off first so that hours and minutes both divide as
// positive numbers.
std::string OffsetText(TimeSpan offset, int form) {
    const bool negative = offset.Ticks() < 0;
    const std::int64_t minutes = (negative ? -offset.Ticks() : offset.Ticks()) / TimeSpan::TicksPerMinute;
    std::string out = negative ? "-" : "+";
    if (form == 1)
        return out + std::to_string(minutes / 60);
    out += Padded(minutes / 60, 2);
    if (form >= 3)
        out += ":" + Padded(minutes % 60, 2);
    return out;
}

// Local and Unspecified values are first converted to UTC, the moment for which UtcOffset is
// asked.
TimeSpan OffsetOf(const DateTime& value) {
    if (value.Kind() == DateTimeKind::Utc)
        return TimeSpan::Zero();
    return WallClock::UtcOffset(value.ToUniversalTime());
}

} // namespace

Result<DateTimePattern> ExpandDateTimeFormat(std::string_view format, const Culture& c) {
    // Only a single character is read as a standard letter, so a one-letter custom picture has to
    // be written with '%', as in "%d".
    if (format.size() != 1)
        return DateTimePattern{std::string(format.empty() ? "G" : format), false};
    switch (format[0]) {
    case 'd':
        return DateTimePattern{c.shortDatePattern};
    case 'D':
        return DateTimePattern{c.longDatePattern};
    case 'f':
        return DateTimePattern{c.longDatePattern + " " + c.shortTimePattern};
    case 'F':
        return DateTimePattern{c.fullDateTimePattern};
    case 'g':
        return DateTimePattern{c.shortDatePattern + " " + c.shortTimePattern};
    case 'G':
        return DateTimePattern{c.shortDatePattern + " " + c.longTimePattern};
    case 'm':
    case 'M':
        return DateTimePattern{c.monthDayPattern};
    case 'o':
    case 'O':
        // The separators are quoted because a bare ':' would become the culture's own. Seven
        // fraction digits hold a full tick, so no precision is lost.
        return DateTimePattern{"yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK"};
    case 'r':
    case 'R':
        // GMT is fixed text: the value is not converted, so it should already be in UTC. The same
        // goes for the 'Z' of "u".
        return DateTimePattern{"ddd, dd MMM yyyy HH':'mm':'ss 'GMT'"};
    case 's':
        return DateTimePattern{"yyyy'-'MM'-'dd'T'HH':'mm':'ss"};
    case 't':
        return DateTimePattern{c.shortTimePattern};
    case 'T':
        return DateTimePattern{c.longTimePattern};
    case 'u':
        return DateTimePattern{"yyyy'-'MM'-'dd HH':'mm':'ss'Z'"};
    case 'U':
        // The flag makes ToString convert the value to UTC before it reads any field.
        return DateTimePattern{c.fullDateTimePattern, true};
    case 'y':
    case 'Y':
        return DateTimePattern{c.yearMonthPattern};
    default:
        return Error{"Bad date format \"" + std::string(format) + "\": unknown standard date format letter"};
    }
}

Result<std::string> DateTime::ToString(std::string_view format, const Culture& culture) const {
    auto expanded = ExpandDateTimeFormat(format, culture);
    if (!expanded)
        return Error{expanded.ErrorText()};
    // "r" and "R" are always in the invariant culture, as their names are fixed English.
    const bool fixedEnglish =
        format == "r" || format == "R" || format == "o" || format == "O" || format == "s" || format == "u";
    const Culture& c = fixedEnglish ? Culture::Invariant() : culture;
    const DateTime value = expanded->toUniversal ? ToUniversalTime() : *this;
    const std::string_view s = expanded->picture;
    std::string out;
    auto bad = [&](const std::string& why) -> Result<std::string> {
        return Error{"Bad date format \"" + std::string(format) + "\": " + why};
    };
    const int year = value.Year(), month = value.Month(), day = value.Day(), hour = value.Hour();
    // The loop header does not move i: every case must advance it past what it has used, or the
    // loop never ends.
    for (size_t i = 0; i < s.size();) {
        const char ch = s[i];
        const int n = RunLength(s, i);
        switch (ch) {
        case 'd':
            // One or two letters give the number, three the short name, four or more the full
            // name. Names are indexed by DayOfWeek, so the culture's lists must start with Sunday.
            if (n <= 2)
                out += Padded(day, n);
            else
                out += (n == 3 ? c.abbreviatedDayNames : c.dayNames)[static_cast<size_t>(value.DayOfWeek())];
            i += static_cast<size_t>(n);
            break;
        case 'f':
        case 'F': {
            if (n > 7)
                return bad("more than seven fraction digits");
            // Padded to all seven digits before cutting, so that leading zeros count: 12
            // milliseconds is "0120000" and "fff" gives "012". The rest is cut off, not rounded.
            std::string digits =
                Padded(value.Ticks() % TimeSpan::TicksPerSecond, 7).substr(0, static_cast<size_t>(n));
            if (ch == 'F') {
                while (!digits.empty() && digits.back() == '0')
                    digits.pop_back();
                // An empty fraction takes its decimal point with it.
                if (digits.empty() && !out.empty() && out.back() == '.')
                    out.pop_back();
            }
            out += digits;
            i += static_cast<size_t>(n);
            break;
        }
        case 'g':
            out += "A.D.";
            i += static_cast<size_t>(n);
            break;
        case 'h':
            // Hours 0 and 12 are both written as 12, and 13 becomes 1. Runs longer than two
            // letters add no more zeros.
            out += Padded(hour % 12 == 0 ? 12 : hour % 12, std::min(n, 2));
            i += static_cast<size_t>(n);
            break;
        case 'H':
            out += Padded(hour, std::min(n, 2));
            i += static_cast<size_t>(n);
            break;
        case 'K':
            // An Unspecified value writes nothing, since its zone is not known.
            if (value.Kind() == DateTimeKind::Utc)
                out += "Z";
            else if (value.Kind() == DateTimeKind::Local)
                out += OffsetText(OffsetOf(value), 3);
            i += static_cast<size_t>(n);
            break;
        case 'm':
            out += Padded(value.Minute(), std::min(n, 2));
            i += static_cast<size_t>(n);
            break;
        case 'M':
            // Months count from 1 but the name lists from 0.
            if (n <= 2)
                out += Padded(month, n);
            else
                out += (n == 3 ? c.abbreviatedMonthNames : c.monthNames)[static_cast<size_t>(month - 1)];
            i += static_cast<size_t>(n);
            break;
        case 's':
            out += Padded(value.Second(), std::min(n, 2));
            i += static_cast<size_t>(n);
            break;
        case 't': {
            const std::string& designator = hour < 12 ? c.amDesignator : c.pmDesignator;
            // A single letter gives just the first character; an empty designator adds nothing.
            out += n == 1 ? designator.substr(0, designator.empty() ? 0 : 1) : designator;
            i += static_cast<size_t>(n);
            break;
        }
        case 'y':
            // Up to two letters keep only the last two digits, so 2005 is "5" for "y" and "05" for
            // "yy". Longer runs write the whole year, padded: year 33 is "0033" for "yyyy".
            out += n <= 2 ? Padded(year % 100, n) : Padded(year, n);
            i += static_cast<size_t>(n);
            break;
        case 'z':
            out += OffsetText(OffsetOf(value), std::min(n, 3));
            i += static_cast<size_t>(n);
            break;
        case ':':
            out += c.timeSeparator;
            ++i;
            break;
        case '/':
            out += c.dateSeparator;
            ++i;
            break;
        case '\'':
        case '"': {
            // The closing quote must be the same character as the opening one, so the other kind
            // can stand inside. A backslash has no special meaning between quotes.
            const size_t end = s.find(ch, i + 1);
            if (end == std::string_view::npos)
                return bad("unclosed quote");
            out += s.substr(i + 1, end - i - 1);
            i = end + 1;
            break;
        }
        case '\\':
            if (i + 1 >= s.size())
                return bad("a backslash at the end");
            out += s[i + 1];
            i += 2;
            break;
        case '%':
            // "%d" is the custom "d" rather than the standard short date.
            if (i + 1 >= s.size() || s[i + 1] == '%')
                return bad("'%' must be followed by one format letter");
            // Steps over the '%' only; the letter after it is handled on the next pass.
            ++i;
            break;
        // Letters with no meaning here, spaces and punctuation are copied as they are.
        default:
            out += ch;
            ++i;
        }
    }
    return out;
}

} // namespace Engine
