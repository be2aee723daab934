// Both replays through the real engine on the virtual clock: the overlay, the pointer's path, the freeze
// after each touch and what ends it.
#include "engine/app/TestApplication.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "src/core/ApplicationPaths.h"
#include "src/core/BinaryManager.h"
#include "src/play/LevelManager.h"
#include "src/record/Pointer.h"
#include "src/record/Record.h"
#include "src/record/Simulate.h"
#include "tests/support/LocalDataFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

class ReplayTest : public LocalDataFixture {
protected:
    Engine::TestApplication app;
    Engine::LogCapture log;
    std::filesystem::path dir;

    void SetUp() override {
        LocalDataFixture::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("replay-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        Tovaro::ApplicationPaths::SetPersistentDataPath(dir);
        Engine::Input::Reset();
        app.AddFrameHook(Engine::FrameHook::BeforeUpdate, [] { Engine::Input::BeginFrame(); });
        Engine::Camera::SetScreenSize(720, 1280);
        app.Scenes().AddScene("Game", [](Engine::Scene&) {});
        app.Scenes().LoadScene("Game");
        app.Step(0.01f);
        Engine::CreateObject("Main Camera")->AddComponent<Engine::Camera>();
        Tovaro::LevelManager::SetGameStatusValue(Tovaro::GameState::Map);
    }
    void TearDown() override {
        Record::instance = nullptr;
        Simulate::instance = nullptr;
        Engine::Time::SetTimeScale(1);
        Tovaro::ApplicationPaths::SetPersistentDataPath({});
        std::filesystem::remove_all(dir);
        LocalDataFixture::TearDown();
    }

    // One touch recorded in the state "Playing", from the screen centre 40 points to the right.
    static DataEvents OneTouch() {
        DataEvents events;
        events.eventos.push_back(ClickEvent{{0, 0}, {0.3125f, 0}, "Playing", "x", 1, 2, 2});
        return events;
    }

    Record* Replayer(const DataEvents& events) {
        EXPECT_TRUE(Tovaro::BinaryManager::Save(events, "ClickActivity").Ok());
        auto* record = Engine::CreateObject("Record")->AddComponent<Record>();
        record->type = Record::Type::Simulate;
        app.Step(0.01f);
        return record;
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            app.Step(dt);
    }
    // The overlay survives scene loads, so it is found through the replayer that built it.
    Engine::SceneObject* PointerObject() {
        Record* record = Record::instance.Get();
        Engine::SceneObject* canvas = record ? record->canvasSimulate.Get() : nullptr;
        return canvas && canvas->name == "CanvasSimulate" ? canvas->Find("pointer") : nullptr;
    }
};

} // namespace

TEST_F(ReplayTest, PointerMovesAtAHundredPointsASecondUntilItArrives) {
    Record* record = Replayer({});
    app.Step(0.01f);
    Pointer* pointer = record->pointerScript.Get();
    ASSERT_NE(pointer, nullptr);
    pointer->sceneObject()->SetActive(true);
    bool done = false;
    record->StartRoutine([](Pointer* p, bool& d) -> Engine::Routine {
        co_await p->MovePointer({0, 0}, {50, 0});
        d = true;
    }(pointer, done));
    app.Step(0.1f);
    // The routine began in a frame of 0.01 s and went on in one of 0.1 s: 1 + 10 points.
    EXPECT_NEAR(pointer->ScreenPosition().x, 11, 0.01);
    Frames(2);
    EXPECT_FALSE(done);
    Frames(4);
    EXPECT_TRUE(done);
    EXPECT_NEAR(pointer->ScreenPosition().x, 50, 0.1);
    pointer->SetClick(true);
    EXPECT_EQ(pointer->GetComponent<Engine::Image>()->color, (Engine::Color{1, 0, 0, 1}));
    pointer->SetClick(false);
    EXPECT_EQ(pointer->GetComponent<Engine::Image>()->color, Engine::Color::White());
}

TEST_F(ReplayTest, EmptyRecordShowsTheOverlayAndNeverThePointer) {
    Replayer({});
    Frames(30);
    ASSERT_NE(PointerObject(), nullptr);
    EXPECT_FALSE(PointerObject()->activeSelf());
    EXPECT_FALSE(PointerObject()->GetComponent<Engine::Image>()->raycastTarget);
}

TEST_F(ReplayTest, RecorderReplayWaitsForTheStateThenFreezesUntilATapIsReleased) {
    Record* record = Replayer(OneTouch());
    Frames(20);
    EXPECT_TRUE(log.Has("True Playing Map"));
    EXPECT_FALSE(PointerObject()->activeSelf()); // a state that never comes back stops the replay here

    Tovaro::LevelManager::SetGameStatusValue(Tovaro::GameState::Playing);
    Frames(11); // the comparison, then one second
    EXPECT_TRUE(log.Has("False Playing Playing"));
    EXPECT_TRUE(PointerObject()->activeSelf());
    Frames(6); // 40 points at 100 a second
    EXPECT_TRUE(record->waitForClick);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(PointerObject()->GetComponent<Engine::Image>()->color, (Engine::Color{1, 0, 0, 1}));

    Engine::Input::Push({Engine::InputEvent::Type::PointerDown, {5, 5}});
    Frames(3);
    EXPECT_TRUE(record->waitForClick); // held is not enough: the release resumes
    Engine::Input::Push({Engine::InputEvent::Type::PointerUp, {5, 5}});
    Frames(3);
    EXPECT_FALSE(record->waitForClick);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(PointerObject()->activeSelf());
    EXPECT_EQ(PointerObject()->GetComponent<Engine::Image>()->color, Engine::Color::White());
}

TEST_F(ReplayTest, SimulateReplaysWithoutStatesAndGoesOnWhileTheScreenIsHeld) {
    auto* record = Engine::CreateObject("Record")->AddComponent<Record>();
    app.Step(0.01f); // the recorder has read its (missing) file
    record->events = OneTouch();
    record->events.eventos.push_back(ClickEvent{{0, 0}, {0, 0}, "Tutorial", "x", 3, 3, 3});
    auto* simulate = Engine::CreateObject("Simulate")->AddComponent<Simulate>();
    simulate->record = record;
    app.Step(0.01f);
    ASSERT_EQ(simulate->startPosition.size(), 2u);
    EXPECT_EQ(simulate->time, (std::vector<float>{1, 3}));
    Frames(6);
    EXPECT_TRUE(simulate->waitForClick);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    Engine::Input::Push({Engine::InputEvent::Type::PointerDown, {5, 5}});
    Frames(2);
    // The second touch (a tap) follows at once, recorded state or not, and the screen is still held.
    Frames(2);
    Engine::Input::Push({Engine::InputEvent::Type::PointerUp, {5, 5}});
    Frames(3);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(simulate->waitForClick);
}
