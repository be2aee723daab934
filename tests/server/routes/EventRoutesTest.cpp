// The event routes through the pure dispatch, on a real store and writer but without a socket: the reply
// codes of both tournament paths, the challenge of the server's day, the answer rules, the ledger entry
// and the event day.
#include "server/routes/EventRoutes.h"
#include "server/clock/Clock.h"
#include "server/events/Challenges.h"
#include "server/events/EventCalendar.h"
#include "server/events/EventDays.h"
#include "server/events/Tournaments.h"
#include "server/ledger/GroupCommitter.h"
#include "server/ledger/Ledger.h"
#include "server/routes/PointsRoutes.h"
#include "server/store/Store.h"
#include "tests/server/DispatchHelper.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Server;
using nlohmann::json;

namespace {

// Midday keeps both edges of the day well away: this instant falls on 31 October in UTC and in São
// Paulo alike, so only a test that moves the clock meets the hours in which the two dates differ.
const int64_t kNoon = *Clock::ParseTime("2026-10-31T15:00:00Z"); // 12:00 in São Paulo

// Gives each test a database in a fresh directory, a router that holds the event and points
// routes, and a clock standing at kNoon. Requests go straight to the router. The points routes are
// registered too because a challenge takes three calls: it is served, then answered, and its
// points are booked through /api/points/gain.
class EventRoutesTest : public testing::Test {
protected:
    void SetUp() override {
        StoreConfig config;
        config.sqlitePath = (TestSupport::FreshTempDir("event-routes") / "ledger.db").string();
        store = Store::Open(config);
        committer = std::make_unique<GroupCommitter>(*store, Ledger::LockDevices);
        // The store and the committer are dereferenced here, so both have to exist before the
        // services are built, and the services before a route is registered with them.
        services = std::make_unique<RouteServices>(RouteServices{*store, *committer, rules});
        EventRoutes::Register(router, *services);
        PointsRoutes::Register(router, *services);
        ASSERT_EQ(EventCalendar::UseZone("America/Sao_Paulo"), "");
        // The clock is set through calls without an object, so it outlives the fixture. Setting
        // kNoon for every test undoes whatever time an earlier one moved to.
        Clock::AllowSetting();
        ASSERT_EQ(Clock::Set(kNoon), "");
    }
    // Stops the writer while the store and the services still exist; the members are destroyed
    // only after this has run.
    void TearDown() override { committer->Stop(); }
    Reply Get(const std::string& target) { return ServerTest::Dispatch(router, Request::Get(target)); }
    // Writes to the store directly, past the routes. The id leaves the callback through a captured
    // local. The default of 50 points is the number that the tests then send in their answers.
    int64_t AddChallenge(const std::string& date, int64_t points = 50,
                         const std::string& title = "Siga-nos") {
        int64_t id = 0;
        store->Write([&](SqlConnection& c) {
            id = Challenges::Add(
                c,
                {*EventCalendar::ParseDate(date), title, "Siga o jogo", points, "https://example.org/tovaro"},
                1);
        });
        return id;
    }
    // The values go into the query unescaped, so a device passed here must already be fit for a
    // URL.
    Reply Answer(const std::string& device, int64_t id, int64_t points, int64_t answered = 1) {
        return Get("/api/challenge/answer?onesignal_id=" + device + "&reference_id=" + std::to_string(id) +
                   "&points=" + std::to_string(points) + "&answered=" + std::to_string(answered));
    }
    // The points are only what the client claims; for a challenge the server books its own number.
    Reply Gain(const std::string& device, const std::string& type, int64_t points) {
        return Get("/api/points/gain?onesignal_id=" + device + "&type=" + type +
                   "&points=" + std::to_string(points));
    }

    // Declared first, so the rules are built before the members below and destroyed after them.
    EntryRules rules{LedgerSettings{60, 10}};
    std::unique_ptr<Store> store;
    std::unique_ptr<GroupCommitter> committer;
    std::unique_ptr<RouteServices> services;
    Router router;
};

// The status depends on what the devices did before, so the steps form one sequence and can't be
// reordered or run alone.
TEST_F(EventRoutesTest, ReplyCodesOfThePreSubscriptionAndTheGroupState) {
    const std::string pre = "/tovaro/vornel-challenge/pre-subscription?onesignal_id=";
    const std::string verify = "/tovaro/vornel-challenge/verify-group?onesignal_id=";
    struct Step {
        std::string target;
        int64_t status;
    };
    // These two must run before the tournament is created: 3 is the sign-up's answer when there is
    // none to join.
    const Step before[] = {{pre + "dev-a", 3}, {verify + "dev-a", 0}};
    for (const Step& s : before)
        EXPECT_EQ(Get(s.target).JsonBody(), (json{{"success", true}, {"status", s.status}})) << s.target;
    // The first time lies 1000 before the clock's present and the second after it, so the
    // tournament is already under way when the steps below run.
    store->Write([&](SqlConnection& c) {
        Tournaments::Create(c, {"Copa", 2, kNoon - 1000, kNoon + 3600000, kNoon + 7200000}, kNoon);
    });
    // With the 2 given above, dev-a signs up (0), waits (1) and gets 2 on signing up again. dev-b
    // completes the pair (1), after which both verify as 2. dev-c finds that pair full and starts
    // over with 0, then waits with 1.
    const Step steps[] = {{verify + "dev-a", 0}, {pre + "dev-a", 0}, {verify + "dev-a", 1},
                          {pre + "dev-a", 2},    {pre + "dev-b", 1}, {verify + "dev-a", 2},
                          {verify + "dev-b", 2}, {pre + "dev-c", 0}, {verify + "dev-c", 1}};
    for (const Step& s : steps)
        EXPECT_EQ(Get(s.target).JsonBody(), (json{{"success", true}, {"status", s.status}})) << s.target;
    // An empty id, an id with an encoded space and one of 129 characters. The last consists of
    // plain letters, so only its length can be the reason for the refusal.
    for (const std::string& bad : {pre, verify, pre + "dev%20a", verify + std::string(129, 'x')})
        EXPECT_EQ(Get(bad).status, 400) << bad;
}

TEST_F(EventRoutesTest, TheChallengeOfTheServersDayMovesAtItsMidnight) {
    // The whole body is compared, so no other field may accompany the false.
    EXPECT_EQ(Get("/api/challenge?onesignal_id=dev-a").JsonBody(), (json{{"success", false}})) << "none set";
    const int64_t today = AddChallenge("2026-10-31", 50, "Hoje");
    const int64_t tomorrow = AddChallenge("2026-11-01", 30, "Amanhã");
    EXPECT_EQ(Get("/api/challenge?onesignal_id=dev-a").JsonBody(),
              (json{{"success", true},
                    {"reference_id", today},
                    {"title", "Hoje"},
                    {"description", "Siga o jogo"},
                    {"points", 50},
                    {"url", "https://example.org/tovaro"}}));
    // 02:59 UTC of Nov 1st is still Oct 31st in São Paulo; 03:00 is Nov 1st.
    ASSERT_EQ(Clock::Set(*Clock::ParseTime("2026-11-01T02:59:00Z")), "");
    EXPECT_EQ(Get("/api/challenge?onesignal_id=dev-b").JsonBody()["reference_id"], today);
    ASSERT_EQ(Clock::Set(*Clock::ParseTime("2026-11-01T03:00:00Z")), "");
    // dev-b was served the challenge of the 31st and never answered it, yet gets the new one: an
    // open challenge does not hold back the next day's.
    EXPECT_EQ(Get("/api/challenge?onesignal_id=dev-b").JsonBody()["reference_id"], tomorrow);
    // Yesterday's serve still takes its answer.
    EXPECT_EQ(Answer("dev-a", today, 50).JsonBody(), (json{{"success", true}}));
}

// Each step admits the next one: no answer before the serve, no booking before the answer.
TEST_F(EventRoutesTest, AnAnsweredChallengeIsGoneAndItsEntryBooksTheServersPointsOnce) {
    const int64_t id = AddChallenge("2026-10-31");
    // The id inside the entry type is what links the booking to the challenge, and so to its
    // points.
    const std::string type = "daily_challenge_" + std::to_string(id);
    EXPECT_EQ(Answer("dev-a", id, 50).status, 400) << "not served yet";
    EXPECT_EQ(Gain("dev-a", type, 50).status, 400) << "no answer yet";
    ASSERT_EQ(Get("/api/challenge?onesignal_id=dev-a").JsonBody()["success"], true);
    struct Case {
        int64_t points, answered;
        int status;
    };
    // The rows run in order on one device. An answered of 0 and a wrong number of points (7) are
    // refused without using up the challenge, so the third row still succeeds. That success is why
    // the same answer fails in the fourth row and a decline in the fifth.
    const Case cases[] = {{50, 0, 400}, {7, 1, 400}, {50, 1, 200}, {50, 1, 400}, {0, 1, 400}};
    for (const Case& c : cases)
        EXPECT_EQ(Answer("dev-a", id, c.points, c.answered).status, c.status)
            << "points " << c.points << " answered " << c.answered;
    EXPECT_EQ(Get("/api/challenge?onesignal_id=dev-a").JsonBody(), (json{{"success", false}}));

    // The client claims 999 but the challenge is worth 50, so 50 is booked.
    EXPECT_EQ(Gain("dev-a", type, 999).JsonBody(),
              (json{{"success", true}, {"points", 50}, {"balance", 50}}));
    // A repeat is no error: it books 0 and still tells the balance, so a client that lost the
    // first reply can ask again.
    EXPECT_EQ(Gain("dev-a", type, 50).JsonBody(), (json{{"success", true}, {"points", 0}, {"balance", 50}}));
    // The credit round pays operator adjustments only: the challenge is not paid a second time there.
    EXPECT_EQ(Get("/api/points/credited?onesignal_id=dev-a").JsonBody(),
              (json{{"success", false}, {"points", 0}}));
    EXPECT_EQ(store->Read([](SqlConnection& c) { return Ledger::Device(c, "dev-a")->balance; }), 50);
}

TEST_F(EventRoutesTest, ADeclinedChallengeBooksAnEntryOfZero) {
    const int64_t id = AddChallenge("2026-10-31");
    ASSERT_EQ(Get("/api/challenge?onesignal_id=dev-b").JsonBody()["success"], true);
    // Zero points with answered=1 is a decline, which is accepted although the challenge offers
    // 50.
    ASSERT_EQ(Answer("dev-b", id, 0).status, 200);
    EXPECT_EQ(Gain("dev-b", "daily_challenge_" + std::to_string(id), 0).JsonBody(),
              (json{{"success", true}, {"points", 0}, {"balance", 0}}));
    // The balance would be 0 without any entry as well, so the ledger itself is read to show that
    // the decline left a row.
    auto entries = store->Read([](SqlConnection& c) { return Ledger::Entries(c, "dev-b", 10); });
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].booked, 0);
}

TEST_F(EventRoutesTest, TheEventDayIsClassicUnlessSetForTheServersDate) {
    // Sends a new request on each call, so every check sees the store and the clock as they are
    // then.
    auto event = [&] { return Get("/api/event/day").JsonBody(); };
    EXPECT_EQ(event(), (json{{"success", true}, {"status", "ok"}, {"date", {{"sazonal_name", "Classic"}}}}));
    store->Write([&](SqlConnection& c) {
        EventDays::Set(c, {*EventCalendar::ParseDate("2026-10-31"), "Halloween"}, 1);
    });
    EXPECT_EQ(event()["date"]["sazonal_name"], "Halloween");
    ASSERT_EQ(Clock::Set(*Clock::ParseTime("2026-11-01T03:00:00Z")), "");
    EXPECT_EQ(event()["date"]["sazonal_name"], "Classic");
    // The exception is thrown inside the callback and has to pass through Write to the caller with
    // its type intact.
    EXPECT_THROW(store->Write([&](SqlConnection& c) {
        EventDays::Set(c, {1, "Easter"}, 1);
    }),
                 std::invalid_argument);
}

TEST_F(EventRoutesTest, TheStandingsPageEscapesEveryValueAndHidesTheDeviceIds) {
    int64_t id = 0;
    store->Write([&](SqlConnection& c) {
        // The name carries both angle brackets and quotes, since the page has to escape each of
        // them.
        id = Tournaments::Create(
            c, {"<script>alert('x')</script>", 2, kNoon - 1000, kNoon + 3600000, kNoon + 7200000}, kNoon);
    });
    // Signs the device up and books points for it, so that the standings have somebody to show.
    Get("/tovaro/vornel-challenge/pre-subscription?onesignal_id=dev-secret-1");
    Gain("dev-secret-1", "level_1", 3);
    Reply page = Get("/tournaments/standings?id=" + std::to_string(id));
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.contentType.find("text/html"), std::string::npos);
    // Holds for the whole page, so the page's own markup can't contain a bare script tag either.
    EXPECT_EQ(page.body.find("<script>"), std::string::npos);
    EXPECT_NE(page.body.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"), std::string::npos)
        << page.body;
    EXPECT_EQ(page.body.find("dev-secret-1"), std::string::npos);
    // Shows that table cells were drawn at all; on an empty page the missing device id would prove
    // nothing.
    EXPECT_NE(page.body.find("<td>1</td>"), std::string::npos);
    // A well-formed id without a tournament is 404, an id that is no number 400.
    EXPECT_EQ(Get("/tournaments/standings?id=999").status, 404);
    EXPECT_EQ(Get("/tournaments/standings?id=x").status, 400);
}

} // namespace
