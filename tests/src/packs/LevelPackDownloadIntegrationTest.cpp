// The level pack from the server's answer to its installed file: against the real server on loopback, and
// against a canned server for the faults a real one would not commit.
#include "src/core/Version.h"
#include "src/packs/LevelPackLookup.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PackFixture.h"
#include "tests/support/ServerProcess.h"

#include <functional>
#include <ostream>

namespace {

namespace fs = std::filesystem;
using Tovaro::Data::Version;
using Tovaro::MyAsstesBundle::DownloadLevelBundle;
using Tovaro::MyAsstesBundle::LevelRecord;
using Tovaro::MyAsstesBundle::PackDownload;
using Tovaro::MyAsstesBundle::VerifyLevelsToDownload;

// Runs the level bundle component from the offer to the installed file. An offer comes from a
// server asked for it, or from Offer, which puts it straight into the component so that the canned
// server sees just the pack request.
class LevelPackDownloadTest : public TestSupport::PackFixture {
protected:
    // Publishes data/scripts/packs/levels-61-65 on the server's database.
    static void Publish(const TestSupport::ServerProcess& server) {
        // Publishing goes through the command line tool and the server's own database file, so the
        // running server finds the pack there. TOVARO_ROOT is set to the repository for that child
        // process.
        const auto run =
            TestSupport::RunCtl({"server", "packs", "publish",
                                 (TestSupport::RepoRoot() / "data/scripts/packs/levels-61-65").string(),
                                 "--db", server.Database().string()},
                                {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string()}});
        // ASSERT_EQ needs a function that returns void; it ends this helper, not the calling test.
        ASSERT_EQ(run.code, 0) << run.err;
    }

    // The offer of a canned server's "/pack", as the component's test record.
    static std::function<void(DownloadLevelBundle&)> Offer(VerifyLevelsToDownload reply) {
        // The reply is captured by value because the function runs after Offer has returned. It is
        // given the component to fill in test mode and the record in place of a server's answer.
        return [reply](DownloadLevelBundle& bundle) {
            bundle.testMode = true;
            bundle.verifyLevelsToDownloadTest = reply;
        };
    }
};

} // namespace

TEST_F(LevelPackDownloadTest, AFreshInstallAsksWithTheBuiltInVersion) {
    TestSupport::CannedHttpServer canned;
    canned.Set("/api/levels/verify", {.body = R"({"success":false})"});
    UseServer(canned.Base());
    ASSERT_TRUE(RunLevelBundle());
    // Comparing the whole list of targets also shows that nothing but the verify request was made.
    // With no stored version, the built-in one, 1, is sent.
    EXPECT_EQ(canned.Targets(), (std::vector<std::string>{"/api/levels/verify?version_code=1"}));
    EXPECT_FALSE(fs::exists(Installed()));
}

TEST_F(LevelPackDownloadTest, ANewerPackIsInstalledItsVersionStoredAndTheNextStartDownloadsNothing) {
    TestSupport::ServerProcess server;
    ASSERT_TRUE(server.Started()) << server.Output();
    Publish(server);
    UseServer(server.Base());
    ASSERT_TRUE(RunLevelBundle());
    EXPECT_TRUE(log.Has("Levels verification as success!"));
    // The published pack has version 2, above the built-in 1, so it is offered, installed and its
    // version stored.
    EXPECT_EQ(Version::levelsPackVersionCode(), 2);
    EXPECT_TRUE(Leftovers().empty());
    auto level = ContentPackManager::LoadAsset<LevelRecord>("levels", "Level_65");
    ASSERT_TRUE(level) << "the new pack is read, not a cached older one";
    EXPECT_EQ(Tovaro::MyAsstesBundle::LevelPackLookup::LastLevel(), 65);

    // The request is static and outlives the first component. Clearing it here means that a
    // non-null pointer after the second run could only come from a new download.
    DownloadLevelBundle::levelPackRequest.reset();
    ASSERT_TRUE(RunLevelBundle());
    EXPECT_EQ(DownloadLevelBundle::levelPackRequest, nullptr) << "asked with 2, the server has nothing newer";
    // Still one in total: the line was logged by the first run and not again by the second.
    EXPECT_EQ(log.Count("Levels verification as success!"), 1u);
}

TEST_F(LevelPackDownloadTest, TheProgressRisesWhileThePackArrivesAndIsZeroWithoutADownload) {
    // The server is slowed down so that the download spans many frames; at 4000 bytes per second,
    // a pack of 8000 bytes would take about two seconds.
    TestSupport::ServerProcess server({.arguments = {"--pack-bytes-per-second", "4000"}});
    ASSERT_TRUE(server.Started()) << server.Output();
    Publish(server);
    UseServer(server.Base());
    EXPECT_EQ(DownloadLevelBundle::percentProgress(), 0);
    std::vector<float> seen;
    // The component is created here, without RunLevelBundle, so that the progress can be sampled
    // between frames.
    Engine::SceneObject* object = Engine::CreateObject("DownloadLevelBundle");
    object->AddComponent<DownloadLevelBundle>();
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] {
        // Sampling stops as soon as loading ends. The progress falls back to 0 then, and a last
        // sample of 0 would break the rising order checked below.
        if (!DownloadLevelBundle::isLoading)
            return true;
        seen.push_back(DownloadLevelBundle::percentProgress());
        return false;
    }));
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 10 && p < 90; }))
        << "paced, the download is seen in between";
    EXPECT_EQ(DownloadLevelBundle::percentProgress(), 0) << "none in flight";
    EXPECT_EQ(Version::levelsPackVersionCode(), 2);
}

namespace {

// One row of the fault table. Each row starts from a good pack and a good offer, and the two
// functions change what is served, what is promised, or both.
struct Fault {
    const char* name;
    // The body the canned "/pack" serves, from the good pack's bytes.
    std::function<TestSupport::CannedReply(const std::string& pack)> reply;
    // The offer, from the good one.
    std::function<void(VerifyLevelsToDownload&)> offer;
    bool downloads = true; // false: refused before any request for the pack
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name for a failing case,
// in place of the struct's raw bytes.
void PrintTo(const Fault& row, std::ostream* os) {
    *os << row.name;
}

TestSupport::CannedReply Body(std::string body) {
    return {.body = std::move(body)};
}

// Joins the download helpers with the parameter, so one test body runs for each row.
class LevelPackFault : public LevelPackDownloadTest, public ::testing::WithParamInterface<Fault> {};

} // namespace

TEST_P(LevelPackFault, FailsLeavesTheInstalledPackAndItsVersionAndNoTemporaryFile) {
    // The installed pack has content 9 for level 1 and the offered one has content 2, so the level
    // read at the end shows which pack is in place.
    const std::string old = LevelsPack({{1, 9}});
    Install(old);
    const std::string pack = LevelsPack({{1, 2}, {61, 3}});
    TestSupport::CannedHttpServer canned;
    canned.Set("/pack", GetParam().reply(pack));
    // A sound offer of version 5, with the size and digest of the good pack. The row then spoils
    // it, so a failure is due to that row's fault alone.
    VerifyLevelsToDownload offer{true, canned.Url("/pack"), "5", static_cast<std::int64_t>(pack.size()),
                                 Sha(pack)};
    GetParam().offer(offer);
    // Shortens the wait for a silent server, so the row whose reply hangs fails after about half a
    // second.
    PackDownload::Settings().stallSeconds = 0.5;

    ASSERT_TRUE(RunLevelBundle(Offer(offer)));
    // Exactly one request also shows that a failed download is not retried within the run. Rows
    // with downloads set to false must be refused from the offer alone.
    EXPECT_EQ(canned.Count("/pack"), GetParam().downloads ? 1 : 0);
    EXPECT_EQ(ReadFile(Installed()), old);
    // Still the built-in version: 5 must not be stored, or the next start would ask for something
    // newer than a pack that was never installed.
    EXPECT_EQ(Version::levelsPackVersionCode(), 1);
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    auto level = ContentPackManager::LoadAsset<LevelRecord>("levels", "Level_1");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->json, ShippedLevel(9));
}

// The rows fall into two groups: faults seen once the pack is requested, then offers refused
// beforehand, marked false. HtmlOfTheStatedSize pads its 6 characters with size minus 6 spaces, so
// the length check alone cannot catch it. AnotherDigest gives a digest of the right length, 64
// characters, so the pack has to arrive before the mismatch shows.
INSTANTIATE_TEST_SUITE_P(
    Download, LevelPackFault,
    ::testing::Values(
        Fault{"HtmlWith200", [](const std::string&) { return Body("<!DOCTYPE html><html>Sorry</html>"); },
              [](VerifyLevelsToDownload&) {}},
        Fault{"HtmlOfTheStatedSize",
              [](const std::string& p) { return Body("<html>" + std::string(p.size() - 6, ' ')); },
              [](VerifyLevelsToDownload&) {}},
        Fault{"BodyOverTheStatedSize", [](const std::string& p) { return Body(p + std::string(5000, 'x')); },
              [](VerifyLevelsToDownload&) {}},
        Fault{"AnotherDigest", [](const std::string& p) { return Body(p); },
              [](VerifyLevelsToDownload& o) { o.sha256 = std::string(64, 'a'); }},
        Fault{"ABrokenLevelInside",
              [](const std::string&) {
                  // A well-formed pack around an empty level. The offer below matches its size and
                  // digest, so only a check of the level inside can refuse it.
                  return Body(
                      Common::ContentPack::Write({{"Level_1", Common::ContentPack::EntryKind::Level, "{}"}})
                          .Value());
              },
              [](VerifyLevelsToDownload& o) {
                  // The offer function does not see the served body, so the same pack is built
                  // again. The row relies on Write giving the same bytes for the same entries.
                  const std::string bad =
                      Common::ContentPack::Write({{"Level_1", Common::ContentPack::EntryKind::Level, "{}"}})
                          .Value();
                  o.size = static_cast<std::int64_t>(bad.size());
                  o.sha256 = Server::PackDigest::Sha256Hex(bad);
              }},
        Fault{"NotFound",
              [](const std::string&) { return TestSupport::CannedReply{.status = 404, .body = "no"}; },
              [](VerifyLevelsToDownload&) {}},
        Fault{"AStalledDownload", [](const std::string&) { return TestSupport::CannedReply{.hang = true}; },
              [](VerifyLevelsToDownload&) {}},
        Fault{"AVersionThatIsNoNumber", [](const std::string& p) { return Body(p); },
              [](VerifyLevelsToDownload& o) { o.file_name = "5; rm -rf"; }, false},
        Fault{"AVersionNotAboveTheInstalledOne", [](const std::string& p) { return Body(p); },
              [](VerifyLevelsToDownload& o) { o.file_name = "1"; }, false},
        Fault{"AVersionWithLeadingZeros", [](const std::string& p) { return Body(p); },
              [](VerifyLevelsToDownload& o) { o.file_name = "05"; }, false},
        Fault{"ALinkThatIsNotHttp", [](const std::string& p) { return Body(p); },
              [](VerifyLevelsToDownload& o) { o.link = "file:///etc/passwd"; }, false},
        Fault{"NoStatedDigest", [](const std::string& p) { return Body(p); },
              [](VerifyLevelsToDownload& o) { o.sha256.clear(); }, false},
        Fault{"NoStatedSize", [](const std::string& p) { return Body(p); },
              [](VerifyLevelsToDownload& o) { o.size = 0; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPackDownloadTest, ARangeReplyThatDoesNotMatchThePartFailsAndDropsThePart) {
    Install(LevelsPack({{1, 9}}));
    const std::string pack = LevelsPack({{1, 2}, {61, 3}});
    TestSupport::CannedHttpServer canned;
    // The reply claims bytes 0 to 99 whatever range was asked for.
    canned.Set("/pack",
               {.status = 206,
                .body = pack.substr(0, 100),
                .extraHeaders = "Content-Range: bytes 0-99/" + std::to_string(pack.size()) + "\r\n"});
    VerifyLevelsToDownload offer{true, canned.Url("/pack"), "5", static_cast<std::int64_t>(pack.size()),
                                 Sha(pack)};
    // Built just to learn the staging path. It takes the same link, name, size and digest as the
    // offer, so that the component looks for its part in the same place.
    const PackDownload staging(offer.link, "levels", {pack.size(), offer.sha256});
    // Plants the first 50 bytes as if an earlier download had been cut there.
    std::ofstream(Engine::WebRequest::PartialPath(staging.StagingPath()), std::ios::binary)
        << pack.substr(0, 50);

    ASSERT_TRUE(RunLevelBundle(Offer(offer)));
    ASSERT_EQ(canned.Requests().size(), 1u);
    // The 50 bytes on disk are offsets 0 to 49, so the request resumes at 50. The reply starts at
    // 0 instead, and appending it would repeat the first 50 bytes.
    EXPECT_EQ(canned.Requests()[0].Header("Range"), "bytes=50-");
    EXPECT_EQ(Version::levelsPackVersionCode(), 1);
    // Unlike a cut download, a mismatched range also drops the part, so the next attempt does not
    // build on it.
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

TEST_F(LevelPackDownloadTest, ACutDownloadKeepsItsPartAndTheNextStartResumesAndInstallsIt) {
    const std::string pack = LevelsPack({{1, 2}, {61, 3}, {62, 4}});
    TestSupport::CannedHttpServer canned;
    // The connection is cut after 1000 bytes, so the pack has to be longer than that; its three
    // levels provide the length.
    canned.Set("/pack", {.body = pack, .ranges = true, .cutAfter = 1000});
    VerifyLevelsToDownload offer{true, canned.Url("/pack"), "5", static_cast<std::int64_t>(pack.size()),
                                 Sha(pack)};
    ASSERT_TRUE(RunLevelBundle(Offer(offer)));
    EXPECT_EQ(Version::levelsPackVersionCode(), 1);
    EXPECT_EQ(Leftovers().size(), 1u) << "the part of the cut download stays for a resume";

    // Same path and bytes, now without the cut, so the offer is unchanged and the part on disk
    // still belongs to it.
    canned.Set("/pack", {.body = pack, .ranges = true});
    ASSERT_TRUE(RunLevelBundle(Offer(offer)));
    ASSERT_EQ(canned.Requests().size(), 2u);
    // Bytes 0 to 999 are already on disk, so the second request asks from 1000 on. Comparing the
    // whole file afterwards shows that the two pieces were joined without a gap or overlap.
    EXPECT_EQ(canned.Requests()[1].Header("Range"), "bytes=1000-");
    EXPECT_EQ(Version::levelsPackVersionCode(), 5);
    EXPECT_EQ(ReadFile(Installed()), pack);
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(LevelPackDownloadTest, APartOfAnotherPackIsRemovedWhenADifferentPackIsOffered) {
    const std::string pack = LevelsPack({{1, 2}});
    // Nothing has been installed in this test, so the folder may not exist yet and ofstream would
    // not create it.
    fs::create_directories(ContentPackManager::path());
    // The name begins like a part of the levels pack, but its middle section is not the one this
    // offer leads to, so it counts as a part of another pack.
    const fs::path stale = ContentPackManager::path() / "levels.tvpk.0123456789abcdef.download.part";
    std::ofstream(stale) << "left by a killed download of an older pack";
    TestSupport::CannedHttpServer canned;
    canned.Set("/pack", Body(pack));
    VerifyLevelsToDownload offer{true, canned.Url("/pack"), "5", static_cast<std::int64_t>(pack.size()),
                                 Sha(pack)};
    ASSERT_TRUE(RunLevelBundle(Offer(offer)));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(ReadFile(Installed()), pack);
    // An empty Range header means the download started from the first byte and did not take the
    // stale part for its own.
    EXPECT_EQ(canned.Requests()[0].Header("Range"), "") << "nothing of this pack to resume";
}

TEST_F(LevelPackDownloadTest, OnlyOneDownloadOfAPackRunsAtATime) {
    const std::string pack = LevelsPack({{1, 2}});
    TestSupport::CannedHttpServer canned;
    // The delay keeps the first download in flight while the second is asked for.
    canned.Set("/pack", {.body = pack, .delayMs = 300});
    std::vector<bool> outcomes;
    auto first = ContentPackManager::DownloadAsset(
        canned.Url("/pack"), "levels", [&](bool ok) { outcomes.push_back(ok); }, {pack.size(), Sha(pack)});
    // Same pack name while the first is still running: the call returns null and reports false
    // through its callback.
    auto second = ContentPackManager::DownloadAsset(
        canned.Url("/pack"), "levels", [&](bool ok) { outcomes.push_back(ok); }, {pack.size(), Sha(pack)});
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return first->IsDone(); }));
    // The order matters: false comes from the refused second call and is recorded before the first
    // download ends with true.
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    EXPECT_EQ(canned.Count("/pack"), 1);
}

TEST_F(LevelPackDownloadTest, APartOfAPackTheServerNoLongerOffersIsRemoved) {
    fs::create_directories(ContentPackManager::path());
    const fs::path stale = ContentPackManager::path() / "levels.tvpk.0123456789abcdef.download.part";
    std::ofstream(stale) << "left by a killed download of a pack since withdrawn";
    TestSupport::CannedHttpServer canned;
    // No pack is offered here, so the clean-up has to happen on a plain refusal as well, not just
    // when a new download begins.
    canned.Set("/api/levels/verify", {.body = R"({"success":false})"});
    UseServer(canned.Base());
    ASSERT_TRUE(RunLevelBundle());
    EXPECT_FALSE(fs::exists(stale));
}
