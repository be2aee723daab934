// `tovaro ctl server records audit DEVICE`: the device's first-win credits held against its uploaded record,
// each recorded attempt replayed on the core rules with the seeds the game reported.
#include "engine/record/NrbfRecord.h"
#include "kit/core/LoadingManager.h"
#include "server/clock/Clock.h"
#include "server/ledger/ShippedLevels.h"
#include "server/record/WinAudit.h"
#include "server/store/Store.h"
#include "src/record/DataEvents.h"
#include "tools/ctl/RecordCommands.h"
#include "tools/ctl/ServerCtl.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

using Ctl::ServerCtlOptions;
using nlohmann::json;

// The recorded touches as the audit reads them, or why the bytes are not a record.
std::string DecodeTouches(const std::string& bytes, std::vector<Server::RecordedAttempts::Touch>& out) {
    // The cast views the string's chars as bytes without copying them, so bytes has to stay alive
    // until the decode returns.
    auto events = Engine::NrbfDecode<DataEvents>(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!events)
        return events.ErrorText();
    // Touches are appended to out, which is not cleared first. A failed decode adds nothing,
    // because its error text is returned before this loop; an empty return means success.
    for (const ClickEvent& e : events->eventos)
        out.push_back({{e.startPoint.x, e.startPoint.y}, {e.endPoint.x, e.endPoint.y}, e.state});
    return {};
}

// The attempt key is present only when the audit has a best attempt, so readers of the JSON must
// treat it as optional.
json AuditJson(const Server::WinAudit::LevelAudit& a) {
    json j{{"level", a.credit.level},
           {"credited", a.credit.points},
           {"credited_at", Server::Clock::FormatTime(a.credit.bookedAtMs)},
           {"verdict", Server::WinAudit::VerdictName(a.verdict)},
           {"reason", a.reason},
           {"attempts", a.attempts},
           {"reports", a.reports}};
    if (a.best) {
        const auto& r = a.best->replay;
        // A missing reported score becomes null, and score_matches is then false, since an empty
        // optional equals no number. With a replay score of 1200, a reported 1200 gives true and a
        // reported 1190 gives false.
        j["attempt"] = {
            {"number", a.best->attempt},
            {"report", a.best->reportId},
            {"seed", a.best->seed},
            {"moves", r.moves},
            {"refused", r.refused},
            {"off_board", r.offBoard},
            {"taps", r.taps},
            {"continued", r.continued},
            {"replay_score", r.score},
            {"replay_result", Server::RecordedAttempts::ResultName(r.outcome)},
            {"reported_score", a.best->reportedScore ? json(*a.best->reportedScore) : json(nullptr)},
            {"reported_result", "won"},
            {"score_matches", a.best->reportedScore == r.score}};
    }
    return j;
}

} // namespace

void Ctl::AddRecordAudit(CLI::App* records) {
    // CLI11 keeps references to these values and runs the callback during a later parse, after
    // this function has returned. The shared pointers copied into the callback keep them alive;
    // plain locals would dangle.
    auto o = std::make_shared<ServerCtlOptions>();
    auto device = std::make_shared<std::string>();
    // Zero stands for no --level: PositiveNumber turns down 0 and below on the command line, so a
    // typed value can't be mistaken for it.
    auto level = std::make_shared<int64_t>(0);
    auto levelsFolder = std::make_shared<std::string>();
    CLI::App* audit = records->add_subcommand(
        "audit", "replay a device's recorded attempts and hold each first-win credit against them");
    audit->add_option("DEVICE", *device, "the device identifier")->required();
    audit->add_option("--level", *level, "only the credit of this level")->check(CLI::PositiveNumber);
    audit->add_option("--levels", *levelsFolder,
                      "folder of the Level_N.json files the game plays (default: the game's data/Levels)");
    Ctl::AddCommon(audit, *o);
    audit->callback([o, device, level, levelsFolder] {
        auto stored = Ctl::OpenStore(*o)->Read(
            [&](Server::SqlConnection& c) { return Server::WinAudit::Gather(c, *device); });
        auto& evidence = stored.evidence;
        if (evidence.recordUploaded)
            evidence.recordError = DecodeTouches(stored.recordBytes, evidence.touches);
        // Gather is asked for the device alone, so credits of other levels are dropped here. The
        // touches are left whole.
        if (*level > 0)
            std::erase_if(evidence.credits, [&](const auto& c) { return c.level != *level; });
        std::filesystem::path folder = *levelsFolder;
        if (folder.empty())
            folder = Server::ShippedLevels::FindFolder().value_or("data/Levels");
        // A trailing slash leaves an empty last name. For data/Levels/ this step gives
        // data/Levels, so the parent_path below gives data; without it, that call would merely
        // strip the slash.
        if (!folder.has_filename())
            folder = folder.parent_path(); // "data/Levels/"
        // Handed to Audit as its source of levels. An empty result comes with a text in error: the
        // loader's first one, or a fixed phrase when the loader lists none.
        const auto levels = [&](int64_t n, std::string& error) -> std::optional<Kit::LevelData> {
            Kit::LevelLoad load = Kit::LoadingManager::LoadFromFile(
                Kit::LoadingManager::LevelPath(folder.parent_path(), static_cast<int>(n)));
            if (!load.ok()) {
                error = load.errors.empty() ? "no level data" : load.errors.front().Text();
                return std::nullopt;
            }
            // A plain return would copy a member of a local, so the move is spelled out.
            return std::move(load.level);
        };
        const auto audits = Server::WinAudit::Audit(evidence, levels);
        json j{{"device", *device}, {"levels", json::array()}};
        std::string text;
        for (const auto& a : audits) {
            j["levels"].push_back(AuditJson(a));
            text += "level " + std::to_string(a.credit.level) + ": " +
                    Server::WinAudit::VerdictName(a.verdict) + " (" + a.reason + ")\n";
        }
        // Only the text changes when there is nothing to audit; the JSON keeps its levels key,
        // with an empty array.
        if (audits.empty())
            text = "no first-win credit" +
                   (*level > 0 ? " of level " + std::to_string(*level) : std::string()) +
                   " to audit for device " + *device + "\n";
        Ctl::Print(*o, j, text);
        // An upload that is not a record is an error of its own, beside the verdicts it caused.
        if (!evidence.recordError.empty()) {
            // Print has already run, so the verdicts are out before this message goes to stderr
            // and the command ends with exit code 1.
            std::cerr << "tovaro ctl: the record of " << *device << " does not read: " << evidence.recordError
                      << '\n';
            throw CLI::RuntimeError(1);
        }
    });
}
