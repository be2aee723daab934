// The push identity against the real tovaro-server's stand-in: the permission answer, the one registration
// record of the device, and a message sent by the operator shown once as a plain-text banner.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/push/OneSignal.h"
#include "src/remote/OneSignalStartController.h"
#include "src/wallet/ZarleData.h"
#include "tests/support/LaunchFixture.h"

#include <nlohmann/json.hpp>

using Sdk::Push::OneSignal;
using Tovaro::Remote::OneSignalStartController;

namespace {

// Runs the push client against the test server with its own folder and short intervals. The client
// keeps static state, so it is reset on both sides of each test.
class PushIdentityTest : public TestSupport::LaunchFixture {
protected:
    // Created with the fixture object, so each test has a folder of its own, while two starts
    // within one test share what the first one stored.
    std::filesystem::path folder = TestSupport::FreshTempDir("push-identity");

    void SetUp() override {
        LaunchFixture::SetUp();
        OneSignal::ResetForTests();
        Sdk::Push::OneSignalSettings settings;
        settings.serviceHost = server->Base();
        settings.folder = folder;
        // Short intervals keep the waits brief: messages are asked for twice a second and a banner
        // is meant to go after two seconds.
        settings.pollSeconds = 0.5f;
        settings.bannerSeconds = 2;
        OneSignal::Configure(settings);
    }
    void TearDown() override {
        OneSignal::ResetForTests();
        LaunchFixture::TearDown();
    }
    // The active scene is searched first, then the persistent one, so a dialog or banner is found
    // in whichever of them it was put. Null means it is in neither, which the tests also use to
    // show that it is gone.
    Engine::SceneObject* Find(const std::string& path) {
        Engine::SceneManager& scenes = app.Scenes();
        if (Engine::SceneObject* o = scenes.GetActiveScene().FindByPath(path))
            return o;
        return scenes.PersistentScene().FindByPath(path);
    }
    void StartController() {
        auto* controller =
            Engine::CreateObject("OneSignalStartController")->AddComponent<OneSignalStartController>();
        // The id is set before the frame below, in which the controller starts; set any later, the
        // registration could go out without it.
        controller->appId = "local-onesignal-app";
        app.Step(1.0f / 60);
    }
    // The button is named "Allow" or "Deny". The assertion leaves just this helper, so without a
    // dialog the test goes on and fails at its next check.
    void Answer(const char* button) {
        Engine::SceneObject* o = Find(std::string("PushPermission/Card/") + button);
        ASSERT_NE(o, nullptr) << "no permission dialog";
        o->GetComponent<Engine::Button>()->onClick.Invoke();
    }
    // A failed command gives a null value, not a test failure: a device without a record yet is an
    // ordinary state while Registered() is waiting.
    nlohmann::json OnServer() {
        auto run = TestSupport::RunCtl(
            {"server", "push", "get", device->identifier, "--json", "--db", server->Database().string()});
        return run.code == 0 ? nlohmann::json::parse(run.out, nullptr, false) : nlohmann::json();
    }
    bool Registered(int registrations, bool subscribed) {
        // The record is fetched anew on each try, and both values must hold in the same one. The
        // count is compared exactly, so a surplus registration also fails, once the wait has run
        // out.
        return TestSupport::StepUntil(app, [&] {
            nlohmann::json record = OnServer();
            return record.is_object() && record["registrations"] == registrations &&
                   record["subscribed"] == subscribed;
        });
    }
};

} // namespace

TEST_F(PushIdentityTest, ARefusedPermissionIsLoggedAndTheDeviceIsStillRegistered) {
    StartController();
    Answer("Deny");
    EXPECT_TRUE(log.Has("OneSignal_promptForPushNotificationsResponse: False"));
    // A first start together with its answer brings the count to 2, here with the subscription off
    // because the permission was refused.
    ASSERT_TRUE(Registered(2, false)) << OnServer().dump();
    const std::string pushUser = OnServer()["push_user_id"];
    EXPECT_EQ(pushUser.size(), 32u);
    EXPECT_EQ(pushUser.find(device->identifier), std::string::npos)
        << "the push user id does not name the device";
    EXPECT_EQ(OnServer()["app_id"], "local-onesignal-app");
}

TEST_F(PushIdentityTest, EveryStartRegistersTheSameDeviceOnItsOneRecordAndTheAnswerIsRemembered) {
    StartController();
    Answer("Allow");
    EXPECT_TRUE(log.Has("OneSignal_promptForPushNotificationsResponse: True"));
    EXPECT_TRUE(log.Has("stateChanges.to.subscribed: True"));
    ASSERT_TRUE(Registered(2, true)) << OnServer().dump();

    // A second start without a reset or an emptied folder, so the stored answer is what it finds.
    StartController();
    EXPECT_EQ(Find("PushPermission"), nullptr) << "an answered prompt is not asked again";
    // The second start adds two more registrations to the same record: 2 + 2 = 4.
    ASSERT_TRUE(Registered(4, true)) << OnServer().dump();
    // The remembered answer is reported again although no dialog was shown, hence two lines for
    // one press of the button.
    EXPECT_EQ(log.Count("OneSignal_promptForPushNotificationsResponse: True"), 2u);
    auto list =
        TestSupport::RunCtl({"server", "push", "list", "--json", "--db", server->Database().string()});
    // The list covers all devices, so a second record made by the second start would show here.
    EXPECT_EQ(nlohmann::json::parse(list.out).size(), 1u);
}

TEST_F(PushIdentityTest, AMessageIsShownOnceAsPlainTextAndMarkedShown) {
    StartController();
    Answer("Allow");
    ASSERT_TRUE(Registered(2, true));
    // Sent after the registration is confirmed, since the message is addressed to this device's
    // record.
    Ctl({"push", "send", "--to", device->identifier, "--title", "Novas fases", "--body",
         "As fases 61 a 65 chegaram"});
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return Find("PushBanner/Card/Title") != nullptr; }));
    auto* title = Find("PushBanner/Card/Title")->GetComponent<Engine::Text>();
    EXPECT_EQ(title->text, "Novas fases");
    // With rich text off, markup typed into a message appears as the characters it is made of.
    EXPECT_FALSE(title->richText);
    EXPECT_EQ(Find("PushBanner/Card/Body")->GetComponent<Engine::Text>()->text, "As fases 61 a 65 chegaram");
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return Find("PushBanner") == nullptr; }))
        << "the banner stays";
    // Waited for separately, because the report that the message was seen reaches the server on
    // its own. The size is checked before the first message is read.
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] {
        nlohmann::json record = OnServer();
        return record.is_object() && record["messages"].size() == 1 &&
               !record["messages"][0]["seen_at"].is_null();
    })) << OnServer().dump();
    // Polls go on: the message seen is never shown again.
    TestSupport::StepFor(app, 2.0);
    // Two seconds at half a second per poll give about four more chances for the banner to come
    // back.
    EXPECT_EQ(Find("PushBanner"), nullptr);
}
