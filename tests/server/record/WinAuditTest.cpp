// The win audit: each first-win credit held against the device's recorded attempts and reported seeds.
#include "server/record/WinAudit.h"
#include "tests/server/record/RecordTouches.h"

#include "server/ledger/EntryRules.h"
#include "server/ledger/Ledger.h"
#include "server/record/RecordObjects.h"
#include "server/store/Store.h"
#include "tests/server/StoreFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace ServerTest;
namespace WA = Server::WinAudit;

namespace {

// The rows below start from a won game, so the seed has to be one the greedy bot wins with. The
// first test of the suite checks this, to tell a badly picked seed from a fault in the audit.
constexpr std::uint64_t kSeed = 12;

// One honest first win: the touches of the bot's game, a report with its seed and score, and a
// credit for level 1. A test alters the evidence or the level first and then calls Run, so each
// change starts from a case that would match.
struct Case {
    Kit::LevelData level = SmallLevel();
    BotGame bot;
    WA::Evidence evidence;

    Case() {
        bot = PlayBot(level, kSeed);
        evidence.recordUploaded = true;
        evidence.touches = bot.touches;
        evidence.reports.push_back({.id = 1, .device = "d", .level = 1, .seed = kSeed, .score = bot.score});
        evidence.credits.push_back({.level = 1, .points = 3});
    }
    // Audits the evidence as it stands at the call and returns the audit of the last credit. The
    // level is read here and not in the constructor, so a row that swaps in a time level is judged
    // on that level.
    WA::LevelAudit Run() const {
        const Kit::LevelData copy = level;
        auto audits =
            WA::Audit(evidence, [copy](int64_t n, std::string& error) -> std::optional<Kit::LevelData> {
                // The loader knows level 1 alone. The text set here is expected to come back in
                // the reason of a credit for another level.
                if (n != 1) {
                    error = "no Level_" + std::to_string(n) + ".json";
                    return std::nullopt;
                }
                return copy;
            });
        EXPECT_EQ(audits.size(), evidence.credits.size());
        // EXPECT_EQ does not stop the function, and back() on an empty vector is undefined, so a
        // plain audit is returned in that case.
        return audits.empty() ? WA::LevelAudit{} : audits.back();
    }
};

} // namespace

TEST(WinAudit, TheBotsGameWinsTheLevelItIsMeantToWin) {
    ASSERT_EQ(Case().bot.outcome, Kit::GameOutcome::Won) << "pick a seed the bot wins with";
}

TEST(WinAudit, EachCreditGetsTheVerdictItsEvidenceCalls) {
    struct Row {
        const char* what;
        std::function<void(Case&)> change;
        WA::Verdict verdict;
        const char* reason; // a part of the reason
    } rows[] = {
        {"an honest record and report", [](Case&) {}, WA::Verdict::Matches, "the reported score"},
        {"an honest record among a failed attempt and a loss report",
         [](Case& c) {
             // The front of the record becomes Map, three swipes and GameOver, and the bot's own
             // Map follows at index 5. The won game is then the second attempt, which is the
             // number the reason must name.
             auto failed = PlayBot(c.level, 3);
             failed.touches.resize(4);
             c.evidence.touches.insert(c.evidence.touches.begin(), failed.touches.begin(),
                                       failed.touches.end());
             c.evidence.touches.insert(c.evidence.touches.begin() + 4, Touch{{0, 0}, {0, 0}, "GameOver"});
             // The loss report goes in front of the honest one, so the audit cannot simply take
             // the first report it meets.
             c.evidence.reports.insert(c.evidence.reports.begin(),
                                       {.id = 0, .level = 1, .seed = 3, .score = 10});
         },
         WA::Verdict::Matches, "attempt 2"},
        {"a forged credit: no attempt reported", [](Case& c) { c.evidence.reports.clear(); },
         WA::Verdict::Differs, "no attempt of this level was reported"},
        {"a forged credit: a losing attempt's report and record",
         [](Case& c) {
             // This leaves the Map touch and three swipes, while the report still claims the
             // winning score and seed.
             c.evidence.touches.resize(4);
             c.evidence.touches.push_back({{0, 0}, {0, 0}, "GameOver"});
         },
         WA::Verdict::Differs, "no recorded attempt wins"},
        {"an altered record: every swipe goes the other way from its candy",
         [](Case& c) {
             // Mirrors the end about the start, keeping the length of the drag. A swipe from (1,
             // 2) to (1.5, 2) then ends at (0.5, 2).
             for (Touch& t : c.evidence.touches)
                 if (t.state == "Playing")
                     t.end = {2 * t.start.x - t.end.x, 2 * t.start.y - t.end.y};
         },
         WA::Verdict::Differs, "closest"},
        {"an altered record: the last swipes cut",
         [](Case& c) {
             // Drops the two touches before the last one. Of 12 touches, those at 9 and 10 go and
             // the Win touch at 11 stays, so the record still says the game was won although the
             // swipes no longer get there.
             c.evidence.touches.erase(c.evidence.touches.end() - 3, c.evidence.touches.end() - 1);
         },
         WA::Verdict::Differs, "no recorded attempt wins"},
        {"a reported score other than the replay's: the win stands, both scores are shown",
         [](Case& c) { *c.evidence.reports[0].score += 500; }, WA::Verdict::Matches,
         "the reported score is "},
        {"another seed reported", [](Case& c) { c.evidence.reports[0].seed = kSeed + 1000; },
         WA::Verdict::Differs, "closest"},
        {"no record uploaded", [](Case& c) { c.evidence.recordUploaded = false; }, WA::Verdict::CannotReplay,
         "no record uploaded"},
        {"an upload that is not a record", [](Case& c) { c.evidence.recordError = "not a record"; },
         WA::Verdict::CannotReplay, "does not read: not a record"},
        {"a report without a seed", [](Case& c) { c.evidence.reports[0].seed.reset(); },
         WA::Verdict::CannotReplay, "no board seed"},
        {"boosts from videos", [](Case& c) { c.evidence.reports[0].bomb = 1; }, WA::Verdict::CannotReplay,
         "boosts"},
        {"a time level", [](Case& c) { c.level = SmallLevel("TIME"); }, WA::Verdict::CannotReplay,
         "time level"},
        {"a level the server cannot read",
         [](Case& c) {
             // The credit and the report move together. With the credit alone changed, no report
             // would be for its level and the row would test something else.
             c.evidence.credits[0].level = 2;
             c.evidence.reports[0].level = 2;
         },
         WA::Verdict::CannotReplay, "no Level_2.json"},
    };
    for (const Row& r : rows) {
        // A new Case for each row keeps one row's change from reaching the next.
        Case c;
        r.change(c);
        const WA::LevelAudit a = c.Run();
        // One side is made a std::string so that the names are compared by their text and a
        // failure prints them.
        EXPECT_EQ(WA::VerdictName(a.verdict), std::string(WA::VerdictName(r.verdict)))
            << r.what << ": " << a.reason;
        EXPECT_NE(a.reason.find(r.reason), std::string::npos) << r.what << ": " << a.reason;
    }
}

TEST(WinAudit, AMatchNamesTheAttemptItsReplayAndTheReport) {
    Case c;
    const WA::LevelAudit a = c.Run();
    // The best replay is optional, and the lines below read through it.
    ASSERT_TRUE(a.best);
    // Attempts are numbered from 1 here, unlike the touch indexes, which start at 0.
    EXPECT_EQ(a.best->attempt, 1);
    EXPECT_EQ(a.best->seed, kSeed);
    EXPECT_EQ(a.best->replay.score, c.bot.score);
    // Every touch but the Map one in front and the Win one at the end is a swap of the bot.
    EXPECT_EQ(a.best->replay.moves, static_cast<int>(c.bot.touches.size()) - 2);
    EXPECT_EQ(a.attempts, 1);
    EXPECT_EQ(a.reports, 1);
}

TEST(WinAudit, GatherReadsTheDevicesRecordReportsAndFirstWinCreditsOldestFirst) {
    Server::StoreConfig config;
    std::string whyNot;
    ASSERT_TRUE(FreshStoreConfig(Backend::Sqlite, config, whyNot));
    auto store = Server::Store::Open(config);
    const Server::EntryRules rules({.levelCount = 5});
    // Level 2 is reported and credited before level 1, so a result sorted by level would fail. The
    // rows of dev2 are there to show that another device's reports and credits stay out.
    store->Write([&](Server::SqlConnection& c) {
        Server::RecordObjects::Put(c, "dev1", "bytes of a record");
        Server::VideoReports::Add(c, {.device = "dev1", .level = 2, .seed = 5, .score = 100});
        Server::VideoReports::Add(c, {.device = "dev1", .level = 1, .seed = 6, .score = 200});
        Server::VideoReports::Add(c, {.device = "dev2", .level = 1, .seed = 7, .score = 300});
        // The second level_2 is a repeat and adds no credit, so three calls leave two credits.
        for (const char* type : {"level_2", "level_1", "level_2"})
            Server::Ledger::Book(c, rules, {.device = "dev1", .type = type, .points = 3});
        Server::Ledger::Book(c, rules, {.device = "dev2", .type = "level_3", .points = 3});
    });
    const WA::Stored s = store->Read([](Server::SqlConnection& c) { return WA::Gather(c, "dev1"); });
    EXPECT_TRUE(s.evidence.recordUploaded);
    EXPECT_EQ(s.recordBytes, "bytes of a record");
    ASSERT_EQ(s.evidence.reports.size(), 2u);
    EXPECT_EQ(s.evidence.reports[0].seed, 5);
    EXPECT_EQ(s.evidence.reports[1].seed, 6);
    ASSERT_EQ(s.evidence.credits.size(), 2u) << "the repeat of level_2 booked nothing";
    EXPECT_EQ(s.evidence.credits[0].level, 2);
    EXPECT_EQ(s.evidence.credits[1].level, 1);
    EXPECT_EQ(s.evidence.credits[1].points, 3);

    // A device with nothing stored gives empty evidence with no record uploaded, not an error.
    const WA::Stored none = store->Read([](Server::SqlConnection& c) { return WA::Gather(c, "dev3"); });
    EXPECT_FALSE(none.evidence.recordUploaded);
    EXPECT_TRUE(none.evidence.reports.empty());
    EXPECT_TRUE(none.evidence.credits.empty());
}
