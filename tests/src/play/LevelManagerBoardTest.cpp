// Touches, drags, boosts, the cascade loop, the reshuffle and the board queries of the level controller.
#include "engine/input/Input.h"
#include "tests/support/LevelPlayFixture.h"

using namespace TestSupport;
using Tovaro::GameState;
using Tovaro::LevelManager;

namespace {

// Target and first star both sit at 900000, far above what the few moves of these tests score, so
// a finished turn leaves the level in Playing. The limit of 20 is why one swipe must read 19.
const std::string kLevel = LevelJson(
    R"("limitType": "MOVES", "limit": 20, "colorLimit": 5, "star1": 900000, "star2": 900001, "star3": 900002)",
    R"({"type": "SCORE", "count": 900000})");

// Puts each test on a running level 1 and feeds presses through the input queue, so the controller
// meets them as it would a player's touches and not as direct calls.
class Board : public LevelPlay {
protected:
    // Input is reached through static calls, so it is reset before the scene opens. The level file
    // has to be on disk before StartLevel(1) asks for it.
    void SetUp() override {
        LevelPlay::SetUp();
        Engine::Input::Reset();
        WriteLevel(1, kLevel);
        Open();
        StartLevel(1);
    }
    // Input events carry screen positions while items know only world ones. The camera sits on the
    // level controller's own object, and the depth is dropped.
    Engine::Vector2 ScreenOf(Engine::Vector3 world) {
        const Engine::Vector3 s = lm().GetComponent<Engine::Camera>()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Each event gets a frame of its own, 1/30 s long, so a press is handled before the move or
    // release that follows it is queued.
    void Pointer(Engine::InputEvent::Type type, Engine::Vector2 at) {
        Engine::InputEvent e;
        e.type = type;
        e.position = at;
        Engine::Input::Push(e);
        app.Step(1.0f / 30);
    }
    // Takes row then column, while GetSquare takes column then row; the swap happens here so the
    // tests can think in rows.
    Kit::View::Item* ItemAt(int row, int col) { return lm().GetSquare(col, row)->item; }
    // Gives null when the scene has no icon of that type.
    Kit::View::BoostIcon* Icon(Kit::BoostType type) {
        for (auto* b : lm().InGameBoosts)
            if (b->type == type)
                return b;
        return nullptr;
    }
    // Matches whole trace entries, not prefixes. Tests clear the trace first when they want to
    // count from a given moment.
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(trace.begin(), trace.end(), entry));
    }
};

} // namespace

TEST_F(Board, ADragAcrossHalfASquareSwapsAndRunsOneTurn) {
    // The board is filled by the level start, so the swap is looked up instead of fixed; a and b
    // are the two cells to exchange.
    auto move = Kit::Rules::FindPossibleMove(lm().game->field.board);
    ASSERT_TRUE(move);
    Kit::View::Item* item = ItemAt(Kit::RowOf(move->a), Kit::ColOf(move->a));
    const Engine::Vector3 from = item->transform().Position();
    // 0.6 of a square is just past the halfway mark that turns a drag into a swap. Rows grow
    // downwards but world y grows upwards, hence the minus: from row 2 to row 3 in one column the
    // step is (0, -0.6 * squareWidth).
    const Engine::Vector3 step{
        static_cast<float>(Kit::ColOf(move->b) - Kit::ColOf(move->a)) * 0.6f * lm().squareWidth,
        -static_cast<float>(Kit::RowOf(move->b) - Kit::RowOf(move->a)) * 0.6f * lm().squareWidth, 0};
    // Cleared after the level start, so the counts below belong to this one turn.
    trace.clear();
    Pointer(Engine::InputEvent::Type::PointerDown, ScreenOf(from));
    EXPECT_TRUE(item->dragThis);
    EXPECT_EQ(lm().lastTouchedItem.Get(), item);
    Pointer(Engine::InputEvent::Type::PointerMove, ScreenOf(from + step));
    Pointer(Engine::InputEvent::Type::PointerUp, ScreenOf(from + step));
    // The move is paid for as soon as the swap starts, 20 - 1 = 19, before the cascade has
    // settled.
    EXPECT_EQ(lm().Limit(), 19);
    EXPECT_TRUE(lm().DragBlocked()) << "no second move while the first one cascades";
    // The turn is over only when both hold: the drag block is off and no match routine is running.
    ASSERT_TRUE(RunUntil([this] { return !lm().DragBlocked() && !lm().findMatchesStarted; }, 10));
    EXPECT_EQ(lm().moveID, 1);
    EXPECT_EQ(Count("on:OnStartPlay"), 1);
    EXPECT_EQ(Count("on:OnTurnEnd"), 1);
    EXPECT_GT(LevelManager::Score, 0);
    EXPECT_EQ(LevelManager::GetGameStatus(), GameState::Playing);
    // The views match the core board after the cascade.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            const Kit::Item& core = lm().game->field.board.ItemAt(Kit::CellOf(r, c));
            Kit::View::Item* view = ItemAt(r, c);
            // Asserted before the view is read, because a square without an item would give a null
            // pointer here.
            ASSERT_TRUE(view) << r << "," << c;
            EXPECT_EQ(view->color, core.color) << r << "," << c;
            EXPECT_EQ(view->currentType, core.currentType) << r << "," << c;
        }
}

// A blocked press may still be remembered as the last touched item. The table separates that from
// starting a move, which must not happen in any row.
TEST_F(Board, PressesThatMustStartNothing) {
    // The given step runs after the common reset and receives the fixture, so each row changes
    // just the one condition it names.
    struct Row {
        const char* name;
        std::function<void(Board&)> given;
        bool recordsItem;
        bool clearsTutorial;
    };
    const Row rows[] = {
        {"drag block set", [](Board& t) { t.lm().SetDragBlocked(true); }, true, false},
        {"tutorial, item not usable", [](Board& t) { t.lm().SetGameStatus(GameState::Tutorial); }, true,
         false},
        {"state is not one that takes touches", [](Board& t) { t.lm().SetGameStatus(GameState::Pause); },
         false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // State, drag block, tutorial flag and last item are all put back first. A block left by
        // the first row would otherwise make the tutorial row pass for the wrong reason.
        lm().SetGameStatus(GameState::Playing);
        lm().SetDragBlocked(false);
        lm().tutorialTime = false;
        lm().lastTouchedItem = nullptr;
        row.given(*this);
        // Read after the given step, since entering Tutorial may change the flag; the check is
        // that the press leaves it as it was, whatever its value.
        const bool tutorial = lm().tutorialTime;
        Kit::View::Item* item = ItemAt(2, 2);
        trace.clear();
        Pointer(Engine::InputEvent::Type::PointerDown, ScreenOf(item->transform().Position()));
        Pointer(Engine::InputEvent::Type::PointerUp, ScreenOf(item->transform().Position()));
        // With a drag block or in the tutorial the item is recorded; in Pause the press does not
        // get that far.
        EXPECT_EQ(lm().lastTouchedItem.Get() == item, row.recordsItem);
        EXPECT_FALSE(item->dragThis);
        EXPECT_EQ(Count("on:OnStartPlay"), 0);
        EXPECT_EQ(lm().tutorialTime, tutorial);
        EXPECT_EQ(lm().moveID, 0);
    }
}

TEST_F(Board, APressOutsideTheBoardDoesNothing) {
    trace.clear();
    // A point two pixels from the screen corner, where no square lies. The empty trace shows that
    // not even an event was sent.
    Pointer(Engine::InputEvent::Type::PointerDown, {2, 2});
    Pointer(Engine::InputEvent::Type::PointerUp, {2, 2});
    EXPECT_FALSE(lm().lastTouchedItem);
    EXPECT_TRUE(trace.empty());
}

TEST_F(Board, ExtraBoostsFollowTheLevelsLimitType) {
    // The level counts moves, yet both types must raise the same limit. The level is not restarted
    // between passes, so the limit goes from 20 to 25 and then to 30.
    for (Kit::BoostType type : {Kit::BoostType::ExtraMoves, Kit::BoostType::ExtraTime}) {
        SCOPED_TRACE(Kit::BoostTypeName(type));
        Kit::View::InitScript::Instance->AddBoost(type, 1);
        Kit::View::BoostIcon* icon = nullptr;
        for (auto* b : lm().InGameBoosts)
            if (b->type == type)
                icon = b;
        ASSERT_TRUE(icon);
        const int before = lm().Limit();
        lm().SetActivatedBoost(icon);
        EXPECT_EQ(lm().Limit(), before + 5);
        // These boosts act at once and need no press on the board, so none stays armed and no icon
        // stays locked.
        EXPECT_EQ(lm().ActivatedBoost(), nullptr);
        EXPECT_EQ(Kit::View::InitScript::Instance->BoostCount(type), 0) << "spent while playing";
        for (auto* b : lm().InGameBoosts)
            EXPECT_FALSE(b->locked);
    }
}

TEST_F(Board, ABombBoostDestroysThePressedItemAndEndsATurn) {
    Kit::View::BoostIcon* bomb = nullptr;
    for (auto* b : lm().InGameBoosts)
        if (b->type == Kit::BoostType::Bomb)
            bomb = b;
    lm().SetActivatedBoost(bomb);
    // While one boost is armed the other icons are locked, so two cannot be active together; the
    // armed one itself stays unlocked.
    for (auto* b : lm().InGameBoosts)
        EXPECT_EQ(b->locked, b != bomb);
    trace.clear();
    Kit::View::Item* item = ItemAt(3, 3);
    Pointer(Engine::InputEvent::Type::PointerDown, ScreenOf(item->transform().Position()));
    // Pointer down alone is enough: in that same frame the boost is disarmed and the board is
    // blocked against a second action.
    EXPECT_TRUE(lm().DragBlocked());
    EXPECT_EQ(lm().ActivatedBoost(), nullptr);
    // Waits for both signs, because the turn end event and the release of the drag block are
    // separate steps.
    ASSERT_TRUE(RunUntil([this] { return Count("on:OnTurnEnd") == 1 && !lm().DragBlocked(); }, 10));
    EXPECT_EQ(lm().moveID, 0) << "a boost is not a move";
    EXPECT_GT(LevelManager::Score, 0);
}

TEST_F(Board, ABombArmsOnlyWhileTheBoardTakesThePressAndIsSpentOnceWhenItGoesOff) {
    auto* init = Kit::View::InitScript::Instance;
    init->AddBoost(Kit::BoostType::Bomb, 1);
    Kit::View::BoostIcon* bomb = Icon(Kit::BoostType::Bomb);
    auto move = Kit::Rules::FindPossibleMove(lm().game->field.board);
    ASSERT_TRUE(move);
    const int row = Kit::RowOf(move->a), col = Kit::ColOf(move->a);
    // Looks the square up by cell on each tap instead of keeping an item, because the swipe and
    // its cascade can replace the candy that was there.
    auto tap = [this, row, col] {
        const Engine::Vector2 at = ScreenOf(lm().GetSquare(col, row)->transform().Position());
        Pointer(Engine::InputEvent::Type::PointerDown, at);
        Pointer(Engine::InputEvent::Type::PointerUp, at);
    };
    ASSERT_TRUE(SwipeAMove());
    ASSERT_TRUE(lm().DragBlocked());

    // The board is still moving: a press now would be ignored, so the bomb does not arm for it.
    lm().SetActivatedBoost(bomb);
    // Refused arming must also leave the other icons unlocked, or the player would face locked
    // boosts with nothing armed.
    EXPECT_EQ(lm().ActivatedBoost(), nullptr);
    for (auto* b : lm().InGameBoosts)
        EXPECT_FALSE(b->locked) << Kit::BoostTypeName(b->type);
    tap();
    ASSERT_TRUE(RunUntil([this] { return !lm().DragBlocked() && !lm().findMatchesStarted; }, 10));
    // Neither the refused arming nor the tap on the moving board may take the bomb from the stock.
    EXPECT_EQ(init->BoostCount(Kit::BoostType::Bomb), 1);

    // Once the board is still, the bomb arms and the press on a candy sets it off and spends it.
    lm().SetActivatedBoost(bomb);
    ASSERT_EQ(lm().ActivatedBoost(), bomb);
    // Limit and score are noted after the swipe has settled, so the later comparison sees the
    // bomb's effect alone.
    const int movesLeft = lm().Limit();
    const int score = LevelManager::Score;
    tap();
    EXPECT_EQ(lm().ActivatedBoost(), nullptr);
    // The stock drops with the press itself, before the blast has run its course.
    EXPECT_EQ(init->BoostCount(Kit::BoostType::Bomb), 0);
    ASSERT_TRUE(RunUntil([this] { return !lm().DragBlocked() && !lm().findMatchesStarted; }, 10));
    EXPECT_GT(LevelManager::Score, score);
    EXPECT_EQ(lm().Limit(), movesLeft) << "a boost is not a move";
    for (auto* b : lm().InGameBoosts)
        EXPECT_FALSE(b->locked) << Kit::BoostTypeName(b->type);
}

TEST_F(Board, ABombStillArmedWhenTheLevelEndsIsNotSpentAndLocksNothingOnTheNextLevel) {
    auto* init = Kit::View::InitScript::Instance;
    init->AddBoost(Kit::BoostType::Bomb, 1);
    lm().SetActivatedBoost(Icon(Kit::BoostType::Bomb));
    ASSERT_NE(lm().ActivatedBoost(), nullptr);
    // With no moves left and the score far below 900000, the check goes straight to PreFailed
    // while the bomb is still armed.
    lm().game->limit = 0;
    lm().CheckWinLose();
    ASSERT_EQ(LevelManager::GetGameStatus(), GameState::PreFailed);
    lm().GiveUp();
    lm().BackToMap();
    // The same controller starts the level again, so an armed boost that was not dropped on the
    // way out would show up here, together with its locks.
    StartLevel(1);
    EXPECT_EQ(lm().ActivatedBoost(), nullptr);
    EXPECT_EQ(init->BoostCount(Kit::BoostType::Bomb), 1);
    for (auto* b : lm().InGameBoosts)
        EXPECT_FALSE(b->locked) << Kit::BoostTypeName(b->type);
}

TEST_F(Board, FindMatchesDuringACascadeGivesOneExtraPassNotASecondRoutine) {
    trace.clear();
    lm().FindMatches();
    EXPECT_TRUE(lm().findMatchesStarted);
    lm().FindMatches();
    lm().FindMatches();
    EXPECT_TRUE(lm().checkMatchesAgain);
    ASSERT_TRUE(RunUntil([this] { return !lm().findMatchesStarted; }, 10));
    // The first call starts the routine, and the two later ones merely raise checkMatchesAgain.
    // Three calls therefore give two passes, not three, and a single turn end.
    EXPECT_EQ(lm().destLoopIterations, 2);
    EXPECT_EQ(Count("on:OnTurnEnd"), 1);
}

TEST_F(Board, AStuckDragBlockIsReleasedAfterThreeSeconds) {
    Engine::LogCapture log;
    lm().SetDragBlocked(true);
    // The checks stand at 2.5 s and 3.5 s, on either side of the 3 s release, so neither depends
    // on the exact frame.
    Run(2.5f);
    EXPECT_TRUE(lm().DragBlocked());
    Run(1.0f);
    EXPECT_FALSE(lm().DragBlocked());
    EXPECT_TRUE(log.HasFragment("drag block released"));
}

TEST_F(Board, NoMoveLeftReshufflesUnlessTheBoardForbidsIt) {
    // Five colours in a pattern that no swap can match.
    const char* stuck = "r g b y p r / y p r g b y / g b y p r g / p r g b y p / b y p r g b / r g b y p r";
    for (bool noRegen : {false, true}) {
        SCOPED_TRACE(noRegen ? "noRegenLevel" : "regenerating board");
        lm().SetGameStatus(GameState::Playing);
        // Parsed anew on each pass, because the first pass reshuffles the board it is given.
        Kit::Board parsed = Kit::Board::Parse(stuck);
        parsed.UpdateLayout();
        lm().game->field.board = parsed;
        // The core board was replaced behind the views' back, so they have to be rebuilt from it
        // before the controller uses them.
        lm().field()->SyncFromCore();
        ASSERT_FALSE(Kit::Rules::FindPossibleMove(lm().game->field.board));
        // The view exposes the field data as const; the cast sets the flag on the running level
        // without a second level file.
        const_cast<Kit::FieldData*>(lm().field()->fieldData)->noRegenLevel = noRegen;
        trace.clear();
        lm().NoMatches();
        if (noRegen) {
            EXPECT_EQ(LevelManager::GetGameStatus(), GameState::Playing);
            // Two seconds give a reshuffle time to show itself. The board must still be without a
            // move afterwards.
            Run(2);
            EXPECT_FALSE(Kit::Rules::FindPossibleMove(lm().game->field.board));
            continue;
        }
        EXPECT_EQ(LevelManager::GetGameStatus(), GameState::RegenLevel);
        EXPECT_TRUE(lm().NoMoreMatches->activeSelf());
        EXPECT_EQ(Kit::View::SoundBase::Instance->played["noMatch"], 1);
        ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
        // The reshuffled board is announced with OnLevelLoaded before play resumes, so listeners
        // see the new items before the state is Playing again.
        EXPECT_EQ(Filter({"state:", "on:OnLevelLoaded"}),
                  (std::vector<std::string>{"state:RegenLevel", "on:OnLevelLoaded", "state:Playing"}));
        EXPECT_TRUE(Kit::Rules::FindPossibleMove(lm().game->field.board));
        // A good reshuffle offers a move but holds no finished match, which would otherwise clear
        // without the player doing anything.
        EXPECT_FALSE(Kit::CombineManager::HasAnyCombine(lm().game->field.board));
        EXPECT_FALSE(lm().DragBlocked());
    }
}

TEST_F(Board, NoMoveRoutineDoesNothingOutsidePlaying) {
    lm().SetGameStatus(GameState::Pause);
    lm().NoMatches();
    // The state is read after a wait as well, so a routine that started and changed it later would
    // be caught.
    Run(2);
    EXPECT_EQ(LevelManager::GetGameStatus(), GameState::Pause);
}

TEST_F(Board, AroundASquareTheQueriesReadRowMajorWithTheCentre) {
    Kit::View::Square* centre = lm().GetSquare(2, 2);
    const auto squares = lm().GetSquaresAroundSquare(centre);
    ASSERT_EQ(squares.size(), 9u);
    // GetSquare takes the column first. The index is (row offset + 1) * 3 + column offset + 1, so
    // column 3, row 1 seen from (2, 2) gives 0 * 3 + 2 = 2 and the centre gives 4.
    EXPECT_EQ(squares[0], lm().GetSquare(1, 1));
    EXPECT_EQ(squares[2], lm().GetSquare(3, 1));
    EXPECT_EQ(squares[4], centre);
    // Orthogonal neighbours are found by the line cast; diagonal casts pass the corner the four items share,
    // so which item a diagonal reports depends on the three nearest hits.
    const auto items = lm().GetItemsAround8(centre);
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[1], ItemAt(1, 2));
    EXPECT_EQ(items[3], ItemAt(2, 1));
    EXPECT_EQ(items[4], centre->item);
    EXPECT_EQ(items[5], ItemAt(2, 3));
    EXPECT_EQ(items[7], ItemAt(3, 2));
    // GetItemsAround8 already counts the centre and returns nine entries; this one returns ten.
    EXPECT_EQ(lm().GetItemsAround9(centre).size(), 10u);
    // A corner has only four squares on the board.
    const auto corner = lm().GetSquaresAroundSquare(lm().GetSquare(0, 0));
    // Places off the board stay in the list as null, 9 - 4 = 5, so the indices keep their meaning
    // and callers must check each entry.
    EXPECT_EQ(std::count(corner.begin(), corner.end(), nullptr), 5);
}

// Built on LevelPlay and not on Board, because tutorialLevels has to be set before the scene
// opens.
TEST_F(LevelPlay, TheTutorialHandLetsOnlyItsTwoCandiesStartTheFirstMove) {
    WriteLevel(1, kLevel);
    tutorialLevels = 1;
    Open();
    Engine::Input::Reset();
    Engine::PlayerPrefs::SetInt("OpenLevel", 1);
    Kit::View::GUIUtils::StartGame();
    ASSERT_TRUE(RunUntilState(GameState::Tutorial));
    EXPECT_TRUE(lm().tutorialTime);
    Run(0.1f);
    std::vector<Kit::View::Item*> usable, others;
    for (Kit::View::Item* it : lm().field()->GetItems())
        (it->tutorialUsableItem ? usable : others).push_back(it);
    // The lesson shows a single swap, and a swap has two ends.
    ASSERT_EQ(usable.size(), 2u);
    auto press = [this](Kit::View::Item* it) {
        const Engine::Vector3 s =
            lm().GetComponent<Engine::Camera>()->WorldToScreenPoint(it->transform().Position());
        Engine::Input::Push({Engine::InputEvent::Type::PointerDown, {s.x, s.y}});
        app.Step(1.0f / 30);
        Engine::Input::Push({Engine::InputEvent::Type::PointerUp, {s.x, s.y}});
        app.Step(1.0f / 30);
    };
    // The forbidden candy goes first, since the allowed press ends the tutorial and would leave
    // nothing to refuse.
    press(others.front());
    EXPECT_EQ(LevelManager::GetGameStatus(), GameState::Tutorial);
    EXPECT_TRUE(lm().tutorialTime) << "a press the tutorial does not allow changes nothing";
    // A plain press is enough to end the lesson; no drag or finished swap is needed.
    press(usable.front());
    EXPECT_EQ(LevelManager::GetGameStatus(), GameState::Playing);
    EXPECT_FALSE(lm().tutorialTime);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "on:OnWaitForTutorial"), 1);
}

TEST_F(LevelPlay, TheTutorialEndsTheSameWayWhenTheBotPlaysItAndLaterLevelsTakeTouches) {
    WriteLevel(
        1, LevelJson(
               R"("limitType": "MOVES", "limit": 20, "colorLimit": 4, "star1": 10, "star2": 20, "star3": 30)",
               R"({"type": "SCORE", "count": 10})"));
    // Level 2 needs the unreachable target, so that one swipe leaves it running with 19 moves.
    WriteLevel(2, kLevel);
    tutorialLevels = 1;
    Open();
    Engine::Input::Reset();
    Engine::PlayerPrefs::SetInt("OpenLevel", 1);
    Kit::View::GUIUtils::StartGame();
    ASSERT_TRUE(RunUntilState(GameState::Tutorial));
    // The flag is checked right after the call, with no frame in between, so the bot has to clear
    // it as part of making the move.
    lm().AutoPlay();
    EXPECT_FALSE(lm().tutorialTime) << "the bot's first move ends the lesson as a player's would";
    ASSERT_TRUE(RunUntilState(GameState::Win, 60));
    lm().BackToMap();

    StartLevel(2);
    auto move = Kit::Rules::FindPossibleMove(lm().game->field.board);
    ASSERT_TRUE(move);
    Kit::View::Item* item = lm().GetSquare(Kit::ColOf(move->a), Kit::RowOf(move->a))->item;
    Engine::Camera* cam = lm().GetComponent<Engine::Camera>();
    const Engine::Vector3 from = item->transform().Position();
    const Engine::Vector3 to =
        from + Engine::Vector3{
                   static_cast<float>(Kit::ColOf(move->b) - Kit::ColOf(move->a)) * 0.6f * lm().squareWidth,
                   -static_cast<float>(Kit::RowOf(move->b) - Kit::RowOf(move->a)) * 0.6f * lm().squareWidth,
                   0};
    // Down, move and up each get their own frame, as in the Board fixture's helper, and the drag
    // again covers 0.6 of a square.
    for (auto [type, at] : {std::pair{Engine::InputEvent::Type::PointerDown, from},
                            std::pair{Engine::InputEvent::Type::PointerMove, to},
                            std::pair{Engine::InputEvent::Type::PointerUp, to}}) {
        const Engine::Vector3 s = cam->WorldToScreenPoint(at);
        Engine::Input::Push({type, {s.x, s.y}});
        app.Step(1.0f / 30);
    }
    EXPECT_EQ(lm().Limit(), 19) << "a player's swipe on the next level is a move";
    // A count of one also shows that the bot's moves on level 1 were not carried over.
    EXPECT_EQ(lm().game->moveID, 1);
}
