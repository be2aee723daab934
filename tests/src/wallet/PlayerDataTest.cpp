/*
 * Checks the player's stored data through the preferences: balance, level, country, version text
 * and the move from an older storage format. Values are written through the data classes and read
 * back either the same way or as raw entries, which pins the key names and text forms on disk.
 * Balance changes are followed through an event listener that counts them. The tests rely on the
 * fixture for fresh preferences and a scripted device, and those that install a level map remove
 * it again.
 */
#include "engine/log/Log.h"
#include "src/core/AppPackageInfo.h"
#include "src/core/Crypt.h"
#include "src/core/MMEventManager.h"
#include "src/core/PrefsExtensions.h"
#include "src/core/Version.h"
#include "src/core/VersionSettings.h"
#include "src/wallet/CountryManager.h"
#include "src/wallet/GameTools.h"
#include "src/wallet/InMemoryLevelMap.h"
#include "src/wallet/TempScriptTranslateDataLocation.h"
#include "src/wallet/UserEvent.h"
#include "src/wallet/UserStatus.h"
#include "src/wallet/ZarleData.h"
#include "tests/support/LocalDataFixture.h"

using Engine::PlayerPrefs;
using Tovaro::Data::ZarleData;

namespace {

// Listens for as long as it lives. The destructor unregisters it, or the event manager would keep
// a pointer to an object that has left the stack.
struct UserEventCounter : Tools::MMEventListener<Tools::UserEvent> {
    int count = 0;
    UserEventCounter() { Tools::MMEventManager::AddListener<Tools::UserEvent>(this); }
    ~UserEventCounter() override { Tools::MMEventManager::RemoveListener<Tools::UserEvent>(this); }
    void OnMMEvent(Tools::UserEvent) override { ++count; }
};

} // namespace

class PlayerDataTest : public LocalDataFixture {
protected:
    void SetUp() override {
        LocalDataFixture::SetUp();
        // Drops settings set by an earlier test. Instance() can still be used after this, and the
        // first test compares the level pack code with it.
        Tovaro::Data::VersionSettings::SetInstance(nullptr);
    }
};

TEST_F(PlayerDataTest, FreshInstallDefaults) {
    EXPECT_EQ(ZarleData::ZarlePoints(), 0);
    EXPECT_EQ(ZarleData::LastLevelPlayed(), 0);
    EXPECT_EQ(ZarleData::InviteCodeUser(), "");
    EXPECT_EQ(ZarleData::LatestDayReward(), 0);
    EXPECT_EQ(ZarleData::CountryCode(), CountrySystem::Countries::NONE);
    EXPECT_EQ(Tovaro::Data::UserStatus::synchronizationZarlePoints.currentDataStatus(),
              Tovaro::Data::DataStatus::NoInicialized);
    EXPECT_EQ(Tovaro::Data::UserStatus::synchronizationCurrentLevel.currentDataStatus(),
              Tovaro::Data::DataStatus::NoInicialized);
    // With no pack code stored, the version falls back to the one in the settings.
    EXPECT_EQ(Tovaro::Data::Version::levelsPackVersionCode(),
              Tovaro::Data::VersionSettings::Instance().levelversion);
    EXPECT_EQ(ZarleData::ProvisionalDeviceID(), "scripted-device-0001");
}

TEST_F(PlayerDataTest, BalanceRaisesUserEventOnlyOnChange) {
    UserEventCounter counter;
    ZarleData::SetZarlePoints(100);
    EXPECT_EQ(counter.count, 1);
    // Writing the same balance again is not a change, so the count stays at 1; going to 103 raises
    // it to 2.
    ZarleData::SetZarlePoints(100);
    EXPECT_EQ(counter.count, 1);
    ZarleData::SetZarlePoints(103);
    EXPECT_EQ(counter.count, 2);
    EXPECT_EQ(ZarleData::ZarlePoints(), 103);
}

TEST_F(PlayerDataTest, DamagedBalanceReadsAsAnErrorButCanBeOverwritten) {
    // Puts unreadable text under the key the balance uses, which is the encrypted form of the name
    // plus its type suffix.
    PlayerPrefs::SetString(Tovaro::Crypt::Encrypt("ZarlePoints_IntEncrypty"), "not a cipher text");
    EXPECT_ANY_THROW(ZarleData::ZarlePoints());
    UserEventCounter counter;
    // The setter must get past the unreadable old value that makes the getter throw. The write
    // counts as a change, so one event is raised and the balance can be read again.
    ZarleData::SetZarlePoints(40);
    EXPECT_EQ(ZarleData::ZarlePoints(), 40);
    EXPECT_EQ(counter.count, 1);
}

TEST_F(PlayerDataTest, SynchronisationStateIsStoredApartFromTheBalance) {
    ZarleData::SetZarlePoints(7);
    Tovaro::Data::UserStatus::synchronizationZarlePoints.SetCurrentDataStatus(
        Tovaro::Data::DataStatus::IsUpdated);
    // The state is saved under its own key as the plain name of the enum value, so renaming a
    // value would make stored states unreadable.
    EXPECT_EQ(PlayerPrefs::GetString("ZarlePoints_Enum"), "IsUpdated");
    EXPECT_EQ(ZarleData::ZarlePoints(), 7);
    EXPECT_EQ(Tovaro::Data::UserStatus::synchronizationZarlePoints.currentDataStatus(),
              Tovaro::Data::DataStatus::IsUpdated);
}

TEST_F(PlayerDataTest, CountriesByCodeName) {
    ZarleData::SetCountryCode(CountrySystem::Countries::BR);
    EXPECT_EQ(PlayerPrefs::GetString("CountryCode_Enum"), "BR");
    // The numbers are pinned along with the names. NONE plus the codes from AF at 1 to ZW at 249
    // make the 250 names checked below, so an inserted or missing country shifts a number and
    // fails here.
    EXPECT_EQ(static_cast<int>(CountrySystem::Countries::BR), 32);
    EXPECT_EQ(static_cast<int>(CountrySystem::Countries::AF), 1);
    EXPECT_EQ(static_cast<int>(CountrySystem::Countries::ZW), 249);
    EXPECT_EQ(Engine::EnumNames<CountrySystem::Countries>::values.size(), 250u);
    EXPECT_EQ(Engine::EnumToName(CountrySystem::Countries::PT), "PT");
    EXPECT_EQ(Engine::EnumToName(CountrySystem::Countries::ZW), "ZW");
    EXPECT_EQ(Engine::EnumFromName<CountrySystem::Countries>("NONE", false), CountrySystem::Countries::NONE);
    // An unknown code, a known one in lower case and an empty entry all read as NONE instead of
    // throwing; names are matched with their case.
    for (const char* bad : {"XX", "br", ""}) {
        PlayerPrefs::SetString("CountryCode_Enum", bad);
        EXPECT_EQ(CountrySystem::CountryManager::currentCountryCode(), CountrySystem::Countries::NONE) << bad;
    }
}

TEST_F(PlayerDataTest, GameVersionText) {
    device->package = {"com.tovaro.game", "1.0.5", 27};
    struct Case {
        int pack;
        const char* text;
    };
    // The text is the version name, the build number and the pack code, the last padded to two
    // digits: 7 gives "07", 0 gives "00", and 123 is not cut.
    for (const Case& c : {Case{7, "v1.0.5.27/07"}, Case{123, "v1.0.5.27/123"}, Case{0, "v1.0.5.27/00"}}) {
        Tovaro::Data::Version::SetLevelsPackVersionCode(c.pack);
        EXPECT_EQ(Tovaro::Data::Version::gameVersion(), c.text);
    }
    EXPECT_EQ(Tovaro::AppPackageInfo::GetVersionName(), "1.0.5");
    // The code is read from the device on each call, so a changed package shows at once.
    device->package.versionCode = 28;
    EXPECT_EQ(Tovaro::AppPackageInfo::GetVersionCode(), 28);
}

TEST_F(PlayerDataTest, CheckLevelFillsMissingStarsUpToTheServerLevel) {
    Tovaro::InMemoryLevelMap map;
    Tovaro::GameTools::SetLevelMap(&map);
    // The player is ahead of the server's level 5, so neither the level nor the stars may change.
    ZarleData::SetLastLevelPlayed(7);
    Tovaro::GameTools::CheckLevel(5);
    EXPECT_TRUE(map.stars.empty());
    EXPECT_EQ(ZarleData::LastLevelPlayed(), 7);

    // Now the player is behind: levels 3, 4 and 5 get stars while the earned ones for 1 and 2
    // stay. The check is for a range of 1 to 3 because the exact number isn't part of the rule,
    // and level 6 must stay empty.
    ZarleData::SetLastLevelPlayed(2);
    map.stars = {{1, 3}, {2, 2}};
    Tovaro::GameTools::CheckLevel(5);
    EXPECT_EQ(ZarleData::LastLevelPlayed(), 5);
    EXPECT_EQ(map.stars.at(1), 3);
    EXPECT_EQ(map.stars.at(2), 2);
    for (int level = 3; level <= 5; ++level) {
        EXPECT_GE(map.GetStars(level), 1) << level;
        EXPECT_LE(map.GetStars(level), 3) << level;
    }
    EXPECT_EQ(map.GetStars(6), 0);
    // The map is a local variable, so the global pointer has to be cleared before it goes out of
    // scope.
    Tovaro::GameTools::SetLevelMap(nullptr);
}

TEST_F(PlayerDataTest, MigrationMovesThePlainBalanceOnce) {
    Engine::LogCapture log;
    UserEventCounter counter;
    PlayerPrefs::SetInt("ZarlePoints", 250);
    // Moves 250 from the plain entry to the encrypted balance, deletes the plain one and sets the
    // marker to 1. The balance goes from 0 to 250, hence the single event.
    Tovaro::TempScriptTranslateDataLocation::Migrate();
    EXPECT_EQ(ZarleData::ZarlePoints(), 250);
    EXPECT_FALSE(PlayerPrefs::HasKey("ZarlePoints"));
    EXPECT_EQ(Tovaro::PrefsExtensions::GetIntEncrypty("CheckPoints", 0), 1);
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(log.Count("Deletou os Zarle Points com Sucesso!"), 1u);

    // A plain entry written again later (an old build) is left alone once the marker is set.
    PlayerPrefs::SetInt("ZarlePoints", 999);
    Tovaro::TempScriptTranslateDataLocation::Migrate();
    // The balance stays at 250, not 999, and the log count stays at 1, so the second run stopped
    // at the marker.
    EXPECT_EQ(ZarleData::ZarlePoints(), 250);
    EXPECT_EQ(log.Count("Deletou os Zarle Points com Sucesso!"), 1u);
}

TEST_F(PlayerDataTest, MigrationWithoutPlainEntryDoesNothing) {
    Tovaro::TempScriptTranslateDataLocation::Migrate();
    EXPECT_EQ(Tovaro::PrefsExtensions::GetIntEncrypty("CheckPoints", 0), 0);
    // The read above returns 0 for a missing key as well as for a stored 0. Asking for the key
    // itself shows that no marker was written, so a plain entry found later can still be moved.
    EXPECT_FALSE(PlayerPrefs::HasKey(Tovaro::Crypt::Encrypt("CheckPoints_IntEncrypty")));
}
