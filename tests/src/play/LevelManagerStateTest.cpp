// The level-play state machine on the real scene and kit core: state sequences and event order of whole runs.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kit/core/BoardLayout.h"
#include "tests/support/LevelPlayFixture.h"

using namespace TestSupport;
using Tovaro::GameState;
using Tovaro::LevelManager;

namespace {

// One swipe is expected to bring the ten points that satisfy both the target and the first star.
const std::string kEasyWin =
    LevelJson(R"("limitType": "MOVES", "limit": 20, "colorLimit": 4, "star1": 10, "star2": 20, "star3": 30)",
              R"({"type": "SCORE", "count": 10})");
// A single move against a target of 900000: the first swipe always uses up the limit without
// winning.
const std::string kSureLoss = LevelJson(
    R"("limitType": "MOVES", "limit": 1, "colorLimit": 4, "star1": 900000, "star2": 900001, "star3": 900002)",
    R"({"type": "SCORE", "count": 900000})");

} // namespace

TEST_F(LevelPlay, StartEntersMapAndSendsMap) {
    WriteLevel(1, kEasyWin);
    Open();
    app.Step(1.0f / 60);
    EXPECT_EQ(LevelManager::GetGameStatus(), GameState::Map);
    // The whole trace is compared, so an extra or doubled event fails as well. The state is
    // recorded first, then the bus message, then the event.
    EXPECT_EQ(trace, (std::vector<std::string>{"state:Map", "bus:Map", "on:OnMapState"}));
    EXPECT_TRUE(lm().LevelsMap->activeSelf());
    EXPECT_FALSE(lm().Level->activeSelf());
}

TEST_F(LevelPlay, AWonLevelRunsEveryStateAndEventInOrder) {
    WriteLevel(1, kEasyWin);
    Open();
    StartLevel(1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Lifes"), 4) << "starting a level spends a life";
    ASSERT_TRUE(SwipeAMove());
    ASSERT_TRUE(RunUntilState(GameState::Win));
    // The trace runs from the opening of the scene. OnLevelLoaded comes before the popup wait, the
    // turn ends before the pre-win state, and the bus hears of the win last, after the menu event.
    EXPECT_EQ(trace, (std::vector<std::string>{"state:Map", "bus:Map", "on:OnMapState", "state:PrepareGame",
                                               "bus:Preload", "on:OnEnterGame", "bus:Start",
                                               "on:OnLevelLoaded", "state:WaitForPopup", "state:Playing",
                                               "on:OnTurnEnd", "state:PreWinAnimations", "state:Win",
                                               "on:OnMenuComplete", "on:OnWin", "bus:Win"}));
    EXPECT_TRUE(LevelManager::on_win);
    EXPECT_GE(LevelManager::Score, 10);
    EXPECT_TRUE(menus().MenuComplete->activeSelf());
    // The two saved keys are built differently: the star key pads the level number to three
    // digits, the score key does not.
    EXPECT_GE(Engine::PlayerPrefs::GetInt("Level.001.StarsCount"), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Score1"), LevelManager::Score);
}

TEST_F(LevelPlay, ALostLevelOffersToContinueThenEndsInGameOver) {
    WriteLevel(2, kSureLoss);
    Open();
    StartLevel(2);
    // Drops the entries of the level start, so the sequence below begins with the losing swipe.
    trace.clear();
    ASSERT_TRUE(SwipeAMove());
    ASSERT_TRUE(RunUntilState(GameState::PreFailed));
    EXPECT_EQ(lm().Limit(), 0);
    // 2 s is short of the 3 s wait, and the further 1.5 s brings the total to 3.5 s, safely past
    // it.
    Run(2.0f);
    EXPECT_FALSE(menus().PreFailed->activeSelf()) << "the offer waits 3 seconds";
    Run(1.5f);
    ASSERT_TRUE(menus().PreFailed->activeSelf());
    menus().PreFailed->GetComponent<Kit::View::PreFailed>()->GiveUp();
    EXPECT_EQ(LevelManager::GetGameStatus(), GameState::GameOver);
    // The filter lets only these prefixes through, so other events of the turn do not matter here.
    EXPECT_EQ(Filter({"state:", "bus:", "on:OnLose"}),
              (std::vector<std::string>{"state:PreFailed", "state:GameOver", "on:OnLose", "bus:Lose"}));
    EXPECT_TRUE(menus().MenuFailed->activeSelf());
}

TEST_F(LevelPlay, RunningOutSaysWhatRanOutOnTheBoardAndOnTheOffer) {
    // The word on the board has no exclamation mark and the offer has one, so the two texts are
    // listed separately.
    struct Row {
        const char* limitType;
        const char* boardWord;
        const char* offer;
    };
    const Row rows[] = {{"MOVES", "Out of moves", "Out of moves!"}, {"TIME", "Out of time", "Out of time!"}};
    // Has to be set before the scene opens, because the texts being read belong to the interface
    // built then.
    withUi = true;
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.limitType);
        // The same level file is rewritten for each row with the other limit type, so it must be
        // written before StartLevel reads it.
        WriteLevel(
            2,
            LevelJson(
                std::string(R"("limitType": ")") + row.limitType +
                    R"(", "limit": 30, "colorLimit": 4, "star1": 900000, "star2": 900001, "star3": 900002)",
                R"({"type": "SCORE", "count": 900000})"));
        lm().SetGameStatus(GameState::Map);
        StartLevel(2);
        // What the HUD's clock or the last move leaves when the limit is used up.
        lm().game->limit = 0;
        lm().CheckWinLose();
        ASSERT_EQ(LevelManager::GetGameStatus(), GameState::PreFailed);
        // 1.5 s falls after the word has appeared and before the offer opens at 3 s; the next 2 s
        // pass that point.
        Run(1.5f);
        ASSERT_TRUE(lm().FailedWord->activeSelf());
        EXPECT_EQ(lm().FailedWord->GetComponentInChildren<Engine::Text>(true)->text, row.boardWord);
        Run(2.0f);
        ASSERT_TRUE(menus().PreFailed->activeSelf());
        EXPECT_EQ(menus().PreFailed->GetComponent<Kit::View::PreFailed>()->message, row.offer);
        // The message is what the panel decided on and the title is what it shows; both are
        // checked so that one cannot change without the other.
        EXPECT_EQ(menus().PreFailed->Find("Image/Title")->GetComponent<Engine::Text>()->text, row.offer);
        menus().PreFailed->GetComponent<Kit::View::PreFailed>()->GiveUp();
        // Giving up ends in GameOver, and the next row has to start from the map again.
        lm().BackToMap();
    }
}

TEST_F(LevelPlay, BuyingTheContinuationAddsFiveMovesForGems) {
    WriteLevel(2, kSureLoss);
    Open();
    StartLevel(2);
    ASSERT_TRUE(SwipeAMove());
    ASSERT_TRUE(RunUntilState(GameState::PreFailed));
    // Goes past the 3 s wait, so the offer is open before it is used.
    Run(3.5f);
    auto* offer = menus().PreFailed->GetComponent<Kit::View::PreFailed>();
    // One gem short is the closest refusal. It must leave the state alone, so that the offer can
    // still be taken afterwards.
    Engine::PlayerPrefs::SetInt("Gems", offer->FailedCost - 1);
    EXPECT_FALSE(offer->Continue()) << "not enough gems";
    EXPECT_EQ(LevelManager::GetGameStatus(), GameState::PreFailed);
    Engine::PlayerPrefs::SetInt("Gems", offer->FailedCost);
    EXPECT_TRUE(offer->Continue());
    EXPECT_EQ(LevelManager::GetGameStatus(), GameState::Playing);
    // The limit was 0 after the lost move, so the five bought moves are all there is.
    EXPECT_EQ(lm().Limit(), 5);
    // The stock held exactly the cost, which shows that the price was taken once.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Gems"), 0);
    // Play does not open in the same instant as the state changes; a swipe made while the drag
    // block is on would be ignored.
    ASSERT_TRUE(RunUntil([this] { return !lm().DragBlocked(); }, 3));
    EXPECT_TRUE(SwipeAMove()) << "play goes on after the continuation";
}

TEST_F(LevelPlay, RestartSendsRestartThenMapAndStartsTheLevelAgain) {
    WriteLevel(1, kEasyWin);
    Open();
    StartLevel(1);
    ASSERT_TRUE(SwipeAMove());
    ASSERT_TRUE(RunUntilState(GameState::Win));
    trace.clear();
    lm().PlayAgain();
    // PlayAgain goes through Restart into Map before it returns, as no frame has run yet at this
    // point.
    EXPECT_EQ(
        Filter({"state:", "bus:", "on:OnMapState"}),
        (std::vector<std::string>{"state:Restart", "bus:Restart", "state:Map", "bus:Map", "on:OnMapState"}));
    // 0.05 s is still inside the delay, and the next 0.1 s makes 0.15 s, just beyond it.
    Run(0.05f);
    EXPECT_EQ(LevelManager::GetGameStatus(), GameState::Map);
    Run(0.1f);
    EXPECT_EQ(LevelManager::GetGameStatus(), GameState::WaitForPopup) << "the start action runs after 0.1 s";
    // Score is static and outlives a level, so the restart has to clear it explicitly.
    EXPECT_EQ(LevelManager::Score, 0);
    EXPECT_EQ(lm().moveID, 0);
}

TEST_F(LevelPlay, ALevelThatCannotBeLoadedShowsAnErrorAndStaysOnTheMap) {
    struct Row {
        const char* name;
        int level;
        std::string file; // written as Level_<level>.json when not empty
        const char* fragment;
    };
    // The first row writes no file at all. The second has a word where a number belongs, and its
    // log line must name the file so that the faulty level can be found.
    const Row rows[] = {
        {"beyond the last level", 99, "", "Level 99 cannot be played"},
        {"fails validation", 5, R"({"limitType": "MOVES", "limit": "ten"})", "Level_5.json"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The test framework has already run SetUp once, so it is undone first and then repeated
        // for each row. Its own closing TearDown pairs with the last SetUp made here.
        TearDown();
        trace.clear();
        SetUp();
        if (!row.file.empty())
            WriteLevel(row.level, row.file);
        Engine::LogCapture log;
        // Open() is used while the application has no scenes listed; with a list already in place
        // the scene is loaded by name instead.
        if (!app.Scenes().SceneCountInBuildSettings())
            Open();
        else {
            app.Scenes().LoadScene("Game");
            app.Step(1.0f / 60);
        }
        app.Step(1.0f / 60);
        Engine::PlayerPrefs::SetInt("OpenLevel", row.level);
        Kit::View::GUIUtils::StartGame();
        Run(1);
        EXPECT_EQ(LevelManager::GetGameStatus(), GameState::Map);
        EXPECT_TRUE(menus().ErrorPanel->activeSelf());
        EXPECT_TRUE(log.HasFragment(row.fragment));
        // A failed load must not leave boards behind, or the next level would start on top of
        // them.
        EXPECT_TRUE(lm().fieldBoards.empty());
    }
}

TEST_F(LevelPlay, MissingOpenLevelPlaysLevelOne) {
    WriteLevel(1, kEasyWin);
    Open();
    // OpenLevel is deliberately not set before this call, so the level number has to come from the
    // fallback.
    Kit::View::GUIUtils::StartGame();
    ASSERT_TRUE(RunUntilState(GameState::Playing));
    EXPECT_EQ(lm().currentLevel, 1);
}

TEST_F(LevelPlay, OpenLevelTestGoesStraightIntoTheLevelAndIsCleared) {
    WriteLevel(3, kEasyWin);
    // Both keys must be stored before the scene opens, since the jump happens during opening
    // without any StartGame call.
    Engine::PlayerPrefs::SetInt("OpenLevel", 3);
    Engine::PlayerPrefs::SetInt("OpenLevelTest", 1);
    Open();
    const auto states = Filter({"state:"});
    // The size is asserted before the indexing below. Map is still passed through first, even
    // though the level opens directly.
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[0], "state:Map");
    EXPECT_EQ(states[1], "state:PrepareGame");
    // The key works once; left set, it would send the next opening into the level as well.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("OpenLevelTest"), 0);
    EXPECT_TRUE(RunUntilState(GameState::Playing));
}

TEST_F(LevelPlay, RateQuestionOnlyOnAPositiveMultipleWhenNotRated) {
    struct Row {
        int passed;
        int every;
        int rated;
        bool asked;
    };
    // Asked when passed is above 0, every is above 0, passed % every is 0 and rated is 0. 6 % 3 is
    // 0 and asks, 4 % 3 is 1 and does not; passed 0 would divide evenly but is excluded, and every
    // 0 must never reach the division.
    const Row rows[] = {{0, 3, 0, false}, {3, 3, 0, true},  {6, 3, 0, true},
                        {4, 3, 0, false}, {3, 3, 1, false}, {3, 0, 0, false}};
    WriteLevel(1, kEasyWin);
    Open();
    // Lets the opening's own entry into Map happen first, so that it is not counted in the first
    // row.
    app.Step(1.0f / 60);
    for (const Row& row : rows) {
        SCOPED_TRACE("passed " + std::to_string(row.passed) + " every " + std::to_string(row.every) +
                     " rated " + std::to_string(row.rated));
        int asked = 0;
        // The counter lives for one pass only, so a new hook is set before Map is entered again.
        lm().showRateQuestion = [&asked] { ++asked; };
        Kit::View::CrosssceneData::passLevelCounter = row.passed;
        Kit::View::InitScript::Instance->ShowRateEvery = row.every;
        Engine::PlayerPrefs::SetInt("Rated", row.rated);
        // The state is already Map, so this relies on setting the same state again running its
        // entry steps once more.
        lm().SetGameStatus(GameState::Map);
        EXPECT_EQ(asked, row.asked ? 1 : 0);
    }
}

TEST_F(LevelPlay, CheckWinLoseMapsTheCoreOutcomeOntoStates) {
    // Target: 500 points; the first star needs 1000.
    WriteLevel(
        1,
        LevelJson(
            R"("limitType": "MOVES", "limit": 20, "colorLimit": 5, "star1": 1000, "star2": 2000, "star3": 3000)",
            R"({"type": "SCORE", "count": 500})"));
    struct Row {
        const char* name;
        int limit;
        int score;
        GameState expected;
    };
    // A win needs the target and the first star. 600 passes 500 but not 1000, so with 3 moves left
    // play goes on, and with none left the level fails.
    const Row rows[] = {
        {"out of moves, target reached, below star1", 0, 600, GameState::PreFailed},
        {"out of moves, target and star1 reached", 0, 1200, GameState::PreWinAnimations},
        {"out of moves, nothing reached", 0, 100, GameState::PreFailed},
        {"moves left, target reached below star1: play on", 3, 600, GameState::Playing},
        {"moves left, target and star1 reached", 3, 1200, GameState::PreWinAnimations},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        lm().SetGameStatus(GameState::Map);
        StartLevel(1);
        // The values are written straight into the core and checked at once, with no turn in
        // between that could add points.
        lm().game->limit = row.limit;
        lm().game->Score = row.score;
        lm().CheckWinLose();
        EXPECT_EQ(LevelManager::GetGameStatus(), row.expected);
        if (row.limit == 0) {
            EXPECT_EQ(lm().Limit(), 0);
        }
        // PreFailed and the pre-win state start delayed steps. They are stopped here, or they
        // would change the state in the middle of the next row's level.
        Engine::Tween::Kill(lm().sceneObject());
        lm().StopAllRoutines();
    }
}

TEST_F(LevelPlay, ATimeBombAtZeroFailsEvenOnATurnThatReachedTheBoardTarget) {
    WriteLevel(
        1, LevelJson(
               R"("limitType": "MOVES", "limit": 20, "colorLimit": 5, "star1": 10, "star2": 20, "star3": 30)",
               R"({"type": "SCORE", "count": 10})", 6, 6, "", 2));
    Open();
    StartLevel(1);
    // Row 5, column 5 is the last cell of the 6 by 6 board. The core item is changed directly, and
    // no view is needed for the check.
    Kit::Item& it = lm().game->field.board.ItemAt(Kit::CellOf(5, 5));
    it.currentType = Kit::ItemsTypes::TimeBomb;
    it.timer = 0;
    lm().game->Score = 50; // the first board's target is reached, the level's is not
    lm().CheckWinLose();
    // The score of 50 would be enough to move on to the second board, so this shows that the bomb
    // is looked at first.
    EXPECT_EQ(LevelManager::GetGameStatus(), GameState::BombFailed);
    EXPECT_EQ(Filter({"state:"}).back(), "state:BombFailed");
    // The offer is already open after half a second; it does not take the 3 s wait used when moves
    // run out.
    Run(0.5f);
    EXPECT_TRUE(menus().PreFailed->activeSelf());
    EXPECT_TRUE(menus().PreFailed->GetComponent<Kit::View::PreFailed>()->bombFailed);
}

TEST_F(LevelPlay, SubLevelsArePlacedApartAndPlayedInOrder) {
    WriteLevel(
        1, LevelJson(
               R"("limitType": "MOVES", "limit": 30, "colorLimit": 4, "star1": 10, "star2": 20, "star3": 30)",
               R"({"type": "SCORE", "count": 10})", 5, 5, "", 3));
    Open();
    Engine::PlayerPrefs::SetInt("OpenLevel", 1);
    Kit::View::GUIUtils::StartGame();
    ASSERT_EQ(lm().GetLastSubLevel(), 3);
    // The boards stand 15 units apart, at -0.9, 14.1 and 29.1, so that they cannot overlap.
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(lm().fieldBoards[static_cast<std::size_t>(i)]->transform().localPosition.x,
                        15.0f * i - 0.9f);
    // A touch recorded on a square maps back to that square by the core's layout, as replays read it.
    const Kit::BoardLayout layout{.squareWidth = lm().squareWidth};
    for (int i = 0; i < 3; ++i) {
        Kit::View::FieldBoard* board = lm().fieldBoards[static_cast<std::size_t>(i)].Get();
        ASSERT_TRUE(board);
        for (Kit::View::Square* sq : board->squares) {
            ASSERT_TRUE(sq);
            const Engine::Vector3 at = sq->transform().Position();
            // The board index is part of the lookup because equal cells on neighbouring boards
            // differ by 15 units in x; without it a touch on board 2 would map to the wrong place.
            EXPECT_EQ(layout.CellAt(i, board->fieldData->maxRows, board->fieldData->maxCols, {at.x, at.y}),
                      sq->cell());
        }
    }
    const Engine::Vector3 last = lm().fieldBoards[2]->GetPosition();
    // The camera begins 10 units to the right of the last board and travels back to the first one
    // by the time play starts.
    EXPECT_FLOAT_EQ(lm().transform().localPosition.x, last.x + 10);
    EXPECT_FLOAT_EQ(lm().transform().localPosition.z, -10);
    ASSERT_TRUE(RunUntilState(GameState::Playing));
    EXPECT_NEAR(lm().transform().localPosition.x, lm().fieldBoards[0]->GetPosition().x, 1e-3);

    // The first board's target is reached: the camera moves on and play goes on on board 2.
    trace.clear();
    // Each board asks for 10 points, so 15 completes the first without finishing the level.
    lm().game->Score = 15;
    lm().CheckWinLose();
    EXPECT_EQ(LevelManager::GetGameStatus(), GameState::ChangeSubLevel);
    // Sub-levels are counted from 1 and fieldBoards from 0, so sub-level 2 is fieldBoards[1]
    // below.
    EXPECT_EQ(lm().currentSubLevel(), 2);
    ASSERT_TRUE(RunUntilState(GameState::Playing));
    EXPECT_EQ(Filter({"state:", "on:OnSublevelChanged"}),
              (std::vector<std::string>{"state:ChangeSubLevel", "on:OnSublevelChanged", "state:Playing"}));
    EXPECT_NEAR(lm().transform().localPosition.x, lm().fieldBoards[1]->GetPosition().x, 1e-3);
    EXPECT_FALSE(lm().field()->GetItems().empty());
}

TEST_F(LevelPlay, ThePauseButtonWorksDuringTheTutorialSoTheLevelCanBeLeft) {
    WriteLevel(1, kEasyWin);
    // The buttons exist only with the interface, and both settings have to be in place before the
    // scene opens.
    withUi = true;
    tutorialLevels = 1;
    Open();
    // Fires the button's own handler and runs one frame. A missing button ends only this lambda,
    // since ASSERT returns from the function it stands in.
    auto click = [this](Engine::SceneObject* button) {
        ASSERT_TRUE(button);
        button->GetComponent<Engine::Button>()->onClick.Invoke();
        app.Step(1.0f / 60);
    };
    Engine::PlayerPrefs::SetInt("OpenLevel", 1);
    Kit::View::GUIUtils::StartGame();
    ASSERT_TRUE(RunUntilState(GameState::Tutorial));

    click(lm().Level->Find("Canvas/PauseButton"));
    EXPECT_EQ(LevelManager::GetGameStatus(), GameState::Pause);
    EXPECT_TRUE(menus().Pause->activeSelf());
    click(menus().Pause->Find("Image/Resume"));
    // Resume has to return to the state that was paused; going to Playing instead would skip the
    // lesson.
    EXPECT_EQ(LevelManager::GetGameStatus(), GameState::Tutorial) << "the lesson goes on where it was";
    EXPECT_TRUE(lm().tutorialTime);
    EXPECT_FALSE(menus().Pause->activeSelf());

    // Resume closed the pause menu, so it is opened again to try the other way out.
    click(lm().Level->Find("Canvas/PauseButton"));
    ASSERT_EQ(LevelManager::GetGameStatus(), GameState::Pause);
    click(menus().Pause->Find("Image/Quit"));
    EXPECT_EQ(LevelManager::GetGameStatus(), GameState::Map);
    EXPECT_TRUE(lm().LevelsMap->activeSelf());
}
