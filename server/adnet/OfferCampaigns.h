// The maker's offer campaigns: which are active and for whom, the openings the game reports for campaigns
// without a postback, and the rule by which an "offerwall_ID" ledger entry books the campaign's own points.
#pragma once

#include "server/ledger/EntryRules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Server {

class SqlConnection;

namespace OfferCampaigns {

inline constexpr const char* kTypePrefix = "offerwall_";

struct Campaign {
    int64_t id = 0;
    std::string title, description, pathImg, link;
    int64_t points = 0;
    bool postback = false;
    std::string country; // empty: every country
    bool active = true;
};

// Empty text when a link or image address may be given to players: https, or http to this machine only.
std::string CheckAddress(const std::string& what, const std::string& url);
// Adds the campaign (id 0 takes the next free id); the stored id, or the refusal.
struct Added {
    int64_t id = 0;
    std::string error;
};
Added Add(SqlConnection& conn, Campaign campaign);
std::vector<Campaign> All(SqlConnection& conn);
std::optional<Campaign> Find(SqlConnection& conn, int64_t id);
// False when no such campaign exists.
bool Disable(SqlConnection& conn, int64_t id);

// Active, for the device's country, and not yet credited to the device: what the game may list.
std::vector<Campaign> ListedFor(SqlConnection& conn, const std::string& device);
std::optional<Campaign> ListedFor(SqlConnection& conn, const std::string& device, int64_t id);

// Records that the device opened a listed campaign without a postback; false for any other campaign.
bool RecordOpening(SqlConnection& conn, const std::string& device, int64_t id);
int64_t Openings(SqlConnection& conn, const std::string& device, int64_t id);

// "offerwall_ID" books once per device, only for a campaign listed for it, with the campaign's points:
// from the game ("app") only without a postback, from a signed postback ("postback") only with one.
RecordDecision LedgerRule(SqlConnection& conn, const std::string& device, const std::string& suffix,
                          const std::string& source);

} // namespace OfferCampaigns

} // namespace Server
