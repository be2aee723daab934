// The win audit: every first-win credit ("level_N") of a device held against its recorded attempts, each
// replayed on the core rules with the board seed the game reported for that level.
#pragma once

#include "kit/core/LevelData.h"
#include "server/record/RecordedAttempts.h"
#include "server/record/VideoReports.h"
#include "server/store/SqlConnection.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Server::WinAudit {

struct Credit {
    int64_t level = 0;
    int64_t points = 0;
    int64_t bookedAtMs = 0;
};

// What the server holds about one device; the touches are decoded by the caller, since the record format's
// reader is the game's.
struct Evidence {
    bool recordUploaded = false;
    // Why the uploaded record does not read; empty when it does.
    std::string recordError;
    std::vector<RecordedAttempts::Touch> touches;
    std::vector<VideoReports::VideoReport> reports;
    std::vector<Credit> credits;
};

enum class Verdict { Matches, Differs, CannotReplay };
const char* VerdictName(Verdict v); // "matches", "differs", "cannot replay"

// The attempt and report that decided a verdict (the winning one, else the one that came closest).
struct Evidenced {
    int attempt = 0; // 1-based, in record order
    int64_t reportId = 0;
    uint64_t seed = 0;
    std::optional<int64_t> reportedScore;
    RecordedAttempts::Replay replay;
};

struct LevelAudit {
    Credit credit;
    Verdict verdict = Verdict::Differs;
    std::string reason;
    int attempts = 0; // attempts in the record
    int reports = 0;  // reports of this level
    std::optional<Evidenced> best;
};

// The level's data, or nothing with the reason.
using LevelSource = std::function<std::optional<Kit::LevelData>(int64_t level, std::string& error)>;

// What the database holds about the device: its reports, its first-win credits in booking order, and its
// uploaded record's bytes (empty without one), which the caller decodes into the touches.
struct Stored {
    Evidence evidence;
    std::string recordBytes;
};
Stored Gather(SqlConnection& conn, const std::string& device);

// One entry per credit, in the order the credits were booked. A credit matches when some recorded attempt,
// replayed with the seed of one of that level's reports, wins with the reported score.
std::vector<LevelAudit> Audit(const Evidence& evidence, const LevelSource& levels);

} // namespace Server::WinAudit
