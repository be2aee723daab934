// The level packs' table, the folder they are built from, the routes that offer and serve them and the
// ledger rule that counts their levels: on a real SQLite store, through the pure dispatch.
#include "server/packs/LevelPacks.h"
#include "common/ContentPack.h"
#include "server/ledger/GroupCommitter.h"
#include "server/ledger/Ledger.h"
#include "server/packs/PackDigest.h"
#include "server/packs/PackFolder.h"
#include "server/routes/PackRoutes.h"
#include "server/routes/PointsRoutes.h"
#include "server/store/Store.h"
#include "tests/server/DispatchHelper.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <ostream>

using namespace Server;
using nlohmann::json;

namespace {

namespace fs = std::filesystem;

// The tests build level packs from temporary folders, publish them into a fresh SQLite store and
// then ask for them through the registered routes. The folders are filled with copies of shipped
// levels under new numbers, so their content is valid without being written out here. Publishing
// goes through PackFolder for the bytes and LevelPacks for the version, and the pack and points
// routes read the result from the same store. The last part feeds PackFolder broken folders and
// checks what its error names.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so the file is flushed and closed before the function returns. Binary
// mode keeps line ends as they are.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

fs::path ShippedLevel(int n) {
    return TestSupport::RepoRoot() / "data" / "Levels" / ("Level_" + std::to_string(n) + ".json");
}

// A folder with level 1 and levels 61 and 62, copies of shipped levels.
fs::path LevelFolder() {
    const fs::path dir = TestSupport::FreshTempDir("pack-folder");
    Write(dir / "Level_1.json", Read(ShippedLevel(1)));
    Write(dir / "Level_61.json", Read(ShippedLevel(2)));
    Write(dir / "Level_62.json", Read(ShippedLevel(3)));
    return dir;
}

// Each test gets its own database file and router, so versions and points start afresh.
class LevelPacksTest : public testing::Test {
protected:
    // The order matters: the committer is built on the open store, and the services need both
    // before the routes can be registered with them.
    void SetUp() override {
        StoreConfig config;
        config.sqlitePath = (TestSupport::FreshTempDir("packs") / "ledger.db").string();
        store = Store::Open(config);
        committer = std::make_unique<GroupCommitter>(*store, Ledger::LockDevices);
        services = std::make_unique<RouteServices>(RouteServices{*store, *committer, rules});
        PackRoutes::Register(router, *store, {});
        PointsRoutes::Register(router, *services);
    }
    // Stops the committer while the store it works on is still there.
    void TearDown() override { committer->Stop(); }

    // Builds the same three levels each time, so two packs differ in their version and not in
    // their content. builtIn is the version that the new one must exceed.
    LevelPackInfo Publish(int64_t builtIn = 1) {
        auto built = PackFolder::Build(LevelFolder(), PackFolder::Allow::LevelsOnly);
        EXPECT_TRUE(built) << built.ErrorText();
        LevelPackInfo info;
        // The result is carried out of the callback through a captured reference, so Write has to
        // have run it by the time it returns.
        store->Write([&](SqlConnection& conn) {
            info = LevelPacks::Publish(conn, built->bytes, built->levels, builtIn);
        });
        return info;
    }
    Reply Get(const std::string& target, std::vector<std::pair<std::string, std::string>> headers = {}) {
        Request request = Request::Get(target);
        for (auto& [name, value] : headers)
            request.headers.Add(name, value);
        return ServerTest::Dispatch(router, request);
    }

    // 60 shipped levels, which makes level 61 the first that only a pack can provide. The members
    // are declared in the order they depend on each other, so they are destroyed the other way
    // round: the services first, then the committer, then the store.
    EntryRules rules{LedgerSettings{60, 10}};
    std::unique_ptr<Store> store;
    std::unique_ptr<GroupCommitter> committer;
    std::unique_ptr<RouteServices> services;
    Router router;
};

} // namespace

// With 7 built in, the versions run 8, 9 and, after 9 is removed, 10. If 9 were given out again, a
// device that already has the old 9 would not see the new pack as newer.
TEST_F(LevelPacksTest, EachVersionIsAboveEveryEarlierOneAndTheBuiltInVersion) {
    EXPECT_EQ(Publish(7).version, 8) << "the first pack is above the game's levelversion";
    EXPECT_EQ(Publish(7).version, 9);
    store->Write([](SqlConnection& conn) { EXPECT_TRUE(LevelPacks::Remove(conn, 9)); });
    EXPECT_EQ(Publish(7).version, 10) << "a removed pack's version is never given again";
}

TEST_F(LevelPacksTest, RemovingTheCurrentPackMakesThePreviousOneCurrent) {
    Publish();
    const LevelPackInfo second = Publish();
    // Reads the store again on each call, so it shows the state after the latest change.
    auto current = [&] { return store->Read([](SqlConnection& conn) { return LevelPacks::Current(conn); }); };
    EXPECT_EQ(current()->version, second.version);
    store->Write([&](SqlConnection& conn) { EXPECT_TRUE(LevelPacks::Remove(conn, second.version)); });
    // The two packs have consecutive versions, so the previous one is one lower.
    EXPECT_EQ(current()->version, second.version - 1);
    // Removing the same pack a second time changes nothing and reports false.
    store->Write([&](SqlConnection& conn) { EXPECT_FALSE(LevelPacks::Remove(conn, second.version)); });
    // The removed pack stays in the list; it only stops being a candidate for the current one.
    EXPECT_EQ(store->Read([](SqlConnection& conn) { return LevelPacks::List(conn); }).size(), 2u);
}

// Reads the bytes back and checks them three ways: by size, by digest and by opening them as a
// pack. What is stored is then what the info describes.
TEST_F(LevelPacksTest, TheStoredBytesAreThePacksWithTheirDigest) {
    const LevelPackInfo info = Publish();
    auto bytes = store->Read([&](SqlConnection& conn) { return LevelPacks::Bytes(conn, info.version); });
    ASSERT_TRUE(bytes);
    EXPECT_EQ(static_cast<int64_t>(bytes->size()), info.size);
    EXPECT_EQ(PackDigest::Sha256Hex(*bytes), info.sha256);
    auto pack = Common::ContentPack::Pack::Read(*bytes);
    ASSERT_TRUE(pack) << pack.ErrorText();
    EXPECT_EQ(pack->LevelNumbers(), (std::vector<int>{1, 61, 62}));
    EXPECT_EQ(info.levels, (std::vector<int>{1, 61, 62}));
}

TEST_F(LevelPacksTest, VerifyOffersOnlyANewerPackWithItsLinkSizeAndDigest) {
    EXPECT_EQ(Get("/api/levels/verify?version_code=1").JsonBody(), json::parse(R"({"success":false})"))
        << "no pack published";
    const LevelPackInfo info = Publish();
    // The link is built from the request's Host header, so the device downloads from the address
    // at which it reached the server.
    const json offer = Get("/api/levels/verify?version_code=1", {{"Host", "127.0.0.1:8765"}}).JsonBody();
    EXPECT_EQ(offer["success"], true);
    EXPECT_EQ(offer["file_name"], std::to_string(info.version));
    EXPECT_EQ(offer["link"], "http://127.0.0.1:8765/levels/pack?version=" + std::to_string(info.version));
    EXPECT_EQ(offer["size"], info.size);
    EXPECT_EQ(offer["sha256"], info.sha256);
    // The offer needs a version above the device's own; an equal one is not enough.
    EXPECT_EQ(Get("/api/levels/verify?version_code=" + std::to_string(info.version)).JsonBody()["success"],
              false)
        << "the device has it already";
    const json odd = Get("/api/levels/verify?version_code=1", {{"Host", "evil.example/x?y"}}).JsonBody();
    EXPECT_EQ(odd["link"].get<std::string>().rfind("http://127.0.0.1/levels/pack?version=", 0), 0u)
        << "a Host that is not a host and port never reaches the link";
}

TEST_F(LevelPacksTest, BadVersionArgumentsAreRefusedWith400) {
    // With a pack in place, the refusals below come from the argument and not from an empty table.
    Publish();
    for (const char* target : {"/api/levels/verify?version_code=abc", "/api/levels/verify?version_code=-1",
                               "/api/levels/verify", "/levels/pack?version=../../etc/passwd",
                               "/levels/pack?version=0", "/levels/pack?version=1e3", "/levels/pack"}) {
        Reply reply = Get(target);
        EXPECT_EQ(reply.status, 400) << target;
        EXPECT_EQ(reply.JsonBody()["success"], false) << target;
    }
    // 99 is a well-formed version that no pack has, so it gives 404 and not 400.
    EXPECT_EQ(Get("/levels/pack?version=99").status, 404);
}

TEST_F(LevelPacksTest, APackIsServedWholeOrByRangeWithItsETag) {
    const LevelPackInfo info = Publish();
    const std::string target = "/levels/pack?version=" + std::to_string(info.version);
    Reply whole = Get(target);
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(static_cast<int64_t>(whole.body.size()), info.size);
    EXPECT_EQ(whole.contentType, "application/octet-stream");
    // Stops here if the tag is missing, since a client needs it to resume a download.
    ASSERT_TRUE(whole.headers.Get("ETag"));
    Reply part = Get(target, {{"Range", "bytes=100-"}});
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, whole.body.substr(100));
    // The range has no end, so it runs to the last byte, whose position is the size minus one.
    EXPECT_EQ(part.headers.Get("Content-Range").value_or(""),
              "bytes 100-" + std::to_string(info.size - 1) + "/" + std::to_string(info.size));
}

TEST_F(LevelPacksTest, TheFirstWinOfAPackLevelIsBookedOnceThePackIsCurrent) {
    const std::string gain = "/api/points/gain?onesignal_id=dev-pack&type=level_61&points=3";
    // The level count is still 60, so the type is refused before anything is booked.
    EXPECT_EQ(Get(gain).status, 400) << "no pack: level 61 does not exist";
    Publish();
    // The same request now succeeds, because the pack brings the count to 62. The refused try left
    // no points behind: the balance is just the 3 gained here.
    EXPECT_EQ(Get(gain).JsonBody(), json::parse(R"({"success":true,"points":3,"balance":3})"));
    EXPECT_EQ(Get("/api/points/gain?onesignal_id=dev-pack&type=level_63&points=3").status, 400)
        << "the pack stops at 62";
}

// The count starts at 60 and goes up while the next number is in the pack. With 1, 61 and 62 it
// reaches 62, and level 1 adds nothing because it is already shipped. With 61 and 63 it stops at
// 61, and with 5 and 70 it never leaves 60.
TEST(EntryRulesPacks, APacksLevelsCountOnlyWhenTheyFollowTheShippedOnes) {
    EntryRules rules{LedgerSettings{60, 10}};
    EXPECT_EQ(rules.LevelCountWith({}), 60);
    EXPECT_EQ(rules.LevelCountWith({1, 61, 62}), 62);
    EXPECT_EQ(rules.LevelCountWith({61, 63}), 61) << "a gap ends the count";
    EXPECT_EQ(rules.LevelCountWith({5, 70}), 60);
}

namespace {

struct BadFolder {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files; // name, content ("@N": shipped level N)
    std::vector<std::string> named;                         // what the error names
};

// GoogleTest finds this function by its name and the argument's type, so it must stay in the
// namespace of BadFolder. Without it a failing row would be printed as raw bytes.
void PrintTo(const BadFolder& row, std::ostream* os) {
    *os << row.name;
}

class PackFolderRefuses : public testing::TestWithParam<BadFolder> {};

} // namespace

// Each row gets an empty folder of its own, so no file of another row can cause the refusal.
TEST_P(PackFolderRefuses, TheWholeFolderNamingFileFieldAndReason) {
    const fs::path dir = TestSupport::FreshTempDir("bad-pack-folder");
    for (const auto& [name, content] : GetParam().files)
        Write(dir / name,
              content.starts_with("@") ? Read(ShippedLevel(std::stoi(content.substr(1)))) : content);
    auto built = PackFolder::Build(dir, PackFolder::Allow::LevelsOnly);
    // ErrorText is read below, so the test stops here if the folder was accepted after all.
    ASSERT_FALSE(built);
    for (const std::string& part : GetParam().named)
        EXPECT_NE(built.ErrorText().find(part), std::string::npos) << built.ErrorText();
}

// Several rows hold a valid level next to the bad file, because one bad file must refuse the whole
// folder. BrokenLevel expects both limit and fields to be named, so the check may not stop at the
// first fault. Level_61 and Level_061 are different files but both give the number 61. The
// template is refused because the folder is built with LevelsOnly.
INSTANTIATE_TEST_SUITE_P(
    Publish, PackFolderRefuses,
    testing::Values(
        BadFolder{"Empty", {}, {"holds no level file"}},
        BadFolder{
            "NotJson", {{"Level_61.json", "@2"}, {"notes.txt", "hello"}}, {"notes.txt", "not a level file"}},
        BadFolder{"BrokenJson", {{"Level_61.json", "{\"limit\": "}}, {"Level_61.json"}},
        BadFolder{
            "BrokenLevel",
            {{"Level_1.json", "@1"},
             {"Level_61.json",
              R"({"limitType":"MOVES","limit":0,"colorLimit":4,"star1":1,"star2":2,"star3":3,"fields":[]})"}},
            {"Level_61.json", "limit", "fields"}},
        BadFolder{"TwoFilesForOneLevel",
                  {{"Level_61.json", "@2"}, {"Level_061.json", "@3"}},
                  {"level 61", "Level_061.json"}},
        BadFolder{"ATemplateInTheLevelsPack",
                  {{"Level_61.json", "@2"}, {"Sign.template.json", R"({"type":"Sign"})"}},
                  {"Sign.template.json"}}));
