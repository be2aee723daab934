/*
 * Turns HTML text into a flat list of headings, paragraphs, links, images and buttons, and
 * resolves the references found in it. The parser makes one forward pass: Run splits the input
 * into tags and text, OnTag opens and closes blocks, and OnText adds words to whichever block is
 * open. Blocks are emitted when they end, so pending text must be flushed before a new block
 * starts or the page order would change. Input size, block count and text length are capped.
 * DecodeEntities and Resolve keep no state and can be used alone.
 */
#include "engine/web/HtmlSubset.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace Engine {

namespace {

// A fixed ASCII set, so the bytes of multi-byte UTF-8 characters do not count as space.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 may be as plain char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string Trimmed(const std::string& text) {
    size_t from = 0, to = text.size();
    while (from < to && IsSpace(text[from]))
        ++from;
    while (to > from && IsSpace(text[to - 1]))
        --to;
    return text.substr(from, to - from);
}

void AppendUtf8(std::string& out, uint32_t code) {
    // Nothing a page writes may become a control character or an invalid sequence.
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF || (code < 0x20 && !IsSpace(code)))
        code = 0xFFFD;
    // The lead byte tells the length and each following byte carries six bits: 0x20AC becomes E2
    // 82 AC.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The characters that would otherwise read as markup, and the one space that does not break.
const std::map<std::string, uint32_t, std::less<>> kNamedEntities = {
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '},
};

// Content dropped whole: what would run, draw on its own or embed another document.
const std::set<std::string, std::less<>> kDroppedContent = {
    "script", "style", "template", "iframe", "object", "embed", "noscript", "svg", "canvas",
};

// Elements that separate words, at their start and end tags alike. Inline elements such as b or
// span are left out, so a word that is partly bold stays one word.
const std::set<std::string, std::less<>> kBreaks = {
    "p",      "div", "li",    "br", "section",    "article", "main", "header", "footer",
    "ul",     "ol",  "table", "tr", "td",         "th",      "hr",   "nav",    "aside",
    "figure", "dl",  "dt",    "dd", "blockquote", "pre",     "body",
};

// One start or end tag, with its name and attribute keys in lower case. complete stays false when
// the input ends before the closing bracket.
struct Tag {
    std::string name;
    bool closing = false;
    bool complete = false;
    std::map<std::string, std::string> attributes;
    // A missing attribute and an empty one both read as an empty string.
    std::string Attribute(const char* name) const {
        auto it = attributes.find(name);
        return it == attributes.end() ? std::string() : it->second;
    }
};

// Holds the read position, the finished blocks and the text of the blocks still open. It serves a
// single Run, which moves the page out, and it views the input without copying, so the text must
// outlive it.
class Parser {
public:
    explicit Parser(std::string_view html) : in(html.substr(0, HtmlSubset::kMaxInputBytes)) {}

    HtmlPage Run() {
        // Each pass moves the position forward, past a comment, a declaration, a tag or a stretch
        // of text.
        while (at < in.size() && page.blocks.size() < HtmlSubset::kMaxBlocks) {
            if (in[at] == '<' && at + 1 < in.size()) {
                const char next = in[at + 1];
                if (in.compare(at, 4, "<!--") == 0) {
                    // A comment that is not closed swallows the rest of the input.
                    SkipPast("-->", at + 4);
                    continue;
                }
                if (next == '!' || next == '?') {
                    SkipPast(">", at + 2);
                    continue;
                }
                if (std::isalpha(static_cast<unsigned char>(next)) ||
                    (next == '/' && at + 2 < in.size() &&
                     std::isalpha(static_cast<unsigned char>(in[at + 2])))) {
                    // A tag the page's end cuts off is no tag.
                    if (Tag tag = ReadTag(); tag.complete)
                        OnTag(tag);
                    continue;
                }
            }
            // The search starts one character on, so a bracket that opens no tag, as in "1 < 2",
            // is taken as text and the loop still advances.
            const size_t end = std::min(in.find('<', at + 1), in.size());
            OnText(HtmlSubset::DecodeEntities(in.substr(at, end - at)));
            at = end;
        }
        // Whatever is still open when the input ends is emitted rather than lost.
        EndLink();
        EndHeading();
        EndButton();
        FlushParagraph();
        if (page.blocks.size() > HtmlSubset::kMaxBlocks)
            page.blocks.resize(HtmlSubset::kMaxBlocks);
        return std::move(page);
    }

private:
    void SkipPast(std::string_view marker, size_t from) {
        const size_t found = in.find(marker, from);
        at = found == std::string_view::npos ? in.size() : found + marker.size();
    }

    // Expects the position on a '<' followed by a letter, or by a slash and a letter. Run has
    // checked this, which is why the first reads need no bounds test.
    Tag ReadTag() {
        Tag tag;
        ++at; // '<'
        if (in[at] == '/') {
            tag.closing = true;
            ++at;
        }
        const size_t nameStart = at;
        while (at < in.size() && (std::isalnum(static_cast<unsigned char>(in[at])) || in[at] == '-'))
            ++at;
        tag.name = Lower(in.substr(nameStart, at - nameStart));
        while (at < in.size() && in[at] != '>') {
            // Slashes between attributes are skipped, so a self-closing tag reads like a plain
            // start tag.
            if (IsSpace(in[at]) || in[at] == '/') {
                ++at;
                continue;
            }
            const size_t keyStart = at;
            while (at < in.size() && !IsSpace(in[at]) && in[at] != '=' && in[at] != '>' && in[at] != '/')
                ++at;
            std::string key = Lower(in.substr(keyStart, at - keyStart));
            while (at < in.size() && IsSpace(in[at]))
                ++at;
            std::string value;
            if (at < in.size() && in[at] == '=') {
                ++at;
                while (at < in.size() && IsSpace(in[at]))
                    ++at;
                if (at < in.size() && (in[at] == '"' || in[at] == '\'')) {
                    // A quoted value may contain '>' and spaces. If its closing quote is missing,
                    // it runs to the end of the input and the tag stays incomplete.
                    const char quote = in[at++];
                    const size_t end = std::min(in.find(quote, at), in.size());
                    value = std::string(in.substr(at, end - at));
                    at = std::min(end + 1, in.size());
                } else {
                    const size_t valueStart = at;
                    // A slash does not end an unquoted value, so href=/a/b is kept whole.
                    while (at < in.size() && !IsSpace(in[at]) && in[at] != '>')
                        ++at;
                    value = std::string(in.substr(valueStart, at - valueStart));
                }
            }
            // The first of several equal attributes wins. A stray '=' yields an empty key; its
            // value is consumed but not stored.
            if (!key.empty() && !tag.attributes.contains(key))
                tag.attributes[key] = HtmlSubset::DecodeEntities(value);
        }
        if (at < in.size()) {
            ++at; // '>'
            tag.complete = true;
        }
        return tag;
    }

    // The raw content of an element up to its end tag, which is consumed too.
    std::string_view RawUntilEnd(const std::string& name) {
        // The name must be in lower case, since the input is lowered character by character for
        // the comparison.
        const std::string marker = "</" + name;
        size_t end = at;
        auto matches = [&](size_t i) {
            for (size_t k = 0; k < marker.size(); ++k)
                if (std::tolower(static_cast<unsigned char>(in[i + k])) != marker[k])
                    return false;
            return true;
        };
        // Jumps from one '<' to the next. The length test comes first because matches reads the
        // marker's full length without checking bounds.
        while (end + marker.size() <= in.size() && !matches(end))
            end = std::min(in.find('<', end + 1), in.size());
        std::string_view content = in.substr(at, std::min(end, in.size()) - at);
        // Without an end tag the rest of the input belongs to the element.
        if (end + marker.size() > in.size())
            at = in.size();
        else
            SkipPast(">", end);
        return content;
    }

    void OnTag(const Tag& tag) {
        const std::string& name = tag.name;
        // Comes before the other cases so that nothing inside these elements is seen as tags or
        // text.
        if (!tag.closing && kDroppedContent.contains(name)) {
            RawUntilEnd(name);
            return;
        }
        if (!tag.closing && name == "title") {
            // The first title that is not empty is kept; the content of later ones is skipped so
            // it does not show up as a paragraph.
            if (page.title.empty())
                page.title = Trimmed(Collapsed(HtmlSubset::DecodeEntities(RawUntilEnd(name))));
            else
                RawUntilEnd(name);
            return;
        }
        if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
            // Start and end tags both close what is open, so a heading without an end tag finishes
            // at the next one. The digit test keeps hr out of this case.
            EndLink();
            EndButton();
            EndHeading();
            FlushParagraph();
            if (!tag.closing)
                heading = name[1] - '0';
            return;
        }
        if (name == "a") {
            // Links do not nest: a new one ends the one before it.
            EndLink();
            // A link to a script reads as the words around it.
            if (tag.closing || !Navigable(tag.Attribute("href")))
                return;
            // A link inside a heading splits it: the words before the link become the heading, the
            // link a block of its own.
            EndHeading();
            FlushParagraph();
            link = Trimmed(tag.Attribute("href"));
            linkText.clear();
            return;
        }
        if (name == "img" && !tag.closing) {
            // An open link is not ended here, so an image within a link is emitted before it.
            EndHeading();
            FlushParagraph();
            Emit({HtmlBlockKind::Image, Trimmed(tag.Attribute("alt")), Trimmed(tag.Attribute("src")), "", 0});
            return;
        }
        if (name == "form") {
            // A button still open is emitted first, while the form it belongs to is known.
            EndButton();
            if (tag.closing) {
                form.reset();
                return;
            }
            // Any method but post counts as get, including a missing one.
            std::string method = Lower(Trimmed(tag.Attribute("method")));
            form = Form{Trimmed(tag.Attribute("action")), method == "post" ? "post" : "get"};
            return;
        }
        if (name == "button") {
            EndButton();
            if (tag.closing)
                return;
            EndLink();
            FlushParagraph();
            // An empty string rather than no value: from here on text goes to the button's label.
            button = std::string();
            return;
        }
        if (name == "input" && !tag.closing && Lower(tag.Attribute("type")) == "submit") {
            FlushParagraph();
            std::string label = Trimmed(Collapsed(tag.Attribute("value")));
            EmitButton(label.empty() ? "Submit" : label);
            return;
        }
        if (kBreaks.contains(name)) {
            // Within these blocks a break becomes a space, so "One<br>Two" in a heading reads "One
            // Two".
            if (heading || link || button)
                OnText(" ");
            else
                FlushParagraph();
        }
    }

    // Turns each run of white space into one space. One may remain at either end, which callers
    // trim.
    static std::string Collapsed(const std::string& text) {
        std::string out;
        for (char c : text) {
            if (IsSpace(c)) {
                if (out.empty() || out.back() != ' ')
                    out += ' ';
            } else {
                out += c;
            }
        }
        return out;
    }

    static void Append(std::string& sink, const std::string& text) {
        for (char c : text) {
            // The cap counts bytes; text beyond it is dropped without notice.
            if (sink.size() >= HtmlSubset::kMaxBlockText)
                return;
            if (IsSpace(c)) {
                // Looks at what earlier calls left in the sink, so spaces on both sides of a tag
                // merge into one and a block does not begin with a space.
                if (!sink.empty() && sink.back() != ' ')
                    sink += ' ';
            } else {
                sink += c;
            }
        }
    }

    void OnText(const std::string& text) {
        // The order decides who gets the text when blocks overlap: a button inside a link or
        // heading takes it first.
        if (button)
            Append(*button, text);
        else if (link)
            Append(linkText, text);
        else if (heading)
            Append(headingText, text);
        else
            Append(paragraph, text);
    }

    void Emit(HtmlBlock block) {
        // The limit is tested here as well as in Run because a single tag may emit more than one
        // block.
        if (page.blocks.size() < HtmlSubset::kMaxBlocks)
            page.blocks.push_back(std::move(block));
    }

    void FlushParagraph() {
        std::string text = Trimmed(paragraph);
        paragraph.clear();
        // White space between elements trims to nothing and makes no block.
        if (!text.empty())
            Emit({HtmlBlockKind::Paragraph, text, "", "", 0});
    }

    void EndHeading() {
        if (!heading)
            return;
        std::string text = Trimmed(headingText);
        headingText.clear();
        if (!text.empty())
            Emit({HtmlBlockKind::Heading, text, "", "", heading});
        heading = 0;
    }

    static bool Navigable(const std::string& href) {
        // Eleven characters are enough to hold the longest prefix tested, "javascript:". Relative
        // references and fragments pass, empty ones do not.
        const std::string scheme = Lower(Trimmed(href).substr(0, 11));
        return !scheme.empty() && scheme.rfind("javascript:", 0) != 0 && scheme.rfind("data:", 0) != 0 &&
               scheme.rfind("vbscript:", 0) != 0;
    }

    void EndLink() {
        if (!link)
            return;
        std::string href = *link;
        std::string text = Trimmed(linkText);
        link.reset();
        linkText.clear();
        // A link without words, such as one around an image, shows its address as text.
        Emit({HtmlBlockKind::Link, text.empty() ? href : text, href, "", 0});
    }

    void EmitButton(const std::string& label) {
        // The button carries the action and method of the form open at this moment. Outside a form
        // both are empty, and an empty target resolves to nothing.
        Emit({HtmlBlockKind::Button, label, form ? form->action : "", form ? form->method : "", 0});
    }

    void EndButton() {
        if (!button)
            return;
        std::string label = Trimmed(*button);
        button.reset();
        EmitButton(label.empty() ? "Submit" : label);
    }

    struct Form {
        std::string action, method;
    };

    std::string_view in;
    // Read position in the input; it may equal the size but does not go beyond it.
    size_t at = 0;
    HtmlPage page;
    std::string paragraph;
    // The level of the open heading, 1 to 6, or 0 when none is open.
    int heading = 0;
    std::string headingText;
    // Holds the address while a link is open; no value means no open link.
    std::optional<std::string> link;
    std::string linkText;
    std::optional<std::string> button;
    std::optional<Form> form;
};

// Scheme and host of an address, without a trailing slash; empty when there is no "://".
std::string Origin(const std::string& base) {
    const size_t scheme = base.find("://");
    if (scheme == std::string::npos)
        return "";
    const size_t end = base.find_first_of("/?#", scheme + 3);
    return base.substr(0, end == std::string::npos ? base.size() : end);
}

} // namespace

HtmlPage HtmlSubset::Parse(std::string_view html) {
    return Parser(html).Run();
}

// Makes a single pass, so "&amp;lt;" becomes "&lt;" and is not decoded again.
std::string HtmlSubset::DecodeEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const size_t semi = text.find(';', i + 1);
        // Names longer than 11 characters are not tried, which keeps a lone '&' from pairing with
        // a distant semicolon.
        if (semi == std::string_view::npos || semi - i > 12) {
            out += '&';
            continue;
        }
        std::string_view name = text.substr(i + 1, semi - i - 1);
        std::optional<uint32_t> code;
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            std::string_view digits = name.substr(hex ? 2 : 1);
            uint32_t value = 0;
            bool valid = !digits.empty();
            for (char c : digits) {
                const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : hex && std::isxdigit(static_cast<unsigned char>(c))
                                  ? std::tolower(c) - 'a' + 10
                                  : -1;
                if (d < 0) {
                    valid = false;
                    break;
                }
                // For "&#65;" the value goes 6, then 65. It saturates at 0x110000, just past the
                // last code point, so long numbers cannot wrap around to a valid character;
                // AppendUtf8 turns that limit into U+FFFD.
                value = std::min<uint32_t>(value * (hex ? 16 : 10) + static_cast<uint32_t>(d), 0x110000);
            }
            if (valid)
                code = value;
        } else if (auto it = kNamedEntities.find(name); it != kNamedEntities.end()) {
            code = it->second;
        }
        if (!code) {
            // Just the '&' is copied and scanning goes on right behind it, so in "& b &lt;" the
            // later entity is still decoded.
            out += '&';
            continue;
        }
        AppendUtf8(out, *code);
        // Continues at the semicolon, which the loop's increment then steps over.
        i = semi;
    }
    return out;
}

// Returns an empty string where there is nothing to load: an empty reference, a bare fragment, or
// a relative one whose base has no "://".
std::string HtmlSubset::Resolve(const std::string& base, const std::string& reference) {
    const std::string ref = Trimmed(reference);
    if (ref.empty() || ref[0] == '#')
        return "";
    const size_t colon = ref.find(':');
    // A colon marks a scheme if it comes before any slash, question mark or hash and follows
    // scheme characters alone; "mailto:x" is returned unchanged, while "a/b:c" is a relative path.
    if (colon != std::string::npos && colon > 0 && ref.find_first_of("/?#") > colon &&
        std::all_of(ref.begin(), ref.begin() + static_cast<long>(colon),
                    [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }))
        return ref;
    // Takes the base's scheme but its own host. It must be tested before the single slash, which
    // would match too.
    if (ref.rfind("//", 0) == 0) {
        const size_t scheme = base.find("://");
        return scheme == std::string::npos ? "" : base.substr(0, scheme) + ":" + ref;
    }
    const std::string origin = Origin(base);
    if (origin.empty())
        return "";
    if (ref[0] == '/')
        return origin + ref;
    // With a base path of "/docs/a.html?x=1", "?y=2" gives "/docs/a.html?y=2" and "b.html" gives
    // "/docs/b.html".
    const std::string path = base.substr(origin.size());
    const std::string plain = path.substr(0, path.find_first_of("?#"));
    if (ref[0] == '?')
        return origin + plain + ref;
    const size_t slash = plain.rfind('/');
    // A base without a path gets a slash, so the host and the reference do not run together.
    return origin + (slash == std::string::npos ? "/" : plain.substr(0, slash + 1)) + ref;
}

} // namespace Engine
