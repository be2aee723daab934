/*
 * Drives a WebPanel against a local HTTP server with fixed replies, covering page layout,
 * navigation, reload, errors and images. The fixture registers the pages, builds the panel on a
 * canvas and records each finished address and error code. A test starts a load, steps the app
 * with Settle until loading ends, then looks up the generated rows by name. Rows are named by kind
 * and counted from 1 on each page, so Link2 is the second link.
 */
#include "engine/ui/WebPanel.h"

#include "engine/render/Procedural.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/support/PresentFixture.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/LoopbackListener.h"
#include "tests/support/NetTestLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using TestSupport::CannedHttpServer;

namespace {

// The escaped ampersand checks entity decoding, the relative link needs resolving against the page
// address, and the absolute one points to another host for the filter test.
const char* kWall = R"(<html><head><title>Wall</title></head><body><h1>Offers</h1>
<p>Pick one &amp; earn.</p><p><a href="/offer">See the offer</a></p>
<p><a href="https://elsewhere.example/x">Elsewhere</a></p></body></html>)";
const char* kOffer = R"(<h1>The offer</h1><form method="post" action="/complete">
<button>Complete the offer</button></form>)";

class WebPanelTest : public ::testing::Test {
protected:
    // The replies are registered before any test can start a load, and the listeners are added
    // here so that no event of the first load is missed.
    WebPanelTest() {
        server.Set("/wall", {200, kWall, "Content-Type: text/html; charset=utf-8\r\n"});
        server.Set("/offer", {200, kOffer, "Content-Type: text/html\r\n"});
        server.Set("/complete", {200, "<h1>Done</h1><p>+30 points</p>", "Content-Type: text/html\r\n"});
        f.Load([this](Scene& scene) {
            Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
            panel = UiFactory::CreateRect(canvas->sceneObject(), "Web")->AddComponent<WebPanel>();
        });
        panel->onPageFinished.Add([this](const std::string& url) { finished.push_back(url); });
        panel->onPageError.Add([this](int code) { errors.push_back(code); });
    }

    // Loads advance only while the app is stepped, so this must follow each LoadURL or click that
    // navigates. It returns false if the load is still running when StepUntil gives up.
    bool Settle() {
        return TestSupport::StepUntil(f.app, [this] { return !panel->IsLoading(); });
    }
    // A missing row yields a readable placeholder instead of a null access, so the failed
    // comparison names the row.
    std::string RowText(const std::string& row) {
        SceneObject* o = panel->sceneObject()->Find("Page/Viewport/Content/" + row);
        Text* text = o ? o->GetComponentInChildren<Text>() : nullptr;
        return text ? text->text : "(no row " + row + ")";
    }
    // Invokes the button's event directly, without pointer input or hit testing. The ASSERT leaves
    // only this helper, so the calling test goes on after a failure.
    void Click(const std::string& row) {
        SceneObject* o = panel->sceneObject()->Find("Page/Viewport/Content/" + row);
        ASSERT_NE(o, nullptr) << row;
        o->GetComponent<Button>()->onClick.Invoke();
    }

    // Declared before the app fixture and so destroyed after it: the server is still there while
    // the panel is torn down.
    CannedHttpServer server;
    TestSupport::PresentFixture f;
    WebPanel* panel = nullptr;
    std::vector<std::string> finished;
    std::vector<int> errors;
};

} // namespace

TEST_F(WebPanelTest, LaysOutThePageAndReportsItFinished) {
    panel->LoadURL(server.Url("/wall"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(finished, std::vector<std::string>{server.Url("/wall")});
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(panel->Page().title, "Wall");
    EXPECT_EQ(RowText("Heading1"), "Offers");
    EXPECT_EQ(RowText("Text1"), "Pick one & earn.");
    EXPECT_EQ(RowText("Link1"), "See the offer");
    EXPECT_EQ(RowText("Link2"), "Elsewhere");
}

TEST_F(WebPanelTest, ALinkAndAFormButtonLoadTheirTargetsInThePanel) {
    panel->LoadURL(server.Url("/wall"));
    ASSERT_TRUE(Settle());
    Click("Link1");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(RowText("Heading1"), "The offer");
    Click("Button1");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(RowText("Text1"), "+30 points");
    // The requests are in order of arrival: the wall, the offer, then the form's target, which
    // must go out as a POST.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].method, "POST");
    EXPECT_EQ(requests[2].target, "/complete");
    EXPECT_EQ(finished.size(), 3u);
}

TEST_F(WebPanelTest, TheNavigationFilterKeepsThePanelWhereItIs) {
    std::vector<std::string> asked;
    // Returning false refuses the address. Only the clicked link shows up in asked, so LoadURL
    // itself does not consult the filter.
    panel->navigationFilter = [&](const std::string& url) {
        asked.push_back(url);
        return url.find("elsewhere") == std::string::npos;
    };
    panel->LoadURL(server.Url("/wall"));
    ASSERT_TRUE(Settle());
    Click("Link2");
    // No load is expected, so there is nothing to settle; the short run gives an unwanted
    // navigation time to show.
    TestSupport::StepFor(f.app, 0.1);
    EXPECT_EQ(asked, std::vector<std::string>{"https://elsewhere.example/x"});
    EXPECT_EQ(RowText("Heading1"), "Offers");
    EXPECT_EQ(server.Count("/wall"), 1);
}

TEST_F(WebPanelTest, ReloadFetchesTheLastAddressAgain) {
    panel->LoadURL(server.Url("/wall"));
    ASSERT_TRUE(Settle());
    Click("Link1");
    ASSERT_TRUE(Settle());
    // The last address is the one reached through the link, so /offer is fetched twice rather than
    // /wall.
    panel->Reload();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("/offer"), 2);
    EXPECT_EQ(RowText("Heading1"), "The offer");
}

TEST_F(WebPanelTest, EscapeRaisesTheBackKey) {
    int back = 0;
    panel->onBackKey.Add([&] { ++back; });
    f.Press(Key::Return);
    EXPECT_EQ(back, 0);
    f.Press(Key::Escape);
    EXPECT_EQ(back, 1);
}

TEST_F(WebPanelTest, FailuresReachThePageErrorWithTheirCode) {
    server.Set("/big", {200, std::string(4096, 'x'), "Content-Type: text/html\r\n"});
    server.Set("/picture", {200, "\x89PNG", "Content-Type: image/png\r\n"});
    panel->maxPageBytes = 1024;
    // A free port has no listener, so the connection is refused. Plain http to the loopback
    // address gets as far as connecting, while the same scheme to example.org is turned down as
    // not allowed.
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(TestSupport::FreeLoopbackPort()) + "/";
    struct Case {
        std::string url;
        int code;
    } cases[] = {
        {server.Url("/missing"), 404},
        {server.Url("/big"), WebPanel::kErrorTooLarge},
        {server.Url("/picture"), WebPanel::kErrorUnsupported},
        {nowhere, WebPanel::kErrorConnect},
        {"http://example.org/plain-http", WebPanel::kErrorNotAllowed},
        {"tovaro://closeadgate", WebPanel::kErrorNotAllowed},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the comparison below also proves that a failure is reported
        // exactly once.
        errors.clear();
        panel->LoadURL(c.url);
        ASSERT_TRUE(Settle()) << c.url;
        EXPECT_EQ(errors, std::vector<int>{c.code}) << c.url;
    }
    EXPECT_TRUE(finished.empty());
}

TEST_F(WebPanelTest, AnImageShowsItsPictureOnceDecodedAndItsAltTextOtherwise) {
    server.Set("/pictures", {200, R"(<img src="/a.png" alt="First"><img src="/missing.png" alt="Second">)",
                             "Content-Type: text/html\r\n"});
    server.Set("/a.png", {200, "picture-bytes", "Content-Type: image/png\r\n"});
    std::vector<std::string> decoded;
    // The decoder belongs to the class rather than to one panel, and it holds a reference to a
    // local, so it must not stay installed after this test.
    WebPanel::imageDecoder = [&](const std::string& bytes, const std::string&) -> std::shared_ptr<Sprite> {
        decoded.push_back(bytes);
        return Procedural::Square(4);
    };
    panel->LoadURL(server.Url("/pictures"));
    ASSERT_TRUE(Settle());
    // Settle covers the page but not its pictures, so wait until the second picture has been
    // requested, then step a little longer for the replies to be handled.
    ASSERT_TRUE(TestSupport::StepUntil(f.app, [&] { return server.Count("/missing.png") == 1; }));
    TestSupport::StepFor(f.app, 0.2);
    WebPanel::imageDecoder = nullptr;
    // The failed picture never reaches the decoder.
    EXPECT_EQ(decoded, std::vector<std::string>{"picture-bytes"});
    SceneObject* first = panel->sceneObject()->Find("Page/Viewport/Content/Image1");
    SceneObject* second = panel->sceneObject()->Find("Page/Viewport/Content/Image2");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->GetComponent<Image>()->sprite, nullptr);
    EXPECT_FALSE(first->Find("Alt")->activeSelf());
    EXPECT_TRUE(second->Find("Alt")->activeSelf());
}
