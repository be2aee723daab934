// The daily reward's points by day of the streak, day 1 first: the tiles the game shows and the amounts the
// server books must be the same list.
#pragma once

#include <array>

namespace Common::DailyRewards {

inline constexpr std::array<int, 7> kPoints = {1, 2, 3, 4, 5, 6, 10};

// The day of the streak whose reward is `points`, 1-based, or 0 when no day gives it.
constexpr int DayOf(int points) {
    for (size_t i = 0; i < kPoints.size(); ++i)
        if (kPoints[i] == points)
            return static_cast<int>(i) + 1;
    return 0;
}

// The server tells a day by its amount, so no two days may give the same.
constexpr bool AmountsAreDistinct() {
    for (size_t i = 0; i < kPoints.size(); ++i)
        for (size_t j = i + 1; j < kPoints.size(); ++j)
            if (kPoints[i] == kPoints[j])
                return false;
    return true;
}
static_assert(AmountsAreDistinct());

} // namespace Common::DailyRewards
