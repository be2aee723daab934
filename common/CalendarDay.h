// A calendar day written YYYY-MM-DD, as the server's records and settings write dates.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Common::CalendarDay {

// Days since 1970-01-01 of a real date written YYYY-MM-DD (digits only, no other length), or nothing.
inline std::optional<int64_t> Parse(std::string_view date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-')
        return std::nullopt;
    auto number = [&](size_t at, size_t length) -> int {
        int n = 0;
        for (size_t i = at; i < at + length; ++i) {
            if (date[i] < '0' || date[i] > '9')
                return -1;
            n = n * 10 + (date[i] - '0');
        }
        return n;
    };
    const int y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (y < 0 || m < 0 || d < 0)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                          std::chrono::day{static_cast<unsigned>(d)}};
    if (!ymd.ok())
        return std::nullopt;
    return std::chrono::sys_days{ymd}.time_since_epoch().count();
}

} // namespace Common::CalendarDay
