#include "engine/render/TextFit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace Engine;

namespace {

// Every byte is size/2 pixels wide and lines are the font size tall.
TextSize Measure(const FontStyle& f, std::string_view s) {
    return {static_cast<int>(s.size()) * f.size / 2, f.size};
}
int Height(const FontStyle& f) {
    return f.size;
}

std::string Shown(const FittedText& fitted) {
    std::string s;
    for (const TextPiece& p : fitted.layout.pieces)
        s += p.text;
    return s;
}

struct Row {
    const char* name;
    const char* text;
    float width, height;
    int minSize;
    int size; // the size laid out
    bool shrunk;
    bool cut;
    const char* shown; // the pieces joined
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class TextFitTest : public ::testing::TestWithParam<Row> {};

} // namespace

TEST_P(TextFitTest, FitsTheRectangleByWrappingShrinkingThenCutting) {
    const Row& row = GetParam();
    TextLayoutOptions o;
    o.width = row.width;
    o.height = row.height;
    const FittedText f = TextFit::Layout({RichTextRun{row.text, RichTextStyle{{}, 20, false}}}, o,
                                         row.minSize, Measure, Height);
    EXPECT_EQ(f.size, row.size);
    EXPECT_EQ(f.shrunk, row.shrunk);
    EXPECT_EQ(f.cut, row.cut);
    EXPECT_EQ(Shown(f), row.shown);
    if (row.width > 0 && row.height > 0) {
        EXPECT_TRUE(TextFit::Fits(f.layout, o)) << "never past the rectangle";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFitTest,
    ::testing::Values(
        // Ten characters of size 20 on a line of 100, two lines of 20 in 40.
        Row{"FitsAtFullSize", "hello big world", 100, 40, 10, 20, false, false, "hello big world"},
        // Three lines at 20 are 60 tall; at 18 "wider world" is 99 wide and two lines are 36.
        Row{"ShrinksUntilItFits", "hello big wider world", 100, 40, 10, 18, true, false,
            "hello big wider world"},
        // At the floor of 18 two lines hold 11 bytes each, the ellipsis counting three.
        Row{"CutsWithAnEllipsisAtTheFloor", "one two three four five six", 100, 36, 18, 18, true, true,
            "one two three fo\xE2\x80\xA6"},
        Row{"CutsALongWordOnItsLine", "abcdefghijklmnopqrstuvwxyz", 100, 20, 20, 20, true, true,
            "abcdefg\xE2\x80\xA6"},
        // "ééééé" is ten bytes; a cut never ends inside one of them.
        Row{"NeverSplitsACharacter", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 100, 20, 20, 20,
            true, true, "\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x80\xA6"},
        // Without a height nothing constrains the block vertically.
        Row{"NoHeightOnlyWraps", "one two three four five six", 100, 0, 10, 20, false, false,
            "one two three four five six"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFitTest, SmallerRunsKeepTheirProportionWhenShrunk) {
    TextLayoutOptions o;
    o.width = 100;
    o.height = 20;
    std::vector<RichTextRun> runs{{"ab ", RichTextStyle{{}, 40, false}},
                                  {"cdefgh", RichTextStyle{{}, 20, false}}};
    const FittedText f = TextFit::Layout(runs, o, 10, Measure, Height);
    ASSERT_FALSE(f.cut);
    ASSERT_EQ(f.layout.pieces.size(), 2u);
    EXPECT_EQ(f.size, 20);
    EXPECT_EQ(f.layout.pieces[0].font.size, 20);
    EXPECT_EQ(f.layout.pieces[1].font.size, 10);
}
