// The tournament, the daily challenge and the event day against the real server on loopback (odd replies from
// a canned one), through the engine with the virtual clock: the panel each answer shows, the spinner always
// closed, the ledger entries the answers book and the current event a reply sets or leaves.
#include "src/core/BuildSettings.h"
#include "src/events/CheckEventDay.h"
#include "src/events/DailyChallenge.h"
#include "src/events/TournamentManager.h"
#include "src/localization/LocalizeSpriteScriptable.h"
#include "src/ui/Loading.h"
#include "src/ui/ModalManager.h"
#include "src/ui/ModalPainel.h"
#include "src/wallet/ZarleData.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/SyncFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

using namespace Tovaro;
using Tovaro::Events::CheckEventDay;
using Tovaro::Events::DailyChallenge;
using Tovaro::Events::TournamentManager;
using Tovaro::Localization::LocalizeSpriteScriptable;
using Tovaro::Localization::TypeEvent;

namespace {

// Starts a real server for each test and points the game at it; tests that need odd replies switch
// the host to a canned server afterwards. Tournament builds the scene a button press needs, and
// Press turns one press into the panel it showed.
class EventsIntegrationTest : public TestSupport::SyncFixture {
protected:
    void SetUp() override {
        SyncFixture::SetUp();
        server = std::make_unique<TestSupport::ServerProcess>();
        ASSERT_TRUE(server->Started()) << server->Output();
        UseStoreHost(server->Base());
    }
    void TearDown() override {
        // The settings are global, so the test's host must be dropped before the next test starts.
        BuildSettings::Reset();
        SyncFixture::TearDown();
    }
    void UseStoreHost(const std::string& base) {
        UseServer(base);
        // Taken after UseServer so that the copy holds its changes. Set replaces the whole record,
        // and only storeHost differs from what was in force.
        BuildSettingsData settings = BuildSettings::Instance();
        settings.storeHost = base;
        BuildSettings::Set(settings);
    }
    // Wraps the arguments as `server ... --db <path>`, so a command works on this test's own
    // database. Error output is merged into the result, which lets a failed check print the
    // reason.
    TestSupport::RunResult Ctl(std::vector<std::string> args) {
        args.insert(args.begin(), "server");
        args.push_back("--db");
        args.push_back(server->Database().string());
        return TestSupport::RunCtl(args, {.stderrToStdout = true});
    }
    // Three managers with their pages, as the map composes them.
    TournamentManager* Tournament() {
        auto* manager = Engine::CreateObject("TournamentManager")->AddComponent<TournamentManager>();
        // Builds one modal with a page for each slot and writes the page into its slot. The
        // manager's panel fields are therefore the same pages the modal can show, and Press can
        // compare them by pointer.
        auto modal = [](const char* name, std::vector<Engine::Ref<UI::ModalPainel>*> pages) {
            Engine::SceneObject* root = Engine::CreateObject(name);
            // Starts inactive, because Press takes an active root to mean that a panel was shown.
            root->SetActive(false);
            auto* m = root->AddComponent<UI::ModalManager>();
            UI::ModalManager::PainelsType list;
            for (auto* slot : pages) {
                Engine::SceneObject* page = Engine::CreateObject("Page", root);
                *slot = page->AddComponent<UI::ModalPainel>();
                list.modalPainels.push_back(*slot);
            }
            m->painelsTypes.push_back(list);
            return m;
        };
        // The manager has no field for this page, so a local slot is enough; the page itself stays
        // in the scene under its root.
        Engine::Ref<UI::ModalPainel> invitationPage;
        manager->modalSubscription = modal("Invitation", {&invitationPage});
        manager->modalSubscription.Get()->appearOnce = true;
        // The preference key under which a successful subscription is expected to leave the value
        // 2.
        manager->modalSubscription.Get()->keyPrefsAppearOnce = "TournamentInvitation";
        manager->modalResultSubscription =
            modal("Result", {&manager->successPainel, &manager->finishedGroupPainel, &manager->failedPainel});
        manager->modalStatusSubscription =
            modal("Status", {&manager->completeGroupPainel, &manager->incompleteGroupPainel,
                             &manager->notSubcribedPainel, &manager->errorResquest});
        return manager;
    }
    // Presses a button and steps until its request is answered; the page shown, or null.
    UI::ModalPainel* Press(TournamentManager* m, bool subscribe) {
        subscribe ? m->TournamentSubscriptionButtonEvent() : m->TournamenteStatusButtonEvent();
        // The first step sends the request, Settle waits for the reply, and the second step lets
        // the routine act on it. Looking at the modals any sooner could miss the panel.
        app.Step(0.01f);
        Settle();
        app.Step(0.01f);
        // Not a fatal check, since ASSERT cannot be used in a function that returns a value.
        EXPECT_FALSE(UI::Loading::IsShowing()) << "the spinner is left up";
        UI::ModalManager* shown =
            subscribe ? m->modalResultSubscription.Get() : m->modalStatusSubscription.Get();
        // An inactive modal means that the reply showed no panel, which some cases expect.
        if (!shown->sceneObject()->activeSelf())
            return nullptr;
        // Read before closing. The modal must be closed again, or a later press that shows nothing
        // would report this page.
        UI::ModalPainel* page = shown->currentModalPainel.Get();
        shown->CloseModal();
        return page;
    }
    // Switches to another player: the server tells devices apart by this identifier.
    void As(const std::string& id) { device->identifier = id; }

    std::unique_ptr<TestSupport::ServerProcess> server;
};

TEST_F(EventsIntegrationTest, EachTournamentAnswerShowsItsPanelAndASubscriptionMarksTheInvitation) {
    TournamentManager* m = Tournament();
    // No tournament yet: status 3 with success true is a failed subscription, and the invitation stays.
    EXPECT_EQ(Press(m, true), m->failedPainel.Get());
    EXPECT_TRUE(log.Has("Inscrição falhou!"));
    EXPECT_NE(Engine::PlayerPrefs::GetInt("TournamentInvitation", 0), 2);
    EXPECT_EQ(Press(m, false), m->notSubcribedPainel.Get());

    // A group of two lets the second device complete it, and the wide time window keeps the
    // tournament open whatever the date of the run.
    auto created = Ctl({"tournaments", "create", "--name", "Copa", "--group-size", "2", "--opens",
                        "2020-01-01T00:00:00Z", "--closes", "2099-01-01T00:00:00Z", "--plays-until",
                        "2099-02-01T00:00:00Z"});
    ASSERT_EQ(created.code, 0) << created.out;
    As("dev-t1");
    EXPECT_EQ(Press(m, true), m->successPainel.Get());
    EXPECT_TRUE(log.Has("Inscrição realizada com sucesso!"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("TournamentInvitation", 0), 2);
    EXPECT_EQ(Press(m, false), m->incompleteGroupPainel.Get());
    // Already subscribed (2) is a success too, not the finished-group panel.
    EXPECT_EQ(Press(m, true), m->successPainel.Get());
    // The second member fills the group, so the answer is the finished-group panel rather than
    // plain success.
    As("dev-t2");
    EXPECT_EQ(Press(m, true), m->finishedGroupPainel.Get());
    EXPECT_TRUE(log.Has("Inscrição realizada com sucesso e grupo concluído!"));
    EXPECT_EQ(Press(m, false), m->completeGroupPainel.Get());
    // The full group takes no third member. This device is alone in a new one and gets the plain
    // success panel again.
    As("dev-t3");
    EXPECT_EQ(Press(m, true), m->successPainel.Get()) << "a fourth device opens a new group";

    // With no server left, a press ends in the failure panel of its own modal, and the spinner
    // must still close.
    server.reset();
    EXPECT_EQ(Press(m, true), m->failedPainel.Get());
    EXPECT_EQ(Press(m, false), m->errorResquest.Get());
}

TEST_F(EventsIntegrationTest, StatusesByNameAndUnknownNumbers) {
    TestSupport::CannedHttpServer canned;
    // The real server from SetUp keeps running, but from here on requests go to the canned one.
    UseStoreHost(canned.Base());
    TournamentManager* m = Tournament();
    struct Case {
        std::string body;
        bool subscribe;
        // A pointer to member lets the table name a panel without holding a page of a particular
        // manager.
        Engine::Ref<UI::ModalPainel> TournamentManager::*page; // null: no panel
    };
    // Statuses may come as names or numbers. A number outside the known ones, such as 9 or -1,
    // shows no panel, while success false or a body that is not JSON shows the error panel of the
    // button pressed.
    const Case cases[] = {
        {R"({"success":true,"status":"unfinished_group"})", false, &TournamentManager::incompleteGroupPainel},
        {R"({"success":true,"status":2})", false, &TournamentManager::completeGroupPainel},
        {R"({"success":true,"status":9})", false, nullptr},
        {R"({"success":false,"status":1})", false, &TournamentManager::errorResquest},
        {R"({"success":true,"status":"finished_group"})", true, &TournamentManager::finishedGroupPainel},
        {R"({"success":true,"status":"failed_subscription"})", true, &TournamentManager::failedPainel},
        {R"({"success":true,"status":-1})", true, nullptr},
        {R"(not json)", true, &TournamentManager::failedPainel},
    };
    for (const Case& c : cases) {
        // Both addresses get the same body, so the button alone decides how it is read.
        canned.Set("/tovaro/vornel-challenge/pre-subscription", {200, c.body});
        canned.Set("/tovaro/vornel-challenge/verify-group", {200, c.body});
        UI::ModalPainel* shown = Press(m, c.subscribe);
        EXPECT_EQ(shown, c.page ? (m->*c.page).Get() : nullptr) << c.body;
    }
}

TEST_F(EventsIntegrationTest, ASceneChangeMidRequestLeavesNoSpinner) {
    TestSupport::CannedHttpServer canned;
    UseStoreHost(canned.Base());
    // The request is never answered, so the spinner can only go away through the clean-up of the
    // destroyed manager.
    canned.Set("/tovaro/vornel-challenge/pre-subscription", {.hang = true});
    TournamentManager* m = Tournament();
    m->TournamentSubscriptionButtonEvent();
    app.Step(0.01f);
    // Fatal, because the last check would prove nothing if the spinner had never been up.
    ASSERT_TRUE(UI::Loading::IsShowing());
    Engine::Destroy(m->sceneObject());
    app.Step(0.01f);
    EXPECT_FALSE(UI::Loading::IsShowing());
}

// Adds a scene for the daily challenge. The challenge has to be on the server before Challenge is
// called, as the request goes out and is answered within that call.
class ChallengeTest : public EventsIntegrationTest {
protected:
    // Each call builds a new modal and component, much like another visit to the map, and returns
    // once the reply has been handled. An active modal then means that a challenge was served.
    DailyChallenge* Challenge() {
        Engine::SceneObject* modal = Engine::CreateObject("ChallengeModal");
        modal->SetActive(false);
        auto text = [modal](const char* name) {
            return Engine::CreateObject(name, modal)->AddComponent<Engine::Text>();
        };
        auto* c = Engine::CreateObject("DailyChallenge")->AddComponent<DailyChallenge>();
        // The fields are filled after AddComponent and before the first step, which is when the
        // component begins its work.
        c->challengeModal = modal;
        c->title = text("Title");
        c->description = text("Description");
        c->points = text("Points");
        app.Step(0.01f);
        Settle();
        app.Step(0.01f);
        return c;
    }
    void AddToday(const std::string& url = "https://example.org/tovaro") {
        // Today in the server's zone, as its event calendar reads it.
        auto added = Ctl({"challenges", "add", "--date", Today(), "--title", "Siga-nos", "--description",
                          "Siga o Tovaro", "--points", "50", "--url", url});
        // A failure here leaves only this helper; the test goes on and then fails at its check of
        // the modal.
        ASSERT_EQ(added.code, 0) << added.out;
    }
    static std::string Today() {
        // The shifted time is read as UTC, so the machine's own time zone plays no part. At 01:30
        // UTC the result is 22:30 of the day before, and the date is that earlier day.
        const std::time_t now = std::time(nullptr) - 3 * 3600; // São Paulo keeps UTC-3
        std::tm tm{};
        gmtime_r(&now, &tm);
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
        return text;
    }
};

TEST_F(ChallengeTest, ALevelOnePlayerSeesNoChallengeAndALevelTwoPlayerAcceptsItForTheServersPoints) {
    AddToday();
    // The challenge is held back at last level 1 and offered from 2 on, with the same entry on the
    // server both times.
    Data::ZarleData::SetLastLevelPlayed(1);
    DailyChallenge* first = Challenge();
    EXPECT_FALSE(first->challengeModal.Get()->activeSelf());

    Data::ZarleData::SetLastLevelPlayed(2);
    DailyChallenge* c = Challenge();
    ASSERT_TRUE(c->challengeModal.Get()->activeSelf());
    EXPECT_EQ(c->title.Get()->text, "Siga-nos");
    EXPECT_EQ(c->description.Get()->text, "Siga o Tovaro");
    // The number is followed by more text, so only the start "50 " is looked for.
    EXPECT_NE(c->points.Get()->text.find("50 "), std::string::npos) << c->points.Get()->text;
    const int before = Points();
    c->IWantNow();
    // The modal closes and the link opens within the call itself, before any step; the points need
    // the server's answer and are checked after the loop.
    EXPECT_FALSE(c->challengeModal.Get()->activeSelf());
    EXPECT_EQ(device->openedUrls, std::vector<std::string>{"https://example.org/tovaro"});
    // Accepting leads to more than one exchange, so stepping and settling are repeated until the
    // new balance has arrived.
    for (int i = 0; i < 5; ++i) {
        app.Step(0.05f);
        Settle();
    }
    EXPECT_FALSE(UI::Loading::IsShowing());
    EXPECT_EQ(Points(), before + 50);
    EXPECT_FALSE(Challenge()->challengeModal.Get()->activeSelf()) << "answered: not served again";
}

TEST_F(ChallengeTest, ADeclinedChallengeBooksZeroAndALinkThatIsNoWebLinkIsNotOpened) {
    AddToday("http://127.0.0.1:1/ok");
    Data::ZarleData::SetLastLevelPlayed(3);
    DailyChallenge* c = Challenge();
    ASSERT_TRUE(c->challengeModal.Get()->activeSelf());
    const int before = Points();
    // Declining is an answer too: the loop lets it reach the server, and afterwards the balance is
    // unchanged and no link was opened.
    c->IDontWant();
    for (int i = 0; i < 5; ++i) {
        app.Step(0.05f);
        Settle();
    }
    EXPECT_EQ(Points(), before);
    EXPECT_TRUE(device->openedUrls.empty());
    EXPECT_FALSE(UI::Loading::IsShowing());
    // The last one has an accepted scheme but lacks the two slashes, so the scheme alone is not
    // enough.
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "intent://x", "https:no-slashes"})
        EXPECT_FALSE(DailyChallenge::IsWebLink(url)) << url;
    // The scheme is compared without regard to case.
    for (const char* url : {"https://example.org", "HTTP://127.0.0.1/x"})
        EXPECT_TRUE(DailyChallenge::IsWebLink(url)) << url;
}

TEST_F(EventsIntegrationTest, TheEventDaySetsTheEventAndAnUnusableReplyLeavesIt) {
    // Each run adds a new component, since the check is made once when a component starts.
    auto runCheck = [&] {
        Engine::CreateObject("CheckEventDay")->AddComponent<CheckEventDay>();
        app.Step(0.01f);
        Settle();
        app.Step(0.01f);
    };
    // Starts away from Classic, so the next check shows that the reply was applied and not that
    // nothing happened.
    LocalizeSpriteScriptable::SetCurrentEvent(TypeEvent::Halloween);
    runCheck();
    EXPECT_EQ(LocalizeSpriteScriptable::currentEvent(), TypeEvent::Classic) << "no event set: Classic";

    TestSupport::CannedHttpServer canned;
    UseStoreHost(canned.Base());
    struct Case {
        std::string body;
        TypeEvent after;
    };
    // The order matters, as the event carries over from row to row. The 7 must leave the Halloween
    // set by the first row; 0 then moves to Classic so that 1 can be seen to bring Halloween back,
    // and the last two rows must leave it there.
    const Case cases[] = {
        {R"({"success":true,"date":{"sazonal_name":"Halloween"}})", TypeEvent::Halloween},
        {R"({"success":true,"date":{"sazonal_name":7}})", TypeEvent::Halloween},
        {R"({"success":true,"date":{"sazonal_name":0}})", TypeEvent::Classic},
        {R"({"success":true,"date":{"sazonal_name":1}})", TypeEvent::Halloween},
        {R"({"success":false,"date":{"sazonal_name":"Classic"}})", TypeEvent::Halloween},
        {R"({"success":true,"date":{"sazonal_name":"Easter"}})", TypeEvent::Halloween},
    };
    for (const Case& c : cases) {
        canned.Set("/api/event/day", {200, c.body});
        runCheck();
        EXPECT_EQ(LocalizeSpriteScriptable::currentEvent(), c.after) << c.body;
    }
    EXPECT_TRUE(log.HasFragment("which the game does not know"));
    // A server error counts as an unusable reply and leaves the event alone.
    canned.Set("/api/event/day", {500, "{}"});
    runCheck();
    EXPECT_EQ(LocalizeSpriteScriptable::currentEvent(), TypeEvent::Halloween);

    auto* test = Engine::CreateObject("CheckEventDayTest");
    // Kept inactive so that the test flag and the event are set before the component wakes.
    test->SetActive(false);
    auto* check = test->AddComponent<CheckEventDay>();
    check->test = true;
    check->typeEvent = TypeEvent::Classic;
    test->SetActive(true);
    // Holds right after activation, with no step in between, so test mode waits for no reply. The
    // canned server still answers 500, so Classic can only come from typeEvent.
    EXPECT_EQ(LocalizeSpriteScriptable::currentEvent(), TypeEvent::Classic);
}

} // namespace
