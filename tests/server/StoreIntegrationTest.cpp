// The ledger's invariants on both storage engines: repeats, refusals, balances equal to their entries.
#include "server/ledger/GroupCommitter.h"
#include "server/ledger/Ledger.h"
#include "server/store/Schema.h"
#include "tests/server/StoreFixture.h"

#include <atomic>
#include <future>
#include <thread>

using namespace Server;
using namespace ServerTest;

namespace {

// Books entries in a newly created database and reads them back through the Ledger functions, with
// the whole suite run once for each storage engine. Most tests go through the fixture's Book,
// which applies one set of rules inside a single store write, and many end with ExpectConsistent
// to compare stored balances with the entries. Two tests submit jobs to a GroupCommitter instead,
// to check failures within a batch and races between two writers. Within a test the order of
// bookings matters, since later expectations build on the balance, streak or won levels left by
// earlier ones.
const std::string kHash = "0123456789abcdef0123456789abcdef";

class StoreTest : public testing::TestWithParam<Backend> {
protected:
    // When the backend is not available the skip leaves store null, and GoogleTest then does not
    // run the test body.
    void SetUp() override {
        std::string whyNot;
        if (!FreshStoreConfig(GetParam(), config, whyNot))
            GTEST_SKIP() << whyNot;
        store = Store::Open(config);
    }

    // Runs one booking in its own write and copies the outcome out through the captured result. A
    // refusal by the rules comes back as a result without Success(), with its reason in error.
    LedgerResult Book(const std::string& device, const std::string& type, int64_t points,
                      const std::string& source = "app") {
        LedgerResult result;
        store->Write([&](SqlConnection& conn) {
            result = Ledger::Book(conn, rules, LedgerRequest{device, type, points, source, "test"});
        });
        return result;
    }

    void ExpectConsistent() {
        auto bad = store->Read([](SqlConnection& conn) { return Ledger::Inconsistencies(conn); });
        EXPECT_TRUE(bad.empty()) << "balance differs from its entries for " << bad.size() << " devices";
    }

    // Kept after SetUp so that a test can open the same database again, either after closing the
    // first store or beside it.
    StoreConfig config;
    std::unique_ptr<Store> store;
    // Three shipped levels, two replay gains a day.
    EntryRules rules{LedgerSettings{3, 2}};
};

// success and booked are separate on purpose: a repeat succeeds but books 0, while a refusal fails
// and books 0.
struct BookCase {
    std::string what;
    std::string type;
    int64_t points;
    bool success;
    int64_t booked;
    int64_t balanceAfter;
};

TEST_P(StoreTest, LedgerInvariantsInOrder) {
    const std::string hashB = "fedcba9876543210fedcba9876543210";
    const std::string hashC = "00000000000000000000000000000001";
    // The rows form one sequence on one device. Three levels at 3 points give 9, which unlocks
    // replay gains; two of those give 15, and the day's cap of two stops the third. Moving a row
    // changes the balances after it.
    const BookCase cases[] = {
        {"first win of a level", "level_2", 3, true, 3, 3},
        {"repeat of the same level books nothing", "level_2", 3, true, 0, 3},
        {"a level that does not ship", "level_4", 3, false, 0, 3},
        {"the same level in another spelling", "level_02", 3, false, 0, 3},
        {"an unchecked type", "offerwall_42", 50, false, 0, 3},
        {"a replay gain before every level is won", "level_" + kHash, 3, false, 0, 3},
        {"another level", "level_1", 3, true, 3, 6},
        {"the last level", "level_3", 3, true, 3, 9},
        {"a replay gain once every level is won", "level_" + kHash, 3, true, 3, 12},
        {"the same hash again books nothing", "level_" + kHash, 3, true, 0, 12},
        {"the same hash in capitals books nothing", "level_0123456789ABCDEF0123456789ABCDEF", 3, true, 0, 12},
        {"the second replay gain of the day", "level_" + hashB, 3, true, 3, 15},
        {"the third is over the day's cap", "level_" + hashC, 3, false, 0, 15},
        {"unknown type", "bonus_1", 5, false, 0, 15},
        {"a debit dressed as a level", "level_1", -3, false, 0, 15},
    };
    for (const auto& c : cases) {
        LedgerResult r = Book("dev-1", c.type, c.points);
        EXPECT_EQ(r.Success(), c.success) << c.what << ": " << r.error;
        EXPECT_EQ(r.booked, c.booked) << c.what;
        auto device = store->Read([](SqlConnection& conn) { return Ledger::Device(conn, "dev-1"); });
        // Guards the dereference below; the device must exist from the first booking on, even
        // after a refused one.
        ASSERT_TRUE(device) << c.what;
        EXPECT_EQ(device->balance, c.balanceAfter) << c.what;
    }
    ExpectConsistent();
    // Three levels and two replay gains make the five rows. Refusals and repeats that booked
    // nothing leave no row behind.
    auto entries = store->Read([](SqlConnection& conn) { return Ledger::Entries(conn, "dev-1", 100); });
    EXPECT_EQ(entries.size(), 5u); // only the booked rows, newest first
    EXPECT_EQ(entries.front().type, "level_" + hashB);
    auto device = store->Read([](SqlConnection& conn) { return Ledger::Device(conn, "dev-1"); });
    // The replay gains booked after level_3 must not change the last level.
    EXPECT_EQ(device->lastLevel, 3);
    EXPECT_TRUE(store->Read([](SqlConnection& conn) { return Ledger::RepeatedOneOffs(conn); }).empty());
}

// The server counts the streak from its own entries, whatever amount the device shows on its tile.
TEST_P(StoreTest, DailyRewardsFollowTheServersStreakAndItsClock) {
    // Whole days by the server's clock, 86400000 milliseconds each.
    const int64_t today = Store::NowMs() / (24 * 60 * 60 * 1000);
    auto reward = [&](int64_t day, int64_t claimed) {
        return Book("streak", EntryRules::DailyRewardType(day), claimed);
    };
    // Seven days in a row give each day's amount, then the streak starts over.
    const int64_t start = today - 20;
    const int64_t expected[] = {1, 2, 3, 4, 5, 6, 10, 1};
    // Claims 10 each day, so the booked amounts can only come from the streak: the seventh day
    // pays 10 and the eighth starts again at 1.
    for (int64_t i = 0; i < 8; ++i)
        EXPECT_EQ(reward(start + i, 10).booked, expected[i]) << "day " << i + 1;
    EXPECT_EQ(reward(start + 7, 1).booked, 0) << "a day is paid once";
    EXPECT_EQ(reward(today - 2, 10).booked, 1) << "a gap restarts the streak";
    EXPECT_EQ(reward(today - 1, 1).booked, 2);
    EXPECT_EQ(reward(today, 1).booked, 3);
    EXPECT_EQ(reward(today + 1, 4).booked, 4) << "a day ahead, for the player's time zone";
    // The day before was just paid, so the streak would carry on; the clock alone refuses this
    // one.
    EXPECT_FALSE(reward(today + 2, 1).Success()) << "beyond tomorrow by the server's clock";
    EXPECT_FALSE(reward(today - 31, 1).Success()) << "too old to be paid";
    ExpectConsistent();
}

TEST_P(StoreTest, TheCheckFindsABalanceOffItsEntriesAndAOneOffBookedTwice) {
    ASSERT_TRUE(Book("d", "level_1", 3).Success());
    // Writes past the ledger's rules with plain SQL to create both faults at once. The two entries
    // add up to 6 while the balance says 5, so the device shows up as inconsistent.
    store->Write([](SqlConnection& c) {
        c.Exec("UPDATE devices SET balance = 5 WHERE device_id = 'd'");
        // A row booked before level types were held to one spelling, as an older database holds.
        c.Exec("INSERT INTO ledger (device_id, type, requested, booked, once_key, source, created_at) "
               "VALUES ('d', 'level_01', 3, 3, 'level_01', 'app', 0)");
    });
    EXPECT_EQ(store->Read([](SqlConnection& c) { return Ledger::Inconsistencies(c); }),
              std::vector<std::string>{"d"});
    // The rows are spelt level_1 and level_01, yet they are reported as one level under its plain
    // spelling.
    EXPECT_EQ(store->Read([](SqlConnection& c) { return Ledger::RepeatedOneOffs(c); }),
              std::vector<std::string>{"d level_1"});
}

TEST_P(StoreTest, BalanceNeverOverflowsThirtyTwoBits) {
    // Leaves room for 10 more points. Three levels use 9 of them and also unlock replay gains, so
    // the next 3 points are refused for the limit and not for an unwon level. The balance stays at
    // INT32_MAX - 1.
    ASSERT_TRUE(Book("rich", Ledger::kOperatorCredit, INT32_MAX - 10, "operator").Success());
    EXPECT_TRUE(Book("rich", "level_1", 3).Success());
    EXPECT_TRUE(Book("rich", "level_2", 3).Success());
    EXPECT_TRUE(Book("rich", "level_3", 3).Success());
    LedgerResult over = Book("rich", "level_" + kHash, 3);
    EXPECT_FALSE(over.Success());
    EXPECT_EQ(over.balance, INT32_MAX - 1);
    ExpectConsistent();
}

// The third booking repeats the first after another device has used the same type, so the
// once-only rule must look at device and type together.
TEST_P(StoreTest, OneOffTypesAreScopedToTheirDevice) {
    EXPECT_EQ(Book("a", "level_1", 3).booked, 3);
    EXPECT_EQ(Book("b", "level_1", 3).booked, 3);
    EXPECT_EQ(Book("a", "level_1", 3).booked, 0);
}

TEST_P(StoreTest, OperatorDebitReachesTheDeviceOnceThroughVerifyAndAcknowledge) {
    ASSERT_TRUE(Book("d", Ledger::kOperatorCredit, 100, "operator").Success());
    // Serves and acknowledges the opening credit first, so that it no longer counts as pending in
    // the figures below.
    int64_t startCredit = 0;
    store->Write([&](SqlConnection& c) {
        Ledger::ServeAdjustments(c, "d", AdjustmentKind::Credit);
        startCredit = Ledger::AcknowledgeAdjustments(c, "d", AdjustmentKind::Credit);
    });
    ASSERT_EQ(startCredit, 100);
    ASSERT_TRUE(Book("d", Ledger::kOperatorDebit, -30, "operator").Success());
    auto read = [&](auto f) { return store->Read(f); };
    // The device still holds 100 and applies the 30 itself, so the pull must not already subtract them.
    EXPECT_EQ(read([](SqlConnection& c) { return Ledger::BalanceBeforeAdjustments(c, "d"); }), 100);
    int64_t served = 0;
    store->Write([&](SqlConnection& c) { served = Ledger::ServeAdjustments(c, "d", AdjustmentKind::Debit); });
    EXPECT_EQ(served, 30);
    // A debit made between verify and acknowledge is not swallowed by the acknowledgement.
    ASSERT_TRUE(Book("d", Ledger::kOperatorDebit, -5, "operator").Success());
    int64_t acked = 0;
    store->Write(
        [&](SqlConnection& c) { acked = Ledger::AcknowledgeAdjustments(c, "d", AdjustmentKind::Debit); });
    EXPECT_EQ(acked, 30);
    // The ledger stands at 100 - 30 - 5 = 65. The 5 is not yet acknowledged and is added back,
    // which gives 70.
    EXPECT_EQ(read([](SqlConnection& c) { return Ledger::BalanceBeforeAdjustments(c, "d"); }), 70);
    store->Write([&](SqlConnection& c) { served = Ledger::ServeAdjustments(c, "d", AdjustmentKind::Debit); });
    EXPECT_EQ(served, 5);
    ASSERT_TRUE(Book("d", Ledger::kOperatorCredit, 7, "operator").Success());
    store->Write(
        [&](SqlConnection& c) { served = Ledger::ServeAdjustments(c, "d", AdjustmentKind::Credit); });
    EXPECT_EQ(served, 7);
    // The ledger stands at 72. The debit of 5 and the credit of 7 have been served but not
    // acknowledged, so both are still taken out of the figure: serving alone settles nothing.
    EXPECT_EQ(read([](SqlConnection& c) { return Ledger::BalanceBeforeAdjustments(c, "d"); }), 72 + 5 - 7);
    ExpectConsistent();
}

TEST_P(StoreTest, OperatorEntriesMustBeSignedByTheirKind) {
    // The first two calls have the wrong sign for their type; the third has the right sign but the
    // wrong source.
    EXPECT_FALSE(Book("d", Ledger::kOperatorCredit, -5, "operator").Success());
    EXPECT_FALSE(Book("d", Ledger::kOperatorDebit, 5, "operator").Success());
    EXPECT_FALSE(Book("d", Ledger::kOperatorCredit, 5, "app").Success()); // apps cannot use operator types
}

TEST_P(StoreTest, ReopeningKeepsDataAndSchemaVersion) {
    ASSERT_TRUE(Book("d", "level_1", 3).Success());
    // Destroys the old store before the next one opens, so what is read afterwards must come from
    // the database and not from memory.
    store.reset();
    store = Store::Open(config);
    EXPECT_EQ(store->Read([](SqlConnection& c) { return Schema::CurrentVersion(c); }),
              Schema::LatestVersion());
    // The repeat is recognised after reopening, so the once-only rule rests on stored rows.
    EXPECT_EQ(Book("d", "level_1", 3).booked, 0);
    EXPECT_EQ(store->Read([](SqlConnection& c) { return Ledger::Device(c, "d")->balance; }), 3);
}

TEST_P(StoreTest, FailingJobInABatchLeavesTheOthersBooked) {
    GroupCommitter committer(*store);
    // Each promise receives its job's error text, where an empty string means success.
    std::promise<std::string> first, bad, last;
    // Holds the writer so that the next three queue up and share one batch.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    committer.Submit([released](SqlConnection&) { released.wait(); }, [](const std::string&) {});
    committer.Submit(
        [&](SqlConnection& c) {
            Ledger::Book(c, rules, {"g", "level_1", 3});
        },
        [&](const std::string& e) { first.set_value(e); });
    // Fails on a table that does not exist. PostgreSQL refuses further statements in a transaction
    // after an error, so if the batch shares one, the failure has to be contained for the
    // neighbouring jobs to survive.
    committer.Submit([](SqlConnection& c) { c.Exec("INSERT INTO no_such_table VALUES (1)"); },
                     [&](const std::string& e) { bad.set_value(e); });
    committer.Submit(
        [&](SqlConnection& c) {
            Ledger::Book(c, rules, {"g", "level_2", 3});
        },
        [&](const std::string& e) { last.set_value(e); });
    release.set_value();
    EXPECT_EQ(first.get_future().get(), "");
    EXPECT_NE(bad.get_future().get(), "");
    EXPECT_EQ(last.get_future().get(), "");
    // Both level bookings of 3 points are in place, the one before the failing job and the one
    // after it.
    EXPECT_EQ(store->Read([](SqlConnection& c) { return Ledger::Device(c, "g")->balance; }), 6);
    ExpectConsistent();
}

// Two committers stand for two server processes on one database: the database, not luck, serialises them.
TEST_P(StoreTest, SixtyFourConcurrentDebitsAcrossTwoWritersBookExactlyOne) {
    // Covers exactly one debit of 100, so a second success would mean that two writers acted on
    // the same old balance.
    ASSERT_TRUE(Book("race", Ledger::kOperatorCredit, 100, "operator").Success());
    auto storeB = Store::Open(config);
    GroupCommitter a(*store), b(*storeB);
    std::atomic<int> successes{0}, failures{0};
    std::vector<std::promise<void>> done(64);
    for (int i = 0; i < 64; ++i) {
        // Shared by the job and its completion callback, both of which may run after this loop
        // iteration has ended.
        auto booked = std::make_shared<LedgerResult>();
        LedgerRequest request{"race", Ledger::kOperatorDebit, -100, "operator",
                              "payout " + std::to_string(i)};
        (i % 2 ? a : b)
            .Submit([this, request, booked](SqlConnection& c) { *booked = Ledger::Book(c, rules, request); },
                    [&, i, booked](const std::string& e) {
                        // An error text means the job itself failed, for example on a database
                        // conflict. A refusal for lack of balance arrives without one and raises
                        // neither counter, so 63 of the 64 jobs are expected to go uncounted.
                        if (!e.empty())
                            ++failures;
                        else if (booked->Success())
                            ++successes;
                        // Set last, after the counters, so that the waiting test reads their final
                        // values.
                        done[i].set_value();
                    });
    }
    // Waits for all 64 callbacks, which use locals of this test by reference, before the counters
    // are read.
    for (auto& d : done)
        d.get_future().wait();
    EXPECT_EQ(successes.load(), 1);
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(store->Read([](SqlConnection& c) { return Ledger::Device(c, "race")->balance; }), 0);
    ExpectConsistent();
}

// Runs each TEST_P above once per engine, with the engine's name as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

} // namespace
