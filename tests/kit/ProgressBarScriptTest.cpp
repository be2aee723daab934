// The score bar fills to the third star's score and lights each star mark the score reaches.
#include "engine/app/TestApplication.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/KitParts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kit::View::ProgressBarScript;

// Checks the bar's arithmetic on a bare component first, then what it draws inside a scene. The
// whole bar is measured against the third threshold, while each star mark fills over its own
// stretch between two thresholds. In the scene tests the bar reads the score through a callback
// bound to a local variable, so a test changes that variable, steps the app and then looks at
// sizes, colours and scales.
struct BarCase {
    int s1, s2, s3, score;
    float fraction;
    int stars;
};

// The fraction is score / s3, kept between 0 and 1: 250 / 400 = 0.625. A threshold is inclusive,
// so 100 earns the first star and 99 does not. With all thresholds at 0 the result must be 0, not
// the outcome of dividing by zero.
const BarCase BarCases[] = {
    {100, 200, 400, 0, 0.0f, 0},    {100, 200, 400, 99, 0.2475f, 0},
    {100, 200, 400, 100, 0.25f, 1}, {100, 200, 400, 250, 0.625f, 2},
    {100, 200, 400, 400, 1.0f, 3},  {100, 200, 400, 9000, 1.0f, 3}, // past the last star the bar stays full
    {100, 200, 400, -50, 0.0f, 0},  {0, 0, 0, 500, 0.0f, 0},        // no thresholds: an empty bar, no star
};

TEST(ProgressBarScript, FillAndStarsFollowTheScoreAgainstTheThresholds) {
    for (const BarCase& c : BarCases) {
        const std::string row = "thresholds " + std::to_string(c.s1) + "/" + std::to_string(c.s2) + "/" +
                                std::to_string(c.s3) + ", score " + std::to_string(c.score);
        ProgressBarScript bar;
        bar.InitBar(c.s1, c.s2, c.s3);
        EXPECT_FLOAT_EQ(bar.Fraction(c.score), c.fraction) << row;
        EXPECT_EQ(bar.StarsReached(c.score), c.stars) << row;
    }
}

TEST(ProgressBarScript, TheDrawnFillAndMarksTrackTheScoreEachFrame) {
    Engine::TestApplication app;
    ProgressBarScript* bar = nullptr;
    Engine::RectTransform* fill = nullptr;
    int score = 0;
    app.Scenes().AddScene("Bar", [&](Engine::Scene& s) {
        Engine::SceneObject* o = s.CreateObject("Bar");
        bar = o->AddComponent<ProgressBarScript>();
        fill = s.CreateObject("Fill", o)->AddComponent<Engine::RectTransform>();
        bar->fill = fill;
        // Equal to the third threshold used below, so one point of score is one unit of width and
        // the expected positions can be read straight from the scores.
        bar->width = 400;
        for (int i = 0; i < 3; ++i) {
            Engine::SceneObject* mark = s.CreateObject("Star" + std::to_string(i + 1), o);
            mark->AddComponent<Engine::RectTransform>();
            bar->starMarks[i] = mark->AddComponent<Engine::Image>();
        }
        // Captured by reference, so a later assignment to score reaches the bar on its next frame
        // without another call.
        bar->currentScore = [&score] { return score; };
    });
    app.Scenes().LoadScene("Bar");
    app.Step(0);
    ASSERT_EQ(ProgressBarScript::Instance, bar);
    bar->InitBar(100, 200, 400);
    auto markX = [&](int i) {
        return bar->starMarks[i]->sceneObject()->GetComponent<Engine::RectTransform>()->anchoredPosition.x;
    };
    // No frame is stepped after InitBar, so it must place the marks itself, each at its
    // threshold's share of the width: 100 / 400 * 400 = 100.
    EXPECT_FLOAT_EQ(markX(0), 100);
    EXPECT_FLOAT_EQ(markX(1), 200);
    EXPECT_FLOAT_EQ(markX(2), 400);

    score = 250;
    app.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(fill->sizeDelta.x, 250);
    // A copy of a lit mark's colour, taken while the score of 250 has passed the first two
    // thresholds. It must be a copy, because the same mark goes dark further down and is compared
    // with it.
    const Engine::Color lit = bar->starMarks[0]->color;
    EXPECT_EQ(bar->starMarks[1]->color.r, lit.r);
    EXPECT_NE(bar->starMarks[2]->color.b, lit.b) << "the third star is not reached yet";

    score = 0;
    app.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(fill->sizeDelta.x, 0);
    EXPECT_NE(bar->starMarks[0]->color.b, lit.b);
}

struct MarkCase {
    int score;
    float fills[3];
};

TEST(ProgressBarScript, EachMarkFillsFromThePreviousThresholdToItsOwn) {
    ProgressBarScript bar;
    bar.InitBar(100, 200, 400);
    // A mark's fill is (score - previous) / (own - previous), held between 0 and 1, with 0 before
    // the first mark. A score of 150 gives the second mark (150 - 100) / (200 - 100) = 0.5, and
    // 300 gives the third (300 - 200) / (400 - 200) = 0.5.
    const MarkCase cases[] = {
        {0, {0, 0, 0}},      {50, {0.5f, 0, 0}},  {100, {1, 0, 0}},
        {150, {1, 0.5f, 0}}, {300, {1, 1, 0.5f}}, {900, {1, 1, 1}},
    };
    for (const MarkCase& c : cases)
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(bar.MarkFill(i, c.score), c.fills[i]) << "score " << c.score << ", mark " << i;
}

TEST(ProgressBarScript, AMarkSwellsOnceWhenTheScoreReachesIt) {
    Engine::TestApplication app;
    ProgressBarScript* bar = nullptr;
    int score = 0;
    app.Scenes().AddScene("Bar", [&](Engine::Scene& s) {
        Engine::SceneObject* o = s.CreateObject("Bar");
        bar = o->AddComponent<ProgressBarScript>();
        for (int i = 0; i < 3; ++i) {
            Engine::SceneObject* mark = s.CreateObject("Star" + std::to_string(i + 1), o);
            mark->AddComponent<Engine::RectTransform>();
            bar->starMarks[i] = mark->AddComponent<Engine::Image>();
        }
        bar->currentScore = [&score] { return score; };
    });
    app.Scenes().LoadScene("Bar");
    app.Step(0);
    bar->InitBar(100, 200, 400);
    // Lets the bar see a score below the first threshold, so that the jump to 120 is a real
    // crossing. MarkPop is negative while a mark is not swelling.
    app.Step(1.0f / 60);
    EXPECT_LT(bar->MarkPop(0), 0);
    score = 120;
    app.Step(1.0f / 60);
    app.Step(1.0f / 60);
    EXPECT_GE(bar->MarkPop(0), 0) << "the first mark is swelling";
    EXPECT_GT(bar->starMarks[0]->sceneObject()->transform.localScale.x, 1.0f);
    // The second threshold is 200, so a score of 120 must leave that mark still.
    EXPECT_LT(bar->MarkPop(1), 0);
    // Half a second passes with the score still above the threshold, so a swell that restarted on
    // every frame would still be running here.
    app.StepFrames(30, 1.0f / 60);
    EXPECT_LT(bar->MarkPop(0), 0) << "it swells once";
    EXPECT_FLOAT_EQ(bar->starMarks[0]->sceneObject()->transform.localScale.x, 1.0f);
}

} // namespace
