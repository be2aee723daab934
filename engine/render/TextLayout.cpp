/*
 * Breaks styled runs into lines, then places the pieces in the rectangle. The first pass cuts each
 * run into words and puts them on the last open line, starting a new one at a line break or when a
 * word would pass the width. The second trims the line widths and adds up the block's size, which
 * the last pass needs to align the lines.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace Engine {

namespace {

struct Word {
    std::string text; // a word with its trailing spaces, or a run of spaces
    const RichTextRun* run;
};

struct Line {
    std::vector<TextPiece> pieces;
    float width = 0;
    float height = 0;
};

FontStyle FontOf(const RichTextRun& run, const std::string& file) {
    return FontStyle{file, run.style.size, run.style.bold};
}

// Trailing spaces do not count towards a line's width, so wrapped and aligned lines look even.
float TrimmedWidth(const Line& line, const TextLayout::Measure& measure) {
    if (line.pieces.empty())
        return 0;
    const TextPiece& last = line.pieces.back();
    const auto end = last.text.find_last_not_of(' ');
    const std::string trimmed = end == std::string::npos ? std::string() : last.text.substr(0, end + 1);
    // Just the last piece is measured again, with and without its spaces, and the difference comes
    // off the line's width.
    const float full = static_cast<float>(measure(last.font, last.text).w);
    const float cut = static_cast<float>(measure(last.font, trimmed).w);
    return line.width - (full - cut);
}

} // namespace

TextLayoutResult TextLayout::Layout(const std::vector<RichTextRun>& runs, const TextLayoutOptions& options,
                                    const Measure& measure, const LineHeight& lineHeight) {
    std::vector<Line> lines(1);
    auto place = [&](const std::string& text, const RichTextRun& run) {
        Line& line = lines.back();
        const FontStyle font = FontOf(run, options.fontFile);
        const float w = static_cast<float>(measure(font, text).w);
        // Pieces of the same style on one line are joined so each line draws as few cached strings as
        // possible.
        if (!line.pieces.empty() && line.pieces.back().font == font &&
            line.pieces.back().color == run.style.color) {
            TextPiece& p = line.pieces.back();
            // The joined string is measured whole and replaces the old piece's share of the width,
            // because two strings measured apart need not add up to the width of both together.
            const float before = static_cast<float>(measure(font, p.text).w);
            p.text += text;
            line.width += static_cast<float>(measure(font, p.text).w) - before;
        } else {
            // The piece's x is the width of the line so far; the alignment offset is added in the
            // last pass.
            line.pieces.push_back(TextPiece{text, font, run.style.color, line.width, 0});
            line.width += w;
        }
        line.height = std::max(line.height, static_cast<float>(lineHeight(font)));
    };
    for (const RichTextRun& run : runs) {
        const FontStyle font = FontOf(run, options.fontFile);
        std::size_t i = 0;
        const std::string& s = run.text;
        while (i < s.size()) {
            if (s[i] == '\n') {
                // An empty line, such as the middle one of "a\n\nb", has no piece to give it a
                // height, so it takes that of the run holding the break.
                if (lines.back().height == 0)
                    lines.back().height = static_cast<float>(lineHeight(font));
                lines.emplace_back();
                ++i;
                continue;
            }
            // A word and the spaces after it.
            std::size_t end = i;
            while (end < s.size() && s[end] != ' ' && s[end] != '\n')
                ++end;
            while (end < s.size() && s[end] == ' ')
                ++end;
            const std::string word = s.substr(i, end - i);
            // A line without pieces takes the word whatever its width, so a word wider than the
            // rectangle overflows on its own line and leaves no empty line before it.
            if (options.wrap && options.width > 0 && !lines.back().pieces.empty()) {
                const auto wordEnd = word.find_last_not_of(' ');
                const std::string bare =
                    wordEnd == std::string::npos ? std::string() : word.substr(0, wordEnd + 1);
                // The spaces after a word may hang over the edge. With width 100, a line at 60 and
                // a word of 40 plus a space of 5, 60 + 40 fits and the word stays.
                const float w = static_cast<float>(measure(font, bare).w);
                if (lines.back().width + w > options.width + 0.5f)
                    lines.emplace_back();
            }
            place(word, run);
            i = end;
        }
    }
    TextLayoutResult result;
    for (Line& line : lines) {
        line.width = TrimmedWidth(line, measure);
        // Reached by an empty last line, as after "a\n", or when the runs hold no text; it counts
        // as one line of the last run's font.
        if (line.height == 0 && !runs.empty())
            line.height = static_cast<float>(lineHeight(FontOf(runs.back(), options.fontFile)));
        result.width = std::max(result.width, line.width);
        result.height += line.height;
    }
    // With a height of 0, centring gives a negative y, so the block is centred on the rectangle's
    // origin.
    float y = 0;
    if (options.vertical == 1)
        y = (options.height - result.height) / 2;
    else if (options.vertical == 2)
        y = options.height - result.height;
    for (Line& line : lines) {
        float x = 0;
        if (options.horizontal == 1)
            x = (options.width - line.width) / 2;
        else if (options.horizontal == 2)
            x = options.width - line.width;
        for (TextPiece& p : line.pieces) {
            // Pieces of a smaller size sit on the line's baseline area, not at its top.
            const float ph = static_cast<float>(lineHeight(p.font));
            p.x += x;
            p.y = y + (line.height - ph);
            result.pieces.push_back(std::move(p));
        }
        y += line.height;
    }
    return result;
}

} // namespace Engine
