// Turn flow, targets and level end over the rules.
#include "kit/core/Game.h"

#include "kit/core/CombineManager.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace Kit {

const char* GameOutcomeName(GameOutcome o) {
    switch (o) {
    case GameOutcome::Playing:
        return "Playing";
    case GameOutcome::Won:
        return "Won";
    case GameOutcome::Failed:
        return "Failed";
    case GameOutcome::BombFailed:
        return "BombFailed";
    case GameOutcome::NoMoves:
        return "NoMoves";
    }
    // Reached only by a value outside the enum; the switch has no default.
    return "?";
}

// Keeps a pointer to the level, not a copy, so the level must outlive the game.
Game::Game(const LevelData& level_, std::uint64_t seed_) : level(&level_), seed(seed_) {
    // The loader never gives a level without boards; a hand-made one is refused here rather than read past.
    if (level->fields.empty())
        throw std::invalid_argument("Kit::Game: level " + std::to_string(level->levelNumber) +
                                    " has no board");
    // Set once here and not in BuildField, so the moves or seconds left carry over from one
    // sub-level to the next.
    limit = level->limit;
    BuildField(0);
}

// Sets up a sub-level from the level's data and settles it before the player sees it: fill, clear
// ready-made combinations, make sure a move exists. The null reports keep these steps out of any
// turn's report.
void Game::BuildField(int index) {
    currentSublevelIndex = index;
    const FieldData& fd = GetField();
    field.board = fd.board;
    field.board.UpdateLayout();
    field.tally = TurnTally{};
    // Seeding by index makes a board's random sequence independent of how many numbers the boards
    // before it used up.
    field.rng.Seed(MixSeed(seed, static_cast<std::uint64_t>(index) + 1));
    FieldSettings& s = field.settings;
    s = FieldSettings{};
    s.colorLimit = level->colorLimit;
    s.enableMarmalade = level->enableMarmalade;
    s.noRegenLevel = fd.noRegenLevel;
    s.ingredientsTotal = fd.ingredientsTotal;
    s.ingredientsOnBoard = fd.ingredientsOnBoard;
    s.ingredientChance = fd.ingredientChance;
    s.timeBombChance = fd.timeBombChance;
    s.timeBombTimer = fd.timeBombTimer;
    // The colour is range-checked because it is used as an array index.
    for (const TargetGoal& g : fd.targets)
        if (g.type == TargetKind::COLLECT && g.color >= 0 && g.color < kMaxColors)
            s.wantedColors[static_cast<std::size_t>(g.color)] = true;
    Rules::FillEmpty(field, nullptr);
    // Combinations placed by the designer are removed before play, for no score.
    if (Rules::FindAndMark(field, nullptr))
        Cascade(nullptr);
    if (!Rules::FindPossibleMove(field.board) && !s.noRegenLevel)
        Rules::Reshuffle(field, nullptr);
    // Whatever the clean-up scored or destroyed is dropped, but ingredients it brought onto the
    // board still count as spawned.
    const int ingredientsSpawned = field.tally.ingredientsSpawned;
    field.tally = TurnTally{};
    field.tally.ingredientsSpawned = ingredientsSpawned;
    SyncScore();
}

// The total is rebuilt from the points of earlier boards plus this board's tally. Calling it again
// therefore adds nothing twice.
void Game::SyncScore() {
    Score = scoreBeforeField + field.tally.score;
    CheckStars();
}

// Stars only go up. The tests follow one another without else, so one big turn can climb from 0 to
// 3 in a single call.
void Game::CheckStars() {
    if (Score >= level->star1 && stars <= 0)
        stars = 1;
    if (Score >= level->star2 && stars <= 1)
        stars = 2;
    if (Score >= level->star3 && stars <= 2)
        stars = 3;
}

bool Game::ApplySwap(Cell a, Cell b, StepReport* report) {
    if (outcome != GameOutcome::Playing)
        return false;
    field.tally.combo = 0;
    field.tally.thrivingBlockDestroyed = false;
    // A refused swap costs no move and keeps the free move, though the per-turn tallies above are
    // already reset.
    if (!Rules::ApplySwap(field, a, b, report))
        return false;
    ++moveID;
    if (level->limitType == LimitType::MOVES && !freeMove)
        --limit;
    // An accepted swap uses up the free move, on a time level as well.
    freeMove = false;
    SyncScore();
    return true;
}

// Only the two boosts aimed at a cell go through the rules and can be refused there; the others
// just change the limit or the free move flag and ignore the cell.
bool Game::ApplyBoost(BoostType boost, Cell cell, StepReport* report) {
    if (outcome != GameOutcome::Playing)
        return false;
    switch (boost) {
    case BoostType::ExtraMoves:
    case BoostType::ExtraTime:
        GiveBoostExtraLimit();
        return true;
    case BoostType::FreeMove:
        freeMove = true;
        return true;
    case BoostType::Bomb:
    case BoostType::ExplodeArea:
        field.tally.combo = 0;
        field.tally.thrivingBlockDestroyed = false;
        if (!Rules::ApplyBoostAt(field, boost, cell, report))
            return false;
        SyncScore();
        return true;
    default:
        return false;
    }
}

int Game::BoostExtraLimit() const {
    // The amount follows the level's limit type, not the boost's name.
    return level->limitType == LimitType::MOVES ? 5 : 30;
}

bool Game::DestroyMarked(StepReport* report) {
    const bool any = Rules::DestroyMarked(field, report);
    SyncScore();
    return any;
}

bool Game::Fall(StepReport* report) {
    const bool any = Rules::Fall(field, report);
    SyncScore();
    return any;
}

bool Game::FindAndMark(StepReport* report) {
    ++field.tally.pass;
    return Rules::FindAndMark(field, report);
}

// True while something on the board still has to happen: an item marked or armed, or a square
// waiting to be filled.
bool Game::Busy() const {
    const Board& b = field.board;
    for (int r = 0; r < b.Rows(); ++r)
        for (int c = 0; c < b.Cols(); ++c) {
            const Item& it = b.ItemAt(CellOf(r, c));
            if (it.present && (it.destroyNext || it.armed))
                return true;
        }
    return b.HasEmptySquares();
}

void Game::Cascade(StepReport* report) {
    // Each pass destroys, drops and refills, then looks for new matches. It goes on while any are
    // found or the board is still busy; the cap of 60 ends a board that never settles.
    for (int pass = 0; pass < 60; ++pass) {
        DestroyMarked(report);
        Fall(report);
        if (!FindAndMark(report) && !Busy())
            break;
    }
}

// The order matters: bombs count down before the win check, so one that reaches zero this turn is
// seen by it. The search for a move comes last, because the check may have replaced the board with
// the next sub-level.
void Game::EndTurn(StepReport* report) {
    lastCombo = field.tally.combo;
    if (field.board.CountSolid(SquareTypes::THRIVING) > 0)
        Rules::SpreadThriving(field, report);
    Rules::CountDownBombs(field.board, report);
    CheckWinLose();
    if (outcome != GameOutcome::Playing)
        return;
    if (!Rules::FindPossibleMove(field.board)) {
        // On a noRegenLevel the reshuffle is not even tried, and the lack of a move ends the game.
        if (field.settings.noRegenLevel || !Rules::Reshuffle(field, report))
            outcome = GameOutcome::NoMoves;
    }
}

bool Game::PlayMove(Move move, StepReport* report) {
    if (!ApplySwap(move.a, move.b, report))
        return false;
    Cascade(report);
    EndTurn(report);
    return true;
}

bool Game::PlayBoost(BoostType boost, Cell cell, StepReport* report) {
    if (!ApplyBoost(boost, cell, report))
        return false;
    // These two change the board and so end a turn like a swap does, with bombs counting down, but
    // they take nothing off the limit.
    if (boost == BoostType::Bomb || boost == BoostType::ExplodeArea) {
        Cascade(report);
        EndTurn(report);
    }
    return true;
}

void Game::TickSeconds(int seconds) {
    if (outcome != GameOutcome::Playing || level->limitType != LimitType::TIME)
        return;
    limit -= seconds;
    // Time alone judges the game only when it runs out; a target reached earlier is noticed at the
    // end of a turn.
    if (limit <= 0)
        CheckWinLose();
}

void Game::CheckWinLose() {
    if (outcome != GameOutcome::Playing)
        return;
    // A spent limit settles the game before bombs or a sub-level change are looked at. A last move
    // that reaches the final targets and the first star still wins.
    if (limit <= 0) {
        limit = 0;
        outcome = IsTotalTargetReached() && Score >= level->star1 ? GameOutcome::Won : GameOutcome::Failed;
        return;
    }
    // Tested before the bombs, so a bomb at zero does not take away a win.
    if (IsTotalTargetReached() && Score >= level->star1) {
        outcome = GameOutcome::Won;
        return;
    }
    // Bombs are read before a sub-level change replaces the board: a bomb at zero fails the turn that
    // reached the board's target as well.
    bool bombAtZero = false;
    for (int r = 0; r < field.board.Rows(); ++r)
        for (int c = 0; c < field.board.Cols(); ++c) {
            const Item& it = field.board.ItemAt(CellOf(r, c));
            bombAtZero =
                bombAtZero || (it.present && it.currentType == ItemsTypes::TimeBomb && it.timer <= 0);
        }
    // Moves on only when this board is done and another one follows.
    if (!IsTotalTargetReached() && IsTargetReachedSublevel())
        ChangeSubLevel();
    if (bombAtZero)
        outcome = GameOutcome::BombFailed;
}

// Undoes the cause of the loss and resumes play. After a bomb only the timers at zero or below are
// wound back and the limit is left as it is.
void Game::ContinueAfterFail(GameOutcome failure, const Continuation& offer) {
    if (failure == GameOutcome::BombFailed) {
        for (int r = 0; r < field.board.Rows(); ++r)
            for (int c = 0; c < field.board.Cols(); ++c) {
                Item& it = field.board.ItemAt(CellOf(r, c));
                if (it.present && it.currentType == ItemsTypes::TimeBomb && it.timer <= 0)
                    it.timer = static_cast<std::int8_t>(offer.bombTimer);
            }
    } else {
        limit += offer.ExtraLimit(level->limitType);
    }
    outcome = GameOutcome::Playing;
}

void Game::ChangeSubLevel() {
    // GetLastSubLevel is used as a count here: with 2, index 1 is the last board and nothing
    // follows.
    if (currentSublevelIndex + 1 >= GetLastSubLevel())
        return;
    // Must be saved before BuildField clears the tally, or the points of the board just finished
    // would be lost.
    scoreBeforeField = Score;
    BuildField(currentSublevelIndex + 1);
}

// What is still missing, never below zero. A SCORE goal looks at the points of the whole level,
// the others at the current board or its tally.
int Game::Remaining(const TargetGoal& goal) const {
    switch (goal.type) {
    case TargetKind::SCORE:
        return std::max(0, goal.count - Score);
    case TargetKind::COLLECT:
        return std::max(0, goal.count - field.tally.destroyedByColor[static_cast<std::size_t>(goal.color)]);
    case TargetKind::BLOCKS:
        return field.board.CountClearable();
    case TargetKind::INGREDIENTS:
        return std::max(0, goal.count - field.tally.ingredientsOut);
    }
    return 0;
}

// A board without targets counts as reached at once.
bool Game::IsTargetReachedSublevel() const {
    for (const TargetGoal& g : GetField().targets)
        if (Remaining(g) > 0)
            return false;
    return true;
}

bool Game::IsTotalTargetReached() const {
    // Earlier boards were left only once their targets were reached.
    return currentSublevelIndex + 1 >= GetLastSubLevel() && IsTargetReachedSublevel();
}

int Game::TargetProgressPermille() const {
    const auto& targets = GetField().targets;
    // Taken from the level's data rather than the board in play, to give the number of blocks at
    // the start.
    const int blocksAtStart = GetField().board.CountClearable();
    long long sum = 0;
    for (const TargetGoal& g : targets) {
        const int need = g.type == TargetKind::BLOCKS ? std::max(1, blocksAtStart) : std::max(1, g.count);
        // The cap keeps a board that now has more blocks than at the start from counting below
        // zero.
        sum += 1000 - std::min(1000, Remaining(g) * 1000 / need);
    }
    const long long board = targets.empty() ? 1000 : sum / static_cast<long long>(targets.size());
    // Boards weigh the same: on the second of two boards, a goal of 20 with 5 left gives 750, and
    // (1000 + 750) / 2 = 875.
    return static_cast<int>((currentSublevelIndex * 1000LL + board) / GetLastSubLevel());
}

void Game::SetPreBoosts(int packages, int colorBombs, int striped, int marmalades, StepReport* report) {
    if (packages > 0)
        Rules::ConvertRandomItems(field, ItemsTypes::PACKAGE, packages, report);
    if (colorBombs > 0)
        Rules::ConvertRandomItems(field, ItemsTypes::MULTICOLOR, colorBombs, report);
    if (striped > 0)
        Rules::ConvertRandomItems(field, ItemsTypes::VERTICAL_STRIPED, striped, report);
    if (marmalades > 0)
        Rules::ConvertRandomItems(field, ItemsTypes::MARMALADE, marmalades, report);
}

int Game::ChoosePreWinItems(std::array<Cell, kPreWinTrails>& out) {
    // One trail for each move left, up to kPreWinTrails; a time level gets the full number.
    const int wanted =
        level->limitType == LimitType::TIME ? kPreWinTrails : std::clamp(limit, 0, kPreWinTrails);
    std::array<Cell, kMaxSquares> plain;
    int n = Rules::PlainItemCells(field.board, plain);
    int chosen = 0;
    for (; chosen < wanted && n > 0; ++chosen) {
        const int k = field.rng.NextInt(n);
        out[static_cast<std::size_t>(chosen)] = plain[static_cast<std::size_t>(k)];
        // The last candidate fills the gap and the list shrinks, so no cell is drawn twice:
        // picking index 1 of 4 moves index 3 there and leaves 3.
        plain[static_cast<std::size_t>(k)] = plain[static_cast<std::size_t>(--n)];
    }
    return chosen;
}

void Game::PreWinTrailArrived(Cell cell, StepReport* report) {
    // The move is spent even if the cell turns out to hold nothing that can be converted.
    if (level->limitType == LimitType::MOVES)
        --limit;
    Board& board = field.board;
    if (cell < 0 || !board.Inside(RowOf(cell), ColOf(cell)))
        return;
    Item& it = board.ItemAt(cell);
    if (!it.present || it.currentType != ItemsTypes::NONE)
        return;
    it.currentType =
        field.rng.NextInt(2) == 0 ? ItemsTypes::VERTICAL_STRIPED : ItemsTypes::HORIZONTAL_STRIPED;
    if (report)
        report->Add({StepEventKind::Converted, cell, cell, it, 0, 0});
}

bool Game::HasBonusItems() const {
    std::array<Cell, kMaxSquares> extra;
    return Rules::GetAllExtaItems(field.board, extra) > 0;
}

// Marks at most one special that is not marked yet; the caller's Cascade then sets it off. The
// result tells whether any special is on the board, so it is true even when all of them were
// marked already.
bool Game::FireBonusItem() {
    std::array<Cell, kMaxSquares> extra;
    const int count = Rules::GetAllExtaItems(field.board, extra);
    for (int i = 0; i < count; ++i) {
        Item& it = field.board.ItemAt(extra[static_cast<std::size_t>(i)]);
        if (it.destroyNext)
            continue;
        // A colour bomb set off this way clears a colour of the board, as if swapped with one of its items.
        it.destroyNext = true;
        field.tally.pass = 1;
        break;
    }
    return count > 0;
}

// Runs the whole bonus in one go: turn plain items into striped ones for the moves left, then fire
// the specials one by one with a full cascade after each, for at most 40 rounds.
void Game::PreWinBonus(StepReport* report) {
    std::array<Cell, kPreWinTrails> chosen;
    const int n = ChoosePreWinItems(chosen);
    for (int i = 0; i < n; ++i)
        PreWinTrailArrived(chosen[static_cast<std::size_t>(i)], report);
    EndPreWinTrails();
    // A board whose bonus items keep making new ones still ends.
    for (int round = 0; round < 40 && FireBonusItem(); ++round)
        Cascade(report);
    SyncScore();
}

} // namespace Kit
