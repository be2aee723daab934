/*
 * Builds and takes the signed messages by which an advertiser reports a finished offer. Accept
 * checks the signature and time, then the transaction id, device and campaign, and books through
 * the ledger, where the campaign rule has the last word. Only a booked postback leaves a row in
 * offer_postbacks, and that row makes the next one with the same id a repeat.
 */
#include "server/adnet/OfferPostbacks.h"

#include "server/adnet/OfferCampaigns.h"
#include "server/adnet/Signature.h"
#include "server/ledger/Ledger.h"
#include "server/store/SqlConnection.h"

#include <algorithm>

namespace Server::OfferPostbacks {

namespace {
// A missing field reads as empty text, which the transaction id and campaign checks below refuse.
std::string Field(const std::map<std::string, std::string>& fields, const char* name) {
    auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second;
}
bool IsTxId(const std::string& id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}
} // namespace

std::map<std::string, std::string> For(std::string_view key, int64_t campaign, const std::string& device,
                                       const std::string& txId, int64_t nowMs) {
    return Signature::Signed(
        key, {{"campaign_id", std::to_string(campaign)}, {"device", device}, {"tx_id", txId}}, nowMs);
}

CallbackOutcome Accept(SqlConnection& conn, const EntryRules& rules, std::string_view key,
                       const std::map<std::string, std::string>& fields, int64_t nowMs) {
    // The signature comes before any field is used, so an unsigned message learns nothing about
    // devices or campaigns.
    if (std::string error = Signature::CheckCallback(key, fields, nowMs); !error.empty())
        return CallbackOutcome::Refuse(403, error);
    const std::string campaign = Field(fields, "campaign_id"), device = Field(fields, "device"),
                      txId = Field(fields, "tx_id");
    if (!IsTxId(txId))
        return CallbackOutcome::Refuse(400, "tx_id is 1 to 64 letters, digits, '-' or '_'");
    // This has to precede the booking: after the first credit the campaign is no longer listed for
    // the device, so a resent postback would be refused instead of answered with 200.
    if (!conn.Query("SELECT 1 FROM offer_postbacks WHERE tx_id = $1", {txId}).empty())
        return {CallbackOutcome::Kind::Repeat, 0, 200, {}};
    if (!Ledger::Device(conn, device))
        return CallbackOutcome::Refuse(404, "the device is not known to this server");
    const bool number =
        !campaign.empty() && campaign.size() <= 9 &&
        std::all_of(campaign.begin(), campaign.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!number || !OfferCampaigns::Find(conn, std::stoll(campaign)))
        return CallbackOutcome::Refuse(404, "campaign '" + campaign + "' is unknown");
    // The 0 takes no amount from the message; LedgerRule supplies the points. Source "postback"
    // makes that rule insist on a campaign with a postback.
    LedgerRequest request{device, std::string(OfferCampaigns::kTypePrefix) + campaign, 0, "postback",
                          "tx " + txId};
    LedgerResult booked = Ledger::Book(conn, rules, request);
    // A refused booking returns before the insert, so the transaction id stays unused and may be
    // sent again.
    if (!booked.Success())
        return CallbackOutcome::Refuse(400, booked.error);
    conn.Exec(
        "INSERT INTO offer_postbacks (tx_id, campaign_id, device_id, booked, created_at) VALUES ($1, $2, $3, "
        "$4, $5)",
        {txId, std::stoll(campaign), device, booked.booked, nowMs});
    return {CallbackOutcome::Kind::Taken, booked.booked, 200, {}};
}

} // namespace Server::OfferPostbacks
