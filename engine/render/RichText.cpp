/*
 * Markup becomes runs in three passes: Tokenize cuts the source into text and well-formed tags,
 * Match marks the tags that pair up, and Parse walks the tokens with a stack of styles. A tag that
 * fails either check is emitted as the text it was written as, so no input is an error. Tokens are
 * views into the markup and must not outlive it; the finished runs own copies. PlainText goes
 * through Parse too, so both agree on what counts as a tag.
 */
#include "engine/render/RichText.h"

#include "common/Hex.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace Engine {

namespace {

enum class TagKind { Color, Size, Bold };

struct Token {
    // For a tag this includes the angle brackets, so an unmatched one can be shown exactly as
    // typed.
    std::string_view raw; // the source text of the token, shown as is when it is text or a bad tag
    bool isTag = false;
    bool closing = false;
    TagKind kind = TagKind::Bold;
    Rgba8 color;
    int size = 0;
    // Set by Match on both ends of a pair; Parse treats a tag without it as text.
    bool matched = false;
};

struct NamedColor {
    const char* name;
    Rgba8 color;
};

// Names must be lower case: ParseColor lowers only the input before comparing.
constexpr NamedColor kNamedColors[] = {
    {"aqua", {0, 255, 255, 255}},    {"black", {0, 0, 0, 255}},           {"blue", {0, 0, 255, 255}},
    {"brown", {165, 42, 42, 255}},   {"cyan", {0, 255, 255, 255}},        {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}}, {"gray", {128, 128, 128, 255}},      {"green", {0, 128, 0, 255}},
    {"grey", {128, 128, 128, 255}},  {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
    {"magenta", {255, 0, 255, 255}}, {"maroon", {128, 0, 0, 255}},        {"navy", {0, 0, 128, 255}},
    {"olive", {128, 128, 0, 255}},   {"orange", {255, 165, 0, 255}},      {"purple", {128, 0, 128, 255}},
    {"red", {255, 0, 0, 255}},       {"silver", {192, 192, 192, 255}},    {"teal", {0, 128, 128, 255}},
    {"white", {255, 255, 255, 255}}, {"yellow", {255, 255, 0, 255}},
};

// Strips one pair of equal quotes. A lone or mismatched quote stays in the value, which then fails
// to parse as a colour or size.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Reads the tag between '<' and '>' (exclusive); nullopt when it is not one of ours or its value is bad.
std::optional<Token> ReadTag(std::string_view body) {
    Token t;
    t.isTag = true;
    if (!body.empty() && body.front() == '/') {
        t.closing = true;
        body.remove_prefix(1);
        // Tag names are compared exactly, so case and spaces matter: "/B" or "/b " is not a tag.
        if (body == "color")
            t.kind = TagKind::Color;
        else if (body == "size")
            t.kind = TagKind::Size;
        else if (body == "b")
            t.kind = TagKind::Bold;
        else
            return std::nullopt;
        return t;
    }
    if (body == "b") {
        t.kind = TagKind::Bold;
        return t;
    }
    const auto eq = body.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = Unquote(body.substr(eq + 1));
    if (name == "color") {
        t.kind = TagKind::Color;
        if (!RichText::ParseColor(value, t.color))
            return std::nullopt;
        return t;
    }
    if (name == "size") {
        t.kind = TagKind::Size;
        int n = 0;
        // from_chars stops at the first character that is not part of the number, so the end check
        // is what refuses "12px". An empty value fails through ec, and sizes outside 1 to 500 are
        // refused as well.
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (ec != std::errc() || end != value.data() + value.size() || n < 1 || n > 500)
            return std::nullopt;
        t.size = n;
        return t;
    }
    return std::nullopt;
}

// Text between textStart and the current position is pending, and is flushed only when a good tag
// is found or the input ends. A refused tag therefore joins the text around it instead of becoming
// a token of its own.
std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> tokens;
    std::size_t textStart = 0, i = 0;
    auto flushText = [&](std::size_t end) {
        if (end > textStart)
            tokens.push_back(Token{s.substr(textStart, end - textStart)});
    };
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        const auto close = s.find('>', i + 1);
        const auto nextOpen = s.find('<', i + 1);
        // A '<' with no '>' before the next '<' is plain text. In "1 < 2 <b>x</b>" the first one
        // is stepped over and the scan still finds the <b>.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;
            continue;
        }
        if (auto tag = ReadTag(s.substr(i + 1, close - i - 1))) {
            flushText(i);
            tag->raw = s.substr(i, close - i + 1);
            tokens.push_back(*tag);
            textStart = close + 1;
        }
        i = close + 1;
    }
    flushText(s.size());
    return tokens;
}

// Pairs each closing tag with the nearest open tag of its kind; tags left unpaired become text.
void Match(std::vector<Token>& tokens) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.isTag)
            continue;
        if (!t.closing) {
            open.push_back(i);
            continue;
        }
        // Searches from the most recently opened tag backwards, so nested tags of one kind close
        // innermost first.
        auto it =
            std::find_if(open.rbegin(), open.rend(), [&](std::size_t j) { return tokens[j].kind == t.kind; });
        if (it == open.rend())
            continue;
        // Tags opened inside the pair and never closed before it stay text.
        const std::size_t j = *it;
        // The base() of the next reverse iterator points at the found tag itself, so it is erased
        // with everything opened after it. In "<b><size=30>x</b></size>" the </b> drops the size
        // tag, and </size> then finds no partner. Matched pairs thus always nest, which Parse's
        // stack relies on.
        open.erase(std::next(it).base(), open.end());
        tokens[j].matched = true;
        t.matched = true;
    }
}

} // namespace

bool RichText::ParseColor(std::string_view value, Rgba8& out) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8)
            return false;
        // Alpha starts at 255, so six digits give an opaque colour. For "#ff8000" the pair "80"
        // becomes 8 * 16 + 0 = 128, giving 255, 128, 0, 255.
        std::uint8_t bytes[4] = {0, 0, 0, 255};
        for (std::size_t k = 0; k < hex.size(); k += 2) {
            const int hi = Common::Hex::DigitValue(hex[k]), lo = Common::Hex::DigitValue(hex[k + 1]);
            if (hi < 0 || lo < 0)
                return false;
            bytes[k / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        // Written only once all digits have passed, so a failed parse leaves out unchanged.
        out = Rgba8{bytes[0], bytes[1], bytes[2], bytes[3]};
        return true;
    }
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const auto& named : kNamedColors) {
        if (lower == named.name) {
            out = named.color;
            return true;
        }
    }
    return false;
}

std::vector<RichTextRun> RichText::Parse(std::string_view markup, const RichTextStyle& base) {
    std::vector<Token> tokens = Tokenize(markup);
    Match(tokens);
    std::vector<RichTextRun> runs;
    // The bottom entry is the base style and is never popped, so back() is valid throughout.
    std::vector<RichTextStyle> stack{base};
    auto emit = [&](std::string_view text) {
        if (text.empty())
            return;
        // Merges by style, not by tag: "a<b></b>c" gives one run "ac", since the empty bold part
        // emits nothing.
        if (!runs.empty() && runs.back().style == stack.back())
            runs.back().text.append(text);
        else
            runs.push_back(RichTextRun{std::string(text), stack.back()});
    };
    for (const Token& t : tokens) {
        if (!t.isTag || !t.matched) {
            emit(t.raw);
            continue;
        }
        if (t.closing) {
            if (stack.size() > 1)
                stack.pop_back();
            continue;
        }
        // Starts from the enclosing style and changes one field, so a colour inside <b> stays
        // bold. The closing tag pops the copy and brings back the earlier style whole.
        RichTextStyle next = stack.back();
        if (t.kind == TagKind::Color)
            next.color = t.color;
        else if (t.kind == TagKind::Size)
            next.size = t.size;
        else
            next.bold = true;
        stack.push_back(next);
    }
    return runs;
}

std::string RichText::PlainText(std::string_view markup) {
    std::string out;
    for (const auto& run : Parse(markup, RichTextStyle{}))
        out += run.text;
    return out;
}

} // namespace Engine
