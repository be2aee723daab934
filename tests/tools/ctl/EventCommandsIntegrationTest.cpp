// `tovaro ctl server tournaments|challenges|events ...` on a server's database, run as the program an
// operator runs: what each command prints and every input it refuses.
#include "tests/support/ChildProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Works on a database file with no server running. GoogleTest builds a new fixture object for each
// test, so each gets its own database and the ids below can be expected to start at 1.
class EventCtl : public testing::Test {
protected:
    // Puts the words that surround a command in place: {"events", "list"} runs as server events
    // list --db <path>. Error output is merged into standard output, which is why the tests look
    // for refusal messages in run.out.
    TestSupport::RunResult Ctl(std::vector<std::string> args) {
        args.insert(args.begin(), "server");
        args.push_back("--db");
        args.push_back(db);
        return TestSupport::RunCtl(
            args, {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string()}, .stderrToStdout = true});
    }
    // For commands that must succeed; refusals go through Ctl, since this records a failure on a
    // nonzero exit. Output that does not parse gives a discarded value, which then fails the
    // caller's comparison.
    json Json(std::vector<std::string> args) {
        args.push_back("--json");
        auto run = Ctl(args);
        EXPECT_EQ(run.code, 0) << run.out;
        return json::parse(run.out, nullptr, false);
    }
    std::string db = (TestSupport::FreshTempDir("ctl-events") / "server.db").string();
};

// Follows one tournament from creation to closing. With no players it has no groups or standings,
// and both are printed as empty arrays, not as errors.
TEST_F(EventCtl, TournamentsAreCreatedListedClosedAndShowTheirGroups) {
    json created = Json({"tournaments", "create", "--name", "Copa Tovaro", "--group-size", "3", "--opens",
                         "2026-10-01T00:00:00Z", "--closes", "2026-10-10T00:00:00Z", "--plays-until",
                         "2026-10-20T00:00:00Z"});
    EXPECT_EQ(created["id"], 1);
    EXPECT_EQ(created["group_size"], 3);
    EXPECT_EQ(created["closes"], "2026-10-10T00:00:00Z");
    EXPECT_EQ(Json({"tournaments", "list"}).size(), 1u);
    EXPECT_EQ(Json({"tournaments", "groups", "1"}), json::array());
    EXPECT_EQ(Json({"tournaments", "standings", "1"}), json::array());
    EXPECT_EQ(Json({"tournaments", "close", "1"})["closed"], true);
    // Closing keeps the tournament in the list and only marks it.
    EXPECT_EQ(Json({"tournaments", "list"})[0]["closed"], true);
    // The database holds only tournament 1, so 7 is unknown to each command that takes an id.
    for (const char* missing : {"groups", "standings", "close"}) {
        auto run = Ctl({"tournaments", missing, "7"});
        EXPECT_NE(run.code, 0) << missing;
        EXPECT_NE(run.out.find("no tournament 7"), std::string::npos) << run.out;
    }
}

// Each case breaks one rule and leaves the other values good, so the message shows which check
// refused it.
TEST_F(EventCtl, BadTournamentsAreRefusedAndCreateNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string errorHas;
    };
    // Opening, closing and end of play in their right order: 1, 10 and 20 October. The cases swap
    // two of them to break it.
    const std::string o = "2026-10-01T00:00:00Z", c = "2026-10-10T00:00:00Z", p = "2026-10-20T00:00:00Z";
    // Swapping o and c makes the tournament close before it opens; swapping c and p ends play on
    // the 10th while entry closes on the 20th. The name of 81 characters is one past the limit.
    const Case cases[] = {
        {{"--name", "X", "--group-size", "0", "--opens", o, "--closes", c, "--plays-until", p}, "at least 1"},
        {{"--name", "X", "--group-size", "3", "--opens", c, "--closes", o, "--plays-until", p},
         "closes before"},
        {{"--name", "X", "--group-size", "3", "--opens", o, "--closes", p, "--plays-until", c},
         "play window ends"},
        {{"--name", "X", "--group-size", "3", "--opens", "yesterday", "--closes", c, "--plays-until", p},
         "--opens 'yesterday' is not a time"},
        {{"--name", std::string(81, 'n'), "--group-size", "3", "--opens", o, "--closes", c, "--plays-until",
          p},
         "at most 80"},
    };
    for (const Case& k : cases) {
        std::vector<std::string> args{"tournaments", "create"};
        args.insert(args.end(), k.args.begin(), k.args.end());
        auto run = Ctl(args);
        EXPECT_NE(run.code, 0) << k.errorHas;
        EXPECT_NE(run.out.find(k.errorHas), std::string::npos) << run.out;
    }
    // An empty list shows that the checks refuse before anything is written.
    EXPECT_EQ(Json({"tournaments", "list"}), json::array());
}

// Adds one good challenge, tries bad ones against it, then removes it. The good one has to come
// first, because the duplicate case depends on its date being taken.
TEST_F(EventCtl, ChallengesAreAddedListedAndRemovedAndBadOnesRefused) {
    json added = Json({"challenges", "add", "--date", "2026-10-31", "--title", "Siga-nos", "--description",
                       "Siga o Tovaro", "--points", "50", "--url", "https://example.org/tovaro"});
    EXPECT_EQ(added["date"], "2026-10-31");
    EXPECT_EQ(added["points"], 50);
    struct Case {
        std::vector<std::string> args;
        std::string errorHas;
    };
    // The first case is valid except that its date is in use. 30 February has the right form but
    // is no real day, and 0 and 100000 points lie on either side of the range 1 to 1000. The last
    // two have separate messages: plain http to another machine, and a scheme that is not https.
    const Case cases[] = {
        {{"--date", "2026-10-31", "--points", "50", "--url", "https://example.org/x"},
         "already has a challenge"},
        {{"--date", "2026-02-30", "--points", "50", "--url", "https://example.org/x"}, "is not a date"},
        {{"--date", "2026-11-01", "--points", "0", "--url", "https://example.org/x"}, "1 to 1000"},
        {{"--date", "2026-11-01", "--points", "100000", "--url", "https://example.org/x"}, "1 to 1000"},
        {{"--date", "2026-11-01", "--points", "50", "--url", "http://example.org/x"},
         "http to another machine"},
        {{"--date", "2026-11-01", "--points", "50", "--url", "ftp://example.org/x"}, "not https"},
    };
    for (const Case& k : cases) {
        std::vector<std::string> args{"challenges", "add", "--title", "T", "--description", "D"};
        args.insert(args.end(), k.args.begin(), k.args.end());
        auto run = Ctl(args);
        EXPECT_NE(run.code, 0) << k.errorHas;
        EXPECT_NE(run.out.find(k.errorHas), std::string::npos) << run.out;
    }
    // Stands outside the table because the loop already passes a title of its own.
    auto longTitle = Ctl({"challenges", "add", "--date", "2026-11-02", "--title", std::string(81, 't'),
                          "--description", "D", "--points", "5", "--url", "https://example.org/x"});
    EXPECT_NE(longTitle.out.find("at most 80"), std::string::npos) << longTitle.out;
    // Still one: neither the table nor the long title added a challenge.
    EXPECT_EQ(Json({"challenges", "list"}).size(), 1u);
    EXPECT_EQ(Json({"challenges", "answers", "1"}), json::array());
    EXPECT_EQ(Json({"challenges", "remove", "1"})["removed"], true);
    // A removed challenge stays in the list with a mark, so a second removal finds it already
    // removed and is refused.
    EXPECT_EQ(Json({"challenges", "list"})[0]["removed"], true);
    EXPECT_NE(Ctl({"challenges", "remove", "1"}).code, 0) << "already removed";
}

// Sets one day, tries a bad event name and a bad date, then clears the day. Dates are taken as
// year-month-day, so 31/10/2026 is refused even though it names the same day.
TEST_F(EventCtl, EventDaysAreSetListedAndCleared) {
    EXPECT_EQ(Json({"events", "set", "--date", "2026-10-31", "--event", "Halloween"})["event"], "Halloween");
    EXPECT_EQ(Json({"events", "list"}), json::parse(R"([{"date":"2026-10-31","event":"Halloween"}])"));
    auto easter = Ctl({"events", "set", "--date", "2026-04-05", "--event", "Easter"});
    EXPECT_NE(easter.code, 0);
    EXPECT_NE(easter.out.find("Classic or Halloween"), std::string::npos) << easter.out;
    EXPECT_NE(Ctl({"events", "set", "--date", "31/10/2026", "--event", "Halloween"}).code, 0);
    EXPECT_EQ(Json({"events", "clear", "--date", "2026-10-31"})["cleared"], true);
    EXPECT_NE(Ctl({"events", "clear", "--date", "2026-10-31"}).code, 0);
    // Clearing takes the day out of the list altogether, unlike a removed challenge, and this is
    // why the second clear above has nothing to act on and fails.
    EXPECT_EQ(Json({"events", "list"}), json::array());
}

} // namespace
