/*
 * Turns instants into day numbers in one time zone, and day numbers into YYYY-MM-DD text and back.
 * The zone lives in the C library's process-wide TZ setting, with its name kept beside it under a
 * mutex. When UseZone has not run, the first call that needs a zone applies the default one.
 * FormatDate needs no zone, since it works on the day number alone.
 */
#include "server/events/EventCalendar.h"

#include "server/clock/Clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>

namespace Server::EventCalendar {

namespace {

constexpr const char* kZoneFolder = "/usr/share/zoneinfo/";

std::mutex zoneMutex;
std::string zone;

// Area/Location names only: letters, digits and "/_+-", no dot, so no name leaves the zone folder.
bool PlainZoneName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && name.front() != '/' &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '/' || c == '_' || c == '+' || c == '-';
           });
}

// Call with zoneMutex held. tzset is needed because localtime_r need not reread TZ by itself.
void Apply(const std::string& name) {
    // A leading colon makes the C library read the zone file rather than parse a POSIX rule.
    setenv("TZ", (":" + name).c_str(), 1);
    tzset();
    zone = name;
}

void EnsureZone() {
    if (zone.empty())
        Apply(kDefaultZone);
}

} // namespace

// An area folder such as "America" passes the character check, so the file test is what refuses
// it. On refusal the current zone stays in force.
std::string UseZone(const std::string& name) {
    if (!PlainZoneName(name) || !std::filesystem::is_regular_file(std::string(kZoneFolder) + name))
        return "'" + name + "' is not a time zone of " + kZoneFolder;
    std::lock_guard lock(zoneMutex);
    Apply(name);
    return {};
}

const std::string& Zone() {
    std::lock_guard lock(zoneMutex);
    EnsureZone();
    return zone;
}

int64_t DayAt(int64_t ms) {
    {
        std::lock_guard lock(zoneMutex);
        EnsureZone();
    }
    // Rounds down before 1970 too: -1 ms gives (-1 - 999) / 1000 = -1, where plain division would
    // give second 0.
    const std::time_t seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::chrono::year_month_day ymd{std::chrono::year{local.tm_year + 1900},
                                          std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                          std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    // Counts the local date itself: 1970-01-02 02:00 UTC in a zone three hours behind is still 1
    // January, day 0.
    return std::chrono::sys_days{ymd}.time_since_epoch().count();
}

int64_t Today() {
    return DayAt(Clock::NowMs());
}

std::optional<int64_t> ParseDate(std::string_view text) {
    if (text.size() != 10)
        return std::nullopt;
    auto ms = Clock::ParseTime(std::string(text) + "T00:00");
    if (!ms)
        return std::nullopt;
    // Division truncates toward zero, so a negative remainder takes off one more day: -86400000
    // and -1 both give -1.
    return *ms / 86400000 - (*ms % 86400000 < 0 ? 1 : 0);
}

std::string FormatDate(int64_t day) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{day}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

} // namespace Server::EventCalendar
