// The texts of the level screen, its menus, the map's daily reward and the wait mode, by id in the level
// play block of the language files, each with the English text the code shows when no file has it.
#pragma once

#include "src/localization/LookTexts.h"

namespace Tovaro::Localization::PlayTexts {

inline constexpr LookText DailyRewardTitle = LookText{420, "Daily reward"};
inline constexpr LookText Collect = LookText{421, "Collect"};
// {0} the points won.
inline constexpr LookText DailyRewardWon = LookText{422, "You won {0} Zarle Points"};
inline constexpr LookText NoMoreLevels =
    LookText{423, "Congratulations! You have won every level. Play drawn levels until new ones arrive."};
inline constexpr LookText EndOfMap = LookText{424, "End of the map"};
inline constexpr LookText DrawnLevel = LookText{425, "Random level"};
inline constexpr LookText KeepPlaying = LookText{426, "Keep playing!"};
// {0} the score.
inline constexpr LookText Score = LookText{427, "Score {0}"};
// {0} the targets.
inline constexpr LookText Goal = LookText{428, "Goal: {0}"};
// Under the goal: {0} the moves or seconds.
inline constexpr LookText GoalIn = LookText{429, "in {0}"};
inline constexpr LookText TargetScore = LookText{430, "score {0}"};
// {0} the count, {1} the colour.
inline constexpr LookText TargetCollect = LookText{431, "collect {0} {1}"};
inline constexpr LookText TargetBlocks = LookText{432, "clear every block"};
// Counted.
inline constexpr LookText TargetIngredients =
    LookText{433, "bring down {0} ingredient|bring down {0} ingredients"};
// The candy colours, in the kit's colour order.
inline constexpr LookText Colours[] = {LookText{434, "red"},    LookText{435, "green"},
                                       LookText{436, "blue"},   LookText{437, "yellow"},
                                       LookText{438, "purple"}, LookText{439, "orange"}};
inline constexpr LookText BlocksLeft = LookText{440, "Blocks {0}"};
inline constexpr LookText IngredientsLeft = LookText{441, "Ingredients {0}"};
inline constexpr LookText AnyColour = LookText{442, "any"};
inline constexpr LookText Shuffling = LookText{443, "No more moves! Shuffling..."};
inline constexpr LookText OutOfTime = LookText{444, "Out of time"};
inline constexpr LookText OutOfMoves = LookText{445, "Out of moves"};
inline constexpr LookText Sweet = LookText{446, "Sweet!"};
inline constexpr LookText Tasty = LookText{447, "Tasty!"};
inline constexpr LookText Delicious = LookText{448, "Delicious!"};
// {0} the boost's name.
inline constexpr LookText BuyBoost = LookText{449, "Buy {0}"};
// {0} how many, {1} the price in gems.
inline constexpr LookText CountFor = LookText{450, "{0} for {1}"};
inline constexpr LookText Buy = LookText{451, "Buy"};
inline constexpr LookText Bomb = LookText{452, "Bomb"};
inline constexpr LookText Blast = LookText{453, "Blast"};
// {0} the seconds a time boost adds.
inline constexpr LookText PlusSeconds = LookText{454, "+{0}s"};
// {0} the boost, {1} how many are in stock.
inline constexpr LookText BoostInStock = LookText{457, "{0} x{1}"};
// {0} the boost, {1} its price in gems.
inline constexpr LookText BoostPrice = LookText{458, "{0} {1}g"};
inline constexpr LookText NoLevels = LookText{455, "No levels found in data/Levels"};

} // namespace Tovaro::Localization::PlayTexts
