#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Every character is size/2 pixels wide and lines are the font size tall: simple enough to reason about.
TextSize Measure(const FontStyle& f, std::string_view s) {
    return {static_cast<int>(s.size()) * f.size / 2, f.size};
}
int Height(const FontStyle& f) {
    return f.size;
}

std::vector<RichTextRun> Runs(const char* text, int size = 20) {
    return {RichTextRun{text, RichTextStyle{{}, size, false}}};
}

} // namespace

// The block is centred vertically too: two lines of 20 leave 60 of the 100 free, so the first
// starts at 30.
TEST(TextLayoutTest, WrapsAtWordsAndCentresEachLine) {
    TextLayoutOptions o;
    o.width = 100; // ten characters of size 20
    o.height = 100;
    auto r = TextLayout::Layout(Runs("hello big world"), o, Measure, Height);
    ASSERT_EQ(r.pieces.size(), 2u);
    EXPECT_EQ(r.pieces[0].text, "hello big ");
    EXPECT_EQ(r.pieces[1].text, "world");
    // "hello big" is 90 wide without its trailing space, "world" 50: both centred.
    EXPECT_FLOAT_EQ(r.pieces[0].x, 5);
    EXPECT_FLOAT_EQ(r.pieces[1].x, 25);
    EXPECT_FLOAT_EQ(r.pieces[0].y, 30);
    EXPECT_FLOAT_EQ(r.pieces[1].y, 50);
}

// Value 2 aligns right and bottom: "cdef" is 40 wide, so x is 200 - 40 = 160, and two lines of 20
// start at y 60.
TEST(TextLayoutTest, AlignsToCornersAndKeepsNewlines) {
    TextLayoutOptions o;
    o.width = 200;
    o.height = 100;
    o.horizontal = 2;
    o.vertical = 2;
    auto r = TextLayout::Layout(Runs("ab\ncdef"), o, Measure, Height);
    ASSERT_EQ(r.pieces.size(), 2u);
    EXPECT_FLOAT_EQ(r.pieces[0].x, 180);
    EXPECT_FLOAT_EQ(r.pieces[0].y, 60);
    EXPECT_FLOAT_EQ(r.pieces[1].x, 160);
    EXPECT_FLOAT_EQ(r.pieces[1].y, 80);
    o.horizontal = 0;
    o.vertical = 0;
    r = TextLayout::Layout(Runs("ab\ncdef"), o, Measure, Height);
    EXPECT_FLOAT_EQ(r.pieces[1].x, 0);
    EXPECT_FLOAT_EQ(r.pieces[1].y, 20);
}

TEST(TextLayoutTest, MixedSizesShareALineAndTheLineIsAsTallAsItsLargest) {
    std::vector<RichTextRun> runs{{"ab", RichTextStyle{{}, 20, false}},
                                  {"CD", RichTextStyle{{255, 0, 0, 255}, 40, false}}};
    TextLayoutOptions o;
    o.width = 400;
    o.height = 40;
    o.horizontal = 0;
    auto r = TextLayout::Layout(runs, o, Measure, Height);
    ASSERT_EQ(r.pieces.size(), 2u);
    // "ab" is 2 * 20 / 2 = 20 wide, so the next run starts there on the same line.
    EXPECT_FLOAT_EQ(r.pieces[1].x, 20);
    EXPECT_FLOAT_EQ(r.height, 40);
    EXPECT_FLOAT_EQ(r.pieces[0].y, 20); // the small run sits at the bottom of the tall line
    EXPECT_FLOAT_EQ(r.pieces[1].y, 0);
}

TEST(TextLayoutTest, NoWrapKeepsOneLongLine) {
    TextLayoutOptions o;
    o.width = 50;
    o.wrap = false;
    auto r = TextLayout::Layout(Runs("one two three"), o, Measure, Height);
    ASSERT_EQ(r.pieces.size(), 1u);
    // Thirteen characters of 10 give 130, well past the width of 50.
    EXPECT_FLOAT_EQ(r.width, 130);
}
