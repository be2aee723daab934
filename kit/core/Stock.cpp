// Counts change only through these rules, so the shop, the menus, the map and the timer agree on them.
#include "kit/core/Stock.h"

#include <algorithm>
#include <cmath>

namespace Kit {

namespace {
// A negative enum value wraps to a huge index here, so the single upper-bound test in the callers
// is enough.
std::size_t Index(BoostType type) {
    return static_cast<std::size_t>(type);
}
} // namespace

int Stock::BoostCount(BoostType type) const {
    return Index(type) < boosts.size() ? boosts[Index(type)] : 0;
}

bool Stock::SpendLife(int count) {
    if (lives < count)
        return false;
    lives -= count;
    return true;
}

void Stock::AddLife(int count) {
    lives = std::min(cap, lives + count);
}

bool Stock::SpendGems(int count) {
    if (count < 0 || gems < count)
        return false;
    gems -= count;
    return true;
}

void Stock::AddGems(int count) {
    gems += std::max(0, count);
}

void Stock::SpendBoost(BoostType type) {
    if (Index(type) < boosts.size())
        boosts[Index(type)] = std::max(0, boosts[Index(type)] - 1);
}

void Stock::AddBoost(BoostType type, int count) {
    if (Index(type) < boosts.size())
        boosts[Index(type)] += std::max(0, count);
}

bool Stock::BuyBoost(BoostType type, int count, int price) {
    if (!SpendGems(price))
        return false;
    AddBoost(type, count);
    return true;
}

// Overshoot carries into the next period: with 0.25 s left and a 900 s period, a 1 s tick gives a
// life and leaves 899.25 s. A call gives at most one life, so long gaps belong in
// RestoreAfterAway.
bool Stock::Tick(float seconds) {
    if (lives >= cap) {
        restLifeTimer = secondsPerLife;
        return false;
    }
    restLifeTimer -= seconds;
    if (restLifeTimer <= 0) {
        AddLife(1);
        restLifeTimer += secondsPerLife;
    }
    return true;
}

bool Stock::RestoreAfterAway(double seconds) {
    if (seconds <= 0 || secondsPerLife <= 0)
        return false;
    if (lives >= cap) {
        restLifeTimer = secondsPerLife;
        return false;
    }
    if (seconds < restLifeTimer) {
        restLifeTimer -= static_cast<float>(seconds);
        return true;
    }
    // The running timer gives the first life; every whole period after it gives one more.
    const double after = seconds - restLifeTimer;
    const double periods = std::floor(after / secondsPerLife);
    // With 2 of 5 lives, 300 s on the timer, a 900 s period and 1300 s away, after is 1000 and
    // periods is 1: two lives come back and the timer shows 800 s. The minimum is taken in double
    // because casting a huge quotient to int would be undefined.
    AddLife(static_cast<int>(std::min<double>(cap - lives, 1 + periods)));
    restLifeTimer =
        lives >= cap ? secondsPerLife : secondsPerLife - static_cast<float>(after - periods * secondsPerLife);
    return true;
}

} // namespace Kit
