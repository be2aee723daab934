// The rate-us panel's timings on the wall clock of tests, its answers, the rate question's answers and the
// remote number of levels between two questions, on the real engine with the remote configuration SDK's
// stand-in holding the values.
#include "engine/app/TestApplication.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/WallClock.h"
#include "kit/InitScript.h"
#include "sdk/remoteconfig/FirebaseRemoteConfig.h"
#include "src/core/PrefsExtensions.h"
#include "src/play/GameEvent.h"
#include "src/play/PlayPrefKeys.h"
#include "src/rating/NewRateUs.h"
#include "src/rating/RateUsDate.h"
#include "src/rating/RateUsManager.h"
#include "src/rating/RateUsModal.h"
#include "src/rating/RatingPrefKeys.h"
#include "src/rating/RemoteRateEvery.h"
#include "src/remote/FirebaseRemoteConfigManager.h"
#include "src/wallet/ZarleData.h"
#include "tests/support/LocalDataFixture.h"

#include <optional>
#include <ostream>

using Engine::DateTime;
using Engine::TimeSpan;
using Tovaro::PrefsExtensions;
using Tovaro::Data::ZarleData;
using Tovaro::Rating::NewRateUs;
using Tovaro::Rating::RateUsManager;
using Tovaro::Rating::RateUsModal;
using Tovaro::Remote::FirebaseRemoteConfigManager;
namespace Keys = Tovaro::RatingPrefKeys;

namespace {

const DateTime kNow(2027, 1, 3, 17, 0, 0);

class RateUs : public LocalDataFixture {
protected:
    Engine::TestApplication app;
    Engine::LogCapture log;
    RateUsManager* manager = nullptr;
    Engine::SceneObject* content = nullptr;

    void SetUp() override {
        LocalDataFixture::SetUp();
        FirebaseRemoteConfigManager::ResetForTests();
        Engine::WallClock::Set(kNow);
        content = Engine::CreateObject("Content");
        manager = Engine::CreateObject("RateUsManager")->AddComponent<RateUsManager>();
        manager->rateUsModal = RateUsModal::BuildTemplate;
        manager->content = content;
    }
    void TearDown() override {
        FirebaseRemoteConfigManager::ResetForTests();
        Engine::WallClock::UseReal();
        LocalDataFixture::TearDown();
    }
    // Remote configuration ready with "LevelRateUS" as the service left it.
    static void RemoteReady(std::int64_t levelRateUs) {
        Sdk::RemoteConfig::FirebaseRemoteConfig::DefaultInstance().SetDefaultsAsync(
            {{"LevelRateUS", levelRateUs}});
        FirebaseRemoteConfigManager::isInitialized = true;
    }
    void ReturnToMap() {
        Tools::GameEvent::Trigger(Tools::GameEventType::Map);
        for (int i = 0; i < 3; ++i)
            app.Step(1.0f / 60);
    }
    int Panels() const {
        return static_cast<int>(content->GetComponentsInChildren<RateUsModal>(true).size());
    }
    RateUsModal* Panel() const { return content->GetComponentInChildren<RateUsModal>(true); }
};

struct TimingRow {
    const char* name;
    int lastLevel;
    std::optional<TimeSpan> declinedAgo; // a not-now this long before now
    const char* storedDate;              // or this text stored as "RateUsDate"
    bool rated;
    bool shown;
};

void PrintTo(const TimingRow& row, std::ostream* os) {
    *os << row.name;
}

class RateUsTimings : public RateUs, public ::testing::WithParamInterface<TimingRow> {};

TimeSpan DaysHours(int days, int hours) {
    return TimeSpan::FromSeconds(days * 86400.0 + hours * 3600.0);
}

} // namespace

TEST_P(RateUsTimings, DecideWhetherThePanelComesAtAReturnToTheMap) {
    const TimingRow& row = GetParam();
    RemoteReady(5);
    ZarleData::SetLastLevelPlayed(row.lastLevel);
    if (row.declinedAgo) {
        Engine::WallClock::Set(kNow - *row.declinedAgo);
        Tovaro::Rating::RateUsDate::Write(Engine::WallClock::Now());
        Engine::WallClock::Set(kNow);
    }
    if (row.storedDate)
        Engine::PlayerPrefs::SetString(Keys::RateUsDate, row.storedDate);
    if (row.rated)
        PrefsExtensions::SetBool(Keys::RateUsAnswer, true);
    ReturnToMap();
    EXPECT_EQ(Panels(), row.shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Timings, RateUsTimings,
    ::testing::Values(
        TimingRow{"BelowTheRemoteLevel", 4, std::nullopt, nullptr, false, false},
        TimingRow{"AtTheRemoteLevel", 5, std::nullopt, nullptr, false, true},
        TimingRow{"DeclinedTwoDaysAnd23HoursAgo", 9, DaysHours(2, 23), nullptr, false, false},
        TimingRow{"DeclinedThreeDaysAgoWhateverTheLevel", 0, DaysHours(3, 0), nullptr, false, true},
        TimingRow{"DeclinedInTheFutureByAClockSetBack", 9, DaysHours(-1, 0), nullptr, false, false},
        TimingRow{"RatedNeverAgain", 9, DaysHours(30, 0), nullptr, true, false},
        TimingRow{"UnreadableDateCountsAsAbsent", 5, std::nullopt, "ontem", false, true},
        TimingRow{"UnreadableDateBelowTheLevel", 4, std::nullopt, "31/31/2026", false, false},
        // The device locale's general form that earlier versions wrote.
        TimingRow{"OldLocaleFormTwoDaysAgo", 0, std::nullopt, "01/01/2027 18:00:00", false, false},
        TimingRow{"OldLocaleFormFourDaysAgo", 0, std::nullopt, "12/30/2026 17:00:00", false, true}),
    [](const ::testing::TestParamInfo<TimingRow>& info) { return std::string(info.param.name); });

TEST_F(RateUs, AnUnreadableDateIsNamedInAWarning) {
    RemoteReady(5);
    Engine::PlayerPrefs::SetString(Keys::RateUsDate, "ontem");
    ReturnToMap();
    EXPECT_TRUE(log.HasFragment("'ontem' is no date"));
}

TEST_F(RateUs, NothingShowsWhileRemoteConfigurationIsNotReady) {
    ZarleData::SetLastLevelPlayed(50);
    ReturnToMap();
    app.Step(5.0f);
    EXPECT_EQ(Panels(), 0);
    RemoteReady(5);
    app.Step(1.0f / 60);
    EXPECT_EQ(Panels(), 1) << "the waiting check goes on once it is";
}

TEST_F(RateUs, SeveralReturnsBeforeAnAnswerShowOnePanel) {
    RemoteReady(1);
    ZarleData::SetLastLevelPlayed(1);
    ReturnToMap();
    ReturnToMap();
    ReturnToMap();
    EXPECT_EQ(Panels(), 1);
}

TEST_F(RateUs, NotNowStoresTheTimeInAFormEveryLocaleReadsAndTheLevelNoLongerCounts) {
    RemoteReady(5);
    ZarleData::SetLastLevelPlayed(5);
    ReturnToMap();
    ASSERT_EQ(Panels(), 1);
    Panel()->NotRateUsEventButon();
    app.Step(1.0f / 60);
    EXPECT_EQ(Panels(), 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Keys::RateUsDate), "2027-01-03T17:00:00");
    Engine::WallClock::Advance(DaysHours(2, 23));
    ReturnToMap();
    EXPECT_EQ(Panels(), 0);
    Engine::WallClock::Advance(TimeSpan::FromSeconds(3600));
    ZarleData::SetLastLevelPlayed(0);
    ReturnToMap();
    EXPECT_EQ(Panels(), 1);
}

TEST_F(RateUs, RateOpensTheStorePageAndEndsTheOffers) {
    RemoteReady(1);
    ZarleData::SetLastLevelPlayed(3);
    ReturnToMap();
    ASSERT_EQ(Panels(), 1);
    Panel()->GoToPlayStoreEventButon();
    app.Step(1.0f / 60);
    EXPECT_EQ(device->openedUrls, (std::vector<std::string>{"market://details?id=com.tovaro.game"}));
    EXPECT_TRUE(PrefsExtensions::GetBool(Keys::RateUsAnswer, false));
    Engine::WallClock::Advance(DaysHours(10, 0));
    ReturnToMap();
    EXPECT_EQ(Panels(), 0);
}

TEST_F(RateUs, TheQuestionsAnswersOpenTheirAddressesAndEndTheQuestion) {
    struct Row {
        bool yes;
        const char* opened;
    };
    auto* kit = Engine::CreateObject("InitScript")->AddComponent<Kit::View::InitScript>();
    kit->RateURL = "https://play.example/details?id=com.tovaro.game";
    for (const Row& row : {Row{true, "https://play.example/details?id=com.tovaro.game"},
                           Row{false, "http://127.0.0.1:8765/site/tovaro/rate-us?type=research"}}) {
        Engine::PlayerPrefs::SetInt(Tovaro::PlayPrefKeys::Rated, 0);
        device->openedUrls.clear();
        Engine::SceneObject* root = Engine::CreateObject("NewRateUs");
        Engine::SceneObject* settings = Engine::CreateObject("Settings");
        NewRateUs* question =
            NewRateUs::Build(root, "http://127.0.0.1:8765/site/tovaro/rate-us?type=research");
        question->settings = settings;
        question->ShowQuestionRate();
        EXPECT_TRUE(question->modal.Get()->activeSelf());
        EXPECT_FALSE(settings->activeSelf());
        row.yes ? question->OnYesClick() : question->OnNoClick();
        EXPECT_EQ(device->openedUrls, (std::vector<std::string>{row.opened}));
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(Tovaro::PlayPrefKeys::Rated), 1);
        EXPECT_FALSE(question->modal.Get()->activeSelf());
        EXPECT_TRUE(settings->activeSelf());
        Engine::Destroy(root);
        app.Step(1.0f / 60);
    }
}

TEST_F(RateUs, TheRemoteShowRateEveryReachesTheKitWhenItIsUsable) {
    struct Row {
        std::int64_t remote;
        int kit;
    };
    for (const Row& row : {Row{1, 1}, Row{5, 5}, Row{0, 3}, Row{-2, 3}, Row{5000, 3}}) {
        FirebaseRemoteConfigManager::ResetForTests();
        auto* kit = Engine::CreateObject("InitScript")->AddComponent<Kit::View::InitScript>();
        kit->ShowRateEvery = 3;
        Engine::SceneObject* object = Engine::CreateObject("RemoteRateEvery");
        object->AddComponent<Tovaro::Rating::RemoteRateEvery>();
        Sdk::RemoteConfig::FirebaseRemoteConfig::DefaultInstance().SetDefaultsAsync(
            {{"ShowRateEvery", row.remote}});
        app.Step(1.0f / 60);
        EXPECT_EQ(kit->ShowRateEvery, 3) << "not before remote configuration is ready";
        FirebaseRemoteConfigManager::isInitialized = true;
        app.Step(1.0f / 60);
        app.Step(1.0f / 60);
        EXPECT_EQ(kit->ShowRateEvery, row.kit) << row.remote;
        Engine::Destroy(kit->sceneObject());
        Engine::Destroy(object);
        app.Step(1.0f / 60);
    }
}
