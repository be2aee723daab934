// One play of a level on the core rules: limits, score, stars, targets and sub-levels, run as turn steps.
#pragma once

#include "kit/core/Continuation.h"
#include "kit/core/Field.h"
#include "kit/core/LevelData.h"
#include "kit/core/Rules.h"

namespace Kit {

enum class GameOutcome : std::uint8_t { Playing, Won, Failed, BombFailed, NoMoves };
const char* GameOutcomeName(GameOutcome o);

// A turn, step by step (the animated kit plays each step; bots call PlayMove):
//   ApplySwap or ApplyBoost -> { DestroyMarked -> Fall -> FindAndMark } until still -> EndTurn
class Game {
public:
    // The level must outlive the game; a level without boards throws std::invalid_argument.
    Game(const LevelData& level, std::uint64_t seed);

    const LevelData& Level() const { return *level; }
    // The seed the boards were generated from: with the level and the moves it replays the attempt.
    std::uint64_t Seed() const { return seed; }
    const FieldData& GetField() const {
        return level->fields[static_cast<std::size_t>(currentSublevelIndex)];
    }
    int GetLastSubLevel() const { return static_cast<int>(level->fields.size()); }

    bool ApplySwap(Cell a, Cell b, StepReport* report);
    // Bomb and ExplodeArea act on a square; ExtraMoves and ExtraTime add 5 moves or 30 seconds by the level's
    // limit type; FreeMove makes the next swap cost no move.
    bool ApplyBoost(BoostType boost, Cell cell, StepReport* report);
    // What ExtraMoves and ExtraTime add: 5 moves or 30 seconds by the level's limit type.
    int BoostExtraLimit() const;
    void GiveBoostExtraLimit() { limit += BoostExtraLimit(); }
    bool DestroyMarked(StepReport* report);
    bool Fall(StepReport* report);
    bool FindAndMark(StepReport* report);
    // Whether the board still has marked items, empty squares or a pending package blast.
    bool Busy() const;
    // Turn end: thriving blocks spread, time bombs count down, the win/loss check, sub-level change, and a
    // reshuffle when no move is left.
    void EndTurn(StepReport* report);

    // Cascade until still (passes are capped so that a board that can never settle still ends).
    void Cascade(StepReport* report);
    // A whole turn; false (and nothing changes) when the swap is not allowed.
    bool PlayMove(Move move, StepReport* report = nullptr);
    bool PlayBoost(BoostType boost, Cell cell, StepReport* report = nullptr);
    // Time levels: seconds pass; the win/loss check runs when time is up.
    void TickSeconds(int seconds);
    void CheckWinLose();
    // The player took the continue offer after failure (Failed or BombFailed): out of limit, the limit grows
    // by the offer's moves or seconds; after a bomb went off, every bomb at zero counts from the offer's
    // timer again. Play goes on either way.
    void ContinueAfterFail(GameOutcome failure, const Continuation& offer);
    // Pre-level boosts chosen before play: random plain items become these specials.
    void SetPreBoosts(int packages, int colorBombs, int striped, int marmalades, StepReport* report);
    // After a win, step by step (the animated kit flies a trail to each chosen item and waits between
    // steps): the plain items that get a trail, as many as the moves left clamped to 0..5, 5 on a time level;
    // a trail's arrival (a move is cashed in and the item turns striped if it is still there); the end of the
    // trails (the limit is 0); and the bonus items set off one at a time, each followed by a cascade.
    static constexpr int kPreWinTrails = 5;
    int ChoosePreWinItems(std::array<Cell, kPreWinTrails>& out);
    void PreWinTrailArrived(Cell cell, StepReport* report);
    void EndPreWinTrails() { limit = 0; }
    bool HasBonusItems() const;
    // Marks the first bonus item not yet marked; false when none is left on the board.
    bool FireBonusItem();
    // All of those steps at once, each cascade run to its end (bots and replays).
    void PreWinBonus(StepReport* report);
    void CheckStars();

    bool IsTargetReachedSublevel() const;
    bool IsTotalTargetReached() const;
    // How much of the level's target is done, 0..1000 (for bots; whole numbers so bots decide alike
    // everywhere).
    int TargetProgressPermille() const;
    // What is still needed of a goal of the current sub-level.
    int Remaining(const TargetGoal& goal) const;

    Field field;
    int limit = 0;
    int Score = 0;
    int stars = 0;
    int moveID = 0;
    int currentSublevelIndex = 0;
    int lastCombo = 0;
    bool freeMove = false;
    GameOutcome outcome = GameOutcome::Playing;

private:
    void BuildField(int index);
    void SyncScore();
    void ChangeSubLevel();

    const LevelData* level;
    std::uint64_t seed;
    int scoreBeforeField = 0;
};

} // namespace Kit
