/*
 * Checks how SceneManager replaces the active scene by direct, asynchronous and routine-driven
 * loads, and what failing loads leave behind. The fixture registers two scenes whose factories run
 * anew on each load, and a counter shows whether Map was really composed. A direct load between
 * frames happens inside the call; one asked for within a frame or a routine waits for the frame's
 * end, and asynchronous loads need frames to progress. Many tests therefore check the active scene
 * both before and after stepping.
 */
#include "engine/scene/SceneManager.h"
#include "engine/app/TestApplication.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class SceneLoads : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        // The order of registration sets the build index: Launch is 0 and Map is 1.
        app.Scenes().AddScene("Launch", [](Scene& s) { s.CreateObject("Launcher"); });
        app.Scenes().AddScene("Map", [this](Scene& s) {
            // Counts compositions rather than requests, so a load that was held, cancelled or
            // overtaken leaves it at 0.
            ++mapLoads;
            s.CreateObject("Board")->AddComponent<Component>();
        });
    }
    void TearDown() override { Log::SetConsole(true); }

    LogCapture capture;
    TestApplication app;
    int mapLoads = 0;
};

TEST_F(SceneLoads, ByNameAndIndexReplaceTheActiveScene) {
    EXPECT_TRUE(app.Scenes().LoadScene("Launch"));
    EXPECT_EQ(app.Scenes().GetActiveScene().name(), "Launch");
    EXPECT_EQ(app.Scenes().GetActiveScene().buildIndex(), 0);
    EXPECT_TRUE(app.Scenes().LoadScene(1));
    EXPECT_EQ(app.Scenes().GetActiveScene().name(), "Map");
    EXPECT_EQ(app.Scenes().GetActiveScene().FindObject("Launcher"), nullptr);
    EXPECT_NE(app.Scenes().GetActiveScene().FindObject("Board"), nullptr);
    EXPECT_TRUE(app.Scenes().ReloadActiveScene());
    // One composition from LoadScene(1) and one from the reload, which runs the factory again.
    EXPECT_EQ(mapLoads, 2);
}

TEST_F(SceneLoads, UnknownNameOrIndexIsLoggedAndChangesNothing) {
    app.Scenes().LoadScene("Launch");
    struct BadInput {
        const char* name;
        std::function<bool(SceneManager&)> load;
        const char* logged;
    };
    // With two scenes in the list the valid indices are 0 and 1, so 2 is the first one past the
    // end.
    const BadInput cases[] = {
        {"UnknownName", [](SceneManager& m) { return m.LoadScene("Nowhere"); },
         "Scene \"Nowhere\" couldn't be loaded because it is not in the build list"},
        {"IndexTooHigh", [](SceneManager& m) { return m.LoadScene(2); },
         "Scene with build index 2 couldn't be loaded: the build list has 2 scenes"},
        {"NegativeIndex", [](SceneManager& m) { return m.LoadScene(-1); },
         "Scene with build index -1 couldn't be loaded: the build list has 2 scenes"},
    };
    for (const auto& c : cases) {
        // Keeps a message from an earlier case from satisfying this one.
        capture.Clear();
        EXPECT_FALSE(c.load(app.Scenes())) << c.name;
        EXPECT_TRUE(capture.Has(LogLevel::Error, c.logged)) << c.name;
        EXPECT_EQ(app.Scenes().GetActiveScene().name(), "Launch") << c.name;
    }
    auto failed = app.Scenes().LoadSceneAsync("Nowhere");
    // A rejected request is finished at once, with no frame run. Done doesn't mean loaded, so
    // callers have to look at failed() too.
    EXPECT_TRUE(failed.isDone());
    EXPECT_TRUE(failed.failed());
}

TEST_F(SceneLoads, LoadRequestedInsideAFrameHappensAtItsEnd) {
    app.Scenes().LoadScene("Launch");
    struct Loader : Component {
        bool sawOldSceneAfterRequest = false;
        void Update() override {
            sceneObject()->scene()->Manager().LoadScene("Map");
            // Reads the active scene right after the request. It must still be Launch, as this
            // component belongs to it and is in the middle of its Update.
            sawOldSceneAfterRequest = sceneObject()->scene()->Manager().GetActiveScene().name() == "Launch";
        }
    };
    auto* loader = app.Scenes().GetActiveScene().CreateObject("l")->AddComponent<Loader>();
    // The Ref tells whether the loader is gone; the raw pointer dangles after the Step.
    Ref<Loader> ref(loader);
    app.Step(0.1f);
    EXPECT_FALSE(ref) << "the old scene went with the load";
    EXPECT_EQ(app.Scenes().GetActiveScene().name(), "Map");
}

TEST_F(SceneLoads, AsyncLoadHeldBackUntilActivationIsAllowed) {
    app.Scenes().LoadScene("Launch");
    auto op = app.Scenes().LoadSceneAsync("Map");
    op.SetAllowSceneActivation(false);
    EXPECT_EQ(op.progress(), 0.0f);
    app.StepFrames(3, 0.1f);
    // A held load stops at 0.9, and the factory hasn't run yet: Launch is still active and
    // mapLoads is 0.
    EXPECT_FLOAT_EQ(op.progress(), 0.9f);
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(app.Scenes().GetActiveScene().name(), "Launch");
    EXPECT_EQ(mapLoads, 0);

    bool completed = false;
    op.OnCompleted([&] { completed = true; });
    // Permission alone doesn't switch scenes; the next frame does, and it also calls the
    // completion callback.
    op.SetAllowSceneActivation(true);
    app.Step(0.1f);
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op.progress(), 1.0f);
    EXPECT_EQ(app.Scenes().GetActiveScene().name(), "Map");
}

TEST_F(SceneLoads, CancelledHeldLoadNeverActivatesAndReleasesTheLoadsBehindIt) {
    app.Scenes().LoadScene("Launch");
    auto held = app.Scenes().LoadSceneAsync("Map");
    held.SetAllowSceneActivation(false);
    // Queued behind the held load, so it can't finish before that one is activated or cancelled.
    auto next = app.Scenes().LoadSceneAsync("Launch");
    app.StepFrames(3, 0.1f);
    EXPECT_FALSE(next.isDone()) << "the held load holds the one behind it";

    // Takes effect without a frame: the operation is done and failed straight away.
    held.Cancel();
    EXPECT_TRUE(held.isDone());
    EXPECT_TRUE(held.failed());
    // Comes too late to revive the cancelled load, as mapLoads staying at 0 shows.
    held.SetAllowSceneActivation(true);
    app.Step(0.1f);
    EXPECT_TRUE(next.isDone());
    EXPECT_FALSE(next.failed());
    EXPECT_EQ(mapLoads, 0);

    held.Cancel();
    next.Cancel();
    EXPECT_FALSE(next.failed()) << "a finished load stays as it ended";
}

TEST_F(SceneLoads, ADirectLoadWinsOverABackgroundLoadAskedForBefore) {
    app.Scenes().LoadScene("Launch");
    auto background = app.Scenes().LoadSceneAsync("Map");
    // The later direct load ends the pending one as failed. Otherwise Map would replace Launch a
    // few frames after the caller asked for Launch.
    app.Scenes().LoadScene("Launch");
    app.StepFrames(3, 0.1f);
    EXPECT_TRUE(background.isDone());
    EXPECT_TRUE(background.failed());
    EXPECT_EQ(mapLoads, 0);
    EXPECT_EQ(app.Scenes().GetActiveScene().name(), "Launch");
}

TEST_F(SceneLoads, RoutineOnAPersistentObjectAwaitsTheAsyncLoad) {
    app.Scenes().LoadScene("Launch");
    auto* host = app.Scenes().GetActiveScene().CreateObject("host");
    // The routine runs on this object and has to live through the load that removes Launch.
    DontDestroyOnLoad(host);
    auto* c = host->AddComponent<Component>();
    std::vector<std::string> seen;
    // What the routine needs comes in as parameters, which are kept in the coroutine's frame,
    // whereas captures would live in the lambda object. They are references, so the manager and
    // the vector must outlive the routine.
    auto play = [](SceneManager& m, std::vector<std::string>& seen) -> Routine {
        auto op = m.LoadSceneAsync("Map");
        op.SetAllowSceneActivation(false);
        co_await WaitForSeconds(0.3f); // the user sync happens meanwhile
        seen.push_back(m.GetActiveScene().name());
        op.SetAllowSceneActivation(true);
        co_await op;
        seen.push_back(m.GetActiveScene().name());
    };
    c->StartRoutine(play(app.Scenes(), seen));
    app.StepFrames(6, 0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"Launch", "Map"}));
    EXPECT_EQ(app.Scenes().PersistentScene().FindObject("host"), host);
}

TEST_F(SceneLoads, LoadFromARoutineBetweenFramesWaitsForTheFrameEnd) {
    app.Scenes().LoadScene("Launch");
    auto* c = app.Scenes().GetActiveScene().CreateObject("l")->AddComponent<Component>();
    std::string sceneAfterRequest;
    auto body = [](SceneManager& m, std::string& seen) -> Routine {
        m.LoadScene("Map");
        seen = m.GetActiveScene().name(); // the routine's own object must still exist here
        co_return;
    };
    // The body has no co_await, so it runs to its end inside this call, and the result can be
    // checked before a frame is stepped.
    c->StartRoutine(body(app.Scenes(), sceneAfterRequest));
    EXPECT_EQ(sceneAfterRequest, "Launch");
    app.Step(0.1f);
    EXPECT_EQ(app.Scenes().GetActiveScene().name(), "Map");
}

TEST_F(SceneLoads, FactoryExceptionIsLoggedAndLeavesAPartialScene) {
    app.Scenes().AddScene("Broken", [](Scene& s) {
        s.CreateObject("first");
        throw std::runtime_error("level file missing");
    });
    // Returns true although the factory throws: the scene was found and became active, with the
    // objects made before the exception still in it.
    EXPECT_TRUE(app.Scenes().LoadScene("Broken"));
    EXPECT_TRUE(
        capture.Has(LogLevel::Error, "Scene \"Broken\" failed while being composed: level file missing"));
    EXPECT_NE(app.Scenes().GetActiveScene().FindObject("first"), nullptr);
}

} // namespace
