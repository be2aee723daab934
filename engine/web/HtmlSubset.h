// Reads a web page into the blocks the web panel lays out, from a small script-free subset of HTML.
//
// The subset, in full:
// - <h1> to <h6>: a heading of that level.
// - <p>, <div>, <li>, <br>, <section>, <article>, <main>, <header>, <footer>, <ul>, <ol>: they break the text
//   into paragraphs; text anywhere in the body is a paragraph.
// - <a href="...">: a link with its text. A link inside a paragraph ends the paragraph's text before it.
//   Links to "javascript:" or "data:" are kept as plain text; a link without text takes its address.
// - <img src="..." alt="...">: an image.
// - <button> and <input type="submit" value="...">: a button; inside <form method="..." action="..."> it
//   submits that form (no field is sent), outside a form it does nothing.
// - <title>: the page's title.
// Every other tag is dropped and its text kept, except <script>, <style>, <template>, <iframe>, <object>,
// <embed>, <noscript>, <svg> and <canvas>, whose content is dropped whole: nothing of a page ever
// runs. Comments and declarations are skipped; entities (named of the common few, decimal, hexadecimal)
// are decoded; runs of white space become one space. Unclosed and stray tags never fail the parse.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class HtmlBlockKind { Heading, Paragraph, Link, Image, Button };

struct HtmlBlock {
    HtmlBlockKind kind = HtmlBlockKind::Paragraph;
    std::string text;   // the words shown (an image: its alt text)
    std::string target; // a link's href, an image's src, a button's form action (empty: no form)
    std::string method; // a button's form method in lower case ("get" or "post")
    int level = 0;      // a heading's level, 1 to 6
};

struct HtmlPage {
    std::string title;
    std::vector<HtmlBlock> blocks;
};

class HtmlSubset {
public:
    // Beyond these the rest of a page is not read: a hostile page cannot make the panel build without end.
    static constexpr std::size_t kMaxInputBytes = 1024 * 1024;
    static constexpr std::size_t kMaxBlocks = 400;
    static constexpr std::size_t kMaxBlockText = 4000;

    static HtmlPage Parse(std::string_view html);
    static std::string DecodeEntities(std::string_view text);
    // An href or src read against the page's address: absolute URLs as they are, "/path" on the page's
    // scheme and host, other paths beside the page; empty for a fragment-only or empty reference.
    static std::string Resolve(const std::string& base, const std::string& reference);
};

} // namespace Engine
