// A balance the server confirms is on disk at once: reopening the preference file without the app's
// save at exit finds it, whichever reply moved it.
#include "src/wallet/ZarleApi.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/SyncFixture.h"
#include "tests/support/TestPaths.h"

#include <functional>

using namespace Tovaro::Networking;
using TestSupport::CannedReply;
using Tovaro::Data::ZarleData;

namespace {

class ZarleApiTest : public TestSupport::SyncFixture {
protected:
    TestSupport::CannedHttpServer server;
    std::filesystem::path file;

    void SetUp() override {
        SyncFixture::SetUp();
        UseServer(server.Base());
        // The store is moved to a file in a temporary folder of its own, because the tests are
        // about what reaches the disk.
        file = TestSupport::FreshTempDir("zarle-flush") / "prefs.json";
        Engine::PlayerPrefs::Open(file);
        // The other requests of a sync get replies that carry no points, so that the reply under
        // test is the one that moves the balance.
        server.Set("/api/user/sync", {200, R"({"success":true,"status":"stored","data":0})"});
        server.Set("/api/user/session", {200, R"({"success":true})"});
        server.Set("/api/points/debited", {200, R"({"success":true,"data":0,"transferred":false})"});
        server.Set("/api/points/credited", {200, R"({"success":false,"points":0})"});
    }
    void TearDown() override {
        Engine::PlayerPrefs::UseMemory();
        SyncFixture::TearDown();
    }

    // Drops the store in memory without saving and reads the balance back from the file.
    int PointsOnDisk() {
        Engine::PlayerPrefs::UseMemory();
        Engine::PlayerPrefs::Open(file);
        return Points();
    }
};

TEST_F(ZarleApiTest, ABalanceFromAServerReplyIsFlushedToTheFile) {
    struct Row {
        const char* what;
        const char* path;
        CannedReply reply;
        std::function<Engine::RoutineHandle()> run;
        // Balance read back from the file, starting from 100: a booked gain adds its points (103),
        // a pull replaces the balance (250), and a refused gain changes nothing (100).
        int onDisk;
    };
    const Row rows[] = {
        {"ledger gain",
         "/api/points/gain",
         {200, R"({"success":true,"points":3})"},
         [] { return ZarleApi::SetPointsGainType("level_7", 3); },
         103},
        {"sync pull",
         "/api/user/points",
         {200, R"({"success":true,"points":250,"last_level":2})"},
         [] { return UserDataNet::StartUserDataSync(); },
         250},
        {"refused gain",
         "/api/points/gain",
         {200, R"({"success":false,"points":3})"},
         [] { return ZarleApi::SetPointsGainType("level_8", 3); },
         100},
    };
    for (const Row& row : rows) {
        // The store leaves the file before it is deleted and opened again, so no row starts with
        // values from the one before.
        Engine::PlayerPrefs::UseMemory();
        std::filesystem::remove(file);
        Engine::PlayerPrefs::Open(file);
        ZarleData::SetZarlePoints(100);
        // Set before the row's own reply, because the later Set wins: the sync row uses this same
        // path and must override the refusal.
        server.Set("/api/user/points", {200, R"({"success":false,"points":0,"last_level":0})"});
        server.Set(row.path, row.reply);
        ASSERT_TRUE(Finish(row.run())) << row.what;
        Settle();
        EXPECT_EQ(PointsOnDisk(), row.onDisk) << row.what;
    }
}

} // namespace
