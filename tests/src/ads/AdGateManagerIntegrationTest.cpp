// The AdGate wall through its manager, against the real server's wall stand-in on loopback: the wall loads
// into one web view, shows, reloads its first page on Escape and closes by its "closeadgate" link; an empty
// wall code or a page error reaches the failure callback; the map's button follows the level gate.
#include "engine/app/TestApplication.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/WebPanel.h"
#include "sdk/webview/WebViewObject.h"
#include "src/ads/AdGateConfig.h"
#include "src/ads/AdGateManager.h"
#include "src/ads/OfferWallEventHeadler.h"
#include "src/ads/OfferWallHandler.h"
#include "src/ads/OfferWallRequest.h"
#include "tests/support/LocalDataFixture.h"
#include "tests/support/NetTestLoop.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Tovaro::Ads;

namespace {

// Drives the offer wall from the load to the close through the static manager and the two
// components that use it, with pages served by a local server process. Load starts a request and
// steps frames until a success or failure callback arrives; Heading and Click then read and press
// the page's objects below this path in the current web view. The manager's state is static, so
// the teardown closes the wall before the next test. The later tests put buttons and status texts
// on top and check how they follow the same callbacks.
constexpr const char* kContent = "View/Page/Viewport/Content/";

class AdGateManagerIntegrationTest : public LocalDataFixture {
protected:
    void SetUp() override {
        LocalDataFixture::SetUp();
        ASSERT_TRUE(server.Started()) << server.Output();
        device->identifier = "dev-42";
        // This changes the shared configuration that the manager reads, and it can be done only
        // after the server has started, because its base address is part of the template.
        AdGateConfig::current().offerWallUrlLive = server.Base() + "/adgate/{0}/{1}?";
        // An empty Map scene is made active, since the tests create their objects in the active
        // scene and count its root objects.
        app.Scenes().AddScene("Map", [](Engine::Scene&) {});
        app.Scenes().LoadScene("Map");
        app.StepFrames(1, 1.0f / 60);
    }
    void TearDown() override {
        // Closing comes first and a frame follows, so that the view is gone before the fixture's
        // data is taken down.
        AdGateManager::CloseOfferWall();
        app.StepFrames(1, 1.0f / 60);
        LocalDataFixture::TearDown();
    }

    bool Until(const std::function<bool()>& done) { return TestSupport::StepUntil(app, done); }
    // Gives an empty string while there is no view, heading or text, so it can be polled during a
    // page load without a null check.
    std::string Heading() {
        auto* view = AdGateManager::CurrentWebView();
        Engine::SceneObject* o =
            view ? view->sceneObject()->Find(std::string(kContent) + "Heading1") : nullptr;
        auto* text = o ? o->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text : "";
    }
    void Click(const std::string& row) {
        Engine::SceneObject* o = AdGateManager::CurrentWebView()->sceneObject()->Find(kContent + row);
        ASSERT_NE(o, nullptr) << row;
        o->GetComponent<Engine::Button>()->onClick.Invoke();
    }
    // Loads the wall and waits for one of its callbacks.
    void Load(const std::string& wallCode, const std::vector<std::string>& subIds = {}) {
        // Both results are cleared first; otherwise a second Load in one test would see the
        // earlier outcome and return without waiting.
        loaded = 0;
        failed.reset();
        // The user id is empty on purpose, so the addresses in these tests carry the device
        // identifier dev-42.
        AdGateManager::LoadOfferWall(
            wallCode, "", subIds, [this] { ++loaded; }, [this](int code) { failed = code; });
        // A fatal failure in here only leaves this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(Until([this] { return loaded > 0 || failed.has_value(); }));
    }

    TestSupport::ServerProcess server;
    Engine::TestApplication app;
    int loaded = 0;
    std::optional<int> failed;
};

} // namespace

TEST_F(AdGateManagerIntegrationTest, TheWallLoadsShowsAndClosesByItsMessage) {
    ASSERT_NO_FATAL_FAILURE(Load("tovaro-map", {"a b", "c"}));
    ASSERT_EQ(loaded, 1);
    auto* view = AdGateManager::CurrentWebView();
    ASSERT_NE(view, nullptr);
    // The empty user id took the device identifier; the sub ids travel without their white space.
    EXPECT_TRUE(
        view->Panel()->Url().starts_with(server.Base() + "/adgate/tovaro-map/dev-42?&s2=ab&s3=c&android_id="))
        << view->Panel()->Url();
    EXPECT_EQ(Heading(), "Earn points with offers");
    // Loading and showing are separate steps: the page is already readable in the view while it
    // stays hidden.
    EXPECT_FALSE(view->IsShown());

    bool shown = false;
    int closed = 0;
    AdGateManager::ShowOfferWall([&] { shown = true; }, [&] { ++closed; });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(view->IsShown());

    // The reference is taken before the close because the view pointer must not be used after it;
    // Get then tells whether the object still exists.
    Engine::Ref<Engine::SceneObject> object(view->sceneObject());
    Click("Link4"); // "Close the offers": tovaro://closeadgate
    app.StepFrames(2, 1.0f / 60);
    // A count rather than a flag, so that a second closing callback would be noticed.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(AdGateManager::CurrentWebView(), nullptr);
    EXPECT_FALSE(object.Get()) << "the closed wall's view is destroyed";
}

TEST_F(AdGateManagerIntegrationTest, EscapeReloadsTheWallsFirstPage) {
    ASSERT_NO_FATAL_FAILURE(Load("tovaro-map"));
    AdGateManager::ShowOfferWall(nullptr, nullptr);
    // Leaves the first page, so that the heading seen after Escape can only come from a reload.
    Click("Link1");
    ASSERT_TRUE(Until([&] { return Heading() == "Reach level 5 in Pebble Drift"; })) << Heading();

    Engine::InputEvent escape;
    escape.type = Engine::InputEvent::Type::KeyDown;
    escape.key = Engine::Key::Escape;
    Engine::Input::Push(escape);
    // Without a presenter the frame's input is taken here, as the presenter takes it before each frame.
    Engine::Input::BeginFrame();
    app.StepFrames(1, 1.0f / 60);
    // No key has been pushed since, so this begins an input frame without a new press before Until
    // steps on.
    Engine::Input::BeginFrame();
    ASSERT_TRUE(Until([&] { return Heading() == "Earn points with offers"; })) << Heading();
}

TEST_F(AdGateManagerIntegrationTest, ANewLoadDestroysTheEarlierView) {
    ASSERT_NO_FATAL_FAILURE(Load("tovaro-map"));
    // Taken before the second Load, as CurrentWebView will then give the new view.
    Engine::Ref<Engine::SceneObject> first(AdGateManager::CurrentWebView()->sceneObject());
    ASSERT_NO_FATAL_FAILURE(Load("tovaro-map"));
    app.StepFrames(1, 1.0f / 60);
    EXPECT_FALSE(first.Get());
    int views = 0;
    // Counts the views among the scene's root objects, which would also reveal an old view that
    // the manager no longer points to.
    for (Engine::SceneObject* root : app.Scenes().GetActiveScene().GetRootObjects())
        views += root->GetComponent<Sdk::WebView::WebViewObject>() != nullptr;
    EXPECT_EQ(views, 1);
}

TEST_F(AdGateManagerIntegrationTest, AWallThatCannotLoadReachesTheFailureCallback) {
    struct Case {
        const char* wallCode;
        bool anyHttpError; // otherwise the code for no wall address
    } cases[] = {{"", false}, {" \t ", false}, {"no/such/wall", true}};
    // A code of white space only is treated like an empty one and fails with the code for a
    // missing address. The third code does form an address, so its failure is the server's HTTP
    // status.
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Load(c.wallCode));
        EXPECT_EQ(loaded, 0) << c.wallCode;
        ASSERT_TRUE(failed) << c.wallCode;
        if (c.anyHttpError)
            EXPECT_GE(*failed, 400) << c.wallCode;
        else
            EXPECT_EQ(*failed, OfferWallRequest::kNoWallAddress) << c.wallCode;
    }
}

TEST_F(AdGateManagerIntegrationTest, TheMapButtonShowsFromTheLevelGateAndRetriesAFailedLoad) {
    struct Case {
        int lastLevelPlayed;
        bool shown;
    } cases[] = {{0, false}, {2, false}, {3, true}, {9, true}};
    // The component sits on the root and the button two levels down, so hiding the slot between
    // them does not switch off the component that must show it again.
    Engine::SceneObject* root = app.Scenes().GetActiveScene().CreateObject("AdGate");
    Engine::SceneObject* slot = root->scene()->CreateObject("Slot", root);
    // The gate hides the button's parent.
    auto* button = root->scene()->CreateObject("Open", slot)->AddComponent<Engine::Button>();
    auto* headler = root->AddComponent<OfferWallEventHeadler>();
    headler->showOfferWallButton = Engine::Ref<Engine::Button>(button);
    // Keeps the component from loading by itself, so the log counts below start from the explicit
    // LoadOfferWall call.
    headler->loadOnStart = false;
    for (const auto& c : cases) {
        // The gate lies between 2 and 3: the saved level is changed while the component runs, and
        // the slot must follow within two frames.
        Engine::PlayerPrefs::SetInt("LastLevelPlayed", c.lastLevelPlayed);
        app.StepFrames(2, 1.0f / 60);
        EXPECT_EQ(slot->activeSelf(), c.shown) << c.lastLevelPlayed;
    }

    Engine::LogCapture log;
    headler->wallCode = "";
    headler->LoadOfferWall();
    app.StepFrames(1, 1.0f / 60);
    // The button stays unusable after a failed load, although the level gate already shows it.
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(log.Count("Offer loading failed with errorcode -20"), 1u);
    app.StepFrames(150, 1.0f / 60); // 2.5 s: one retry after the 2 s delay
    EXPECT_EQ(log.Count("Offer loading failed with errorcode -20"), 2u);

    // LoadOfferWall is not called again: the next retry picks up the changed code and loads the
    // wall.
    headler->wallCode = "tovaro-map";
    ASSERT_TRUE(Until([&] { return headler->offerWallIsloaded; }));
    EXPECT_TRUE(button->interactable);
    headler->ShowOfferWall();
    EXPECT_TRUE(headler->offerWallIsOpen);
}

TEST_F(AdGateManagerIntegrationTest, TheLoadAndShowButtonsReportEachStepInTheirStatusLine) {
    struct Case {
        const char* wallCode;
        std::string status; // after the start and the load
    } cases[] = {
        {"", "Wall ID is Null In Kindly Enter the Wall ID and Press Load Offer Button"},
        {"tovaro-map", "Offers Loaded Successfully"},
    };
    for (const auto& c : cases) {
        Engine::SceneObject* root = app.Scenes().GetActiveScene().CreateObject("Handler");
        auto* status =
            Engine::UiFactory::CreateText(Engine::UiFactory::CreateRect(root, "Status"), "Line", "");
        auto* show = root->scene()->CreateObject("Show", root)->AddComponent<Engine::Button>();
        auto* load = root->scene()->CreateObject("Load", root)->AddComponent<Engine::Button>();
        // Starts disabled, so that finding it enabled later proves that the load did it.
        show->interactable = false;
        auto* handler = root->AddComponent<OfferWallHandler>();
        handler->statusText = Engine::Ref<Engine::Text>(status);
        handler->showOfferWall_Btn = Engine::Ref<Engine::Button>(show);
        handler->loadOfferWall_Btn = Engine::Ref<Engine::Button>(load);
        handler->wallCode = c.wallCode;
        handler->requestDelay = 1000; // no retry within the test
        // Nothing here asks for a load; the handler begins by itself once frames are stepped,
        // after its references and wall code have been set.
        ASSERT_TRUE(Until([&] { return status->text == c.status; })) << c.wallCode << ": " << status->text;
        // The handler was given no user id and has filled in the device identifier, even in the
        // row whose load fails.
        EXPECT_EQ(handler->userId, "dev-42");
        EXPECT_EQ(show->interactable, handler->wallLoadedSuccessfully) << c.wallCode;
        if (handler->wallLoadedSuccessfully) {
            handler->ShowOfferWall();
            EXPECT_EQ(status->text, "Showing Offers");
            EXPECT_TRUE(load->interactable);
            // The wall is closed through the manager and not the handler, so the new status proves
            // that the closing callback reached the handler.
            AdGateManager::CloseOfferWall();
            EXPECT_EQ(status->text, "No more offers, Please load some more");
            EXPECT_FALSE(show->interactable);
        }
        // Each row has its own handler; the old one is removed so that it cannot answer for the
        // next.
        Engine::Destroy(root);
        app.StepFrames(1, 1.0f / 60);
    }
}
