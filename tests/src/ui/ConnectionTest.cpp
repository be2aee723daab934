// The connectivity watcher and the no-connection panel on the virtual clock with a scripted device.
#include "engine/app/TestApplication.h"
#include "engine/device/ScriptedDevice.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "src/ui/CheckConnectionInternet.h"
#include "src/ui/ConnectionModal.h"
#include "src/ui/ConnectionModalManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tovaro::Networking;
using Engine::NetworkReachability;

// Drives the connectivity watcher and the no-connection panel by stepping an application in frames
// of 0.1 s while a scripted device answers for the network. The fixture records each value raised
// by the watcher's event in a list, which the tests compare with the changes they made. The
// derived fixture adds a scene whose manager builds the panel and counts scene loads and panels. A
// test switches the network, runs enough frames to pass a check, then reads the event list, the
// time scale or the panel's text.
class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = std::make_shared<Engine::ScriptedDevice>();
        Engine::Device::SetCurrent(device);
        // These members are static, so what one test left in them would shift the first check of
        // the next.
        CheckConnectionInternet::currentTime = 0;
        CheckConnectionInternet::isConnection = false;
        CheckConnectionInternet::checkConnectionEvent.Clear();
        token = CheckConnectionInternet::checkConnectionEvent.Add(
            [this](bool connected) { notified.push_back(connected); });
    }
    void TearDown() override {
        // The listener captures the fixture, so it is removed before the fixture is destroyed.
        CheckConnectionInternet::checkConnectionEvent.Clear();
        Engine::Device::SetCurrent(nullptr);
    }
    void SetNetwork(bool on) {
        device->reachability =
            on ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    }
    // Frames of 0.1 s of real time.
    void Run(Engine::Application& app, float seconds) {
        // Adding 0.5 rounds to the nearest frame: 2.9 s gives 29.5, cut to 29 frames. Without it,
        // a product slightly below a whole number would lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i)
            app.Step(0.1f);
    }

    std::shared_ptr<Engine::ScriptedDevice> device;
    std::vector<bool> notified;
    Engine::EventToken token;
};

TEST_F(ConnectionTest, FirstCheckAfterThreeSecondsNotifiesOnceAndOnlyChangesNotifyLater) {
    Engine::TestApplication app;
    SetNetwork(true);
    auto* watcher = Engine::CreateObject("Watcher")->AddComponent<CheckConnectionInternet>();
    Run(app, 2.9f);
    EXPECT_TRUE(notified.empty());
    EXPECT_EQ(watcher->stateConection, StateConection::None);
    // Together with the 2.9 s above this makes 3.1 s, so the first check falls inside this run.
    Run(app, 0.2f);
    EXPECT_EQ(notified, (std::vector<bool>{true}));
    EXPECT_TRUE(CheckConnectionInternet::isConnection);
    // Six seconds hold further checks, all with the same result.
    Run(app, 6);
    EXPECT_EQ(notified.size(), 1u) << "no change, no notification";
    SetNetwork(false);
    Run(app, 3);
    EXPECT_EQ(notified, (std::vector<bool>{true, false}));
    EXPECT_EQ(watcher->stateConection, StateConection::NoInternetConnected);
}

TEST_F(ConnectionTest, WatcherKeepsCheckingWhileTheGameIsPausedAndSurvivesSceneLoads) {
    Engine::TestApplication app;
    app.Scenes().AddScene("Map", [](Engine::Scene&) {});
    SetNetwork(true);
    Engine::CreateObject("Watcher")->AddComponent<CheckConnectionInternet>();
    // A time scale of 0 stops game time, so the check below can only come from counting real time.
    Engine::Time::SetTimeScale(0);
    Run(app, 3.1f);
    EXPECT_EQ(notified, (std::vector<bool>{true}));
    Engine::Time::SetTimeScale(1);
    app.Scenes().LoadScene("Map");
    app.Step(0.1f);
    // The Map scene builds nothing, so a second notification has to come from the watcher created
    // before the load.
    SetNetwork(false);
    Run(app, 3.1f);
    EXPECT_EQ(notified, (std::vector<bool>{true, false}));
}

TEST_F(ConnectionTest, SecondWatcherRemovesItselfAndDoesNotDoubleTheRate) {
    Engine::TestApplication app;
    SetNetwork(true);
    auto* first = Engine::CreateObject("Watcher")->AddComponent<CheckConnectionInternet>();
    // The Ref can be tested after the object is destroyed, which a raw pointer could not.
    Engine::Ref<Engine::SceneObject> second = Engine::CreateObject("Watcher2");
    second->AddComponent<CheckConnectionInternet>();
    // The counter is static and shared. Two watchers adding to it would reach 3.2 s here and
    // notify, while one reaches 1.6 s.
    Run(app, 1.6f);
    EXPECT_FALSE(second) << "the duplicate destroyed its own object";
    EXPECT_EQ(CheckConnectionInternet::Instance.Get(), first);
    EXPECT_TRUE(notified.empty()) << "half of the interval has passed, counted once";
}

struct Panel {
    Engine::SceneObject* root = nullptr;
};

class ConnectionModalTest : public ConnectionTest {
protected:
    void Compose(Engine::TestApplication& app) {
        app.Scenes().AddScene("Game", [this](Engine::Scene&) {
            ++sceneLoads;
            auto* manager =
                Engine::CreateObject("ConnectionModalManager")->AddComponent<ConnectionModalManager>();
            // Game is the first scene added, and the retry test relies on index 0 loading it
            // again.
            manager->realodSceneIndex = 0;
            manager->connectionModalCanvasTemplate = [this](Engine::SceneObject* parent) {
                ++panelsMade;
                return ConnectionModal::BuildTemplate(parent);
            };
        });
        Engine::CreateObject("Watcher")->AddComponent<CheckConnectionInternet>();
        app.Scenes().LoadScene("Game");
        // This step completes the load and also counts towards the watcher's interval, so a
        // following run of 3 s makes 3.1 s and passes the first check.
        app.Step(0.1f);
    }
    std::string TimeText(Engine::TestApplication& app) {
        auto* panel = app.Scenes().GetActiveScene().FindObject("CanvasConnectionModal");
        if (!panel)
            return "<no panel>";
        return panel->GetComponent<ConnectionModal>()->timeText->text;
    }

    int sceneLoads = 0;
    int panelsMade = 0;
};

TEST_F(ConnectionModalTest, LosingTheNetworkPausesAndCountsDownFromTen) {
    Engine::TestApplication app;
    SetNetwork(true);
    Compose(app);
    Run(app, 3);
    ASSERT_EQ(notified, (std::vector<bool>{true}));
    EXPECT_EQ(panelsMade, 0) << "connected from the start: nothing shown";

    SetNetwork(false);
    Run(app, 3.05f);
    ASSERT_EQ(panelsMade, 1);
    // Game time stands still from here on, so the countdown has to run on real time.
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(TimeText(app), "Tentando reconexão em:\n0:10");
    Run(app, 0.6f);
    EXPECT_EQ(TimeText(app), "Tentando reconexão em:\n0:09") << "9.4 s left shows as 0:09";
    // With the 0.6 s before, 10.2 s have passed, just beyond the ten of the countdown.
    Run(app, 9.6f);
    EXPECT_EQ(TimeText(app), "Tentando reconexão...");
    Run(app, 3.2f);
    // Searching backwards from position 0 is a test for the beginning of the text; the exact
    // second is left open.
    EXPECT_EQ(TimeText(app).rfind("Tentando reconexão em:\n0:", 0), 0u) << "the countdown starts again";
    EXPECT_EQ(sceneLoads, 1);
    EXPECT_EQ(panelsMade, 1) << "no second panel while the state does not change";
}

TEST_F(ConnectionModalTest, NetworkBackDuringTheRetryReloadsTheSceneAndResumes) {
    Engine::TestApplication app;
    SetNetwork(false);
    Compose(app);
    Run(app, 3);
    ASSERT_EQ(panelsMade, 1) << "the first check finds no network";
    // This runs past the ten seconds of the countdown, into the retry text.
    Run(app, 10.2f);
    ASSERT_EQ(TimeText(app), "Tentando reconexão...");
    SetNetwork(true);
    // Within one check interval the watcher notices; the waiting routine reloads in that same frame.
    int frames = 0;
    // The list already holds the false of the first check, so back() has an element to read. The
    // limit of about 32 frames is 3.2 s, just over one interval, and ends the loop if no
    // notification comes.
    while (notified.back() != true && frames++ < 32)
        app.Step(0.1f);
    ASSERT_EQ(notified, (std::vector<bool>{false, true}));
    // One load comes from Compose, the other from the retry.
    EXPECT_EQ(sceneLoads, 2) << "the configured scene was loaded again";
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(app.Scenes().GetActiveScene().FindObject("CanvasConnectionModal"), nullptr);
}

TEST(ConnectionCountdown, ValueIsRoundedWithAColonAfterTheFirstDigit) {
    struct Row {
        float seconds;
        const char* shown;
    };
    // The value is rounded to whole seconds and held at 0 from below. It is not converted to
    // minutes: 125 becomes 1:25, not 2:05.
    const Row rows[] = {{10, "0:10"},   {9.4f, "0:09"},  {9.6f, "0:10"},
                        {0.2f, "0:00"}, {-0.5f, "0:00"}, {125, "1:25"}};
    for (const auto& row : rows)
        EXPECT_EQ(ConnectionModalManager::CountdownValue(row.seconds), row.shown) << row.seconds << " s";
}

} // namespace
