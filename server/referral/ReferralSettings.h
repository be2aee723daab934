// The operator's settings of the referral rewards and of the member-get-member programme: the points of an
// accepted code and of a referral that reached the target level, the money a qualifying referral earns and
// the threshold of a withdrawal (whole centavos), the programme's start and switch.
#pragma once

#include "server/store/SqlConnection.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Server::ReferralSettings {

struct Settings {
    int64_t rewardPoints = 40;      // each side's points: the invited player's and the inviter's
    int64_t moneyPerReferral = 200; // centavos per referral that reached the level
    int64_t level = 10;             // the level a referral must reach for the inviter's reward
    int64_t threshold = 1000;       // centavos the inviter needs before a withdrawal
    std::string programmeStart;     // "YYYY-MM-DD", empty until the operator sets it
    bool programmeEnabled = false;
};

// What is stored, else the defaults above.
Settings Get(SqlConnection& conn);

struct Change {
    std::optional<int64_t> rewardPoints, moneyPerReferral, level, threshold;
    std::optional<std::string> programmeStart;
    std::optional<bool> programmeEnabled;
};
// Empty when stored; else why nothing was (a value out of range, a date that is no real day).
std::string Set(SqlConnection& conn, const Change& change);

// Days since 1970-01-01 of a real date written YYYY-MM-DD.
std::optional<int64_t> ParseDay(const std::string& text);

// The programme counts a referral made at that time: switched on and on or after its start day.
bool InProgramme(const Settings& settings, int64_t atMs);

} // namespace Server::ReferralSettings
