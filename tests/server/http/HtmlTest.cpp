// The one HTML template helper: every inserted text is escaped, only rendered HTML goes in as it is, and a
// template or a value that does not fit fails loudly.
#include "server/http/Html.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Server;

namespace {

// The tests fill HtmlTemplate slots with two kinds of value: a std::string, which is escaped as it
// goes in, and SafeHtml, which is copied unchanged. Render itself returns SafeHtml, so the output
// of one template can fill a slot of another without being escaped twice. Bad slot syntax already
// fails in the constructor, while a set of values that does not match the slots fails in Render.
TEST(HtmlTest, EveryInsertedTextIsEscaped) {
    HtmlTemplate page("<p title=\"{{title}}\">{{body}}</p><i class='{{cls}}'></i>");
    SafeHtml html = page.Render({{"title", std::string("\"><script>alert(1)</script>")},
                                 {"body", std::string("Tom & Jerry <b>")},
                                 {"cls", std::string("x' onmouseover='y")}});
    EXPECT_EQ(html.Text(),
              "<p title=\"&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\">Tom &amp; Jerry &lt;b&gt;</p>"
              "<i class='x&#39; onmouseover=&#39;y'></i>");
}

TEST(HtmlTest, RenderedHtmlIsInsertedAsItIsAndTextNeverIs) {
    HtmlTemplate item("<li>{{name}}</li>");
    HtmlTemplate list("<ul>{{items}}</ul>");
    SafeHtml items = SafeHtml::Join(
        {item.Render({{"name", std::string("<a>")}}), item.Render({{"name", std::string("b")}})});
    // The name was escaped when its item was rendered, so the list adds no second layer such as
    // &amp;lt;.
    EXPECT_EQ(list.Render({{"items", items}}).Text(), "<ul><li>&lt;a&gt;</li><li>b</li></ul>");
    // The type of the value decides, not its content: the same markup passed as a string becomes
    // visible text.
    EXPECT_EQ(list.Render({{"items", std::string("<li>x</li>")}}).Text(), "<ul>&lt;li&gt;x&lt;/li&gt;</ul>");
}

TEST(HtmlTest, AMissingValueOrAnUnknownOneIsABug) {
    HtmlTemplate page("{{a}} and {{b}}");
    EXPECT_EQ(page.Slots(), (std::vector<std::string>{"a", "b"}));
    // Both directions throw: here b has no value, and below c has no slot.
    EXPECT_THROW(page.Render({{"a", std::string("1")}}), std::logic_error);
    EXPECT_THROW(page.Render({{"a", std::string("1")}, {"b", std::string("2")}, {"c", std::string("3")}}),
                 std::logic_error);
    EXPECT_THROW(HtmlTemplate("{{open"), std::logic_error);
    EXPECT_THROW(HtmlTemplate("{{}}"), std::logic_error);
    EXPECT_THROW(HtmlTemplate("{{a-b}}"), std::logic_error);
}

TEST(HtmlTest, TheErrorPageEscapesItsMessage) {
    std::string page = HtmlTemplate::ErrorPage(400, "parameter '<x>' is bad");
    EXPECT_NE(page.find("<h1>400</h1>"), std::string::npos);
    EXPECT_NE(page.find("parameter &#39;&lt;x&gt;&#39; is bad"), std::string::npos) << page;
}

} // namespace
