// The outbox of shown gains: kept on disk before the request leaves, removed only when the server booked the
// gain or refused it for good, and a damaged file never costs what the server already booked.
#include "src/wallet/PointsOutbox.h"
#include "engine/log/Log.h"
#include "src/wallet/PointsOutboxSender.h"
#include "src/wallet/ZarleApi.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/SyncFixture.h"

#include <fstream>

using namespace Tovaro::Networking;
using TestSupport::CannedReply;
using Tovaro::Data::ZarleData;

namespace {

// Each test has its own loopback server with scripted replies, so it decides what happens to a
// sent gain and can afterwards read which requests went out.
class PointsOutboxTest : public TestSupport::SyncFixture {
protected:
    TestSupport::CannedHttpServer server;

    void SetUp() override {
        SyncFixture::SetUp();
        UseServer(server.Base());
    }
    // Counts the gain requests the server has received so far, retries included. The query string
    // follows the path, so the target is matched by its start and not as a whole.
    int Gains() const {
        int n = 0;
        for (const auto& target : server.Targets())
            n += target.rfind("/api/points/gain", 0) == 0;
        return n;
    }
};

// One gain of 3 points is sent per row against a starting balance of 10. The row's reply alone
// decides whether the entry is dropped, what the balance becomes and whether a refusal is
// announced.
TEST_F(PointsOutboxTest, ReplyDecidesWhetherTheGainLeavesTheOutbox) {
    struct Row {
        const char* what;
        CannedReply reply;
        bool stays;
        // Balance after the reply. A balance in the reply replaces the local 10, so 3 gives 3.
        // Without one the booked points are added, 10 + 3 = 13, and a gain that was not booked
        // leaves 10.
        int balance;
        bool refusedShown;
    };
    const Row rows[] = {
        {"booked", {200, R"({"success":true,"points":3,"balance":13})"}, false, 13, false},
        {"booked by an older server without the balance",
         {200, R"({"success":true,"points":3})"},
         false,
         13,
         false},
        {"a repeat after a lost reply still gives the balance",
         {200, R"({"success":true,"points":0,"balance":3})"},
         false,
         3,
         false},
        {"refused for good",
         {400, R"({"success":false,"error":"ledger type 'offerwall_1' is not accepted"})"},
         false,
         10,
         true},
        {"server error: retried later",
         {503, R"({"success":false,"error":"storage unavailable"})"},
         true,
         10,
         false},
        {"time-out answer: retried later", {408, "{}"}, true, 10, false},
        {"not a booking: retried later", {200, "not json"}, true, 10, false},
    };
    for (const Row& row : rows) {
        // Rows share the outbox, the sender and the stored balance, so all three are put back
        // first. Otherwise an entry kept by one row would be counted in the next.
        PointsOutbox::Clear();
        PointsOutboxSender::ResetForTests();
        ZarleData::SetZarlePoints(10);
        server.Set("/api/points/gain", row.reply);
        int refused = 0;
        auto token = PointsOutboxSender::refused.Add([&](const std::string&, int) { ++refused; });
        ASSERT_TRUE(Finish(ZarleApi::SetPointsGainType("level_1", 3))) << row.what;
        PointsOutboxSender::refused.Remove(token);
        EXPECT_EQ(PointsOutbox::Pending().size(), row.stays ? 1u : 0u) << row.what;
        EXPECT_EQ(Points(), row.balance) << row.what;
        EXPECT_EQ(refused, row.refusedShown ? 1 : 0) << row.what;
        if (row.stays) {
            // Read only for rows that keep their entry, since an empty list has no element 0. One
            // failed round must count as exactly one attempt.
            EXPECT_EQ(PointsOutbox::Pending()[0].attempts, 1) << row.what;
        }
    }
}

// Leaves one gain behind by a failed send and one by queueing alone, then reads both back from the
// file and delivers them.
TEST_F(PointsOutboxTest, AGainIsOnDiskBeforeItsRequestAndSurvivesARestart) {
    server.Set("/api/points/gain", {503, "{}"});
    ASSERT_TRUE(Finish(ZarleApi::SetPointsGainType("level_4", 3)));
    ASSERT_TRUE(ZarleApi::QueuePointsGain("level_5", 3));
    // The repeat also returns true but adds no entry, which is why two entries and 3 + 3 = 6
    // points are expected below, not three and 9.
    ASSERT_TRUE(ZarleApi::QueuePointsGain("level_5", 3)) << "queued once however often it is asked";
    PointsOutbox::Reload(); // a new run of the game reads the file
    auto pending = PointsOutbox::Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].type, "level_4");
    EXPECT_EQ(pending[1].type, "level_5");
    EXPECT_EQ(PointsOutbox::PendingPoints(), 6);

    // Back up: both go, oldest first, and the balance is the server's last answer.
    server.Set("/api/points/gain", {200, R"({"success":true,"points":3,"balance":6})"});
    ASSERT_TRUE(Finish(PointsOutboxSender::SendNow()));
    EXPECT_TRUE(PointsOutbox::Pending().empty());
    EXPECT_EQ(Points(), 6);
    auto targets = server.Targets();
    // The list also holds the earlier failed try for level_4, so the size is a lower bound and the
    // two deliveries are looked up from the end.
    ASSERT_GE(targets.size(), 2u);
    EXPECT_NE(targets[targets.size() - 2].find("type=level_4"), std::string::npos);
    EXPECT_NE(targets.back().find("type=level_5"), std::string::npos);
}

// The delays fit a doubling from one second with a ceiling: three failures give 1, 2, then 4
// seconds, and thirty stop at 300.
TEST_F(PointsOutboxTest, AFailedRoundWaitsLongerEachTime) {
    EXPECT_EQ(PointsOutboxSender::RetryDelaySeconds(0), 0);
    EXPECT_EQ(PointsOutboxSender::RetryDelaySeconds(1), 1);
    EXPECT_EQ(PointsOutboxSender::RetryDelaySeconds(3), 4);
    EXPECT_EQ(PointsOutboxSender::RetryDelaySeconds(30), 300);

    server.Set("/api/points/gain", {503, "{}"});
    ASSERT_TRUE(Finish(ZarleApi::SetPointsGainType("level_2", 3)));
    // The first send has already reached the server, so later counts are compared with this one
    // and not with zero.
    const int sent = Gains();
    PointsOutboxSender::SendIfDue(1e9); // long after: due
    Settle();
    EXPECT_EQ(Gains(), sent + 1);
    PointsOutboxSender::SendIfDue(0); // before the (now longer) delay: not due
    Settle();
    EXPECT_EQ(Gains(), sent + 1);
}

// Every kind of damage must leave the outbox usable: unreadable content gives an empty list, while
// one bad entry costs only itself.
TEST_F(PointsOutboxTest, ADamagedFileIsMovedAsideAndLogged) {
    struct Row {
        const char* what;
        // Runs when the outbox is cleared and its folder exists, and puts the damaged content, or
        // a folder, at the outbox's path.
        std::function<void(const std::filesystem::path&)> damage;
        size_t kept;
        const char* logged;
    };
    const Row rows[] = {
        {"junk", [](const auto& f) { std::ofstream(f) << "\x01\x02junk"; }, 0,
         "is not a list of pending gains"},
        {"empty", [](const auto& f) { std::ofstream(f) << ""; }, 0, "is not a list of pending gains"},
        {"truncated", [](const auto& f) { std::ofstream(f) << R"({"gains":[{"type":"level_1","poi)"; }, 0,
         "is not a list of pending gains"},
        {"a folder in its place", [](const auto& f) { std::filesystem::create_directories(f / "x"); }, 0,
         "is a folder, not a file"},
        {"one entry of the wrong type",
         [](const auto& f) {
             // The first entry has its points as a string and is dropped. The second is well
             // formed and must survive, hence one kept.
             std::ofstream(f)
                 << R"({"version":1,"gains":[{"type":"level_1","points":"3"},{"type":"level_2","points":3}]})";
         },
         1, "holds an entry that is not a gain"},
    };
    for (const Row& row : rows) {
        PointsOutbox::Clear();
        const auto file = PointsOutbox::File();
        // An output stream creates a file but not its folder, so without this the damage might
        // never be written.
        std::filesystem::create_directories(file.parent_path());
        row.damage(file);
        PointsOutbox::Reload();
        // The capture starts after Reload and before Pending, so the test expects the file to be
        // read, and the damage logged, by the Pending call.
        Engine::LogCapture log;
        EXPECT_EQ(PointsOutbox::Pending().size(), row.kept) << row.what;
        EXPECT_TRUE(log.HasFragment(row.logged)) << row.what;
        std::error_code ec;
        // Takes a file or a whole folder, and the error code overload does not throw.
        std::filesystem::remove_all(file, ec);
        // What was set aside carries this prefix and a varying ending, so it is found by the start
        // of its name and cleared before the next row.
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            if (entry.path().filename().string().rfind("PointsOutbox.json.damaged-", 0) == 0)
                std::filesystem::remove_all(entry.path(), ec);
    }
}

} // namespace
