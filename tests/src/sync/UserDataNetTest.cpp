// Sync and ledger rules against canned replies the real server never gives.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "src/localization/LanguageManager.h"
#include "src/wallet/DailyRewardCredit.h"
#include "src/wallet/PointsOutbox.h"
#include "src/wallet/ZarleApi.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/SyncFixture.h"

using namespace Tovaro::Networking;
using TestSupport::CannedReply;
using Tovaro::Data::ZarleData;

namespace {

constexpr const char* kPush = "/api/user/sync";
constexpr const char* kSession = "/api/user/session";
constexpr const char* kPull = "/api/user/points";
constexpr const char* kDebited = "/api/points/debited";
constexpr const char* kDebitedAck = "/api/points/debited/ack";
constexpr const char* kCredited = "/api/points/credited";
constexpr const char* kCreditedAck = "/api/points/credited/ack";
constexpr const char* kGain = "/api/points/gain";

class UserDataNetTest : public TestSupport::SyncFixture {
protected:
    TestSupport::CannedHttpServer server;

    void SetUp() override {
        SyncFixture::SetUp();
        UseServer(server.Base());
        server.Set(kPush, {200, R"({"success":true,"status":"stored","data":0})"});
        server.Set(kSession, {200, R"({"success":true})"});
        server.Set(kPull, {200, R"({"success":true,"points":10,"last_level":3})"});
        server.Set(kDebited, {200, R"({"success":true,"data":0,"transferred":false})"});
        server.Set(kCredited, {200, R"({"success":false,"points":0})"});
        server.Set(kDebitedAck, {200, R"({"success":true})"});
        server.Set(kCreditedAck, {200, R"({"success":true})"});
    }

    void Sync() {
        ASSERT_TRUE(Finish(UserDataNet::StartUserDataSync()));
        Settle();
    }
};

} // namespace

TEST_F(UserDataNetTest, GainAddsWhatTheServerBookedNotWhatWasAsked) {
    ZarleData::SetZarlePoints(100);
    server.Set(kGain, {200, R"({"success":true,"points":45})"});
    ASSERT_TRUE(Finish(ZarleApi::SetPointsGainType("offerwall_42", 50)));
    EXPECT_EQ(Points(), 145);
    auto targets = server.Targets();
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.front(),
              std::string(kGain) + "?onesignal_id=" + device->identifier + "&type=offerwall_42&points=50");
}

TEST_F(UserDataNetTest, LedgerRepliesThatAreNotASuccessLeaveTheBalance) {
    const CannedReply replies[] = {
        {200, R"({"success":false,"points":40})"},
        {500, R"({"success":true,"points":40})"},
        {200, "null"},
        {200, "Internal error"},
        {200, R"({"success":true,"points":"forty"})"},
    };
    for (const auto& reply : replies) {
        ZarleData::SetZarlePoints(7);
        server.Set(kGain, reply);
        ASSERT_TRUE(Finish(ZarleApi::SetPointsGainType("level_5", 3))) << reply.body;
        EXPECT_EQ(Points(), 7) << reply.status << " " << reply.body;
    }
}

TEST_F(UserDataNetTest, ForAnotherDeviceTheCallerGetsTheReplyAndTheBalanceStays) {
    ZarleData::SetZarlePoints(5);
    server.Set(kGain, {200, R"({"success":true,"points":40})"});
    std::optional<ResultPoints> received;
    ASSERT_TRUE(Finish(ZarleApi::SetPointsGainType("i_indicated_me_BR", 40, "inviter-7",
                                                   [&](std::optional<ResultPoints> r) { received = r; })));
    ASSERT_TRUE(received);
    EXPECT_EQ(received->points, 40);
    EXPECT_EQ(Points(), 5);
    EXPECT_NE(server.Targets().front().find("onesignal_id=inviter-7&"), std::string::npos);
}

TEST_F(UserDataNetTest, PushSendsTheLocalValuesAndMarksBothStatuses) {
    ZarleData::SetLastLevelPlayed(12);
    ZarleData::SetZarlePoints(3);
    ZarleData::SetInviteCodeUser("AB C+1");
    ZarleData::SetLatestDayReward(4);
    server.Set(kPush, {200, R"({"success":false})"}); // any reply counts as stored
    ASSERT_TRUE(Finish(UserDataNet::PushUserValuesToSync()));
    EXPECT_EQ(server.Targets().back(),
              std::string(kPush) + "?onesignal_id=" + device->identifier +
                  "&last_level=12&zarle_points=3&invite_code=AB%20C%2B1&daily_reward_day=4");
    EXPECT_EQ(PointsStatus(), DataStatus::IsUpdated);
    EXPECT_EQ(LevelStatus(), DataStatus::IsUpdated);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("provisionaldeviceid"), device->identifier);
}

TEST_F(UserDataNetTest, PushOfALockedLastLevelSendsTheOneBefore) {
    ZarleData::SetLastLevelPlayed(9);
    UserDataNet::isLevelLocked = [](int level) { return level == 9; };
    ASSERT_TRUE(Finish(UserDataNet::PushUserValuesToSync()));
    EXPECT_NE(server.Targets().back().find("&last_level=8&"), std::string::npos) << server.Targets().back();
}

TEST_F(UserDataNetTest, PushWithoutAReplyMarksFailedLastUpdated) {
    for (const CannedReply& reply :
         {CannedReply{503, "{}"}, CannedReply{200, "<html>"}, CannedReply{200, "null"}}) {
        SetStatus(DataStatus::IsUpdated);
        server.Set(kPush, reply);
        ASSERT_TRUE(Finish(UserDataNet::PushUserValuesToSync()));
        EXPECT_EQ(PointsStatus(), DataStatus::FailedLastUpdated) << reply.body;
        EXPECT_EQ(LevelStatus(), DataStatus::FailedLastUpdated) << reply.body;
    }
}

TEST_F(UserDataNetTest, SyncPullsTheServerBalanceAndLevel) {
    ZarleData::SetZarlePoints(99);
    Sync();
    EXPECT_EQ(Points(), 10);
    EXPECT_EQ(ZarleData::LastLevelPlayed(), 3);
    EXPECT_GT(levelMap.GetStars(1), 0);
    EXPECT_EQ(PointsStatus(), DataStatus::IsUpdated);
    EXPECT_EQ(server.Count(kSession), 1);
    EXPECT_TRUE(log.Has("Start of user synchronization..."));
    EXPECT_TRUE(log.Has("End of user synchronization!"));
}

TEST_F(UserDataNetTest, FailedLastUpdatedPushesInsteadOfPulling) {
    SetStatus(DataStatus::FailedLastUpdated);
    ZarleData::SetZarlePoints(77);
    Sync();
    EXPECT_EQ(server.Count(kPull), 0);
    EXPECT_EQ(server.Count(kPush), 1);
    EXPECT_EQ(Points(), 77);
    EXPECT_EQ(PointsStatus(), DataStatus::IsUpdated);
    EXPECT_EQ(server.Count(kDebited), 1); // the push arrived, so the sequence goes on
}

TEST_F(UserDataNetTest, FailedPushAgainEndsTheSequenceAfterThePush) {
    SetStatus(DataStatus::FailedLastUpdated);
    server.Set(kPush, {500, "{}"});
    Sync();
    EXPECT_EQ(server.Count(kPush), 1);
    EXPECT_EQ(server.Count(kPull), 0);
    EXPECT_EQ(server.Count(kDebited), 0);
    EXPECT_EQ(server.Count(kCredited), 0);
    EXPECT_EQ(PointsStatus(), DataStatus::FailedLastUpdated);
    EXPECT_TRUE(log.Has("End of user synchronization!"));
}

TEST_F(UserDataNetTest, TransferredDebitIsSubtractedAndAcknowledged) {
    server.Set(kPull, {200, R"({"success":true,"points":100,"last_level":1})"});
    server.Set(kDebited, {200, R"({"success":true,"data":30,"transferred":true})"});
    Sync();
    EXPECT_EQ(Points(), 70);
    EXPECT_EQ(server.Count(kDebitedAck), 1);
}

TEST_F(UserDataNetTest, DebitRepliesThatDoNotReportATransferChangeNothing) {
    const CannedReply replies[] = {
        {200, R"({"success":true,"data":30,"transferred":false})"},
        {200, R"({"success":false,"data":30,"transferred":true})"},
    };
    for (const auto& reply : replies) {
        server.Set(kDebited, reply);
        Sync();
        EXPECT_EQ(Points(), 10) << reply.body;
        EXPECT_EQ(server.Count(kDebitedAck), 0) << reply.body;
    }
}

TEST_F(UserDataNetTest, ChallengeCreditIsAddedAndAcknowledged) {
    server.Set(kCredited, {200, R"({"success":true,"points":15})"});
    Sync();
    EXPECT_EQ(Points(), 25);
    EXPECT_EQ(server.Count(kCreditedAck), 1);
}

TEST_F(UserDataNetTest, MissingVerificationRepliesAreLoggedAndTheSequenceGoesOn) {
    server.Set(kPull, {500, "{}"});
    server.Set(kDebited, {200, "not json"});
    server.Set(kCredited, {200, R"({"success":true,"points":4})"});
    ZarleData::SetZarlePoints(20);
    Sync();
    EXPECT_EQ(log.Count("Ocorreu um erro insperado"), 2u);
    EXPECT_EQ(Points(), 24);
    EXPECT_EQ(PointsStatus(), DataStatus::NoInicialized);
    EXPECT_TRUE(log.Has("End of user synchronization!"));
}

TEST_F(UserDataNetTest, SyncWithoutAnInstanceRunsNothing) {
    Engine::Destroy(userDataNet->sceneObject());
    app.Step(0.01f);
    EXPECT_FALSE(UserDataNet::StartUserDataSync());
    EXPECT_EQ(server.Targets().size(), 0u);
}

TEST_F(UserDataNetTest, ASyncStartedInOneSceneGoesOnAfterTheNextSceneLoads) {
    app.Scenes().AddScene("Map", [](Engine::Scene& scene) { scene.CreateObject("Board"); });
    server.Set(kPull, {200, R"({"success":true,"points":10,"last_level":3})", "", false, 300});
    Engine::RoutineHandle sync = UserDataNet::StartUserDataSync();
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return server.Count(kPull) == 1; }));
    app.Scenes().LoadScene("Map");
    ASSERT_TRUE(Finish(sync));
    EXPECT_EQ(Points(), 10);
    EXPECT_EQ(UserDataNet::instance, userDataNet);
    EXPECT_TRUE(log.Has("End of user synchronization!"));
}

TEST_F(UserDataNetTest, ALaterCopyRemovesItselfAndTheFirstStaysTheInstance) {
    Engine::SceneObject* copy = Engine::CreateObject("UserDataNet copy");
    copy->AddComponent<UserDataNet>();
    app.Step(0.01f);
    EXPECT_EQ(UserDataNet::instance, userDataNet);
    EXPECT_EQ(app.Scenes().GetActiveScene().FindObject("UserDataNet copy"), nullptr);
    Sync();
    EXPECT_EQ(Points(), 10);
}

TEST(DailyRewardCreditTest, CreditsTheGemsAndQueuesTheDaysGainForTheLedger) {
    Engine::PlayerPrefs::UseMemory();
    // The result line is the language file's; this player reads Portuguese.
    Tovaro::Localization::LanguageManager::ChooseForRun(Tovaro::Localization::SystemLanguage::Portuguese);
    struct Unchoose {
        ~Unchoose() { Tovaro::Localization::LanguageManager::ChooseForRun(std::nullopt); }
    } unchoose;
    Tovaro::Networking::PointsOutbox::Clear();
    ZarleData::SetZarlePoints(10);
    int gems = 0;
    auto text = DailyRewardCredit::Collect(3, "2026-12-22 20:00:00", " 25 ", [&](int n) { gems += n; });
    ASSERT_TRUE(text) << text.ErrorText();
    EXPECT_EQ(*text, "Voce ganhou 25 Pontos Zarle");
    EXPECT_EQ(gems, 25);
    // The balance is the server's: it moves when the ledger books the day, not before.
    EXPECT_EQ(ZarleData::ZarlePoints(), 10);
    auto pending = Tovaro::Networking::PointsOutbox::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].type, "daily_reward_2026-12-22");
    EXPECT_EQ(pending[0].points, 25);
    EXPECT_EQ(ZarleData::LatestDayReward(), 3);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("DateReward"), "2026-12-22 20:00:00");
    // A server time that is not a date marks nothing: the day can still be collected.
    Engine::PlayerPrefs::UseMemory();
    EXPECT_FALSE(DailyRewardCredit::Collect(4, "12/23/2026 20:00:00", "5", [&](int n) { gems += n; }));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("DateReward"));
    EXPECT_EQ(gems, 25);
}

TEST(DailyRewardCreditTest, TileTextThatIsNotAnAmountMarksAndCreditsNothing) {
    for (const char* tile : {"", "x", "25 gems", "-5", "99999999999"}) {
        Engine::PlayerPrefs::UseMemory();
        ZarleData::SetZarlePoints(10);
        int gems = 0;
        auto text = DailyRewardCredit::Collect(3, "t", tile, [&](int n) { gems += n; });
        EXPECT_FALSE(text) << tile;
        EXPECT_EQ(gems, 0) << tile;
        EXPECT_EQ(ZarleData::ZarlePoints(), 10) << tile;
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey("LatestDay")) << tile;
    }
}
