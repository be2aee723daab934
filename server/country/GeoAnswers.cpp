/*
 * Keeps the geolocation answers in a table with one row per address and picks the one that fits a
 * caller. For tries the caller's own row, then the row for any address, then the default
 * GeoAnswer. ModeName and ModeOf translate the mode to and from its column text.
 */
#include "server/country/GeoAnswers.h"

#include "server/clock/Clock.h"
#include "server/store/SqlConnection.h"

namespace Server::GeoAnswers {

const char* ModeName(GeoAnswer::Mode mode) {
    switch (mode) {
    case GeoAnswer::Mode::Empty:
        return "empty";
    case GeoAnswer::Mode::Fail:
        return "fail";
    case GeoAnswer::Mode::Silent:
        return "silent";
    case GeoAnswer::Mode::Code:
        break;
    }
    return "code";
}

namespace {

GeoAnswer::Mode ModeOf(const std::string& name) {
    if (name == "empty")
        return GeoAnswer::Mode::Empty;
    if (name == "fail")
        return GeoAnswer::Mode::Fail;
    if (name == "silent")
        return GeoAnswer::Mode::Silent;
    // Any other text reads as Code, so a new mode needs a line here as well as in ModeName.
    return GeoAnswer::Mode::Code;
}

} // namespace

void Set(SqlConnection& conn, const std::string& address, const GeoAnswer& answer) {
    // Only the Code mode stores its code; with another mode the code given is dropped.
    const bool coded = answer.mode == GeoAnswer::Mode::Code;
    conn.Exec(
        "INSERT INTO geo_answers (address, mode, code, updated_at) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (address) DO UPDATE SET mode = excluded.mode, code = excluded.code, "
        "updated_at = excluded.updated_at",
        {address, std::string(ModeName(answer.mode)), coded ? answer.code : std::string(), Clock::NowMs()});
}

std::optional<GeoAnswer> SetFor(SqlConnection& conn, const std::string& address) {
    SqlRows rows = conn.Query("SELECT mode, code FROM geo_answers WHERE address = $1", {address});
    if (rows.empty())
        return std::nullopt;
    return GeoAnswer{ModeOf(rows[0].Text(0)), rows[0].Text(1)};
}

GeoAnswer For(SqlConnection& conn, const std::string& address) {
    // An address's own row wins as a whole; nothing is filled in from the shared one.
    if (auto own = SetFor(conn, address))
        return *own;
    if (auto any = SetFor(conn, ""))
        return *any;
    return GeoAnswer{};
}

std::string AddressOf(const std::string& remote) {
    if (!remote.empty() && remote.front() == '[') {
        // In "[::1]:5000" the bracket closes at 4, so three characters from position 1 give "::1".
        const size_t close = remote.find(']');
        return close == std::string::npos ? remote : remote.substr(1, close - 1);
    }
    const size_t colon = remote.rfind(':');
    return colon == std::string::npos ? remote : remote.substr(0, colon);
}

} // namespace Server::GeoAnswers
