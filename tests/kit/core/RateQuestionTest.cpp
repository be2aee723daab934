// The rate-us question: which counts of levels passed ask it, and that an answer or no period never does.
#include "kit/core/RateQuestion.h"

#include <gtest/gtest.h>

TEST(RateQuestion, DueTable) {
    struct Row {
        int levelsPassed;
        int every;
        bool rated;
        bool due;
    };
    const Row rows[] = {
        {0, 3, false, false}, // nothing passed yet
        {1, 3, false, false},  {2, 3, false, false}, {3, 3, false, true},
        {4, 3, false, false},  {6, 3, false, true}, // every third level
        {1, 1, false, true},                        // every level
        {3, 3, true, false},                        // answered: never again
        {5, 0, false, false},                       // no period: never
        {5, -2, false, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Kit::RateQuestionDue(row.levelsPassed, row.every, row.rated), row.due)
            << "passed " << row.levelsPassed << ", every " << row.every << ", rated " << row.rated;
}
