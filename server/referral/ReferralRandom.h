// Unpredictable values for the referral records: invite codes and the tokens that stand for an inviter.
#pragma once

#include <string>

namespace Server::ReferralRandom {

// A code of the invite alphabet and length, drawn without bias.
std::string InviteCode();
// "ref-" followed by 128 random bits in lower-case hex.
std::string Token();

} // namespace Server::ReferralRandom
