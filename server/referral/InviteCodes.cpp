#include "server/referral/InviteCodes.h"

#include "common/InviteCode.h"
#include "server/clock/Clock.h"
#include "server/referral/ReferralRandom.h"

#include <stdexcept>

namespace Server::InviteCodes {

namespace {
// A draw that meets a taken code draws again; this many misses in a row means the code space is full.
constexpr int kDraws = 16;
} // namespace

std::optional<std::string> OfDevice(SqlConnection& conn, const std::string& device) {
    SqlRows rows = conn.Query("SELECT code FROM invite_codes WHERE device_id = $1", {device});
    if (rows.empty())
        return std::nullopt;
    return rows[0].Text(0);
}

std::optional<std::string> DeviceOf(SqlConnection& conn, const std::string& code) {
    SqlRows rows = conn.Query("SELECT device_id FROM invite_codes WHERE code = $1", {code});
    if (rows.empty())
        return std::nullopt;
    return rows[0].Text(0);
}

std::string Issue(SqlConnection& conn, const std::string& device) {
    for (int draw = 0; draw < kDraws; ++draw) {
        if (auto code = OfDevice(conn, device))
            return *code;
        // DO NOTHING on either key: a concurrent first request of this device wins and its code is read
        // back above; a code another device holds is drawn again.
        conn.Exec("INSERT INTO invite_codes (device_id, code, created_at) VALUES ($1, $2, $3) "
                  "ON CONFLICT DO NOTHING",
                  {device, ReferralRandom::InviteCode(), Clock::NowMs()});
    }
    if (auto code = OfDevice(conn, device))
        return *code;
    throw std::runtime_error("no free invite code after " + std::to_string(kDraws) + " draws");
}

std::string Assign(SqlConnection& conn, const std::string& device, const std::string& code) {
    if (!Common::InviteCode::IsCode(code))
        return "'" + code + "' is no invite code: " + std::to_string(Common::InviteCode::kLength) +
               " characters of " + std::string(Common::InviteCode::kAlphabet);
    if (auto held = OfDevice(conn, device))
        return *held == code ? std::string() : "device " + device + " already holds the code " + *held;
    if (DeviceOf(conn, code))
        return "the code " + code + " belongs to another device";
    conn.Exec("INSERT INTO invite_codes (device_id, code, created_at) VALUES ($1, $2, $3)",
              {device, code, Clock::NowMs()});
    return {};
}

} // namespace Server::InviteCodes
