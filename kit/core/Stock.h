// The player's stock: lives that come back one per period while the app runs or is away, gems and boost
// counts, with the rules for spending and earning them.
#pragma once

#include "kit/core/ItemsTypes.h"

#include <array>

namespace Kit {

// The scene's InitScript owns the one stock and keeps its counts in the preference store: it loads them into
// a Stock, runs a rule and stores what the rule changed. Times are seconds passed in by the caller, so the
// rules stay free of clocks.
struct Stock {
    int cap = 5;
    float secondsPerLife = 15 * 60;

    int lives = 5;
    int gems = 0;
    // Seconds until the next life comes back; a whole period while lives are full.
    float restLifeTimer = 15 * 60;
    std::array<int, 10> boosts{}; // by BoostType

    int BoostCount(BoostType type) const;

    // False and nothing spent when fewer lives are left.
    bool SpendLife(int count = 1);
    // Never above the cap.
    void AddLife(int count);
    // False and nothing spent when the gems do not reach or the count is negative.
    bool SpendGems(int count);
    // A negative count adds nothing.
    void AddGems(int count);
    // Never below zero.
    void SpendBoost(BoostType type);
    // A negative count adds nothing.
    void AddBoost(BoostType type, int count);
    // Gems for boosts: false and nothing changes when the gems do not reach.
    bool BuyBoost(BoostType type, int count, int price);

    // Time running in the app: a life comes back each time the timer runs out. False when lives are full and
    // the timer rests at a whole period.
    bool Tick(float seconds);
    // Time away from the app (paused or closed): the lives that came back, up to the cap, with the rest of
    // that time carried into the timer. False when nothing was counted: no time passed (or the clock was set
    // back), no period is set, or lives are full (the timer then rests at a whole period).
    bool RestoreAfterAway(double seconds);
};

} // namespace Kit
