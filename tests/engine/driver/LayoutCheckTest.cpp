// The layout check on real canvases drawn off screen: each fault is found and named by its objects, and a
// clean screen or a screen under a modal's dim has none.
#include "engine/driver/LayoutCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/driver/Script.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/support/PresentFixture.h"
#include "tests/support/TestPaths.h"

using namespace Engine;

namespace {

// Places the text by an anchor given as a fraction of the parent, an offset from it and a size.
// The text is returned so that a row can change it further, as the invisible one does.
Text* Label(SceneObject* parent, const std::string& name, const std::string& text, Vector2 anchor,
            Vector2 pos, Vector2 size, int fontSize = 28) {
    Text* t = UiFactory::CreateText(parent, name, text, fontSize);
    t->GetComponent<RectTransform>()->Place(anchor, pos, size);
    return t;
}

// A card in the middle of the canvas with a title and a button, as every panel has.
SceneObject* Card(SceneObject* canvas) {
    // The layout here is free of faults on its own, which the first row proves. The other rows
    // rely on that: whatever is found comes from what they add.
    Image* card = UiFactory::CreatePanel(canvas, "Card", Color::White());
    card->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {600, 500});
    Label(card->sceneObject(), "Title", "Paused", {0.5f, 1}, {0, -40}, {520, 70}, 48);
    UiFactory::CreateButton(card->sceneObject(), "OK", "OK")
        ->GetComponent<RectTransform>()
        ->Place({0.5f, 0}, {0, 40}, {300, 90});
    return card->sceneObject();
}

// One case of the table. spoil runs after the card is built and adds the fault, or something that
// must not count as one. The expected text is compared whole, so it fixes the wording and the
// order of the two objects.
struct Row {
    const char* name;
    std::function<void(SceneObject* canvas, SceneObject* card)> spoil;
    const char* fault;        // the one fault expected, "" for none
    float reservedBottom = 0; // screen pixels a bottom strip keeps while the scene is built and checked
};

// A strip of the platform's at the bottom (an advert banner) on a canvas of its own over the game's.
void Strip(Scene& scene, float height) {
    Canvas* strip = UiFactory::CreateCanvas(scene, "Strip");
    // The high order puts the strip above the game's canvas, and ignoreReserved lets it lie in the
    // very space the other canvases must keep free.
    strip->sortingOrder = 100;
    strip->ignoreReserved = true;
    UiFactory::CreateButton(strip->sceneObject(), "Banner", "Banner")
        ->GetComponent<RectTransform>()
        ->Row(0, 0, height / strip->ScaleFactor());
}

// gtest finds this by argument lookup and prints the row's name in its messages. Without it the
// row would show up as raw bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class LayoutCheckTest : public ::testing::TestWithParam<Row> {};

} // namespace

// Builds the canvas and card, lets the row spoil them, then compares the result of one Find with
// the fault the row names.
TEST_P(LayoutCheckTest, FindsTheFaultAndNamesItsObjects) {
    const Row& row = GetParam();
    TestSupport::PresentFixture f(540, 960);
    // The value is static and shared by all canvases, so it is set before the scene is built.
    Canvas::reservedBottom = row.reservedBottom;
    f.Load([&](Scene& scene) {
        Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
        SceneObject* card = Card(canvas->sceneObject());
        row.spoil(canvas->sceneObject(), card);
        if (row.reservedBottom > 0)
            Strip(scene, row.reservedBottom);
    });
    const std::vector<LayoutFault> faults = LayoutCheck::Find(f.app.Scenes(), *f.device);
    // Reset before the checks, because a failed ASSERT leaves the function at once and would carry
    // the reserved strip into the next test.
    Canvas::reservedBottom = 0;
    if (std::string(row.fault).empty()) {
        EXPECT_TRUE(faults.empty()) << LayoutCheck::Describe(faults);
    } else {
        // Exactly one fault is wanted, so one mistake must not be reported twice. ASSERT also
        // guards the front() below against an empty list.
        ASSERT_EQ(faults.size(), 1u) << LayoutCheck::Describe(faults);
        EXPECT_EQ(faults.front().Describe(), row.fault);
    }
}

// Each row becomes a test of its own, named by the last lambda. The names must therefore be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutCheckTest,
    ::testing::Values(
        Row{"ACleanPanelHasNoFault", [](SceneObject*, SceneObject*) {}, ""},
        Row{"ANoteUnderAButton",
            [](SceneObject*, SceneObject* card) {
                // The note shares the OK button's anchor at the foot of the card. An offset of 60
                // with a height of 40 falls within the button's 40 and 90.
                Label(card, "Note", "Not enough gems", {0.5f, 0}, {0, 60}, {400, 40});
            },
            "'Canvas/Card/Note' overlaps the button 'Canvas/Card/OK'"},
        Row{"TwoTextsOnEachOther",
            [](SceneObject*, SceneObject* card) {
                // Lies across the title, which has the same anchor and sits only 20 units higher.
                Label(card, "Score", "Score 1200", {0.5f, 1}, {0, -60}, {520, 50});
            },
            "'Canvas/Card/Title' overlaps 'Canvas/Card/Score'"},
        Row{"ATextCutAtTheFloorSize",
            [](SceneObject*, SceneObject* card) {
                // The text may shrink to fit, but even at the smallest size allowed it does not go
                // into 300 by 40, so it is cut.
                Label(card, "Body", "A message far too long for the one short line it was given to live on",
                      {0.5f, 0.5f}, {0, 0}, {300, 40});
            },
            "'Canvas/Card/Body' is cut"},
        Row{"ALongTextThatShrinksToFitIsFine",
            [](SceneObject*, SceneObject* card) {
                // The counterpart of the row above: a shorter text and a wider box, where
                // shrinking is enough and no fault may be reported.
                Label(card, "Body", "A message a little too long for its line", {0.5f, 0.5f}, {0, 0},
                      {420, 40});
            },
            ""},
        Row{"ATextOutOfItsCard",
            [](SceneObject*, SceneObject* card) {
                // The positive offset lifts the text above the card's top edge. It is still on the
                // screen, so the panel is what it leaves.
                Label(card, "Tip", "Tip", {0.5f, 1}, {0, 60}, {200, 40});
            },
            "'Canvas/Card/Tip' leaves its panel 'Canvas/Card'"},
        Row{"ATextOffTheScreen",
            [](SceneObject* canvas, SceneObject*) {
                // From the top right corner the text is pushed 120 units further right, past the
                // edge of the screen.
                Label(canvas, "Corner", "Corner", {1, 1}, {120, 0}, {200, 40});
            },
            "'Canvas/Corner' leaves the screen"},
        Row{"WhatLiesUnderAModalDimIsOutOfPlay",
            [](SceneObject* canvas, SceneObject*) {
                // This text crosses the first card's title and would be a fault if it were in
                // play.
                Label(canvas, "Behind", "Paused behind", {0.5f, 0.5f}, {0, 215}, {520, 70});
                // The order of creation decides: the dim covers the text and first card made
                // before it, while the popup made after it stays on top and is still checked.
                Image* dim = UiFactory::CreatePanel(canvas, "Dim", {0, 0, 0, 0.6f}, 0);
                dim->GetComponent<RectTransform>()->Stretch();
                Card(canvas)->name = "Popup";
            },
            ""},
        Row{"ATextWithoutABoxRunsWhereItsWordsTakeIt",
            [](SceneObject*, SceneObject* card) {
                // With a width of zero there is no box to shrink into, so this is reported as
                // running past the box and not as a cut text.
                Label(card, "Squeezed", "Score", {0.5f, 0.5f}, {0, 0}, {0, 40});
            },
            "'Canvas/Card/Squeezed' runs past its box"},
        Row{"ABottomTextStaysAboveAReservedStrip",
            [](SceneObject* canvas, SceneObject*) {
                // The same label as in the next row. Here 75 pixels are reserved, so the canvas
                // ends above the strip and the two do not meet.
                Label(canvas, "Foot", "Footnote", {0.5f, 0}, {0, 10}, {400, 40});
            },
            "", 75},
        Row{"ABottomTextLiesOnAStripThatReservesNothing",
            [](SceneObject* canvas, SceneObject*) {
                Label(canvas, "Foot", "Footnote", {0.5f, 0}, {0, 10}, {400, 40});
                // The strip is added by hand and the row reserves nothing, so the canvas still
                // reaches the bottom of the screen and the banner lies on the label.
                Strip(*canvas->scene(), 75);
            },
            "'Canvas/Foot' overlaps the button 'Strip/Banner'"},
        Row{"WhatLiesUnderADimAboveAStripIsOutOfPlay",
            [](SceneObject* canvas, SceneObject*) {
                Label(canvas, "Behind", "Paused behind", {0.5f, 0.5f}, {0, 215}, {520, 70});
                // The dim belongs to the game's canvas and the strip lies above it. The text and
                // card behind must still count as covered although the dim is not the topmost
                // thing on the screen.
                Image* dim = UiFactory::CreatePanel(canvas, "Dim", {0, 0, 0, 0.6f}, 0);
                dim->GetComponent<RectTransform>()->Stretch();
                Card(canvas)->name = "Popup";
            },
            "", 75},
        Row{"AnInvisibleTextIsNotChecked",
            [](SceneObject*, SceneObject* card) {
                // Sits exactly where the title is, so it would be an overlap if a fully clear text
                // were counted.
                Label(card, "Hidden", "Paused", {0.5f, 1}, {0, -40}, {520, 70})->color = Color::Clear();
            },
            ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutCheckScript, ExpectLayoutAndEveryScreenshotFailWithTheFaultsLine) {
    const auto dir = TestSupport::FreshTempDir("layoutcheck");
    for (const char* source : {"wait 1 frames\nexpect-layout\n", "wait 1 frames\nscreenshot spoilt\n"}) {
        TestSupport::PresentFixture f(540, 960);
        f.Load([](Scene& scene) {
            SceneObject* card = Card(UiFactory::CreateCanvas(scene, "Canvas")->sceneObject());
            Label(card, "Note", "Not enough gems", {0.5f, 0}, {0, 60}, {400, 40});
        });
        auto steps = Script::Parse(source);
        ASSERT_TRUE(steps) << steps.ErrorText();
        ScriptDriver driver(f.app, *f.presenter, *steps, dir.string());
        // The limit of 100 frames turns a driver that never ends into a failed check instead of a
        // hang.
        for (int i = 0; i < 100 && !driver.Finished(); ++i)
            f.Frames(1);
        ASSERT_TRUE(driver.Finished()) << source;
        EXPECT_EQ(driver.Failure(), "line 2: layout: 'Canvas/Card/Note' overlaps the button 'Canvas/Card/OK'")
            << source;
    }
}

TEST(LayoutCheckScript, ScreenshotsWithoutTheCheckWhenItIsTurnedOff) {
    const auto dir = TestSupport::FreshTempDir("layoutoff");
    TestSupport::PresentFixture f(540, 960);
    f.Load([](Scene& scene) {
        SceneObject* card = Card(UiFactory::CreateCanvas(scene, "Canvas")->sceneObject());
        Label(card, "Note", "Not enough gems", {0.5f, 0}, {0, 60}, {400, 40});
    });
    auto steps = Script::Parse("wait 1 frames\nscreenshot spoilt\n");
    ASSERT_TRUE(steps);
    ScriptDriver driver(f.app, *f.presenter, *steps, dir.string());
    // Set before the first frame, so it holds when the screenshot step runs. The card has the same
    // overlap that fails the test above.
    driver.checkLayoutAtScreenshots = false;
    for (int i = 0; i < 100 && !driver.Finished(); ++i)
        f.Frames(1);
    EXPECT_TRUE(driver.Passed()) << driver.Failure();
}

// A stray argument has to be refused when the script is parsed, before anything runs.
TEST(LayoutCheckScript, ExpectLayoutTakesNoArguments) {
    auto parsed = Script::Parse("expect-layout\n");
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    EXPECT_EQ(parsed->front().op, ScriptOp::ExpectLayout);
    auto bad = Script::Parse("expect-layout Canvas");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.ErrorText(), "line 1: usage: expect-layout");
}
