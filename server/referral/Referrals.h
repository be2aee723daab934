// Who referred whom: one referral per invited device, accepted by the code of another device, and the opaque
// token that names the inviter to the invited device's app in place of the inviter's device identifier
// (that identifier is the inviter's only credential, and codes are shared in public).
#pragma once

#include "server/referral/ReferralSettings.h"
#include "server/store/SqlConnection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Server::Referrals {

struct Referral {
    std::string invited, inviter, code, token;
    bool programme = false; // made while the member-get-member programme ran
    int64_t createdAtMs = 0;
};

enum class Outcome {
    Accepted,        // a new referral
    Repeat,          // the code this device already has accepted: the same token again, nothing new
    UnknownCode,     // no device holds the code
    OwnCode,         // the code the server issued to this device
    Mutual,          // the code of a device that this device referred
    AlreadyReferred, // the device has a referral by another code
};

struct ReferResult {
    Outcome outcome = Outcome::UnknownCode;
    std::string token; // Accepted and Repeat
    bool Success() const { return outcome == Outcome::Accepted || outcome == Outcome::Repeat; }
};

// Records that the code's device referred `invited`. Runs inside the caller's write transaction; two
// concurrent referrals of one device, or of two devices by each other's code, meet the table's unique
// keys, so at most one of them is recorded whatever the server process or the order.
ReferResult Refer(SqlConnection& conn, const std::string& invited, const std::string& code,
                  const ReferralSettings::Settings& settings);

// Why the refusal, in the reply's words.
std::string OutcomeText(Outcome outcome);

std::optional<Referral> OfInvited(SqlConnection& conn, const std::string& invited);
std::optional<Referral> ByToken(SqlConnection& conn, const std::string& token);
// Every referral, or those in which the device is the invited one or the inviter; oldest first.
std::vector<Referral> List(SqlConnection& conn, const std::optional<std::string>& device = std::nullopt);

// The code-entry status of the device: 0 no referral yet; 1 a referral of the programme without the Pix
// data of a withdrawal; 2 a referral of the programme whose Pix data the server holds; 3 a referral made
// outside the programme (before its start, while it was off, or in the earlier invite flow). The app treats
// 1 to 3 alike: the device cannot enter a code any more.
int FlowStatus(const std::optional<Referral>& referral, bool pixDataSent);

struct Stats {
    int64_t codes = 0, referrals = 0, programmeReferrals = 0, invitedRewards = 0, inviterRewards = 0,
            pointsBooked = 0;
};
Stats Count(SqlConnection& conn);

} // namespace Server::Referrals
