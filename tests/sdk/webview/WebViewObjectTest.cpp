/*
 * Checks an in-app web view: where a link leads, how a link with a custom scheme becomes a
 * message, and how page loads, clicks, the back key and destruction behave. The route and message
 * cases call static functions on literal addresses. The other cases share a fixture that serves
 * canned pages, presses the buttons built for a page's links, and looks at two lists of finished
 * pages and messages and at the addresses the scripted device was asked to open. A load finishes
 * some frames after it is requested, so the tests step the application until the panel is idle
 * before they check the result.
 */
#include "sdk/webview/WebViewObject.h"

#include "engine/device/ScriptedDevice.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/WebPanel.h"
#include "tests/engine/support/PresentFixture.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/NetTestLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Sdk::WebView::WebViewObject;
using Sdk::WebView::WebViewRoute;

// Scheme, host and port must all match the page for a link to count as the same site. The external
// setting matters only for web links to other sites: they go to the browser when it is on and stay
// in the view when it is off. A custom scheme becomes a message under either setting and whatever
// its letter case, while file and javascript links are refused even with the setting off.
TEST(WebViewRouteTest, LinksStayOnTheHostGoToTheBrowserOrBecomeMessages) {
    const std::string page = "http://127.0.0.1:8765/adgate/w/u?android_id=1";
    struct Case {
        const char* target;
        bool external;
        WebViewRoute route;
    } cases[] = {
        {"http://127.0.0.1:8765/adgate/w/u/offer/1", true, WebViewRoute::Stay},
        {"http://127.0.0.1:9999/adgate", true, WebViewRoute::Browser}, // another port is another site
        {"https://127.0.0.1:8765/adgate", true, WebViewRoute::Browser},
        {"https://ads.example/42", true, WebViewRoute::Browser},
        {"https://ads.example/42", false, WebViewRoute::Stay},
        {"tovaro://closeadgate", true, WebViewRoute::Message},
        {"TOVARO://closeadgate", false, WebViewRoute::Message},
        {"mailto:a@b.example", true, WebViewRoute::Refused},
        {"file:///etc/passwd", false, WebViewRoute::Refused},
        {"javascript:alert(1)", false, WebViewRoute::Refused},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebViewObject::RouteFor(page, c.target, c.external), c.route) << c.target;
}

TEST(WebViewRouteTest, AMessageCarriesItsPathAndArguments) {
    const auto plain = WebViewObject::ReadMessage("tovaro://closeadgate");
    EXPECT_EQ(plain.scheme, "tovaro");
    EXPECT_EQ(plain.path, "closeadgate");
    EXPECT_TRUE(plain.args.empty());
    // The slash after "done" is dropped from the path. In the arguments a plus becomes a space and
    // %21 becomes "!", so note reads "a b!". The value %zz is not a valid escape, and that pair is
    // left out while the others are kept.
    const auto full = WebViewObject::ReadMessage("tovaro://done/?offer=42&note=a+b%21&bad=%zz");
    EXPECT_EQ(full.path, "done");
    EXPECT_EQ(full.args, (std::map<std::string, std::string>{{"offer", "42"}, {"note", "a b!"}}));
}

namespace {

class WebViewObjectTest : public ::testing::Test {
protected:
    WebViewObjectTest() {
        Engine::Device::SetCurrent(device);
        // The three links become the rows Link1 to Link3 in page order, and each leads a different
        // way: to the same host, to another site and to a message.
        server.Set("/wall", {200,
                             "<h1>Wall</h1><p><a href=\"/offer\">Offer</a></p>"
                             "<p><a href=\"https://ads.example/42\">Outside</a></p>"
                             "<p><a href=\"tovaro://closeadgate\">Close</a></p>",
                             "Content-Type: text/html\r\n"});
        server.Set("/offer", {200, "<h1>Offer page</h1>", "Content-Type: text/html\r\n"});
        f.Load([](Engine::Scene&) {});
        view = WebViewObject::Create("AdGameOfferView", 50);
        // The callbacks are added before any page is loaded, so the lists hold everything the view
        // reports.
        view->OnPageFinished.Add([this](int, const std::string& url) { finished.push_back(url); });
        view->OnMessageReceived.Add(
            [this](const Sdk::WebView::WebViewMessage& m) { messages.push_back(m.path); });
    }
    // The device is set globally, so it is cleared here to keep it from reaching the next test.
    ~WebViewObjectTest() override { Engine::Device::SetCurrent(nullptr); }

    // Steps the application until the panel has stopped loading. It tells that loading ended, not
    // which page came.
    bool Settle() {
        return TestSupport::StepUntil(f.app, [this] { return !view->Panel()->IsLoading(); });
    }
    // Presses the button of a link row on the current page, then runs one frame. The row has to
    // exist, so the page must have settled first.
    void Click(const std::string& row) {
        Engine::SceneObject* o = view->sceneObject()->Find("View/Page/Viewport/Content/" + row);
        ASSERT_NE(o, nullptr) << row;
        o->GetComponent<Engine::Button>()->onClick.Invoke();
        f.Frames(1);
    }

    std::shared_ptr<Engine::ScriptedDevice> device = std::make_shared<Engine::ScriptedDevice>();
    TestSupport::CannedHttpServer server;
    TestSupport::PresentFixture f;
    WebViewObject* view = nullptr;
    std::vector<std::string> finished, messages;
};

} // namespace

// The outside link and the message leave the wall in place, which is why Link1 can still be
// pressed afterwards. Only that last link loads a page, so finished holds two entries and the
// browser was opened once.
TEST_F(WebViewObjectTest, WithExternalLinksOnlyTheWallsHostStaysInTheView) {
    view->Load(server.Url("/wall"));
    ASSERT_TRUE(Settle());
    view->SetOpenLinksInExternalBrowser(true);
    Click("Link2");
    EXPECT_EQ(device->openedUrls, std::vector<std::string>{"https://ads.example/42"});
    Click("Link3");
    EXPECT_EQ(messages, std::vector<std::string>{"closeadgate"});
    Click("Link1");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(finished, (std::vector<std::string>{server.Url("/wall"), server.Url("/offer")}));
    EXPECT_EQ(device->openedUrls.size(), 1u);
}

// Loading and clicking work while the view is hidden. Two pages are visited first, so that the
// back button has a page to return to.
TEST_F(WebViewObjectTest, StaysHiddenUntilShownAndTheBackButtonFollowsItsSetting) {
    view->Load(server.Url("/wall"));
    ASSERT_TRUE(Settle());
    Click("Link1");
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(view->IsShown());
    bool shownCalled = false;
    // Without a transition edge there is nothing to animate, so the callback runs inside Show even
    // though 0.4 seconds are passed.
    view->Show(false, Sdk::WebView::WebViewTransitionEdge::None, 0.4f, [&] { shownCalled = true; });
    EXPECT_TRUE(shownCalled);

    view->SetBackButtonEnabled(false);
    f.Press(Engine::Key::Escape);
    TestSupport::StepFor(f.app, 0.1);
    // The count would rise to three if the key had loaded the wall again.
    EXPECT_EQ(finished.size(), 2u) << "a disabled back button does nothing";

    view->SetBackButtonEnabled(true);
    f.Press(Engine::Key::Escape);
    ASSERT_TRUE(Settle());
    // Going back loads the wall once more, and it is reported as finished like any other page.
    EXPECT_EQ(finished.back(), server.Url("/wall"));
}

// The view is destroyed while its page is still loading. The 0.6 seconds that follow give the slow
// answer time to arrive, and it must not reach the callbacks of the destroyed view.
TEST_F(WebViewObjectTest, DestroyedViewDeliversNothingMore) {
    server.Set("/slow", {200, "<h1>late</h1>", "Content-Type: text/html\r\n", false, 300});
    view->Load(server.Url("/slow"));
    // The reference is taken before Destroy, because the view pointer must not be used afterwards.
    // It reads as null once the object is gone.
    Engine::Ref<Engine::SceneObject> object(view->sceneObject());
    view->Destroy();
    TestSupport::StepFor(f.app, 0.6);
    EXPECT_FALSE(object.Get());
    EXPECT_TRUE(finished.empty());
}
