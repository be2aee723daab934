/*
 * Checks the small HTML reader that turns a page into a flat list of headings, paragraphs, links,
 * images and buttons. Page cases run through Blocks, which parses the text and writes each block
 * as one short line with Describe, so expected results stay readable. The remaining tests call the
 * entity decoder, the title, the size caps and the address resolver directly.
 */
#include "engine/web/HtmlSubset.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using Engine::HtmlBlockKind;
using Engine::HtmlSubset;

namespace {

// A block written as one short line: kind letter, then its fields. H2:Title, P:words, L:text>href,
// I:alt>src, B:label>method action.
std::string Describe(const Engine::HtmlBlock& b) {
    switch (b.kind) {
    case HtmlBlockKind::Heading:
        return "H" + std::to_string(b.level) + ":" + b.text;
    case HtmlBlockKind::Paragraph:
        return "P:" + b.text;
    case HtmlBlockKind::Link:
        return "L:" + b.text + ">" + b.target;
    case HtmlBlockKind::Image:
        return "I:" + b.text + ">" + b.target;
    case HtmlBlockKind::Button:
        // Method and target are joined by a space even when both are empty, so a button outside a
        // form reads "B:Free> " with a trailing space.
        return "B:" + b.text + ">" + b.method + " " + b.target;
    }
    // Reached only for a value outside the cases. Leaving out a default label lets compilers warn
    // when a new kind is not handled above.
    return "?";
}

std::vector<std::string> Blocks(const std::string& html) {
    std::vector<std::string> out;
    for (const auto& b : HtmlSubset::Parse(html).blocks)
        out.push_back(Describe(b));
    return out;
}

struct PageCase {
    const char* what;
    std::string html;
    std::vector<std::string> blocks;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PageCase. Without it a failure would print the case as raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.what;
}

class HtmlPages : public ::testing::TestWithParam<PageCase> {};

// Some rules the cases pin down: a link ends the running paragraph, so "Before <a>go</a> after"
// makes three blocks. A javascript: or data: target, in any letter case and after leading spaces,
// makes no link, and its text joins the paragraph. Form methods come out in lower case, with get
// when none is given. A paragraph tag inside an open heading does not end the heading.
const PageCase kPages[] = {
    {"the wall page's subset",
     R"(<!DOCTYPE html><html><head><meta charset="utf-8"><title>Offers</title></head><body>
        <h1>Earn points</h1><p>Choose an offer.</p><h2>Play Pebble Drift</h2>
        <p><a href="/adgate/w/u/offer/1">See the offer</a></p>
        <img src="/pic.png" alt="Pebble">
        <form method="POST" action="/done"><button type="submit">Complete</button></form></body></html>)",
     {"H1:Earn points", "P:Choose an offer.", "H2:Play Pebble Drift", "L:See the offer>/adgate/w/u/offer/1",
      "I:Pebble>/pic.png", "B:Complete>post /done"}},
    {"text around a link splits the paragraph",
     "<p>Before <a href='x'>go</a> after</p>",
     {"P:Before", "L:go>x", "P:after"}},
    {"white space collapses and breaks split",
     "<div>  one\n\n two </div>three<br>four",
     {"P:one two", "P:three", "P:four"}},
    {"script, style and embeds are dropped whole",
     "<p>a</p><script>document.write('<p>evil</p>')</script><style>p{}</style><iframe src=x>in</iframe>"
     "<SCRIPT type=x>alert(1)</SCRIPT ><p>b</p>",
     {"P:a", "P:b"}},
    {"unknown tags are dropped and their text kept",
     "<p><blink>hi</blink> <x-widget a=1>there</x-widget></p>",
     {"P:hi there"}},
    {"unclosed tags end with the page",
     "<h2>Title<p>never closed <a href=/a>link",
     {"H2:Title never closed", "L:link>/a"}},
    {"a tag cut off at the end", "<p>text</p><a href=\"/x", {"P:text"}},
    {"an unclosed script swallows the rest", "<p>ok</p><script>var x = '</p><p>'", {"P:ok"}},
    {"script links are plain text",
     "<a href=' javascript:alert(1)'>tap</a> <a href='DATA:text/html,x'>d</a>",
     {"P:tap d"}},
    {"a link without text shows its address",
     "<a href=\"https://ex.org/\"></a>",
     {"L:https://ex.org/>https://ex.org/"}},
    {"buttons outside a form do nothing, inputs submit",
     "<button>Free</button><form action=/f>"
     "<input type=submit value=' Send '></form>",
     {"B:Free> ", "B:Send>get /f"}},
    {"comments and stray angles",
     "<!-- <p>hidden</p> --><p>1 < 2 and 3 > 2</p><!-- unclosed",
     {"P:1 < 2 and 3 > 2"}},
    {"attributes in any case and quoting",
     "<A HREF=/plain>x</A><img SRC='/q.png' ALT=\"a &amp; b\">",
     {"L:x>/plain", "I:a & b>/q.png"}},
    {"empty and tag-only pages", "<html><body></body></html>", {}},
};

TEST_P(HtmlPages, ReadIntoTheirBlocks) {
    EXPECT_EQ(Blocks(GetParam().html), GetParam().blocks);
}

// The generated tests are numbered by position in the array, so inserting a case shifts the
// numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Fixtures, HtmlPages, ::testing::ValuesIn(kPages));

// Also used by the address test below, where text is the reference and decoded the resolved
// address.
struct EntityCase {
    const char* text;
    const char* decoded;
};

// Numeric references become UTF-8: 233 and hex E9 both give the bytes C3 A9. A reference without
// its semicolon, with an unknown name or with no valid digits stays as written. Forbidden or too
// large numbers each become U+FFFD, the bytes EF BF BD.
TEST(HtmlSubsetTest, DecodesEntitiesAndLeavesBrokenOnesAlone) {
    const EntityCase cases[] = {
        {"a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&#39;", "a & b <c> \"d\" 'e'"},
        {"&#233;t&#xE9; &#x1F600;", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80"},
        {"&nbsp;", " "},
        {"&bogus; &amp &#xZZ; &#;", "&bogus; &amp &#xZZ; &#;"},
        // Nothing decodes into a NUL, a control character or a surrogate.
        {"&#0;&#1;&#xD800;&#9999999999;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlSubset::DecodeEntities(c.text), c.decoded) << c.text;
}

TEST(HtmlSubsetTest, ReadsTheTitleDecoded) {
    // White space collapses in the title too, so the line break after the entity becomes one
    // space.
    EXPECT_EQ(HtmlSubset::Parse("<title> A &amp;\n B </title><p>x</p>").title, "A & B");
}

TEST(HtmlSubsetTest, HugeInputStopsAtItsCaps) {
    std::string many;
    // The row count must stay above kMaxBlocks, or the cap is never reached.
    for (int i = 0; i < 5000; ++i)
        many += "<p>row " + std::to_string(i) + "</p>";
    EXPECT_EQ(HtmlSubset::Parse(many).blocks.size(), HtmlSubset::kMaxBlocks);

    // The closing tag lies far beyond the input limit, yet the cut-off paragraph must still come
    // out as one block, trimmed to exactly kMaxBlockText.
    const std::string longText = "<p>" + std::string(3 * HtmlSubset::kMaxInputBytes, 'x') + "</p>";
    const auto page = HtmlSubset::Parse(longText);
    ASSERT_EQ(page.blocks.size(), 1u);
    EXPECT_EQ(page.blocks[0].text.size(), HtmlSubset::kMaxBlockText);

    // Deeply nested unknown tags cost nothing but the read.
    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += "<span>";
    // The only text follows 600,000 bytes of tags, so reading has to get past all of them to
    // produce the single block.
    EXPECT_TRUE(HtmlSubset::Parse(nested + "end").blocks.size() == 1);
}

TEST(HtmlSubsetTest, ResolvesReferencesAgainstThePage) {
    // The base has a query to show that it is dropped: "offer/2" replaces the last path segment
    // u1, while "?s2=a" keeps the path and replaces only the query. A reference starting with two
    // slashes takes just the scheme. A bare fragment or blank text resolves to an empty string.
    const std::string base = "http://127.0.0.1:8765/adgate/w1/u1?android_id=x";
    const EntityCase cases[] = {
        {"/adgate/w1/u1/offer/2", "http://127.0.0.1:8765/adgate/w1/u1/offer/2"},
        {"offer/2", "http://127.0.0.1:8765/adgate/w1/offer/2"},
        {"?s2=a", "http://127.0.0.1:8765/adgate/w1/u1?s2=a"},
        {"https://ads.example/42", "https://ads.example/42"},
        {"tovaro://closeadgate", "tovaro://closeadgate"},
        {"//other.example/p", "http://other.example/p"},
        {"#top", ""},
        {"  ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlSubset::Resolve(base, c.text), c.decoded) << c.text;
}

} // namespace
