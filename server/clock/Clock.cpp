/*
 * Gives the current time and converts times to and from text. A set time is held as an offset from
 * the system clock, which is why it keeps running. The state is shared by the whole process: a
 * permission that Set and Clear check first, a flag and the offset. ParseTime and FormatTime work
 * in UTC and do not touch that state.
 */
#include "server/clock/Clock.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace Server {

namespace {

std::atomic<bool> settingAllowed{false};
std::atomic<bool> isSet{false};
// What to add to the system's time while the clock is set.
std::atomic<int64_t> offsetMs{0};

int64_t SystemMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Reads exactly `count` digits starting at `at`. The length is tested before any character is
// read; on failure `out` may hold part of the number.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
    if (at + count > text.size())
        return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

int64_t Clock::NowMs() {
    int64_t now = SystemMs();
    return isSet.load(std::memory_order_relaxed) ? now + offsetMs.load(std::memory_order_relaxed) : now;
}

void Clock::AllowSetting() {
    settingAllowed = true;
}

bool Clock::SettingAllowed() {
    return settingAllowed.load();
}

std::string Clock::Set(int64_t ms) {
    if (!settingAllowed.load())
        return "the clock can be set only on a server started with --test-clock";
    // With the system at 1000 and `ms` 5000 the offset is 4000, so when the system reaches 1200
    // the clock reads 5200.
    offsetMs = ms - SystemMs();
    isSet = true;
    return {};
}

std::string Clock::Clear() {
    if (!settingAllowed.load())
        return "the clock can be set only on a server started with --test-clock";
    isSet = false;
    offsetMs = 0;
    return {};
}

bool Clock::IsSet() {
    return isSet.load();
}

std::optional<int64_t> Clock::ParseTime(std::string_view text) {
    // Text of digits alone is always milliseconds: "2026" is about two seconds after the epoch,
    // not a year.
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos) {
        int64_t ms = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
        // A number too large for int64_t ends here.
        if (ec != std::errc{} || end != text.data() + text.size())
            return std::nullopt;
        return ms;
    }
    if (!text.empty() && text.back() == 'Z')
        text.remove_suffix(1);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The length is checked first, which keeps the fixed positions below inside the text: 16
    // characters without seconds, 19 with them.
    if (!(text.size() == 16 || text.size() == 19) || !Digits(text, 0, 4, y) || text[4] != '-' ||
        !Digits(text, 5, 2, mo) || text[7] != '-' || !Digits(text, 8, 2, d) || text[10] != 'T' ||
        !Digits(text, 11, 2, h) || text[13] != ':' || !Digits(text, 14, 2, mi))
        return std::nullopt;
    if (text.size() == 19 && (text[16] != ':' || !Digits(text, 17, 2, s)))
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                          std::chrono::day{static_cast<unsigned>(d)}};
    // ok() refuses days the month does not have, such as 30 February.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    const int64_t days = std::chrono::sys_days{ymd}.time_since_epoch().count();
    // 1970-01-02T01:02:03 is day 1: 1502 minutes, or 90120000 ms, plus 3000 gives 90123000.
    return ((days * 24 + h) * 60 + mi) * 60000 + int64_t{s} * 1000;
}

std::string Clock::FormatTime(int64_t ms) {
    // Rounds down for times before 1970 too: -1 gives day -1 and 86399999 ms into it, so
    // 1969-12-31T23:59:59Z. Plain division would give day 0 and a negative time of day.
    const int64_t days = (ms >= 0 ? ms : ms - 86399999) / 86400000;
    const int64_t inDay = ms - days * 86400000;
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days}}};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(inDay / 3600000), static_cast<int>(inDay / 60000 % 60),
                  static_cast<int>(inDay / 1000 % 60));
    return text;
}

} // namespace Server
