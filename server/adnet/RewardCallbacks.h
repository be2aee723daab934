// The ad network's server-to-server confirmation of a rewarded view, signed with the network's key and taken
// once per reward id: the way a server learns that a reward is real without the client's word.
#pragma once

#include "server/adnet/CallbackOutcome.h"

#include <map>
#include <string>
#include <string_view>

namespace Server {

class SqlConnection;

namespace RewardCallbacks {

// The fields the network sends for a completed rewarded advert, signed.
std::map<std::string, std::string> For(std::string_view key, const std::string& adId,
                                       const std::string& device, const std::string& unit, int64_t nowMs);
// Checks signature, time, and that the reward names a completed rewarded advert of that device and unit.
CallbackOutcome Accept(SqlConnection& conn, std::string_view key,
                       const std::map<std::string, std::string>& fields, int64_t nowMs);
int64_t Count(SqlConnection& conn);

} // namespace RewardCallbacks

} // namespace Server
