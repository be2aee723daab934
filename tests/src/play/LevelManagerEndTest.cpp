// The pre-win routine on the real scene and the virtual clock: the life back, the trails 0.3 s apart, the
// bonus, the 1 s wait, the banner held 3 s, then the win menu.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "tests/support/LevelPlayFixture.h"

#include <algorithm>
#include <map>
#include <vector>

using namespace TestSupport;
using Tovaro::GameState;
using Tovaro::LevelManager;

namespace {

// Ten points meet both the target and the first star, so one swipe wins and leaves 19 of the 20
// moves for the trails.
const std::string kEasyWin =
    LevelJson(R"("limitType": "MOVES", "limit": 20, "colorLimit": 4, "star1": 10, "star2": 20, "star3": 30)",
              R"({"type": "SCORE", "count": 10})");

// What the routine showed, frame by frame, from the win to the win menu.
struct Timeline {
    // First sighting of each trail. The pointers serve only as identities and are not followed
    // later, when the objects may be gone; the map orders them by address, not by time.
    std::map<Engine::SceneObject*, double> trailSeen;
    // -1 means not reached yet; the sampling loop tests for a negative value to record a moment
    // once.
    double trailsGone = -1;
    std::vector<int> limits;
    double bannerShown = -1;
    double bannerHidden = -1;
    double win = -1;
    bool completeWordShown = false;
};

class PreWin : public LevelPlay {
protected:
    // Samples the scene before each 1/60 s step, for at most 1800 frames or 30 s. It uses EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    Timeline WinAndWatch() {
        Timeline t;
        EXPECT_TRUE(SwipeAMove());
        EXPECT_TRUE(RunUntilState(GameState::PreWinAnimations));
        Engine::SceneObject* banner = menus().PreCompleteBanner;
        for (int frame = 0; frame < 60 * 30 && LevelManager::GetGameStatus() != GameState::Win; ++frame) {
            const double now = Engine::Time::time();
            t.completeWordShown = t.completeWordShown || lm().CompleteWord->activeSelf();
            bool flying = false;
            for (Engine::SceneObject* o : lm().Level->Children())
                if (o->name == "WinTrail") {
                    // try_emplace keeps the time already stored, so later frames do not overwrite
                    // the first sighting.
                    t.trailSeen.try_emplace(o, now);
                    flying = true;
                }
            // Needs at least one trail seen before, or the frames ahead of the first launch would
            // count as the end.
            if (!flying && !t.trailSeen.empty() && t.trailsGone < 0)
                t.trailsGone = now;
            // Stores changes only, so a limit that stands for many frames appears once.
            if (t.limits.empty() || t.limits.back() != lm().Limit())
                t.limits.push_back(lm().Limit());
            if (banner->activeSelf() && t.bannerShown < 0)
                t.bannerShown = now;
            app.Step(1.0f / 60);
        }
        // Read after the last step, the one that entered Win. A banner hidden in that same frame
        // therefore gets exactly the same time, which allows an exact comparison.
        t.win = Engine::Time::time();
        if (!banner->activeSelf())
            t.bannerHidden = t.win;
        return t;
    }
};

} // namespace

TEST_F(PreWin, TrailsCashInTheMovesLeftThenTheBannerIsHeldBeforeTheWinMenu) {
    WriteLevel(1, kEasyWin);
    Open();
    StartLevel(1);
    const Timeline t = WinAndWatch();
    ASSERT_EQ(LevelManager::GetGameStatus(), GameState::Win);
    EXPECT_TRUE(t.completeWordShown);
    EXPECT_FALSE(lm().CompleteWord->activeSelf());

    // 19 moves were left: five trails, 0.3 s apart, one move cashed in per arrival.
    ASSERT_EQ(t.trailSeen.size(), 5u);
    std::vector<double> starts;
    for (const auto& [o, at] : t.trailSeen)
        starts.push_back(at);
    std::sort(starts.begin(), starts.end());
    // Times are sampled once a frame, so a gap may be off by a frame; 1.5 / 60 is 0.025 s.
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], 0.3, 1.5 / 60) << "trail " << i;
    // Five arrivals take 19 down to 14, and the bonus then clears the remaining 14 in one visible
    // step.
    EXPECT_EQ(t.limits, (std::vector<int>{19, 18, 17, 16, 15, 14, 0}));

    // The bonus and a 1 s rest come before the banner; the banner stays 3 s and goes with the win menu.
    ASSERT_GT(t.trailsGone, 0);
    ASSERT_GT(t.bannerShown, 0);
    // A lower bound only, because the bonus takes time of its own on top of the 1 s rest.
    EXPECT_GE(t.bannerShown - t.trailsGone, 1.0);
    EXPECT_NEAR(t.win - t.bannerShown, 3.0, 1.5 / 60);
    EXPECT_EQ(t.bannerHidden, t.win);
    EXPECT_TRUE(menus().MenuComplete->activeSelf());
    EXPECT_TRUE(Kit::View::CrosssceneData::win);
    EXPECT_GE(Engine::PlayerPrefs::GetInt("Level.001.StarsCount"), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Score1"), LevelManager::Score);
}

TEST_F(PreWin, AWonLevelGivesItsLifeBackOnlyWhenNotEveryGameCostsALife) {
    WriteLevel(1, kEasyWin);
    Open();
    for (bool losingLifeEveryGame : {false, true}) {
        SCOPED_TRACE(losingLifeEveryGame ? "every game costs a life" : "only a loss costs a life");
        Kit::View::InitScript::Instance->losingLifeEveryGame = losingLifeEveryGame;
        // Both passes begin with five lives, so the start leaves four and the win either returns
        // one or does not.
        Engine::PlayerPrefs::SetInt("Lifes", 5);
        lm().SetGameStatus(GameState::Map);
        StartLevel(1);
        EXPECT_EQ(Kit::View::InitScript::Instance->Lifes(), 4) << "the start spends a life either way";
        ASSERT_TRUE(SwipeAMove());
        ASSERT_TRUE(RunUntilState(GameState::PreWinAnimations));
        EXPECT_EQ(Kit::View::InitScript::Instance->Lifes(), losingLifeEveryGame ? 4 : 5);
        ASSERT_TRUE(RunUntilState(GameState::Win));
        lm().BackToMap();
    }
}

TEST_F(PreWin, WithNoMovesLeftNoTrailFliesAndTheBannerStillComes) {
    WriteLevel(1, kEasyWin);
    Open();
    StartLevel(1);
    // Limit and score are set by hand because a swipe on this level would win with moves to spare.
    lm().game->limit = 0;
    lm().game->Score = 1000;
    lm().CheckWinLose();
    ASSERT_EQ(LevelManager::GetGameStatus(), GameState::PreWinAnimations);
    bool trail = false, banner = false;
    // The flags are gathered on every check, as trail and banner may both be gone once Win is
    // reached.
    ASSERT_TRUE(RunUntil([&] {
        for (Engine::SceneObject* o : lm().Level->Children())
            trail = trail || o->name == "WinTrail";
        banner = banner || menus().PreCompleteBanner->activeSelf();
        return LevelManager::GetGameStatus() == GameState::Win;
    }));
    EXPECT_FALSE(trail);
    EXPECT_TRUE(banner);
}
