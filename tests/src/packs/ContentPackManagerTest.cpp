// Packs read from "AssetData": loaded once and cached, objects handed out by name and kind, and unloading
// that empties the handles taken from a pack.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "src/packs/LevelPackLookup.h"
#include "src/packs/LoadContentPackTemplates.h"
#include "tests/support/PackFixture.h"

#include <fstream>

namespace {

using Tovaro::MyAsstesBundle::LevelRecord;
using Tovaro::MyAsstesBundle::ObjectTemplate;

// Adds no members of its own, so the state these tests share is just what PackFixture sets up for
// them.
class ContentPackManagerTest : public TestSupport::PackFixture {};

} // namespace

TEST_F(ContentPackManagerTest, APackIsReadOnceAndItsObjectsFoundByNameAndKind) {
    // Each pair is the level's number in the pack, then the shipped level whose JSON it carries.
    // So {61, 3} makes an entry Level_61 holding ShippedLevel(3), which is what first->json is
    // compared with below.
    Install(LevelsPack({{1, 2}, {61, 3}}));
    // The counter is compared as a difference, so reads made before this point do not matter.
    const int before = ContentPackManager::FilesRead();
    auto first = ContentPackManager::LoadAsset<LevelRecord>("levels", "Level_61");
    auto again = ContentPackManager::LoadAsset<LevelRecord>("levels", "Level_1");
    ASSERT_TRUE(first);
    ASSERT_TRUE(again);
    EXPECT_EQ(first->json, ShippedLevel(3));
    EXPECT_EQ(ContentPackManager::FilesRead() - before, 1) << "the second object comes from the cache";
    // The 2 in {1, 2} names the content, not an entry, so the cached pack has no Level_2 to hand
    // out.
    EXPECT_FALSE(ContentPackManager::LoadAsset<LevelRecord>("levels", "Level_2"));
    // The name Level_1 exists, but as a level record; a lookup has to match the requested type as
    // well as the name.
    EXPECT_FALSE(ContentPackManager::LoadAsset<ObjectTemplate>("levels", "Level_1")) << "not a template";
}

TEST_F(ContentPackManagerTest, NoFileOrAnUnsoundFileGivesNothing) {
    EXPECT_FALSE(ContentPackManager::LoadAsset<LevelRecord>("levels", "Level_1"));
    Install("<html>not a pack</html>");
    EXPECT_FALSE(ContentPackManager::LoadAsset<LevelRecord>("levels", "Level_1"));
    // An empty result alone would look the same as the missing file above. The log line shows that
    // this time the file was found and refused.
    EXPECT_TRUE(log.HasFragment("is not sound"));
}

TEST_F(ContentPackManagerTest, UnloadingWithItsObjectsEmptiesTheHandlesAndTheNextLoadReadsTheNewFile) {
    Install(LevelsPack({{1, 2}}));
    auto kept = ContentPackManager::LoadAsset<LevelRecord>("levels", "Level_1");
    ContentPackManager::UnloadContentPack("levels", false);
    EXPECT_TRUE(kept) << "unloaded without its objects, a handle stays";
    // The pack was unloaded above, so this loads it a second time from the same file. The two
    // handles therefore belong to different loads, which the checks after the next unload rely on.
    auto dropped = ContentPackManager::LoadAsset<LevelRecord>("levels", "Level_1");
    Install(LevelsPack({{1, 4}}));
    // The new file is already on disk, but the pack in memory is still the old one. Passing true
    // empties handles of the load being dropped; kept came from the earlier load and survives.
    ContentPackManager::UnloadContentPack("levels", true);
    EXPECT_FALSE(dropped) << "unloaded with its objects, a handle reads as empty";
    EXPECT_TRUE(kept);
    auto fresh = ContentPackManager::LoadAsset<LevelRecord>("levels", "Level_1");
    ASSERT_TRUE(fresh);
    // The entry's name is unchanged, so the content is what tells the files apart: ShippedLevel(4)
    // from the new one, ShippedLevel(2) from the old.
    EXPECT_EQ(fresh->json, ShippedLevel(4));
    ContentPackManager::UnloadAllContentPacks(true);
    EXPECT_FALSE(fresh);
}

TEST_F(ContentPackManagerTest, TheLevelLoaderTakesThePacksLevelFirstAndFallsBackToTheBuiltInOne) {
    // The pack holds levels 1, 61 and 62 but not 2, so one pack serves both the hit and the
    // fallback. Its highest number, 62, is what LastLevel reports at the end.
    Install(LevelsPack({{1, 5}, {61, 6}, {62, 7}}));
    const auto fromPack = Tovaro::MyAsstesBundle::LevelPackLookup::LoadForPlay(1, false);
    ASSERT_TRUE(fromPack.ok());
    EXPECT_TRUE(fromPack.fromPack);
    EXPECT_EQ(fromPack.level->levelNumber, 1);
    // The second argument skips the pack even though the pack has a level 1.
    const auto underTest = Tovaro::MyAsstesBundle::LevelPackLookup::LoadForPlay(1, true);
    EXPECT_FALSE(underTest.fromPack) << "a level under test is the built-in one";
    const auto missing = Tovaro::MyAsstesBundle::LevelPackLookup::LoadForPlay(2, false);
    ASSERT_TRUE(missing.ok());
    EXPECT_FALSE(missing.fromPack) << "a level the pack lacks is the built-in one";
    EXPECT_EQ(Tovaro::MyAsstesBundle::LevelPackLookup::LastLevel(), 62);
}

TEST_F(ContentPackManagerTest, APackLevelThatFailsItsChecksIsLoggedAndTheBuiltInOnePlayed) {
    // The pack itself is well formed and only the level's JSON is bad, so the failure comes from
    // the level checks and not from reading the file.
    Install(
        Common::ContentPack::Write({{"Level_3", Common::ContentPack::EntryKind::Level, R"({"limit": 0})"}})
            .Value());
    const auto load = Tovaro::MyAsstesBundle::LevelPackLookup::LoadForPlay(3, false);
    // Falling back still counts as success: ok() holds because the built-in level loaded, while
    // packErrors keeps the reasons why the pack's level was refused.
    ASSERT_TRUE(load.ok());
    EXPECT_FALSE(load.fromPack);
    EXPECT_FALSE(load.packErrors.empty());
    EXPECT_TRUE(log.HasFragment("The level pack's level 3 fails its checks"));
}

TEST_F(ContentPackManagerTest, SaveDataReplacesTheWholeFileOrSaysWhyNot) {
    const auto file = home / "AssetData" / "x.tvpk";
    ASSERT_TRUE(ContentPackManager::SaveData("a much longer first content", file));
    // The second content is shorter on purpose of the check: if the file were overwritten in place
    // without being cut, the tail of the first content would still follow "short".
    ASSERT_TRUE(ContentPackManager::SaveData("short", file));
    EXPECT_EQ(ReadFile(file), "short");
    EXPECT_TRUE(log.HasFragment("Saved Data to: "));
    // The temporary stream closes at the end of this statement, so blocker is an ordinary file
    // before SaveData runs. No folder of that name can then be made, and a path below it cannot be
    // opened.
    std::ofstream(home / "blocker") << "a file where a folder must be";
    EXPECT_FALSE(ContentPackManager::SaveData("x", home / "blocker" / "y.tvpk"));
    EXPECT_TRUE(log.HasFragment("Failed To Save Data to: "));
}

namespace {

using Tovaro::MyAsstesBundle::LoadContentPackTemplates;

// Writes a pack of arbitrary entries to a given path. The folder is created first because ofstream
// does not create folders, and the temporary stream is closed at the end of its statement, so the
// file is complete on return. Binary mode keeps the bytes as written.
void InstallTemplates(const std::filesystem::path& file, std::vector<Common::ContentPack::Entry> entries) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << Common::ContentPack::Write(std::move(entries)).Value();
}

} // namespace

TEST_F(ContentPackManagerTest, TemplatesOfRegisteredTypesBecomeSceneObjectsAndTheRestAreSkipped) {
    using Common::ContentPack::EntryKind;
    // One template is good, one names an unregistered component type, and one is a registered Text
    // with a field that Text does not have.
    InstallTemplates(ContentPackManager::PackFilePath("signs"),
                     {{"Welcome", EntryKind::Template, R"({"type":"Text","text":"Bem-vindo","fontSize":30})"},
                      {"Script", EntryKind::Template, R"({"type":"ShellCommand","run":"rm -rf /"})"},
                      {"Odd", EntryKind::Template, R"({"type":"Text","text":"x","onClick":"http://x"})"}});
    Engine::SceneObject* object = Engine::CreateObject("Templates");
    // The object stays inactive until templateIds is filled, so the component starts with the full
    // list.
    object->SetActive(false);
    // The good id comes first, followed by a missing entry, the two refused templates and a pack
    // with no file. None of the four failures may undo or prevent the first.
    object->AddComponent<LoadContentPackTemplates>()->templateIds = {{"signs", "Welcome"},
                                                                     {"signs", "Missing"},
                                                                     {"signs", "Script"},
                                                                     {"signs", "Odd"},
                                                                     {"nopack", "Welcome"}};
    object->SetActive(true);
    // No frame is stepped after the activation, so the objects must already have been built during
    // it.
    Engine::SceneObject* welcome = object->scene()->FindObject("Welcome");
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->GetComponent<Engine::Text>()->text, "Bem-vindo");
    EXPECT_EQ(welcome->GetComponent<Engine::Text>()->fontSize, 30);
    EXPECT_EQ(object->scene()->FindObject("Script"), nullptr);
    // An unknown field refuses the whole template; the object is not built with that field left
    // out.
    EXPECT_EQ(object->scene()->FindObject("Odd"), nullptr);
    EXPECT_TRUE(log.HasFragment("no registered component type \"ShellCommand\""));
    EXPECT_TRUE(log.HasFragment("unknown field \"onClick\""));
}
