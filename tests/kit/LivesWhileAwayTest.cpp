// Lives that come back while the app is paused or closed, on the virtual clock with a frozen wall clock.
#include "engine/app/TestApplication.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/WallClock.h"
#include "kit/InitScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Kit::View::InitScript;

const Engine::DateTime Exit = Engine::DateTime::FromUnixSeconds(1'800'000'000);

class LivesWhileAway : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::UseMemory();
        Engine::WallClock::Set(Exit);
    }
    void TearDown() override { Engine::WallClock::UseReal(); }

    void Open() {
        app = std::make_unique<Engine::TestApplication>();
        app->Scenes().AddScene("Settings", [](Engine::Scene& s) {
            InitScript* init = s.CreateObject("InitScript")->AddComponent<InitScript>();
            init->CapOfLife = 5;
            init->secondsPerLife = 900;
        });
        app->Scenes().LoadScene("Settings");
        app->Step(0);
    }

    std::unique_ptr<Engine::TestApplication> app;
};

struct AwayCase {
    int livesBefore;
    double awaySeconds;
    int livesAfter;
    float timerAfter;
};

std::string Describe(const AwayCase& c) {
    return "lives " + std::to_string(c.livesBefore) + ", away " + std::to_string(c.awaySeconds) + " s";
}

const AwayCase AwayCases[] = {
    {2, 0, 2, 900},     // no time passed
    {2, 899, 2, 1},     // one second short of a life
    {2, 900, 3, 900},   // exactly one life
    {2, 2000, 4, 700},  // two lives and 200 s of the third
    {2, 36000, 5, 900}, // ten hours: capped at the maximum
    {5, 5000, 5, 900},  // already full
    {0, 4500, 5, 900},  // five lives exactly fill up
    {2, -3600, 2, 900}, // clock set back: nothing earned
};

TEST_F(LivesWhileAway, PauseAndResumeAddLivesEarnedWhileAway) {
    Open();
    for (const AwayCase& c : AwayCases) {
        Engine::WallClock::Set(Exit);
        Engine::PlayerPrefs::SetInt("Lifes", c.livesBefore);
        Engine::PlayerPrefs::SetFloat("RestLifeTimer", 900);
        InitScript::Instance->Awake(); // reload the timer from the store
        app->Pause(true);
        Engine::WallClock::Advance(Engine::TimeSpan::FromSeconds(c.awaySeconds));
        app->Pause(false);
        EXPECT_EQ(InitScript::Instance->Lifes(), c.livesAfter) << Describe(c);
        EXPECT_NEAR(InitScript::Instance->RestLifeTimer(), c.timerAfter, 0.01) << Describe(c);
    }
}

TEST_F(LivesWhileAway, QuitThenStartAddsLivesEarnedWhileClosed) {
    Open();
    Engine::PlayerPrefs::SetInt("Lifes", 1);
    app.reset(); // quitting destroys the scene, which stores the time of exit
    ASSERT_FALSE(Engine::PlayerPrefs::GetString("DateOfExit").empty());
    Engine::WallClock::Advance(Engine::TimeSpan::FromMinutes(31));
    Open();
    EXPECT_EQ(InitScript::Instance->Lifes(), 3);
    EXPECT_NEAR(InitScript::Instance->RestLifeTimer(), 840, 1);
}

TEST_F(LivesWhileAway, ASecondResumeDoesNotCountTheSameTimeAgain) {
    Open();
    Engine::PlayerPrefs::SetInt("Lifes", 1);
    app->Pause(true);
    Engine::WallClock::Advance(Engine::TimeSpan::FromSeconds(900));
    app->Pause(false);
    app->Pause(false);
    EXPECT_EQ(InitScript::Instance->Lifes(), 2);
}

TEST_F(LivesWhileAway, AGarbledExitTimeIsIgnored) {
    Engine::PlayerPrefs::SetInt("Lifes", 1);
    Engine::PlayerPrefs::SetString("DateOfExit", "yesterday");
    Open();
    EXPECT_EQ(InitScript::Instance->Lifes(), 1);
}

} // namespace
