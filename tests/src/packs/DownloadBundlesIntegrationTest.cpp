// The scene-start downloads of a list of packs, all at the same time, against a canned server on loopback.
#include "src/packs/DownloadBundles.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/PackFixture.h"

namespace {

using Tovaro::MyAsstesBundle::DownloadBundleId;
using Tovaro::MyAsstesBundle::DownloadBundles;
using Tovaro::MyAsstesBundle::LevelRecord;

// Drives the component through its static state: isLoading tells when the whole list is finished,
// and downloadsList holds the downloads under way.
class DownloadBundlesTest : public TestSupport::PackFixture {
protected:
    // Fills the list while the object is inactive, because activation is what starts the
    // downloads.
    void StartBundles(std::vector<DownloadBundleId> ids) {
        Engine::SceneObject* object = Engine::CreateObject("DownloadBundles");
        object->SetActive(false);
        object->AddComponent<DownloadBundles>()->downloadBundleIds = std::move(ids);
        object->SetActive(true);
    }
};

} // namespace

TEST_F(DownloadBundlesTest, AnEmptyListClearsIsLoadingAfterOneFrame) {
    StartBundles({});
    // The flag is already up on activation, before a frame has run, so code that waits on it
    // cannot slip past even when the list is empty.
    EXPECT_TRUE(DownloadBundles::isLoading);
    app.Step(1.0f / 60);
    app.Step(1.0f / 60);
    EXPECT_FALSE(DownloadBundles::isLoading);
}

TEST_F(DownloadBundlesTest, EveryPackIsDownloadedAndTheNewFileReadAfterwards) {
    // Level_1 is installed and cached with content 9, while the download carries content 2. A
    // cache left in place after the download would still answer with ShippedLevel(9).
    Install(LevelsPack({{1, 9}}));
    ASSERT_TRUE(ContentPackManager::LoadAsset<LevelRecord>("levels", "Level_1"))
        << "cached before the download";
    const std::string levels = LevelsPack({{1, 2}}), extra = LevelsPack({{7, 3}});
    TestSupport::CannedHttpServer canned;
    // Both replies are held back 200 ms, so the two downloads overlap.
    canned.Set("/levels", {.body = levels, .delayMs = 200});
    canned.Set("/extra", {.body = extra, .delayMs = 200});
    // The first pack states its size and digest; the second leaves them empty and is still
    // accepted.
    StartBundles({{"levels", canned.Url("/levels"), {levels.size(), Sha(levels)}},
                  {"extra", canned.Url("/extra"), {}}});
    ASSERT_TRUE(TestSupport::StepUntil(app, [] { return !DownloadBundles::isLoading; }));
    EXPECT_TRUE(log.Has("Download the asset bundle is complete: levels"));
    EXPECT_TRUE(log.Has("Download the asset bundle is complete: extra"));
    EXPECT_EQ(ContentPackManager::LoadAsset<LevelRecord>("levels", "Level_1")->json, ShippedLevel(2));
    EXPECT_EQ(ContentPackManager::LoadAsset<LevelRecord>("extra", "Level_7")->json, ShippedLevel(3));
    EXPECT_TRUE(DownloadBundles::downloadsList.empty());
}

TEST_F(DownloadBundlesTest, AFailedDownloadIsLoggedWithThePackNameAndKeepsTheOldFile) {
    const std::string old = LevelsPack({{1, 9}});
    Install(old);
    TestSupport::CannedHttpServer canned;
    // The error reply has a body too, and none of it may reach the installed file. The loading
    // flag must still clear, or the wait below would fail.
    canned.Set("/levels", {.status = 500, .body = "down"});
    StartBundles({{"levels", canned.Url("/levels"), {}}});
    ASSERT_TRUE(TestSupport::StepUntil(app, [] { return !DownloadBundles::isLoading; }));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Download the asset bundle is failed: levels"));
    EXPECT_EQ(ReadFile(Installed()), old);
}
