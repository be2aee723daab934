// The advertisers' postbacks of completed offers: signed with the offers key, inside the time window, taken
// once per transaction id, and booked as the campaign's "offerwall_ID" entry with the server's points.
#pragma once

#include "server/adnet/CallbackOutcome.h"

#include <map>
#include <string>
#include <string_view>

namespace Server {

class EntryRules;
class SqlConnection;

namespace OfferPostbacks {

std::map<std::string, std::string> For(std::string_view key, int64_t campaign, const std::string& device,
                                       const std::string& txId, int64_t nowMs);
CallbackOutcome Accept(SqlConnection& conn, const EntryRules& rules, std::string_view key,
                       const std::map<std::string, std::string>& fields, int64_t nowMs);

} // namespace OfferPostbacks

} // namespace Server
