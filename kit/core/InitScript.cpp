// Lives regenerate one per totalTimeForRestLife from the moment the first one was lost.
#include "kit/core/InitScript.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Kit {

// The enum value is the slot number; a value past the array reads as 0.
int InitScript::BoostCount(BoostType type) const {
    const auto i = static_cast<std::size_t>(type);
    return i < boosts.size() ? boosts[i] : 0;
}

void InitScript::RestoreLives(std::int64_t now) {
    // Nothing comes back when lives are full or no wait is running; full lives also clear the
    // start time.
    if (lives >= maxLife || lifeLostAt <= 0 || totalTimeForRestLife <= 0) {
        if (lives >= maxLife)
            lifeLostAt = 0;
        return;
    }
    // A clock set back gives nothing and restarts the wait from now.
    if (now < lifeLostAt) {
        lifeLostAt = now;
        return;
    }
    // Only whole periods count. With 900 seconds a life, a start at 1000 and now at 2900, two
    // lives return.
    const std::int64_t back = (now - lifeLostAt) / totalTimeForRestLife;
    if (back <= 0)
        return;
    // The minimum is taken in 64 bits before narrowing, so a very long absence cannot overflow the
    // int.
    lives = static_cast<int>(std::min<std::int64_t>(maxLife, lives + back));
    // Moving the start by whole periods keeps the part already waited: in the example it becomes
    // 2800, leaving 800 seconds to go.
    lifeLostAt = lives >= maxLife ? 0 : lifeLostAt + back * totalTimeForRestLife;
}

std::int64_t InitScript::SecondsToNextLife(std::int64_t now) const {
    if (lives >= maxLife || lifeLostAt <= 0)
        return 0;
    // An overdue life reads as 0 until RestoreLives credits it.
    return std::max<std::int64_t>(0, lifeLostAt + totalTimeForRestLife - now);
}

bool InitScript::SpendLife(std::int64_t now) {
    // Lives already due are credited first, so they can be spent and the full-lives test below
    // sees the true count.
    RestoreLives(now);
    if (lives <= 0)
        return false;
    // Only a loss from full lives starts the wait; restarting it on later losses would throw away
    // time already waited.
    if (lives == maxLife)
        lifeLostAt = now;
    --lives;
    return true;
}

void InitScript::AddLife(int count) {
    lives = std::clamp(lives + count, 0, maxLife);
    if (lives >= maxLife)
        lifeLostAt = 0;
}

void InitScript::AddGems(int count) {
    if (count > 0)
        gems += count;
}

// A negative count is refused because subtracting it would add gems; zero succeeds and changes
// nothing.
bool InitScript::SpendGems(int count) {
    if (count < 0 || count > gems)
        return false;
    gems -= count;
    return true;
}

void InitScript::AddBoost(BoostType type, int count) {
    const auto i = static_cast<std::size_t>(type);
    // None has a slot of its own within the array, so the range check alone would let it through.
    if (i < boosts.size() && type != BoostType::None && count > 0)
        boosts[i] += count;
}

bool InitScript::SpendBoost(BoostType type) {
    const auto i = static_cast<std::size_t>(type);
    if (i >= boosts.size() || boosts[i] <= 0)
        return false;
    --boosts[i];
    return true;
}

// The keys must match those FromJson reads, and boosts are saved by position, in enum order.
std::string InitScript::ToJson() const {
    nlohmann::json j{{"maxLife", maxLife},
                     {"totalTimeForRestLife", totalTimeForRestLife},
                     {"losingLifeEveryGame", losingLifeEveryGame},
                     {"ShowRateEvery", ShowRateEvery},
                     {"DateOfExit", DateOfExit},
                     {"lives", lives},
                     {"gems", gems},
                     {"lifeLostAt", lifeLostAt},
                     {"boosts", boosts}};
    return j.dump();
}

std::optional<InitScript> InitScript::FromJson(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the next test.
    const auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!j.is_object())
        return std::nullopt;
    InitScript s;
    // A missing key keeps the default and counts as success; a wrong type or a value outside
    // lo..hi fails the record.
    auto integer = [&](const char* key, auto& out, long long lo, long long hi) {
        if (!j.contains(key))
            return true;
        if (!j[key].is_number_integer())
            return false;
        const long long v = j[key].get<long long>();
        if (v < lo || v > hi)
            return false;
        out = static_cast<std::remove_reference_t<decltype(out)>>(v);
        return true;
    };
    bool ok = integer("maxLife", s.maxLife, 1, 100) &&
              integer("totalTimeForRestLife", s.totalTimeForRestLife, 1, 86400) &&
              integer("ShowRateEvery", s.ShowRateEvery, 0, 1000) &&
              integer("gems", s.gems, 0, 1'000'000'000) && integer("lifeLostAt", s.lifeLostAt, 0, 1LL << 40);
    // This must follow the reading of maxLife, its upper bound: a record with maxLife 3 and lives
    // 5 is refused.
    ok = ok && integer("lives", s.lives, 0, s.maxLife);
    if (j.contains("losingLifeEveryGame")) {
        if (!j["losingLifeEveryGame"].is_boolean())
            return std::nullopt;
        s.losingLifeEveryGame = j["losingLifeEveryGame"].get<bool>();
    }
    if (j.contains("DateOfExit")) {
        if (!j["DateOfExit"].is_string())
            return std::nullopt;
        s.DateOfExit = j["DateOfExit"].get<std::string>();
    }
    if (j.contains("boosts")) {
        const auto& b = j["boosts"];
        // A shorter array is accepted and leaves the remaining counts at 0; a longer one is
        // refused.
        if (!b.is_array() || b.size() > s.boosts.size())
            return std::nullopt;
        for (std::size_t i = 0; i < b.size(); ++i) {
            // The range is checked in the wide type, before the value is narrowed to int.
            if (!b[i].is_number_integer() || b[i].get<long long>() < 0 || b[i].get<long long>() > 1'000'000)
                return std::nullopt;
            s.boosts[i] = b[i].get<int>();
        }
    }
    if (!ok)
        return std::nullopt;
    return s;
}

} // namespace Kit
