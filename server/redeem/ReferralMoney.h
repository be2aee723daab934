// The money the member-get-member programme pays an inviter: a credit in whole centavos on the inviter's
// money account for each of its programme referrals that reached the qualifying level in the server's own
// records, once per referral, and what the referral panel shows of it. Runs inside the caller's transaction.
#pragma once

#include "server/redeem/RedeemSettings.h"
#include "server/redeem/Redemptions.h"
#include "server/referral/ReferralSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Server::ReferralMoney {

// Credits every programme referral of the inviter that qualifies now and was not credited yet; the number
// credited.
int64_t Accrue(SqlConnection& conn, const std::string& inviter, const ReferralSettings::Settings& settings);

struct Panel {
    int64_t indications = 0;          // the inviter's programme referrals
    int64_t exchangedIndications = 0; // those whose money went out in a paid withdrawal
    int64_t availableCentavos = 0;    // the money account's balance
    bool availableWithdrawal = false; // at or past the threshold, and no withdrawal open
    std::vector<Redemption> payments; // the device's trade redemptions, newest first
};
Panel Show(SqlConnection& conn, const std::string& device, const ReferralSettings::Settings& settings);

// Makes the money trade obey the programme: the threshold as its minimum, and the money due credited first.
void ApplyTo(RedeemSettings& redeem);

// A trade redemption of the device that the operator has not paid or rejected yet.
bool HasOpenWithdrawal(SqlConnection& conn, const std::string& device);
// The device has sent the Pix data of a referral withdrawal at least once.
bool HasSentPixData(SqlConnection& conn, const std::string& device);

} // namespace Server::ReferralMoney
