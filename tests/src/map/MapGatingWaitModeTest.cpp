// The wait mode after the map's last level, the last-level sign and the state-fixing screen component.
#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "src/map/LastLevel.h"
#include "src/map/LevelInfo.h"
#include "src/map/NoMoreLevels.h"
#include "src/play/LevelManager.h"
#include "src/play/PutEventGame.h"
#include "src/wallet/ZarleData.h"
#include "tests/support/EarningFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Tovaro::GameState;
using Tovaro::LevelManager;
using Tovaro::NoMoreLevels;

// Holds one NoMoreLevels component with four stand-alone scene objects as its modal, stripe, sign
// and stop sign, so each test can read what the component did from their active flags. No map or
// level files are involved; the tests drive it through the game state and the stored last level.
class WaitModeTest : public EarningFixture {
protected:
    void SetUp() override {
        EarningFixture::SetUp();
        // Both values are static and outlive a test, so they are put back before the component
        // exists.
        LevelManager::instanceGameStatus = GameState::Main;
        NoMoreLevels::forceGainPoints = false;
        auto* root = Engine::CreateObject("NoMoreLevels");
        // The object stays inactive while the component is added and its references and level
        // source are filled in. It goes active only at the end of SetUp, when nothing it could use
        // is still unset.
        root->SetActive(false);
        waitMode = root->AddComponent<NoMoreLevels>();
        waitMode->noMoreLevelModal = modal = Engine::CreateObject("NoMoreLevelModal");
        waitMode->waitModeStripe = stripe = Engine::CreateObject("WaitModeStripe");
        waitMode->lastLevel = sign = Engine::CreateObject("LastLevel");
        waitMode->stopSign = stop = Engine::CreateObject("StopSign");
        for (auto* o : {modal, stripe, sign, stop})
            o->SetActive(false);
        // The map ends at level 30 here, so a last level played of 30 counts as the end and 29
        // does not.
        waitMode->lastLevelNumber = [] { return 30; };
        root->SetActive(true);
    }
    void TearDown() override {
        LevelManager::instanceGameStatus = GameState::Main;
        EarningFixture::TearDown();
    }
    // The map is shown again after a level.
    void ShowMap() {
        // Passing through Win first makes every call a real change into Map, even when the state
        // was Map already. Without it a second call would set Map on top of Map.
        LevelManager::SetGameStatusValue(GameState::Win);
        LevelManager::SetGameStatusValue(GameState::Map);
    }

    NoMoreLevels* waitMode = nullptr;
    Engine::SceneObject *modal = nullptr, *stripe = nullptr, *sign = nullptr, *stop = nullptr;
};

TEST_F(WaitModeTest, LastLevelWonTurnsWaitModeOnAndShowsTheModalOnlyTheFirstTime) {
    EXPECT_EQ(NoMoreLevels::instance, waitMode);
    // 30 equals lastLevelNumber, so the next showing of the map has to switch the wait mode on.
    Tovaro::Data::ZarleData::SetLastLevelPlayed(30);
    ShowMap();
    EXPECT_TRUE(NoMoreLevels::isWaitMode());
    EXPECT_TRUE(modal->activeSelf());
    EXPECT_TRUE(sign->activeSelf());
    EXPECT_TRUE(stop->activeSelf());
    // The flag is stored as the text "True" rather than as a number; saved data depends on this
    // key and spelling.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("isWaitMode_Bool"), "True");
    // Hidden by hand, so that a modal shown a second time would be noticed.
    modal->SetActive(false);
    ShowMap();
    EXPECT_FALSE(modal->activeSelf()) << "the modal is shown once";
    EXPECT_TRUE(sign->activeSelf());
}

TEST_F(WaitModeTest, NewLevelsOnTheMapEndWaitMode) {
    // Sets up a player who was already waiting. With 29 played and 30 levels on the map there is a
    // level left to play, so showing the map must clear the flag and hide both signs.
    NoMoreLevels::SetIsWaitMode(true);
    sign->SetActive(true);
    stop->SetActive(true);
    Tovaro::Data::ZarleData::SetLastLevelPlayed(29);
    ShowMap();
    EXPECT_FALSE(NoMoreLevels::isWaitMode());
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_FALSE(stop->activeSelf());
    EXPECT_FALSE(modal->activeSelf());
}

TEST_F(WaitModeTest, ShowingTheMapDisarmsTheForcedGain) {
    Tovaro::Data::ZarleData::SetLastLevelPlayed(30);
    NoMoreLevels::forceGainPoints = true;
    LevelManager::SetGameStatusValue(GameState::Playing);
    EXPECT_TRUE(NoMoreLevels::forceGainPoints) << "only the map disarms it";
    LevelManager::SetGameStatusValue(GameState::Map);
    EXPECT_FALSE(NoMoreLevels::forceGainPoints);
}

TEST_F(WaitModeTest, StripeOnlyInWaitModeWithTheLevelScreenActive) {
    // The object is never handed to the component; its name and its active flag are the only link
    // to ActiveStripe. It starts active, so the first check fails on the wait mode alone and the
    // second on the hidden level alone.
    auto* level = Engine::CreateObject("Level");
    waitMode->ActiveStripe();
    EXPECT_FALSE(stripe->activeSelf()) << "wait mode is off";
    NoMoreLevels::SetIsWaitMode(true);
    level->SetActive(false);
    waitMode->ActiveStripe();
    EXPECT_FALSE(stripe->activeSelf()) << "the level screen is hidden";
    level->SetActive(true);
    waitMode->ActiveStripe();
    EXPECT_TRUE(stripe->activeSelf());
}

TEST_F(WaitModeTest, UnreadableStoredFlagReadsOff) {
    // Text that is neither true nor false must read as off and not raise an error. Confirming the
    // modal then writes a readable value over it.
    Engine::PlayerPrefs::SetString("isWaitMode_Bool", "perhaps");
    EXPECT_FALSE(NoMoreLevels::isWaitMode());
    waitMode->OnConfirmClick();
    EXPECT_TRUE(NoMoreLevels::isWaitMode());
}

TEST_F(WaitModeTest, SignPicksALevelFromItsListAndArmsTheGainAfterItsRelease) {
    // A fixed seed makes the sixty draws repeat exactly, so the check that all three entries turn
    // up cannot pass on one run and fail on the next.
    Engine::Random::InitState(11);
    auto* info = Engine::CreateObject("AI")->AddComponent<Tovaro::LevelInfo>();
    // Starts as true so that the later false shows a change made by the sign.
    info->NotRandom = true;
    auto* sceneSign = Engine::CreateObject("Sign");
    auto* lastLevel = sceneSign->AddComponent<Tovaro::LastLevel>();
    lastLevel->levels = {4, 9, 17};
    lastLevel->modal = Engine::CreateObject("MenuPlay");
    lastLevel->modal->SetActive(false);
    lastLevel->levelInfo = info;
    std::vector<int> opened;
    lastLevel->openLevel = [&](int level) { opened.push_back(level); };
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        lastLevel->Press();
        seen.insert(lastLevel->number);
    }
    EXPECT_EQ(seen, (std::set<int>{4, 9, 17})) << "every entry can be chosen, nothing else";
    // Release opens the modal and asks for the level at once, using the number from the latest
    // press. The sixty presses before it opened nothing, which is why exactly one entry is
    // expected.
    lastLevel->Release();
    EXPECT_TRUE(lastLevel->modal->activeSelf());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], lastLevel->number);
    // The gain and the random flag change together after a delay: not yet after 0.2 seconds, but
    // done after 0.4 in total.
    Seconds(0.2f);
    EXPECT_FALSE(NoMoreLevels::forceGainPoints);
    EXPECT_TRUE(info->NotRandom);
    Seconds(0.2f);
    EXPECT_TRUE(NoMoreLevels::forceGainPoints);
    EXPECT_FALSE(info->NotRandom);
}

TEST_F(EarningFixture, PutEventGameWithoutControllerOnlyStoresTheState) {
    LevelManager::instanceGameStatus = GameState::Map;
    std::vector<GameState> raised;
    // The listener runs before the new state is stored, so code that handles the event must use
    // its argument and not GetGameStatus.
    auto token = LevelManager::OnGameState.Add([&](GameState s) {
        raised.push_back(s);
        EXPECT_EQ(LevelManager::GetGameStatus(), GameState::Map) << "listeners still see the old state";
    });
    ASSERT_EQ(LevelManager::THIS, nullptr);
    // Adding the component is the only trigger; the state has already changed when the next line
    // reads it.
    Engine::CreateObject("Blocked")->AddComponent<Tovaro::PutEventGame>();
    EXPECT_EQ(LevelManager::GetGameStatus(), GameState::BlockedGame);
    EXPECT_EQ(raised, (std::vector<GameState>{GameState::BlockedGame}));
    // The listener captures the local vector by reference, so it has to go before the test
    // returns.
    LevelManager::OnGameState.Remove(token);
    LevelManager::instanceGameStatus = GameState::Main;
}

} // namespace
