// What each step of a turn looks like: reads a step's report before the views play it and starts the
// effects of pops, specials and special pairs, boosts, blocks and ingredients, the score pop-ups, and the
// trails and celebration of the pre-win bonus.
#pragma once

#include "kit/core/Board.h"
#include "kit/core/StepReport.h"

namespace Kit::View {

class FieldBoard;

class ReportEffects {
public:
    void Play(const Kit::StepReport& report, FieldBoard& board);
    // The pre-win bonus is the one step that turns items striped and sets them off in the same report.
    static bool IsPreWinBonus(const Kit::StepReport& report);

private:
    void Special(const Kit::StepReport& report, std::size_t index, FieldBoard& board);
    void Pair(const Kit::StepEvent& e, FieldBoard& board);
    void Scores(const Kit::StepReport& report, FieldBoard& board);
    void PreWin(const Kit::StepReport& report, FieldBoard& board);

    // The last swap: the dragged item went from pairFrom to pairTo.
    Cell pairFrom = kNoCell, pairTo = kNoCell;
    ItemsTypes draggedType = ItemsTypes::NONE, otherType = ItemsTypes::NONE;
    int draggedColor = -1, otherColor = -1;
};

} // namespace Kit::View
