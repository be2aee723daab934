/*
 * Runs the scene's server loaders and the image loader frame by frame and checks what they leave
 * behind. In the first group a manager finds the loaders, runs them one after another behind the
 * loading spinner and logs the start and end; the loaders write to a shared call list that shows
 * the order. In the second group a picture is fetched from a canned loopback server, passed
 * through a replaceable decoder and put on an Image. The decoder is global state, so the fixture
 * sets it before each test and clears it afterwards.
 */
#include "src/ui/NetworkRequestsManager.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "src/net/ImageDecoder.h"
#include "src/ui/ChargeImage.h"
#include "src/ui/Loading.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/NetTestLoop.h"

#include <gtest/gtest.h>

using namespace Tovaro::Networking;

namespace {

std::vector<std::string>& Calls() {
    // The list lives as long as the program, so a test that compares it has to clear it first.
    static std::vector<std::string> calls;
    return calls;
}

// Takes two frames so that overlapping runs would interleave their lines.
struct Loader : Engine::Component, INetworkRequestServer {
    std::string name;
    Engine::Routine OnServerCall() override { return Load(this); }
    static Engine::Routine Load(Loader* self) {
        Calls().push_back(self->name + " begin");
        co_await Engine::NextFrame();
        co_await Engine::NextFrame();
        Calls().push_back(self->name + " end");
    }
};

Loader* AddLoader(Engine::SceneObject* object, std::string name) {
    auto* loader = object->AddComponent<Loader>();
    loader->name = std::move(name);
    return loader;
}

} // namespace

TEST(NetworkRequestsManagerTest, RunsEveryLoaderInHierarchyOrderOneAfterAnotherBehindTheSpinner) {
    Engine::TestApplication app;
    Engine::LogCapture log;
    // Drops lines left by earlier runs in the same process, for example when the test is repeated.
    Calls().clear();
    auto* a = Engine::CreateObject("A");
    AddLoader(Engine::CreateObject("A1", a), "a1");
    auto* hidden = Engine::CreateObject("A2", a);
    AddLoader(hidden, "a2 inactive");
    // An inactive object's loader must run too, and in its place in the hierarchy: after a1 and
    // before b.
    hidden->SetActive(false);
    AddLoader(Engine::CreateObject("B"), "b");
    // Added last so that the loaders already exist when the manager wakes. The spinner is expected
    // right after this line, before a frame has been stepped.
    Engine::CreateObject("Manager")->AddComponent<NetworkRequestsManager>();
    EXPECT_TRUE(Tovaro::UI::Loading::IsShowing());
    // Three loaders of two frames each need at least six frames in a row; twenty leave room for
    // the frames between them.
    app.StepFrames(20, 0.1f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a1 begin", "a1 end", "a2 inactive begin", "a2 inactive end",
                                                 "b begin", "b end"}));
    EXPECT_EQ(NetworkRequestsManager::allCallServerRequisitions.size(), 3u);
    EXPECT_FALSE(Tovaro::UI::Loading::IsShowing());
    EXPECT_TRUE(log.Has("Started Call Requisitions"));
    EXPECT_TRUE(log.HasFragment("Completed Call Requisitions\n Time to complete before start: "));
}

TEST(NetworkRequestsManagerTest, SceneWithoutLoadersStillShowsAndClosesTheSpinnerAndLogsBothLines) {
    Engine::TestApplication app;
    Engine::LogCapture log;
    Engine::CreateObject("Manager")->AddComponent<NetworkRequestsManager>();
    app.StepFrames(2, 0.1f);
    EXPECT_FALSE(Tovaro::UI::Loading::IsShowing());
    EXPECT_TRUE(log.Has("Started Call Requisitions"));
    // With nothing to wait for, the logged time is exactly 0, although the spinner was still
    // opened and closed.
    EXPECT_TRUE(log.Has("Completed Call Requisitions\n Time to complete before start: 0"));
}

TEST(NetworkRequestsManagerTest, OffAtAwakeRunsNothing) {
    Engine::TestApplication app;
    Engine::LogCapture log;
    auto* object = Engine::CreateObject("Manager");
    // The object is inactive while the component is added, so onAwake can be turned off before
    // Awake reads it. On an active object the manager would already have started.
    object->SetActive(false);
    object->AddComponent<NetworkRequestsManager>()->onAwake = false;
    object->SetActive(true);
    app.StepFrames(2, 0.1f);
    EXPECT_FALSE(log.Has("Started Call Requisitions"));
}

namespace {

// "WxH:" then raw RGBA bytes: enough to drive the plumbing without an image codec.
Engine::Result<DecodedImage> DecodeTestImage(const std::string& bytes) {
    int w = 0, h = 0;
    if (std::sscanf(bytes.c_str(), "%dx%d:", &w, &h) != 2)
        return Engine::Result<DecodedImage>::Fail("not an image");
    auto start = bytes.find(':') + 1;
    return DecodedImage{w, h,
                        std::vector<std::uint8_t>(bytes.begin() + static_cast<long>(start), bytes.end())};
}

struct ChargeImageTest : ::testing::Test {
    Engine::TestApplication app;
    TestSupport::CannedHttpServer server;
    // Holds the play flags in the order they came: true when loading starts, then a second entry
    // when it ends. The tests therefore wait for size 2 as the sign that a load is over, whether
    // it worked or not.
    std::vector<bool> animation;
    ChargeImage* charge = nullptr;
    Engine::Image* image = nullptr;

    void SetUp() override {
        SetImageDecoder(DecodeTestImage);
        auto* object = Engine::CreateObject("Picture");
        // A rotation other than zero, so that the test can tell restoring the original angle from
        // resetting it to 0.
        object->transform.localRotation = 30;
        image = object->AddComponent<Engine::Image>();
        charge = object->AddComponent<ChargeImage>();
        charge->spinImage = Engine::Sprite::FromPixels("spin", 1, 1, {0, 0, 0, 255});
        charge->loadAnimation = [this](bool play) { animation.push_back(play); };
    }
    void TearDown() override { SetImageDecoder(nullptr); }
};

} // namespace

TEST_F(ChargeImageTest, ShowsTheSpinnerThenTheDownloadedPicture) {
    server.Set("/pic", {200, std::string("2x1:") + std::string(8, '\x7f')});
    charge->LoadImage(server.Base() + "/pic");
    EXPECT_EQ(image->sprite, charge->spinImage);
    EXPECT_EQ(animation, std::vector<bool>{true});
    // Imitates a turned spinner; once the picture is in place the angle must be back at 30, not
    // 200.
    charge->transform().localRotation = 200; // the spinner turns the object
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return animation.size() == 2; }));
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->width(), 2);
    EXPECT_EQ(image->sprite->height(), 1);
    EXPECT_EQ(charge->transform().localRotation, 30);
}

TEST_F(ChargeImageTest, FailedOrUndecodableDownloadsLeaveNoPicture) {
    server.Set("/bad", {200, "garbage"});
    server.Set("/short", {200, "4x4:abc"});
    // Three ways to fail: bytes the decoder rejects, a decoded image with too few pixels, and a
    // path for which the server has no reply set.
    for (const char* path : {"/bad", "/short", "/missing"}) {
        // Cleared on each pass, or the two entries of the previous path would end the wait at
        // once.
        animation.clear();
        Engine::LogCapture log;
        charge->LoadImage(server.Base() + path);
        ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return animation.size() == 2; })) << path;
        EXPECT_FALSE(image->sprite) << path;
    }
}

TEST_F(ChargeImageTest, PictureArrivingAfterTheObjectIsGoneTouchesNothing) {
    // The reply waits until the destruction, deferred to the end of the frame, has surely happened.
    server.Set("/pic", {200, std::string("1x1:") + std::string(4, '\x01'), "", false, 300});
    charge->LoadImage(server.Base() + "/pic");
    Engine::Destroy(charge->sceneObject());
    app.StepFrames(1, 0.02f);
    // Waits until the server has seen the request and none is in flight, so the reply has been
    // dealt with before the check.
    ASSERT_TRUE(TestSupport::StepUntil(
        app, [&] { return server.Count("/pic") == 1 && Engine::WebRequest::InFlight() == 0; }));
    // A few more frames give a late callback the chance to run; a second animation entry would
    // show that the destroyed component was still used.
    TestSupport::StepFor(app, 0.05);
    EXPECT_EQ(animation, std::vector<bool>{true});
}
