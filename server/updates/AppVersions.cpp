/*
 * Keeps the offered app version in a single row of app_version, so a setting outlives a restart.
 * SetLatest checks the version and then replaces the row; Latest reads it back and falls back to
 * None when there is no row or the mode is not known.
 */
#include "server/updates/AppVersions.h"

#include "common/AppVersion.h"
#include "server/clock/Clock.h"
#include "server/store/SqlConnection.h"

#include <stdexcept>

namespace Server::AppVersions {

namespace {

// Latest compares the stored mode with these same words, so a new spelling must change in both
// places, and rows stored before would read as None.
const char* ModeName(LatestAppVersion::Mode mode) {
    switch (mode) {
    case LatestAppVersion::Mode::Version:
        return "version";
    case LatestAppVersion::Mode::Fail:
        return "fail";
    case LatestAppVersion::Mode::None:
        break;
    }
    return "none";
}

} // namespace

void SetLatest(SqlConnection& conn, const LatestAppVersion& latest) {
    const bool versioned = latest.mode == LatestAppVersion::Mode::Version;
    if (versioned && !Common::AppVersion::Parse(latest.version))
        throw std::invalid_argument("'" + latest.version +
                                    "' is not a version: one to four numbers joined by dots, as 1.4.0");
    // The id is always 1, so a second call updates the row. In the other modes the version is
    // stored empty, which keeps an earlier number from lingering.
    conn.Exec(
        "INSERT INTO app_version (id, mode, version, updated_at) VALUES (1, $1, $2, $3) "
        "ON CONFLICT (id) DO UPDATE SET mode = excluded.mode, version = excluded.version, "
        "updated_at = excluded.updated_at",
        {std::string(ModeName(latest.mode)), versioned ? latest.version : std::string(), Clock::NowMs()});
}

LatestAppVersion Latest(SqlConnection& conn) {
    SqlRows rows = conn.Query("SELECT mode, version FROM app_version WHERE id = 1");
    LatestAppVersion latest;
    if (rows.empty())
        return latest;
    const std::string mode = rows[0].Text(0);
    if (mode == "version") {
        latest.mode = LatestAppVersion::Mode::Version;
        latest.version = rows[0].Text(1);
    } else if (mode == "fail") {
        latest.mode = LatestAppVersion::Mode::Fail;
    }
    return latest;
}

} // namespace Server::AppVersions
