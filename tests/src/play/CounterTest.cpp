// The level HUD labels: each kind's text, the limit's colours and the time countdown against a real
// controller.
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "kit/KitParts.h"
#include "kit/core/Game.h"
#include "kit/core/LevelData.h"
#include "src/play/Counter_.h"
#include "src/play/LevelManager.h"
#include "src/wallet/ZarleData.h"
#include "src/widgets/Outline.h"
#include "tests/support/EarningFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Tovaro::Counter_;
using Tovaro::GameState;
using Tovaro::LevelManager;

// Checks the formatting function alone, without a scene or controller. For example, 125 is 2 times
// 60 plus 5, shown as 02:05.
TEST(CounterMinutesSeconds, FormatsMinutesAndSecondsWithTwoDigits) {
    struct Row {
        int limit;
        const char* text;
    };
    // The last row shows that two digits are a minimum for the minutes: 6000 seconds are 100
    // minutes and are not cut to two digits.
    for (Row row :
         {Row{125, "02:05"}, Row{59, "00:59"}, Row{0, "00:00"}, Row{60, "01:00"}, Row{6000, "100:00"}})
        EXPECT_EQ(Counter_::MinutesSeconds(row.limit), row.text) << row.limit;
}

// Sets up a controller and an empty HUD. A test then usually builds a level, adds labels by name
// and advances time, reading back each label's text.
class CounterTest : public EarningFixture {
protected:
    void SetUp() override {
        EarningFixture::SetUp();
        // Status and score are static and outlive a test, so they are reset here; the status is
        // reset again in TearDown.
        LevelManager::instanceGameStatus = GameState::Main;
        LevelManager::Score = 0;
        auto* camera = Engine::CreateObject("Main Camera");
        camera->SetActive(false);
        manager = camera->AddComponent<LevelManager>();
        camera->SetActive(true);
        hud = Engine::CreateObject("HUD");
        Frames(1); // the controller starts on the map
    }
    void TearDown() override {
        // The manager is a plain pointer to a component in the scene, so it is used before the
        // base fixture takes its own state down.
        manager->game.reset();
        EarningFixture::TearDown();
        LevelManager::instanceGameStatus = GameState::Main;
    }

    // A playable 5x5 board with the given limit.
    void Level(Kit::LimitType type, int limit) {
        // The first star and the score target are both 300, so a test that leaves the score at 0
        // ends below the first star.
        auto level = std::make_shared<Kit::LevelData>();
        level->limitType = type;
        level->limit = limit;
        level->star1 = 300;
        level->colorLimit = 4;
        Kit::FieldData field;
        field.maxRows = field.maxCols = 5;
        // Five rows divided by slashes, with five cells each, matching maxRows and maxCols.
        field.board = Kit::Board::Parse(". . . . . / . . . . . / . . . . . / . . . . . / . . . . .");
        field.targets.push_back({Kit::TargetKind::SCORE, -1, 300});
        level->fields.push_back(field);
        manager->levelData = level;
        manager->game = std::make_unique<Kit::Game>(*level, 7);
    }

    // The object's name decides what the counter shows, so the name passed here selects the kind.
    // The object is inactive until its text and outline are in place, so the counter finds them
    // when it starts. As a child of the HUD, it is switched on and off with it.
    Counter_* Label(const std::string& name, const std::string& initial = "") {
        auto* o = Engine::CreateObject(name, hud);
        o->SetActive(false);
        auto* text = o->AddComponent<Engine::Text>();
        text->text = initial;
        o->AddComponent<Tovaro::Outline>();
        auto* counter = o->AddComponent<Counter_>();
        o->SetActive(true);
        return counter;
    }
    // Needs a label whose text component was found; the last test checks txt itself instead.
    static std::string Shown(Counter_* c) { return c->txt->text; }

    LevelManager* manager = nullptr;
    Engine::SceneObject* hud = nullptr;
};

TEST_F(CounterTest, EachKindShowsItsValue) {
    Level(Kit::LimitType::MOVES, 12);
    // The open level selects the key of the best score: 4 leads to Score4 and so to 1234.
    Engine::PlayerPrefs::SetInt("OpenLevel", 4);
    Engine::PlayerPrefs::SetInt("Score4", 1234);
    Tovaro::Data::ZarleData::SetZarlePoints(57);
    LevelManager::Score = 420;
    auto* score = Label("Score");
    auto* best = Label("BestScore");
    auto* limit = Label("Limit");
    auto* gems = Label("Gems");
    auto* target = Label("TargetScore");
    auto* count = Label("FailedCount");
    auto* price = Label("FailedPrice");
    // Starts with text so that the check can tell a label cleared by the counter from one left
    // alone, as the next label is.
    auto* lifes = Label("Lifes", "keep");
    auto* other = Label("TargetDescription1", "as composed");
    Frames(2);
    EXPECT_EQ(Shown(score), "420");
    EXPECT_EQ(Shown(best), "Best score:1234");
    EXPECT_EQ(Shown(limit), "12");
    EXPECT_EQ(Shown(gems), "57");
    EXPECT_EQ(Shown(target), "300");
    EXPECT_EQ(Shown(count), "+5");
    EXPECT_EQ(Shown(price), std::to_string(manager->FailedCost));
    EXPECT_EQ(Shown(lifes), "") << "no kit settings object";
    EXPECT_EQ(Shown(other), "as composed");
}

TEST_F(CounterTest, BestScoreWithoutStoredValueShowsZeroWithoutSpace) {
    // No score is stored under Score9, so the label falls back to 0.
    Engine::PlayerPrefs::SetInt("OpenLevel", 9);
    auto* best = Label("BestScore");
    Frames(2);
    EXPECT_EQ(Shown(best), "Best score:0");
}

TEST_F(CounterTest, GemsFollowTheBalanceWithinHalfASecond) {
    auto* gems = Label("Gems");
    Frames(2);
    EXPECT_EQ(Shown(gems), "0");
    Tovaro::Data::ZarleData::SetZarlePoints(3);
    // Just over the half second between updates, so one has surely happened.
    Seconds(0.55f);
    EXPECT_EQ(Shown(gems), "3");
}

TEST_F(CounterTest, MovesLimitClampsAtZeroAndTurnsPinkBelowSix) {
    struct Row {
        int moves;
        const char* text;
        bool alert;
    };
    Level(Kit::LimitType::MOVES, 20);
    auto* limit = Label("Limit");
    // 6 and 5 sit on either side of the alert threshold. For -1 the text is held at 0, though the
    // limit itself is below it.
    for (Row row : {Row{20, "20", false}, Row{6, "6", false}, Row{5, "5", true}, Row{-1, "0", true}}) {
        manager->SetLimit(row.moves);
        Seconds(0.55f);
        EXPECT_EQ(Shown(limit), row.text) << row.moves;
        EXPECT_EQ(limit->alert, row.alert) << row.moves;
        const Engine::Color expected =
            row.alert ? Engine::Color{1, 0.5176471f, 0.8705882f, 1} : Engine::Color::White();
        // The green channel is enough to tell the two colours apart: 1 for white, about 0.52 for
        // pink.
        EXPECT_FLOAT_EQ(limit->txt->color.g, expected.g) << row.moves;
        // A moves limit keeps its full size even when alerting; the time limit below is shrunk to
        // 0.68.
        EXPECT_FLOAT_EQ(limit->transform().localScale.x, 1) << row.moves;
    }
}

TEST_F(CounterTest, TimeLimitCountsDownOnlyWhilePlaying) {
    Level(Kit::LimitType::TIME, 125);
    auto* limit = Label("Limit");
    Frames(2);
    EXPECT_EQ(manager->Limit(), 125) << "on the map the clock stands still";
    LevelManager::SetGameStatusValue(GameState::Playing);
    // Setting the status to Playing does not restart the countdown, so two seconds pass without a
    // change.
    Seconds(2);
    EXPECT_EQ(manager->Limit(), 125) << "the map ended the clock; only showing the level screen starts it";
    // Switching the HUD off and on activates the label again, which starts its countdown now that
    // the level is being played.
    hud->SetActive(false);
    hud->SetActive(true);
    Seconds(2.5f); // one tick at once, then one a second
    // Ticks fall at 0, 1 and 2 seconds, so three are taken off: 125 becomes 122.
    EXPECT_EQ(manager->Limit(), 122);
    // Refreshed by hand so that the text does not depend on when the last periodic update ran; 122
    // is 2 times 60 plus 2.
    limit->Refresh();
    EXPECT_EQ(Shown(limit), "02:02");
    EXPECT_FLOAT_EQ(limit->transform().localScale.x, 0.68f);
    EXPECT_EQ(limit->txt->fontSize, 80);
    EXPECT_FLOAT_EQ(limit->GetComponent<Tovaro::Outline>()->effectColor.r, 0.5803922f);
    LevelManager::SetGameStatusValue(GameState::Pause);
    Seconds(3);
    EXPECT_EQ(manager->Limit(), 122);
}

// The HUD's "Limit" label is the one clock of time levels: the controller counts nothing itself.
TEST_F(CounterTest, TimeRunsDuringACascadeButTheCheckWaitsForDragsToUnblock) {
    Level(Kit::LimitType::TIME, 2);
    auto* limit = Label("Limit");
    // Set before the first frame after the label is made, so its clock starts in play and the HUD
    // need not be switched off and on as above.
    LevelManager::SetGameStatusValue(GameState::Playing);
    manager->SetDragBlocked(true);
    Seconds(2.5f); // below the controller's safety release of a stuck drag block
    // Ticks at 0, 1 and 2 seconds take 2 down to -1. The limit itself is not held at zero; only
    // the label's text is.
    EXPECT_EQ(manager->Limit(), -1) << "one second off per second, from one clock only";
    EXPECT_EQ(LevelManager::GetGameStatus(), GameState::Playing) << "no check while drags are blocked";
    limit->Refresh();
    EXPECT_EQ(Shown(limit), "00:00") << "a time past zero shows as zero";
    manager->SetDragBlocked(false);
    Seconds(1.02f);
    // The score is still 0 against a first star of 300, so running out of time fails the level
    // once drags are free.
    EXPECT_EQ(LevelManager::GetGameStatus(), GameState::PreFailed) << "out of time below the first star";
}

TEST_F(CounterTest, TimeOutSoundAtMostEveryFiveSeconds) {
    auto* sounds = Engine::CreateObject("Sounds")->AddComponent<Kit::View::SoundBase>();
    Level(Kit::LimitType::TIME, 100);
    auto* limit = Label("Limit");
    Seconds(6); // past lastTime + 5 on the game clock
    LevelManager::SetGameStatusValue(GameState::Playing);
    manager->SetLimit(4);
    manager->SetDragBlocked(true); // keeps the check from ending the level
    // Two refreshes in a row with 4 seconds left both qualify for the sound, but the second falls
    // within five seconds of the first, so one play is counted.
    limit->Refresh();
    limit->Refresh();
    EXPECT_EQ(manager->Limit(), 4);
    EXPECT_EQ(LevelManager::GetGameStatus(), GameState::Playing);
    EXPECT_EQ(Kit::View::SoundBase::Instance, sounds);
    EXPECT_GT(Engine::Time::time(), 5.0);
    EXPECT_EQ(sounds->played["timeOut"], 1);
    LevelManager::SetGameStatusValue(GameState::Pause);
    // Pausing keeps the limit and the sound still while the game clock runs on: 4.5 seconds is
    // short of the five needed.
    Seconds(4.5f);
    LevelManager::SetGameStatusValue(GameState::Playing);
    manager->SetLimit(4);
    limit->Refresh();
    EXPECT_EQ(sounds->played["timeOut"], 1) << "within 5 seconds of the last one";
    LevelManager::SetGameStatusValue(GameState::Pause);
    // 4.5 plus 0.6 gives 5.1 seconds since the last sound, just past the gap, so the next refresh
    // plays it again.
    Seconds(0.6f);
    LevelManager::SetGameStatusValue(GameState::Playing);
    manager->SetLimit(4);
    limit->Refresh();
    EXPECT_EQ(sounds->played["timeOut"], 2);
}

TEST_F(CounterTest, LabelWithoutTextShowsNothingAndDoesNotFail) {
    auto* o = Engine::CreateObject("Score", hud);
    // The object is active and has no text component, so the counter starts without one and has to
    // get through several frames that way.
    auto* counter = o->AddComponent<Counter_>();
    Frames(3);
    EXPECT_FALSE(counter->txt);
    o->AddComponent<Engine::Text>();
    // Long enough for one periodic update, in which the counter picks up the text component added
    // late and fills it.
    Seconds(0.6f);
    ASSERT_TRUE(counter->txt);
    EXPECT_EQ(counter->txt->text, "0");
}

} // namespace
