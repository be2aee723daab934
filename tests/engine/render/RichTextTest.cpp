#include "engine/render/RichText.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Engine;

namespace {

constexpr Rgba8 kBase{10, 20, 30, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 128, 0, 255};
constexpr Rgba8 kHex{0x12, 0xab, 0xEF, 255};

RichTextStyle S(Rgba8 c = kBase, int size = 20, bool bold = false) {
    return RichTextStyle{c, size, bold};
}

std::string Describe(const std::vector<RichTextRun>& runs) {
    std::ostringstream os;
    for (const auto& r : runs)
        os << "[" << r.text << "|" << int(r.style.color.r) << "," << int(r.style.color.g) << ","
           << int(r.style.color.b) << "," << int(r.style.color.a) << "|" << r.style.size
           << (r.style.bold ? "|b" : "") << "]";
    return os.str();
}

struct Case {
    const char* markup;
    std::vector<RichTextRun> expected;
};

} // namespace

TEST(RichTextTest, ParsesMarkupIntoStyledRuns) {
    const Case cases[] = {
        {"plain", {{"plain", S()}}},
        {"", {}},
        {"a <color=red>b</color> c", {{"a ", S()}, {"b", S(kRed)}, {" c", S()}}},
        {"<color=#12abEF>x</color>", {{"x", S(kHex)}}},
        {"<color=#ff000080>x</color>", {{"x", S(Rgba8{255, 0, 0, 128})}}},
        {"<color=\"green\">x</color>", {{"x", S(kGreen)}}},
        {"<color=RED>x</color>", {{"x", S(kRed)}}},
        {"<size=40>big</size>", {{"big", S(kBase, 40)}}},
        {"<b>bold</b>", {{"bold", S(kBase, 20, true)}}},
        {"<b>a<color=red>b<size=30>c</size>d</color>e</b>",
         {{"a", S(kBase, 20, true)},
          {"b", S(kRed, 20, true)},
          {"c", S(kRed, 30, true)},
          {"d", S(kRed, 20, true)},
          {"e", S(kBase, 20, true)}}},
        // Same style on both sides of a tag pair collapses into one run.
        {"a<b></b>b", {{"ab", S()}}},
        // Bad values, unknown tags and stray closers are shown as written.
        {"<color=#12345>x</color>", {{"<color=#12345>x</color>", S()}}},
        {"<color=#gg0000>x</color>", {{"<color=#gg0000>x</color>", S()}}},
        {"<color=nocolour>x</color>", {{"<color=nocolour>x</color>", S()}}},
        {"<size=abc>x</size>", {{"<size=abc>x</size>", S()}}},
        {"<size=0>x</size>", {{"<size=0>x</size>", S()}}},
        {"<size=12px>x</size>", {{"<size=12px>x</size>", S()}}},
        {"<i>x</i>", {{"<i>x</i>", S()}}},
        {"x</b>", {{"x</b>", S()}}},
        {"1 < 2 > 0", {{"1 < 2 > 0", S()}}},
        {"a <b", {{"a <b", S()}}},
        // Unclosed tags stay text and do not style what follows.
        {"<b>never closed", {{"<b>never closed", S()}}},
        {"<color=red>x", {{"<color=red>x", S()}}},
        // An unclosed inner tag inside a closed pair is text; the pair still applies.
        {"<b>a<size=30>b</b>", {{"a<size=30>b", S(kBase, 20, true)}}},
        // Closers in the wrong order: the inner pair wins, the stray closer is text.
        {"<b><color=red>x</b></color>", {{"<color=red>x", S(kBase, 20, true)}, {"</color>", S()}}},
        {"<<b>x</b>", {{"<", S()}, {"x", S(kBase, 20, true)}}},
    };
    for (const Case& c : cases) {
        const auto runs = RichText::Parse(c.markup, S());
        EXPECT_EQ(Describe(runs), Describe(c.expected)) << "markup: " << c.markup;
    }
}

TEST(RichTextTest, PlainTextDropsOnlyValidTags) {
    EXPECT_EQ(RichText::PlainText("<b>Hi</b> <color=blue>there</color> <x>"), "Hi there <x>");
}
