/*
 * Builds and takes the signed callbacks that confirm a reward for a rewarded advert. Accept relies
 * on what AdNetwork stored: the advert must have been served to that device on that unit and
 * marked by Complete before the callback arrives. It records the reward and books no points
 * itself.
 */
#include "server/adnet/RewardCallbacks.h"

#include "server/adnet/AdNetwork.h"
#include "server/adnet/Signature.h"
#include "server/store/SqlConnection.h"

namespace Server::RewardCallbacks {

namespace {
std::string Field(const std::map<std::string, std::string>& fields, const char* name) {
    auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second;
}
} // namespace

std::map<std::string, std::string> For(std::string_view key, const std::string& adId,
                                       const std::string& device, const std::string& unit, int64_t nowMs) {
    return Signature::Signed(key, {{"reward_id", adId}, {"device", device}, {"unit", unit}}, nowMs);
}

CallbackOutcome Accept(SqlConnection& conn, std::string_view key,
                       const std::map<std::string, std::string>& fields, int64_t nowMs) {
    if (std::string error = Signature::CheckCallback(key, fields, nowMs); !error.empty())
        return CallbackOutcome::Refuse(403, error);
    const std::string id = Field(fields, "reward_id"), device = Field(fields, "device"),
                      unit = Field(fields, "unit");
    auto ad = AdNetwork::Ad(conn, id);
    // Device and unit must match the stored advert, so a correctly signed callback cannot claim
    // one served elsewhere. All mismatches share one answer.
    if (!ad || ad->device != device || ad->unit != unit || ad->format != "rewarded")
        return CallbackOutcome::Refuse(404, "no rewarded advert " + id +
                                                " was served to this device on this unit");
    // Nothing is recorded here, so the same reward can still be taken once the advert is
    // completed.
    if (!ad->completedAtMs)
        return CallbackOutcome::Refuse(409, "rewarded advert " + id + " was not watched to the end");
    // The advert id serves as the reward id, which allows one reward for each advert. A repeat
    // still counts as success for the sender.
    if (!conn.Query("SELECT 1 FROM adnet_rewards WHERE reward_id = $1", {id}).empty())
        return {CallbackOutcome::Kind::Repeat, 0, 200, {}};
    // AdNetwork::Report joins on this reward_id to count rewards, so it must stay equal to the
    // advert id.
    conn.Exec("INSERT INTO adnet_rewards (reward_id, device_id, unit, created_at) VALUES ($1, $2, $3, $4)",
              {id, device, unit, nowMs});
    return {CallbackOutcome::Kind::Taken, 0, 200, {}};
}

int64_t Count(SqlConnection& conn) {
    return conn.Query("SELECT COUNT(*) FROM adnet_rewards").at(0).Int(0);
}

} // namespace Server::RewardCallbacks
