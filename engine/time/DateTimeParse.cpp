/*
 * Turns text into a DateTime in two ways: by working out the layout from digits and separators, or
 * by following a format picture run by run. Both move a Scanner over the text, gather what they
 * read in a Fields value and hand it to Build, which settles the 12-hour clock, a missing date and
 * a stated offset. The readers mainly check shape, and day, month, minute and second go on to
 * DateTime::Create as read. Both entry points insist that the text is used up before they build.
 */
#include "engine/culture/Culture.h"
#include "engine/time/DateTime.h"
#include "engine/time/DateTimePattern.h"
#include "engine/time/WallClock.h"

#include <cctype>
#include <optional>
#include <vector>

namespace Engine {

namespace {

// A year of -1 tells Build that no date was read, so it takes today's; whoever sets the year must
// therefore set month and day too. The time parts start at zero, which makes a date alone mean
// midnight.
struct Fields {
    int year = -1, month = -1, day = -1;
    int hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0; // ticks
    int pm = -1;               // -1 none, 0 AM, 1 PM
    bool twelveHour = false;
    std::optional<TimeSpan> offset;
    bool utc = false;
};

// Folds one byte at a time. The casts to unsigned char are needed because std::tolower is
// undefined for negative values other than EOF.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A forward cursor over text it does not own, so the viewed characters must outlive it. Accept,
// AcceptText and Number leave the position alone when they fail, which lets callers try one form
// after another. Skip has no bound check and is called only after Peek has shown a character.
class Scanner {
public:
    explicit Scanner(std::string_view text) : s(text) {}
    bool AtEnd() const { return i >= s.size(); }
    char Peek() const { return AtEnd() ? '\0' : s[i]; }
    size_t Pos() const { return i; }
    void Skip(size_t n = 1) { i += n; }
    void SkipSpaces() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
    }
    bool Accept(char ch) {
        if (Peek() == ch) {
            ++i;
            return true;
        }
        return false;
    }
    bool AcceptText(std::string_view text, bool ignoreCase = false) {
        // The subtraction is unsigned and relies on i not passing the end of the text.
        if (s.size() - i < text.size())
            return false;
        const auto part = s.substr(i, text.size());
        if (ignoreCase ? EqualsIgnoreCase(part, text) : part == text) {
            i += text.size();
            return true;
        }
        return false;
    }
    // Between min and max digits; the count read goes to *count.
    std::optional<std::int64_t> Number(int minDigits, int maxDigits, int* count = nullptr) {
        std::int64_t value = 0;
        int n = 0;
        // Stops at maxDigits even when more digits follow, which is how "0530" splits into 05 and
        // 30 in an offset.
        while (n < maxDigits && !AtEnd() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        if (count)
            *count = n;
        // Too few digits put the cursor back, though the count is still reported. With minDigits 0
        // an empty read succeeds with value 0.
        if (n < minDigits) {
            i -= static_cast<size_t>(n);
            return std::nullopt;
        }
        return value;
    }

private:
    std::string_view s;
    size_t i = 0;
};

// The century turns at 50: 49 becomes 2049 and 50 becomes 1950.
int ExpandTwoDigitYear(int yy) {
    return yy <= 49 ? 2000 + yy : 1900 + yy;
}

// Scales a fraction to seven digits, since a tick is 100 nanoseconds. The count is needed because
// leading zeros vanish in the number: "5" gives 5000000, while "05" gives 500000. Digits past the
// seventh are cut, not rounded, so 123456789 with count 9 gives 1234567.
std::int64_t FractionTicks(std::int64_t digits, int count) {
    while (count > 7) {
        digits /= 10;
        --count;
    }
    while (count < 7) {
        digits *= 10;
        ++count;
    }
    return digits;
}

// "+hh:mm", "+hhmm", "+hh", "-..." or "Z".
bool ReadOffset(Scanner& in, Fields& f) {
    if (in.Accept('Z') || in.Accept('z')) {
        f.offset = TimeSpan::Zero();
        f.utc = true;
        return true;
    }
    const char sign = in.Peek();
    // Without a sign nothing has been consumed yet, so a caller can treat the offset as optional.
    if (sign != '+' && sign != '-')
        return false;
    in.Skip();
    const auto hours = in.Number(1, 2);
    if (!hours || *hours > 14)
        return false;
    std::int64_t minutes = 0;
    const bool colon = in.Accept(':');
    // The colon decides whether missing minutes are an error: "+05" is complete, "+05:" is not.
    // "+05:30" gives 5 * 60 + 30 = 330 minutes, then ticks.
    if (auto m = in.Number(2, 2))
        minutes = *m;
    else if (colon)
        return false;
    if (minutes > 59)
        return false;
    const std::int64_t total = (*hours * 60 + minutes) * TimeSpan::TicksPerMinute;
    f.offset = TimeSpan(sign == '-' ? -total : total);
    return true;
}

bool ReadDesignator(Scanner& in, const Culture& c, Fields& f) {
    // The culture's own words are tried before the fixed English ones, and the first match wins.
    const std::pair<std::string_view, int> options[] = {
        {c.amDesignator, 0}, {c.pmDesignator, 1}, {"AM", 0}, {"PM", 1}, {"A.M.", 0}, {"P.M.", 1}};
    for (const auto& [text, pm] : options) {
        // An empty designator would match at any position and set AM or PM without any text, so it
        // is passed over.
        if (!text.empty() && in.AcceptText(text, true)) {
            f.pm = pm;
            return true;
        }
    }
    return false;
}

// H:mm[:ss[.fffffff]] [AM|PM] [offset]
bool ReadTime(Scanner& in, const Culture& c, Fields& f) {
    // Only the number of digits is checked here: 25:99 passes and goes on to DateTime::Create
    // through Build.
    const auto h = in.Number(1, 2);
    if (!h || !in.Accept(':'))
        return false;
    const auto m = in.Number(2, 2);
    if (!m)
        return false;
    f.hour = static_cast<int>(*h);
    f.minute = static_cast<int>(*m);
    if (in.Accept(':')) {
        const auto sec = in.Number(2, 2);
        if (!sec)
            return false;
        f.second = static_cast<int>(*sec);
        if (in.Peek() == '.' || in.Peek() == ',') {
            in.Skip();
            int count = 0;
            const auto frac = in.Number(1, 9, &count);
            if (!frac)
                return false;
            f.fraction = FractionTicks(*frac, count);
        }
    }
    in.SkipSpaces();
    if (ReadDesignator(in, c, f))
        f.twelveHour = true;
    in.SkipSpaces();
    // The offset is optional, so the result is not used. Text that starts no offset stays unread
    // for the caller's end check.
    ReadOffset(in, f);
    return true;
}

// Expects fields whose shape is already checked; text serves only the error message.
Result<DateTime> Build(const Fields& f, std::string_view text) {
    auto bad = [&](const std::string& why) -> Result<DateTime> {
        return Error{"Cannot read \"" + std::string(text) + "\" as a date and time: " + why};
    };
    int hour = f.hour;
    if (f.twelveHour) {
        if (hour < 1 || hour > 12)
            return bad("hour " + std::to_string(hour) + " with AM/PM");
        // The remainder makes 12 count as 0 before PM adds its half day: 12 AM gives 0, 12 PM
        // gives 12 and 3 PM gives 15.
        hour = hour % 12 + (f.pm == 1 ? 12 : 0);
    }
    Fields g = f;
    // Today comes from WallClock, so a time alone follows a frozen clock as well.
    if (g.year < 0) {
        const DateTime today = WallClock::Today();
        g.year = today.Year();
        g.month = today.Month();
        g.day = today.Day();
    }
    auto made = DateTime::Create(g.year, g.month, g.day, hour, g.minute, g.second, 0);
    if (!made)
        return bad(made.ErrorText());
    // The fraction is added as ticks after Create, which keeps all seven digits.
    DateTime value = made->AddTicks(g.fraction);
    // The offset is subtracted to reach universal time: 12:00 with +02:00 becomes 10:00.
    if (g.offset) {
        // A stated offset names an instant; like the platform's parser, return it as local time.
        const auto utc = value.AddTicks(-g.offset->Ticks());
        // The subtraction can leave the calendar at either end: 30 minutes past tick 0 with +02:00
        // lands 90 minutes before it.
        if (utc.Ticks() < 0 || utc.Ticks() > DateTime::MaxTicks)
            return bad("out of range");
        return DateTime(utc.Ticks(), DateTimeKind::Utc).ToLocalTime();
    }
    return value;
}

} // namespace

// The first number decides the layout: a colon after it means a time alone, four digits mean year
// first, and one or two digits leave the order of day and month to the culture.
Result<DateTime> DateTime::Parse(std::string_view text, const Culture& culture) {
    auto bad = [&](const std::string& why) -> Result<DateTime> {
        return Error{"Cannot read \"" + std::string(text) + "\" as a date and time: " + why};
    };
    Scanner in(text);
    in.SkipSpaces();
    Fields f;
    const size_t start = in.Pos();
    int firstDigits = 0;
    const auto first = in.Number(1, 4, &firstDigits);
    if (!first)
        return bad("no date or time found");

    // The hour has already been consumed by the first scanner, so a second one rereads the text
    // from its start.
    if (in.Peek() == ':') {
        // A time alone.
        Scanner again(text);
        again.SkipSpaces();
        if (!ReadTime(again, culture, f))
            return bad("time not understood");
        again.SkipSpaces();
        if (!again.AtEnd())
            return bad("unexpected text after the time");
        return Build(f, text);
    }
    (void)start;
    const char sep = in.Peek();
    if (sep != '/' && sep != '-' && sep != '.')
        return bad("expected a date with '/', '-' or '.' between its numbers");
    in.Skip();
    int secondDigits = 0, thirdDigits = 0;
    // The second separator must equal the first, so 1/2-2024 is refused.
    const auto second = in.Number(1, 2, &secondDigits);
    if (!second || !in.Accept(sep))
        return bad("expected three numbers in the date");
    // Up to four digits are taken because this number may be a day or a year; the digit counts
    // settle which below.
    const auto third = in.Number(1, 4, &thirdDigits);
    if (!third)
        return bad("expected three numbers in the date");

    if (firstDigits == 4) {
        f.year = static_cast<int>(*first);
        f.month = static_cast<int>(*second);
        f.day = static_cast<int>(*third);
        if (thirdDigits > 2)
            return bad("day has too many digits");
    } else {
        if (thirdDigits == 3 || firstDigits > 2)
            return bad("year must have two or four digits");
        const int year =
            thirdDigits == 4 ? static_cast<int>(*third) : ExpandTwoDigitYear(static_cast<int>(*third));
        f.year = year;
        // 03/04/2024 is 3 April for "DMY" and 4 March for any other order.
        if (culture.dateOrder == "DMY") {
            f.day = static_cast<int>(*first);
            f.month = static_cast<int>(*second);
        } else {
            f.month = static_cast<int>(*first);
            f.day = static_cast<int>(*second);
        }
    }

    if (in.Peek() == 'T' || in.Peek() == 't') {
        in.Skip();
        if (!ReadTime(in, culture, f))
            return bad("time not understood");
    } else {
        // Comparing positions shows whether a space followed the date. Without one only Z or a
        // plus sign may come next, so 2024-05-01x stops here while 2024-05-01Z reaches ReadOffset.
        const size_t before = in.Pos();
        in.SkipSpaces();
        if (!in.AtEnd() && in.Pos() == before && !(in.Peek() == 'Z' || in.Peek() == '+'))
            return bad("unexpected text after the date");
        if (!in.AtEnd() && std::isdigit(static_cast<unsigned char>(in.Peek()))) {
            if (!ReadTime(in, culture, f))
                return bad("time not understood");
        } else {
            ReadOffset(in, f);
        }
    }
    in.SkipSpaces();
    if (!in.AtEnd())
        return bad("unexpected text at the end");
    return Build(f, text);
}

// Each run of one repeated character in the picture reads its share of the text, and for most
// fields the run length picks the form. A field that occurs twice keeps the last value read.
Result<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format,
                                      const Culture& culture) {
    auto bad = [&](const std::string& why) -> Result<DateTime> {
        return Error{"Cannot read \"" + std::string(text) + "\" as \"" + std::string(format) + "\": " + why};
    };
    auto expanded = ExpandDateTimeFormat(format, culture);
    if (!expanded)
        return Error{expanded.ErrorText()};
    // This views the string inside expanded, which must stay alive through the whole loop.
    const std::string_view s = expanded->picture;
    Scanner in(text);
    Fields f;
    bool haveDate = false;
    for (size_t i = 0; i < s.size();) {
        const char ch = s[i];
        size_t j = i;
        while (j < s.size() && s[j] == ch)
            ++j;
        const int n = static_cast<int>(j - i);
        auto number = [&](int minDigits, int maxDigits) { return in.Number(minDigits, maxDigits); };
        switch (ch) {
        case 'd': {
            // A day name does not set haveDate, so a picture with only a name and a time takes
            // today's date in Build.
            if (n >= 3) {
                // Day names are read and not checked against the date, as the platform does not either.
                const auto& names = n == 3 ? culture.abbreviatedDayNames : culture.dayNames;
                bool found = false;
                for (const auto& name : names)
                    if (in.AcceptText(name, true)) {
                        found = true;
                        break;
                    }
                if (!found)
                    return bad("day name expected");
                break;
            }
            const auto v = n == 1 ? number(1, 2) : number(2, 2);
            if (!v)
                return bad("day expected");
            f.day = static_cast<int>(*v);
            haveDate = true;
            break;
        }
        case 'M': {
            if (n >= 3) {
                const auto& names = n == 3 ? culture.abbreviatedMonthNames : culture.monthNames;
                int found = -1;
                // Names are tried in list order, and the zero-based index plus one is the month
                // number.
                for (size_t k = 0; k < names.size(); ++k)
                    if (in.AcceptText(names[k], true)) {
                        found = static_cast<int>(k) + 1;
                        break;
                    }
                if (found < 0)
                    return bad("month name expected");
                f.month = found;
            } else {
                const auto v = n == 1 ? number(1, 2) : number(2, 2);
                if (!v)
                    return bad("month expected");
                f.month = static_cast<int>(*v);
            }
            haveDate = true;
            break;
        }
        case 'y': {
            if (n <= 2) {
                const auto v = n == 1 ? number(1, 2) : number(2, 2);
                if (!v)
                    return bad("year expected");
                f.year = ExpandTwoDigitYear(static_cast<int>(*v));
            } else {
                // "yyy" takes three or four digits, "yyyy" exactly four; neither goes through the
                // two-digit century rule.
                const auto v = number(n, std::max(n, 4));
                if (!v)
                    return bad("year expected");
                f.year = static_cast<int>(*v);
            }
            haveDate = true;
            break;
        }
        case 'H':
        case 'h': {
            const auto v = n == 1 ? number(1, 2) : number(2, 2);
            if (!v)
                return bad("hour expected");
            f.hour = static_cast<int>(*v);
            // This makes Build refuse hours 0 and 13 and above.
            if (ch == 'h')
                f.twelveHour = true;
            break;
        }
        case 'm':
        case 's': {
            const auto v = n == 1 ? number(1, 2) : number(2, 2);
            if (!v)
                return bad(ch == 'm' ? "minutes expected" : "seconds expected");
            (ch == 'm' ? f.minute : f.second) = static_cast<int>(*v);
            break;
        }
        case 'f':
        case 'F': {
            if (n > 7)
                return bad("more than seven fraction digits in the format");
            int count = 0;
            // 'f' needs exactly n digits and 'F' takes up to n, even none. "fff" on "250" gives
            // 2500000 ticks.
            const auto v = in.Number(ch == 'f' ? n : 0, n, &count);
            if (!v)
                return bad("fraction of a second expected");
            f.fraction = count ? FractionTicks(*v, count) : 0;
            break;
        }
        case 't':
            if (!ReadDesignator(in, culture, f))
                return bad("AM or PM expected");
            break;
        case 'z':
        case 'K':
            // 'K' may match nothing, while 'z' must find an offset. The run length makes no
            // difference to either.
            if (!ReadOffset(in, f) && ch == 'z')
                return bad("offset expected");
            break;
        case ':':
            if (!in.AcceptText(culture.timeSeparator))
                return bad("'" + culture.timeSeparator + "' expected");
            // Separators are matched one at a time, so j is pulled back from the end of the run.
            j = i + 1;
            break;
        case '/':
            if (!in.AcceptText(culture.dateSeparator))
                return bad("'" + culture.dateSeparator + "' expected");
            j = i + 1;
            break;
        case '\'':
        case '"': {
            // Jumping to the closing quote keeps the letters in between from being read as fields;
            // they must match the text exactly, case included.
            const size_t end = s.find(ch, i + 1);
            if (end == std::string_view::npos)
                return bad("unclosed quote in the format");
            if (!in.AcceptText(s.substr(i + 1, end - i - 1)))
                return bad("\"" + std::string(s.substr(i + 1, end - i - 1)) + "\" expected");
            j = end + 1;
            break;
        }
        case '\\':
            if (i + 1 >= s.size() || !in.Accept(s[i + 1]))
                return bad("literal expected");
            j = i + 2;
            break;
        case '%':
            // A percent sign matches no text. It lets one letter be a custom picture, as in "%d",
            // since a bare letter is expanded as a standard format.
            j = i + 1;
            break;
        default:
            if (std::isspace(static_cast<unsigned char>(ch))) {
                if (!in.Accept(ch))
                    return bad("space expected");
            } else if (!in.Accept(ch)) {
                return bad(std::string("'") + ch + "' expected");
            }
            j = i + 1;
        }
        i = j;
    }
    if (!in.AtEnd())
        return bad("unexpected text at the end");
    // No date part leaves the year at -1, Build's sign for today. A partial date is filled
    // instead: month and year alone mean day 1, and day and month alone mean the current year.
    if (!haveDate) {
        f.year = -1;
    } else {
        if (f.year < 0)
            f.year = WallClock::Today().Year();
        if (f.month < 0)
            f.month = 1;
        if (f.day < 0)
            f.day = 1;
    }
    // A 12-hour clock without a designator counts as morning, so 12:30 becomes 00:30.
    if (f.twelveHour && f.pm < 0)
        f.pm = 0;
    // A designator next to 'H' puts that hour on the 12-hour clock too: 3 with PM becomes 15 in
    // Build, while 15 with PM is refused.
    if (!f.twelveHour && f.pm >= 0) {
        if (f.hour > 12)
            return bad("hour " + std::to_string(f.hour) + " with AM/PM");
        f.twelveHour = true;
    }
    return Build(f, text);
}

} // namespace Engine
