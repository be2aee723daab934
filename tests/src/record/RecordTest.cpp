// The click recorder through the real engine on the virtual clock: touches in, the record file out.
#include "src/record/Record.h"
#include "engine/app/TestApplication.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/os/AtomicFile.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Text.h"
#include "src/core/ApplicationPaths.h"
#include "src/core/BinaryManager.h"
#include "src/play/LevelManager.h"
#include "tests/support/LocalDataFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class RecordTest : public LocalDataFixture {
protected:
    Engine::TestApplication app;
    Engine::LogCapture log;
    std::filesystem::path dir;
    Engine::Camera* camera = nullptr;

    void SetUp() override {
        LocalDataFixture::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("record-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        Tovaro::ApplicationPaths::SetPersistentDataPath(dir);
        Engine::Input::Reset();
        // What the presenter does in the app: the frame's touches are applied before the components run.
        app.AddFrameHook(Engine::FrameHook::BeforeUpdate, [] { Engine::Input::BeginFrame(); });
        Engine::Camera::SetScreenSize(720, 1280);
        Engine::WallClock::Set(*Engine::DateTime::Create(2026, 12, 22, 20, 0, 0));
        Tovaro::LevelManager::SetGameStatusValue(Tovaro::GameState::Map);
        app.Scenes().AddScene("main", [](Engine::Scene&) {});
        app.Scenes().AddScene("Game", [](Engine::Scene&) {});
        Load("Game");
    }
    void TearDown() override {
        Record::instance = nullptr;
        Engine::WallClock::UseReal();
        Tovaro::ApplicationPaths::SetPersistentDataPath({});
        std::filesystem::remove_all(dir);
        LocalDataFixture::TearDown();
    }

    void Load(const char* scene) {
        app.Scenes().LoadScene(scene);
        app.Step(0.01f);
        if (!Engine::Camera::main()) {
            Engine::SceneObject* cam = Engine::CreateObject("Main Camera");
            Engine::DontDestroyOnLoad(cam);
            cam->transform.SetPosition({1, 2, -10});
            camera = cam->AddComponent<Engine::Camera>();
        }
    }

    Record* StartRecorder() {
        auto* recorder = Engine::CreateObject("Record")->AddComponent<Record>();
        app.Step(0.01f); // Start
        return recorder;
    }

    void Touch(Engine::Vector2 from, Engine::Vector2 to, float held = 0.2f) {
        Engine::Input::Push({Engine::InputEvent::Type::PointerDown, from});
        app.Step(0.1f);
        if (from.x != to.x || from.y != to.y) {
            Engine::Input::Push({Engine::InputEvent::Type::PointerMove, to});
            app.Step(held);
        }
        Engine::Input::Push({Engine::InputEvent::Type::PointerUp, to});
        app.Step(0.1f);
    }

    MyVector2 World(Engine::Vector2 screen) const {
        Engine::Vector3 w = Engine::Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 0});
        return {w.x, w.y};
    }

    std::filesystem::path File() const { return dir / "ClickActivity.dat"; }

    DataEvents FileEvents() const {
        auto loaded = Tovaro::BinaryManager::Load<DataEvents>("ClickActivity", std::nullopt);
        EXPECT_TRUE(loaded.has_value());
        return loaded.value_or(DataEvents{});
    }
};

} // namespace

TEST_F(RecordTest, TapRecordsOnePointWithTimesAndDeviceDate) {
    Tovaro::LevelManager::SetGameStatusValue(Tovaro::GameState::Playing);
    Record* recorder = StartRecorder();
    const double began = Engine::Time::time() + 0.1;
    Touch({100, 200}, {100, 200});
    ASSERT_EQ(recorder->events.eventos.size(), 1u);
    const ClickEvent& e = recorder->events.eventos[0];
    EXPECT_EQ(static_cast<MyVector2>(e.startPoint), World({100, 200}));
    EXPECT_EQ(static_cast<MyVector2>(e.endPoint), World({100, 200}));
    EXPECT_EQ(e.state, "Playing");
    EXPECT_EQ(e.createdEvent, "12/22/2026 20:00:00");
    EXPECT_FLOAT_EQ(e.start_time, static_cast<float>(began));
    EXPECT_GT(e.end_time, e.start_time);
    EXPECT_EQ(e.deltaTime, e.end_time);
    EXPECT_TRUE(log.Has("Start"));
    EXPECT_TRUE(log.Has("Endend"));
}

TEST_F(RecordTest, DragRecordsWhereTheTouchBeganAndEnded) {
    Record* recorder = StartRecorder();
    Touch({100, 200}, {300, 250});
    ASSERT_EQ(recorder->events.eventos.size(), 1u);
    EXPECT_EQ(static_cast<MyVector2>(recorder->events.eventos[0].startPoint), World({100, 200}));
    EXPECT_EQ(static_cast<MyVector2>(recorder->events.eventos[0].endPoint), World({300, 250}));
    EXPECT_EQ(recorder->events.eventos[0].deltaTime, recorder->events.eventos[0].end_time);
}

TEST_F(RecordTest, StateIsMainOnTheStartScreenAndTheGameStateElsewhere) {
    struct Row {
        const char* scene;
        Tovaro::GameState state;
        const char* recorded;
    };
    Record* recorder = StartRecorder();
    const Row rows[] = {{"Game", Tovaro::GameState::Playing, "Playing"},
                        {"Game", Tovaro::GameState::Tutorial, "Tutorial"},
                        {"Game", Tovaro::GameState::PreFailed, "PreFailed"},
                        {"Game", Tovaro::GameState::Map, "Map"},
                        {"main", Tovaro::GameState::Playing, "main"}};
    for (const Row& row : rows) {
        if (app.Scenes().GetActiveScene().name() != row.scene)
            Load(row.scene);
        Tovaro::LevelManager::SetGameStatusValue(row.state);
        Touch({50, 60}, {50, 60});
        ASSERT_FALSE(recorder->events.eventos.empty());
        EXPECT_EQ(recorder->events.eventos.back().state, row.recorded) << row.scene << " " << row.recorded;
    }
    EXPECT_EQ(recorder->events.eventos.size(), std::size(rows));
}

// The level controller may take a press before the recorder runs in the same frame: the tutorial's swipe
// ends the tutorial. The touch is recorded in the state it began in, which a replay waits for.
TEST_F(RecordTest, APressThatChangesTheStateIsRecordedInTheStateItBeganIn) {
    class EndsTutorialOnPress : public Engine::Component {
    public:
        void Update() override {
            if (Engine::Input::GetMouseButtonDown(0))
                Tovaro::LevelManager::SetGameStatusValue(Tovaro::GameState::Playing);
        }
    };
    Engine::CreateObject("Controller")->AddComponent<EndsTutorialOnPress>();
    Record* recorder = StartRecorder();
    Tovaro::LevelManager::SetGameStatusValue(Tovaro::GameState::Tutorial);
    Touch({100, 200}, {100, 260});
    ASSERT_EQ(recorder->events.eventos.size(), 1u);
    EXPECT_EQ(recorder->events.eventos[0].state, "Tutorial");
    Touch({100, 200}, {100, 260});
    EXPECT_EQ(recorder->events.eventos.back().state, "Playing");
}

TEST_F(RecordTest, DebugLabelGetsEachStartPoint) {
    auto* label = Engine::CreateObject("Label")->AddComponent<Engine::Text>();
    label->text = "Touches";
    auto* recorder = Engine::CreateObject("Record")->AddComponent<Record>();
    recorder->text = label;
    app.Step(0.01f);
    Touch({360, 640}, {360, 640});
    EXPECT_EQ(label->text, "Touches\n1, 2"); // the screen centre is the camera's position
}

TEST_F(RecordTest, EndWithoutABeginningIsIgnored) {
    Record* recorder = StartRecorder();
    Engine::Input::Push({Engine::InputEvent::Type::PointerUp, {10, 10}});
    app.Step(0.1f);
    EXPECT_TRUE(recorder->events.eventos.empty());
    Touch({10, 10}, {10, 10});
    // A second release of the same touch does not append it again.
    Engine::Input::Push({Engine::InputEvent::Type::PointerUp, {10, 10}});
    app.Step(0.1f);
    EXPECT_EQ(recorder->events.eventos.size(), 1u);
}

TEST_F(RecordTest, PauseSavesAndARestartAppendsToTheFile) {
    Record* first = StartRecorder();
    Touch({1, 1}, {1, 1});
    EXPECT_FALSE(std::filesystem::exists(File())); // nothing is written before a pause
    app.Pause(true);
    EXPECT_TRUE(log.Has("Paused"));
    EXPECT_TRUE(log.Has("Save"));
    EXPECT_EQ(FileEvents().eventos.size(), 1u);
    app.Pause(false);

    // The next run of the app: a new recorder reads the file back and adds its own touches.
    Engine::Destroy(first->sceneObject());
    app.Step(0.01f);
    Record* second = StartRecorder();
    EXPECT_EQ(second->events.eventos.size(), 1u);
    Touch({2, 2}, {5, 5});
    app.Pause(true);
    DataEvents saved = FileEvents();
    ASSERT_EQ(saved.eventos.size(), 2u);
    EXPECT_EQ(saved, second->events);
}

TEST_F(RecordTest, OrderlyQuitSavesTheTouches) {
    Record* recorder = StartRecorder();
    Touch({1, 1}, {3, 3});
    app.Quit();
    EXPECT_EQ(FileEvents(), recorder->events);
}

TEST_F(RecordTest, SecondRecorderRemovesItselfAndTheFirstKeepsRecording) {
    Record* first = StartRecorder();
    Engine::Ref<Engine::SceneObject> second = Engine::CreateObject("Record 2");
    second->AddComponent<Record>();
    app.Step(0.01f);
    app.Step(0.01f);
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(Record::instance.Get(), first);
}

TEST_F(RecordTest, RecorderSurvivesASceneLoad) {
    Record* recorder = StartRecorder();
    Engine::Ref<Record> held = recorder;
    Load("main");
    Touch({1, 1}, {1, 1});
    ASSERT_NE(held.Get(), nullptr);
    EXPECT_EQ(held->events.eventos.back().state, "main");
}

TEST_F(RecordTest, UnreadableFileIsMovedAsideAndRecordingStartsEmpty) {
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(Engine::AtomicFile::Write(File(), std::string_view("not a record at all")).Ok());
    Record* recorder = StartRecorder();
    EXPECT_TRUE(recorder->events.eventos.empty());
    EXPECT_TRUE(log.HasFragment("moved aside"));
    std::filesystem::path aside = File();
    aside += ".unreadable";
    ASSERT_TRUE(std::filesystem::exists(aside));
    auto kept = Engine::AtomicFile::Read(aside, 1024);
    ASSERT_TRUE(kept.Ok());
    EXPECT_EQ(std::string(kept->begin(), kept->end()), "not a record at all");
    EXPECT_FALSE(std::filesystem::exists(File()));

    Touch({1, 1}, {1, 1});
    app.Pause(true);
    EXPECT_EQ(FileEvents().eventos.size(), 1u);
}

TEST_F(RecordTest, PauseSetsTheTimeScale) {
    Record* recorder = StartRecorder();
    recorder->Pause(true);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    recorder->Pause(false);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}
