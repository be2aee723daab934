// Daily challenge rules on a real SQLite file, without HTTP: what a challenge may hold, the one answer per
// served challenge, and the "daily_challenge_ID" entry the ledger books from that answer alone.
#include "server/events/Challenges.h"
#include "server/clock/Clock.h"
#include "server/events/EventCalendar.h"
#include "server/ledger/Ledger.h"
#include "server/store/Store.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

using namespace Server;

namespace {

// Days counted from 1970-01-01, so kDay + 1 is the next date.
constexpr int64_t kDay = 20717; // 2026-09-21

class ChallengesTest : public testing::Test {
protected:
    void SetUp() override {
        StoreConfig config;
        config.sqlitePath = (TestSupport::FreshTempDir("challenges") / "ledger.db").string();
        store = Store::Open(config);
    }
    // Returns the new challenge's id. When Challenges::Add refuses the terms, its exception passes
    // through Write and out of this helper, which the test of a second challenge on one date
    // relies on.
    int64_t Add(int64_t day = kDay, int64_t points = 50) {
        int64_t id = 0;
        store->Write([&](SqlConnection& c) {
            id =
                Challenges::Add(c, {day, "Siga-nos", "Siga o jogo", points, "https://example.org/tovaro"}, 1);
        });
        return id;
    }
    // Tells only whether a challenge was served, not which one. It needs a write because serving
    // leaves a record: an answer from a device that was not served is turned down as NotServed.
    bool Serve(const std::string& device, int64_t day = kDay) {
        bool served = false;
        store->Write([&](SqlConnection& c) { served = Challenges::Serve(c, device, day, 2).has_value(); });
        return served;
    }
    // The points are what the device reports, and answered defaults to 1, the one value the rules
    // accept.
    AnswerOutcome Answer(const std::string& device, int64_t id, int64_t points, int64_t answered = 1) {
        AnswerResult r;
        store->Write([&](SqlConnection& c) { r = Challenges::Answer(c, {device, id, points, answered}, 3); });
        return r.outcome;
    }
    // Here points is only the device's claim. For a "daily_challenge_ID" type the ledger takes the
    // amount from the recorded answer instead, so the booked figure can differ from what is passed
    // in.
    LedgerResult Gain(const std::string& device, const std::string& type, int64_t points) {
        LedgerResult r;
        store->Write([&](SqlConnection& c) { r = Ledger::Book(c, rules, {device, type, points}); });
        return r;
    }

    EntryRules rules{LedgerSettings{60, 10}};
    std::unique_ptr<Store> store;
};

TEST_F(ChallengesTest, ProblemsOfAChallengeAreNamed) {
    struct Case {
        ChallengeTerms terms;
        std::string problemHas; // empty: valid
    };
    // Rows that break a title, description or points rule share this valid URL, so the one bad
    // field is what Problem has to name.
    const std::string ok = "https://example.org/a";
    const Case cases[] = {
        {{kDay, "T", "D", 50, ok}, ""},
        {{kDay, "T", "D", 1, "http://127.0.0.1:8765/x"}, ""},
        {{kDay, "T", "D", 1000, "http://localhost/x"}, ""},
        {{kDay, "", "D", 50, ok}, "title is empty"},
        {{kDay, std::string(81, 't'), "D", 50, ok}, "at most 80"},
        {{kDay, "T", std::string(401, 'd'), 50, ok}, "at most 400"},
        {{kDay, "T\x01", "D", 50, ok}, "control character"},
        {{kDay, "T", "D", 0, ok}, "1 to 1000"},
        {{kDay, "T", "D", -5, ok}, "1 to 1000"},
        {{kDay, "T", "D", 1001, ok}, "1 to 1000"},
        {{kDay, "T", "D", 50, "http://example.org/a"}, "http to another machine"},
        {{kDay, "T", "D", 50, "http://127.0.0.1.evil.org/a"}, "http to another machine"},
        {{kDay, "T", "D", 50, "javascript:alert(1)"}, "not https"},
        {{kDay, "T", "D", 50, "file:///etc/passwd"}, "not https"},
        {{kDay, "T", "D", 50, "https://"}, "no plain host"},
        {{kDay, "T", "D", 50, "https://a b"}, "space"},
        {{kDay, "T", "D", 50, "https://" + std::string(500, 'a')}, "at most 500"},
    };
    for (const Case& c : cases) {
        const std::string problem = Challenges::Problem(c.terms);
        if (c.problemHas.empty())
            EXPECT_EQ(problem, "") << c.terms.url;
        else
            EXPECT_NE(problem.find(c.problemHas), std::string::npos) << c.terms.url << ": " << problem;
    }
}

TEST_F(ChallengesTest, OneLiveChallengeADateAndARemovedOneIsServedNoMore) {
    const int64_t id = Add();
    // The default day already holds a live challenge, so the second Add throws instead of
    // replacing it.
    EXPECT_THROW(Add(), std::invalid_argument);
    EXPECT_FALSE(Serve("dev-a", kDay + 1)) << "another date has none";
    EXPECT_TRUE(Serve("dev-a"));
    EXPECT_TRUE(Serve("dev-a")) << "served again until answered";
    store->Write([&](SqlConnection& c) { EXPECT_TRUE(Challenges::Remove(c, id)); });
    EXPECT_FALSE(Serve("dev-b"));
    // dev-a was served before the removal, and that still does not let it answer: the result is
    // Withdrawn, not Recorded.
    EXPECT_EQ(Answer("dev-a", id, 50), AnswerOutcome::Withdrawn);
    EXPECT_NE(Add(), id) << "the date takes a new one once the old is removed";
}

TEST_F(ChallengesTest, AnswerRules) {
    const int64_t id = Add();
    // Tomorrow's challenge is served to nobody. dev-a's answer to it has the right points and is
    // still NotServed, because being served one challenge gives no right to answer another.
    const int64_t other = Add(kDay + 1, 20);
    ASSERT_TRUE(Serve("dev-a"));
    ASSERT_TRUE(Serve("dev-b"));
    struct Case {
        std::string device;
        int64_t challenge, points, answered;
        AnswerOutcome outcome;
    };
    // The rows run in order on one store. The wrong answers come first and must leave nothing
    // behind, or dev-a's correct one could not be Recorded after them. Points must be the
    // challenge's full 50 to accept or 0 to decline; 49 and 5000 are both refused. The first
    // recorded answer is final both ways: dev-a cannot turn 50 into 0, and dev-b cannot turn 0
    // into 50.
    const Case cases[] = {
        {"dev-a", id, 50, 0, AnswerOutcome::WrongAnswered},
        {"dev-a", id, 50, 2, AnswerOutcome::WrongAnswered},
        {"dev-a", id, 49, 1, AnswerOutcome::WrongPoints},
        {"dev-a", id, 5000, 1, AnswerOutcome::WrongPoints},
        {"dev-c", id, 50, 1, AnswerOutcome::NotServed},
        {"dev-a", other, 20, 1, AnswerOutcome::NotServed},
        {"dev-a", 999, 50, 1, AnswerOutcome::NotServed},
        {"dev-a", id, 50, 1, AnswerOutcome::Recorded},
        {"dev-a", id, 50, 1, AnswerOutcome::AlreadyAnswered},
        {"dev-a", id, 0, 1, AnswerOutcome::AlreadyAnswered},
        {"dev-b", id, 0, 1, AnswerOutcome::Recorded},
        {"dev-b", id, 50, 1, AnswerOutcome::AlreadyAnswered},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Answer(c.device, c.challenge, c.points, c.answered), c.outcome)
            << c.device << " " << c.challenge << " points " << c.points << " answered " << c.answered;
    // Twelve attempts leave two answers, dev-a's acceptance and dev-b's refusal. The checks by
    // index also rely on Answers returning them in that order.
    auto answers = store->Read([&](SqlConnection& c) { return Challenges::Answers(c, id); });
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0].accepted);
    EXPECT_EQ(answers[0].points, 50);
    EXPECT_FALSE(answers[1].accepted);
    EXPECT_EQ(answers[1].points, 0);
    EXPECT_FALSE(Serve("dev-a")) << "an answered challenge is not served again";
}

TEST_F(ChallengesTest, TheLedgerBooksTheAnswersPointsOnceAndNeverTheClaimedOnes) {
    const int64_t id = Add();
    // The id inside the type is what ties the ledger entry to the recorded answer.
    const std::string type = "daily_challenge_" + std::to_string(id);
    // This refusal must not use up the entry: the same device and type have to book as new further
    // down, not as a Repeat.
    LedgerResult early = Gain("dev-a", type, 50);
    EXPECT_EQ(early.outcome, LedgerOutcome::Refused) << "no recorded answer yet";
    EXPECT_NE(early.error.find("no answer"), std::string::npos) << early.error;

    ASSERT_TRUE(Serve("dev-a"));
    ASSERT_TRUE(Serve("dev-b"));
    ASSERT_EQ(Answer("dev-a", id, 50), AnswerOutcome::Recorded);
    ASSERT_EQ(Answer("dev-b", id, 0), AnswerOutcome::Recorded);
    struct Case {
        std::string device;
        int64_t claimed;
        LedgerOutcome outcome;
        int64_t booked, balance;
    };
    // Each device's second claim is a Repeat that books 0 and leaves the balance alone. dev-b's
    // declined challenge still makes an entry, so its next claim is a Repeat as well, while dev-c
    // never answered and is Refused.
    const Case cases[] = {
        {"dev-a", 5000, LedgerOutcome::Booked, 50, 50}, // the answer's 50, not the claimed 5000
        {"dev-a", 50, LedgerOutcome::Repeat, 0, 50},
        {"dev-b", 50, LedgerOutcome::Booked, 0, 0}, // declined: an entry of 0
        {"dev-b", 0, LedgerOutcome::Repeat, 0, 0},
        {"dev-c", 50, LedgerOutcome::Refused, 0, 0},
    };
    for (const Case& c : cases) {
        LedgerResult r = Gain(c.device, type, c.claimed);
        EXPECT_EQ(r.outcome, c.outcome) << c.device << " claims " << c.claimed << ": " << r.error;
        EXPECT_EQ(r.booked, c.booked) << c.device << " claims " << c.claimed;
        // The balance is compared only for a result that counts as a success.
        if (r.Success()) {
            EXPECT_EQ(r.balance, c.balance) << c.device;
        }
    }
    // Both scans go over the ledger after the repeats and the entry of 0, and neither may find
    // anything to report.
    EXPECT_TRUE(store->Read([](SqlConnection& c) { return Ledger::RepeatedOneOffs(c); }).empty());
    EXPECT_TRUE(store->Read([](SqlConnection& c) { return Ledger::Inconsistencies(c); }).empty());
}

TEST(EventCalendarTest, TheDateFollowsTheZoneAcrossItsMidnight) {
    // UseZone changes a setting that later DayAt calls read, so the order of the checks matters.
    // An empty string means the zone was taken.
    ASSERT_EQ(EventCalendar::UseZone("America/Sao_Paulo"), "");
    const int64_t day = *EventCalendar::ParseDate("2026-09-21");
    // São Paulo is three hours behind UTC: its midnight is 03:00Z.
    EXPECT_EQ(EventCalendar::DayAt(*Clock::ParseTime("2026-09-22T02:59:59Z")), day);
    // 02:59:59Z is 23:59:59 on the 21st in São Paulo, and one second later the 22nd begins there.
    EXPECT_EQ(EventCalendar::DayAt(*Clock::ParseTime("2026-09-22T03:00:00Z")), day + 1);
    ASSERT_EQ(EventCalendar::UseZone("UTC"), "");
    // Under UTC the date changes at 00:00Z. In the zone used before, this same moment was still
    // 21:00 on the 21st.
    EXPECT_EQ(EventCalendar::DayAt(*Clock::ParseTime("2026-09-22T00:00:00Z")), day + 1);
    EXPECT_EQ(EventCalendar::FormatDate(day), "2026-09-21");
    // A date must exist, be written with two-digit month and day, and have nothing after it.
    for (const char* bad : {"2026-02-30", "2026-9-21", "21/09/2026", "", "2026-09-21T00:00"})
        EXPECT_FALSE(EventCalendar::ParseDate(bad)) << bad;
    // Besides an unknown name and an empty one, names that are file paths are refused, both
    // relative and absolute.
    for (const char* bad : {"Mars/Olympus", "../../etc/passwd", "", "/etc/localtime"})
        EXPECT_NE(EventCalendar::UseZone(bad), "") << bad;
    EXPECT_EQ(EventCalendar::Zone(), "UTC") << "a refused zone leaves the one in use";
}

} // namespace
