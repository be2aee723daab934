/*
 * Decides for each level credit of a device whether its recorded touches can reproduce the win.
 * Gather loads the reports, credits and raw record bytes; the caller decodes those bytes and fills
 * in the touches, or the reason they do not read, before calling Audit. Audit cuts the touches
 * into attempts once and judges the credits one by one against that same list. For one credit, the
 * seeds of the boost-free reports of its level are tried on the recorded attempts until a replay
 * wins with the reported score.
 */
#include "server/record/WinAudit.h"

#include "server/ledger/EntryRules.h"
#include "server/ledger/Ledger.h"
#include "server/record/RecordObjects.h"

#include <algorithm>
#include <span>

namespace Server::WinAudit {

namespace {

using RecordedAttempts::Attempt;
using RecordedAttempts::Replay;

// The counts are only added up, so a single boost of one kind is enough. Such a report is left out
// of the replays because the touches do not show when a boost was used.
bool UsedBoosts(const VideoReports::VideoReport& r) {
    return r.extraMoves + r.extraTime + r.bomb + r.explodeArea + r.freeMovie > 0;
}

// A closer replay played more of its touches as swaps: the right board under the right seed.
bool Closer(const Replay& candidate, const Replay& best) {
    // Moves decide first and the score only breaks a tie: 20 moves for 900 points beat 18 moves
    // for 5000. On a full tie the answer is false, so the replay found earlier stays the best.
    if (candidate.moves != best.moves)
        return candidate.moves > best.moves;
    return candidate.score > best.score;
}

std::string Describe(const Evidenced& e) {
    return "attempt " + std::to_string(e.attempt) + " with seed " + std::to_string(e.seed) + " plays " +
           std::to_string(e.replay.moves) + " moves to score " + std::to_string(e.replay.score) + ", " +
           RecordedAttempts::ResultName(e.replay.outcome);
}

// The verdict starts as CannotReplay, so an early return that sets only a reason means the
// evidence could not be judged. Differs is set explicitly, where the evidence was there and did
// not support the credit.
LevelAudit AuditCredit(const Evidence& evidence, const std::vector<Attempt>& attempts, const Credit& credit,
                       const LevelSource& levels) {
    LevelAudit out;
    out.credit = credit;
    out.attempts = static_cast<int>(attempts.size());
    out.verdict = Verdict::CannotReplay;
    if (!evidence.recordUploaded) {
        out.reason = "no record uploaded for this device";
        return out;
    }
    if (!evidence.recordError.empty()) {
        out.reason = "the uploaded record does not read: " + evidence.recordError;
        return out;
    }
    // These pointers refer to elements of evidence.reports, which is const here and outlives the
    // vector.
    std::vector<const VideoReports::VideoReport*> seeded;
    bool unseeded = false, boosted = false;
    for (const auto& r : evidence.reports) {
        if (r.level != credit.level)
            continue;
        ++out.reports;
        if (!r.seed)
            unseeded = true;
        else if (UsedBoosts(r))
            boosted = true;
        else
            seeded.push_back(&r);
    }
    // Checked before the level is loaded: with no report at all the credit already counts as
    // differing, whatever the level's data looks like.
    if (out.reports == 0) {
        out.verdict = Verdict::Differs;
        out.reason = "no attempt of this level was reported";
        return out;
    }
    std::string error;
    const std::optional<Kit::LevelData> level = levels(credit.level, error);
    if (!level) {
        out.reason = "the level cannot be read: " + error;
        return out;
    }
    if (level->fields.empty()) {
        out.reason = "the level has no board";
        return out;
    }
    if (level->limitType == Kit::LimitType::TIME) {
        out.reason = "a time level: the record holds no clock of the board";
        return out;
    }
    // Reached only with reports present, none of them both seeded and free of boosts. A report
    // without a seed counts as unseeded even if it also has boosts, so the first text can cover
    // such reports too.
    if (seeded.empty()) {
        out.reason = !boosted   ? "the reports of this level carry no board seed"
                     : unseeded ? "the reports of this level carry no board seed or boosts from videos"
                                : "every report of this level has boosts from videos, which the record "
                                  "does not show being used";
        return out;
    }
    const std::span<const RecordedAttempts::Touch> touches(evidence.touches);
    std::optional<Evidenced> firstWin;
    // An Attempt holds only a range of touches and no level number, so each seed is tried on the
    // attempts of the whole record. With 2 usable reports and 5 attempts that is up to 10 replays,
    // fewer when an exact match returns early.
    for (const auto* report : seeded) {
        for (std::size_t i = 0; i < attempts.size(); ++i) {
            Evidenced e;
            e.attempt = static_cast<int>(i + 1);
            e.reportId = report->id;
            e.seed = static_cast<uint64_t>(*report->seed);
            e.reportedScore = report->score;
            e.replay =
                RecordedAttempts::Play(*level, e.seed, touches.subspan(attempts[i].first, attempts[i].count));
            const bool won = e.replay.outcome == Kit::GameOutcome::Won;
            // A report without a score cannot contradict the replay, so the win alone is enough
            // there. With a score, both numbers must be equal.
            if (won && (!e.reportedScore || *e.reportedScore == e.replay.score)) {
                out.verdict = Verdict::Matches;
                out.reason = Describe(e) + (e.reportedScore ? ", the reported score" : "");
                out.best = e;
                return out;
            }
            // A win gets past the return above only when a score was reported and differs, so
            // firstWin always carries a reportedScore; the reason built after the loops
            // dereferences it on that ground. The search goes on, since a later pair may still
            // match exactly.
            if (won && !firstWin)
                firstWin = e;
            if (!out.best || Closer(e.replay, out.best->replay))
                out.best = e;
        }
    }
    if (firstWin) {
        // The win is what the credit pays for. The final score can differ by the pre-win bonus alone: the
        // game sets its bonus candies off while earlier cascades still fall, the core one cascade at a time.
        out.verdict = Verdict::Matches;
        out.best = firstWin;
        out.reason =
            Describe(*firstWin) + "; the reported score is " + std::to_string(*firstWin->reportedScore);
        return out;
    }
    out.verdict = Verdict::Differs;
    // With no attempts the inner loop never ran and best is unset, so this return has to come
    // before best is dereferenced. Otherwise the first replay tried has set it, as seeded is not
    // empty here.
    if (attempts.empty()) {
        out.reason = "the record holds no attempt on a board";
        return out;
    }
    const Evidenced& b = *out.best;
    out.reason = "no recorded attempt wins this level with a reported seed; the closest: " + Describe(b);
    return out;
}

} // namespace

const char* VerdictName(Verdict v) {
    switch (v) {
    case Verdict::Matches:
        return "matches";
    case Verdict::Differs:
        return "differs";
    // Leaving the switch instead of returning gives the function a final return for this case and
    // for a value outside the enum.
    case Verdict::CannotReplay:
        break;
    }
    return "cannot replay";
}

// Fills everything in the evidence except touches and recordError, which depend on decoding
// recordBytes. Without a stored object recordUploaded stays false, and AuditCredit then answers
// CannotReplay for the credits.
Stored Gather(SqlConnection& conn, const std::string& device) {
    constexpr int64_t kEverything = 1'000'000;
    Stored out;
    if (auto object = RecordObjects::Get(conn, device)) {
        out.evidence.recordUploaded = true;
        out.recordBytes = std::move(object->bytes);
    }
    VideoReports::Filter filter;
    filter.device = device;
    filter.limit = kEverything;
    out.evidence.reports = VideoReports::List(conn, filter);
    std::reverse(out.evidence.reports.begin(), out.evidence.reports.end()); // oldest first
    // Only entries whose type yields a level number and whose booked amount is positive become
    // credits; zero or negative bookings are passed over.
    for (const LedgerEntry& e : Ledger::Entries(conn, device, kEverything))
        if (auto level = EntryRules::LevelNumber(e.type); level && e.booked > 0)
            out.evidence.credits.push_back({*level, e.booked, e.createdAtMs});
    std::reverse(out.evidence.credits.begin(), out.evidence.credits.end());
    return out;
}

// A device without credits gives an empty result, whatever its record holds.
std::vector<LevelAudit> Audit(const Evidence& evidence, const LevelSource& levels) {
    const std::vector<Attempt> attempts = RecordedAttempts::Split(evidence.touches);
    std::vector<LevelAudit> out;
    for (const Credit& credit : evidence.credits)
        out.push_back(AuditCredit(evidence, attempts, credit, levels));
    return out;
}

} // namespace Server::WinAudit
