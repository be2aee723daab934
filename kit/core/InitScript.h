// The player's game settings of the board kit: lives with their regeneration, gems and boost counts.
#pragma once

#include "kit/core/ItemsTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kit {

// Times are seconds since the epoch, passed in by the caller, so the rules stay free of clocks.
class InitScript {
public:
    int maxLife = 5;
    int totalTimeForRestLife = 15 * 60; // seconds for one life to come back
    bool losingLifeEveryGame = true;    // false: a won level gives back the life it took
    int ShowRateEvery = 5;              // levels passed between rate-us questions; 0 never
    std::string DateOfExit;

    int Lives() const { return lives; }
    int Gems() const { return gems; }
    int BoostCount(BoostType type) const;

    // Lives that came back since the last loss; call before reading Lives() when time has passed.
    void RestoreLives(std::int64_t now);
    // Seconds until the next life comes back; 0 when lives are full.
    std::int64_t SecondsToNextLife(std::int64_t now) const;
    // Starting a level takes a life; false (and nothing spent) with none left.
    bool SpendLife(std::int64_t now);
    void AddLife(int count);
    void RefillLives() { lives = maxLife; }

    void AddGems(int count);
    bool SpendGems(int count);

    void AddBoost(BoostType type, int count);
    // False (and nothing spent) when none of this boost is left.
    bool SpendBoost(BoostType type);

    // Saved as one JSON record; a damaged record gives std::nullopt and the caller keeps its defaults.
    std::string ToJson() const;
    static std::optional<InitScript> FromJson(std::string_view text);

private:
    int lives = 5;
    int gems = 0;
    std::int64_t lifeLostAt = 0; // start of the running regeneration, 0 when lives are full
    std::array<int, 10> boosts{};
};

} // namespace Kit
