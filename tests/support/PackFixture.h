// The game side of a content pack test: a virtual-clock application, an in-memory preference store, a fresh
// data folder for "AssetData", and packs built from the shipped levels.
#pragma once

#include "common/ContentPack.h"
#include "engine/app/TestApplication.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "server/packs/PackDigest.h"
#include "src/core/ApplicationPaths.h"
#include "src/net/URLData.h"
#include "src/packs/ContentPackManager.h"
#include "src/packs/DownloadLevelBundle.h"
#include "tests/support/NetTestLoop.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace TestSupport {

// Drives the real pack download component against a server the test names, and lets the test look
// at what reached the disk. A test can call UseServer for the endpoints, put an older pack in
// place with Install, run RunLevelBundle, and then compare Installed, ReadFile, Sha and Leftovers
// with what it expects. The state at stake lies in statics of ContentPackManager,
// DownloadLevelBundle, PackDownload and URLData rather than in the fixture, so it would carry over
// between tests of one process if SetUp and TearDown did not reset it.
class PackFixture : public ::testing::Test {
protected:
    using ContentPackManager = Tovaro::MyAsstesBundle::ContentPackManager;
    using DownloadLevelBundle = Tovaro::MyAsstesBundle::DownloadLevelBundle;

    Engine::TestApplication app;
    Engine::LogCapture log;
    std::filesystem::path home;

    void SetUp() override {
        Engine::PlayerPrefs::UseMemory();
        home = FreshTempDir("packs-home");
        Tovaro::ApplicationPaths::SetPersistentDataPath(home);
        ContentPackManager::UnloadAllContentPacks(true);
        // Assigning an empty value drops whatever download settings an earlier test chose, so each
        // test starts from the defaults.
        Tovaro::MyAsstesBundle::PackDownload::Settings() = {};
        // RunLevelBundle waits on this flag; one left true by a test that timed out would make the
        // next test wait on a stale value.
        DownloadLevelBundle::isLoading = false;
        DownloadLevelBundle::levelPackRequest.reset();
    }

    void TearDown() override {
        ContentPackManager::UnloadAllContentPacks(true);
        DownloadLevelBundle::levelPackRequest.reset();
        LocalizeURL::URLData::SetInstance(nullptr);
    }

    // Takes the shipped table and swaps in the test server: base becomes storeHost, and base +
    // "/site" becomes siteHost. A failed ASSERT leaves this method but not the calling test, and
    // the previous URLData instance then stays in force.
    void UseServer(const std::string& base) {
        auto json = Engine::Resources::LoadJson("URL Data");
        ASSERT_TRUE(json) << json.ErrorText();
        auto table =
            LocalizeURL::URLData::FromJson(*json, {{"storeHost", base}, {"siteHost", base + "/site"}});
        ASSERT_TRUE(table) << table.ErrorText();
        LocalizeURL::URLData::SetInstance(std::make_shared<LocalizeURL::URLData>(*table));
    }

    // Reads the bytes unchanged, so 3 gives the content of data/Levels/Level_3.json. A file that
    // cannot be opened gives an empty string, not an error.
    static std::string ShippedLevel(int n) {
        std::ifstream in(RepoRoot() / "data" / "Levels" / ("Level_" + std::to_string(n) + ".json"),
                         std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // A "levels" pack whose level n is the shipped level source[n].
    static std::string LevelsPack(const std::map<int, int>& source) {
        std::vector<Common::ContentPack::Entry> entries;
        // With source {{1, 5}} the pack has one entry, named for level 1 and holding the bytes of
        // Level_5.json, so a test can tell a pack's level from the shipped one. The map hands the
        // levels over in ascending order, without duplicates.
        for (auto [level, from] : source)
            entries.push_back({Common::ContentPack::LevelEntryName(level),
                               Common::ContentPack::EntryKind::Level, ShippedLevel(from)});
        return Common::ContentPack::Write(std::move(entries)).Value();
    }

    static std::string Sha(const std::string& bytes) { return Server::PackDigest::Sha256Hex(bytes); }

    std::filesystem::path Installed() const { return ContentPackManager::PackFilePath("levels"); }

    void Install(const std::string& bytes) {
        std::filesystem::create_directories(Installed().parent_path());
        // The stream is a temporary that closes at the end of this statement, so the bytes are
        // written out before Install returns. Truncating replaces a longer pack completely.
        std::ofstream(Installed(), std::ios::binary | std::ios::trunc) << bytes;
    }

    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Files in AssetData besides the installed pack: the download's temporary files.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        std::error_code ec;
        // With the error code given, a folder that does not exist yet yields an empty list instead
        // of an exception.
        for (const auto& entry : std::filesystem::directory_iterator(ContentPackManager::path(), ec))
            if (entry.path() != Installed())
                names.push_back(entry.path().filename().string());
        return names;
    }

    // Creates the component as the start screen does and runs frames until its check or download ends.
    bool RunLevelBundle(std::function<void(DownloadLevelBundle&)> setup = {}, double seconds = 20) {
        Engine::SceneObject* object = Engine::CreateObject("DownloadLevelBundle");
        // Held inactive so that setup can change the component before activation starts its work.
        object->SetActive(false);
        auto* bundle = object->AddComponent<DownloadLevelBundle>();
        if (setup)
            setup(*bundle);
        object->SetActive(true);
        // The flag is tested before the first frame, so a component that is already done returns
        // true without a step. False means the real-time limit ran out with the flag still set.
        return StepUntil(
            app, [] { return !DownloadLevelBundle::isLoading; }, seconds);
    }
};

} // namespace TestSupport
