// Shrinking searches the whole pixel sizes between the floor and the full size; cutting searches the longest
// prefix that fits with the ellipsis. Both stop after a handful of layouts, and a text that fits costs one.
#include "engine/render/TextFit.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

int LargestSize(const std::vector<RichTextRun>& runs) {
    int largest = 1;
    for (const RichTextRun& run : runs)
        largest = std::max(largest, run.style.size);
    return largest;
}

std::vector<RichTextRun> Resized(const std::vector<RichTextRun>& runs, int from, int to) {
    std::vector<RichTextRun> out = runs;
    if (from == to)
        return out;
    const float f = static_cast<float>(to) / static_cast<float>(from);
    for (RichTextRun& run : out)
        run.style.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(run.style.size) * f)));
    return out;
}

std::size_t TotalLength(const std::vector<RichTextRun>& runs) {
    std::size_t n = 0;
    for (const RichTextRun& run : runs)
        n += run.text.size();
    return n;
}

// The first `length` bytes of the runs (never splitting a UTF-8 sequence), trailing spaces and line breaks
// dropped, then the ellipsis in the style of the last run kept.
std::vector<RichTextRun> Prefix(const std::vector<RichTextRun>& runs, std::size_t length) {
    std::vector<RichTextRun> out;
    for (const RichTextRun& run : runs) {
        if (length == 0)
            break;
        RichTextRun part = run;
        if (part.text.size() > length) {
            std::size_t end = length;
            while (end > 0 && (static_cast<unsigned char>(part.text[end]) & 0xC0) == 0x80)
                --end;
            part.text.resize(end);
        }
        length -= std::min(length, run.text.size());
        out.push_back(std::move(part));
    }
    while (!out.empty()) {
        std::string& t = out.back().text;
        while (!t.empty() && (t.back() == ' ' || t.back() == '\n'))
            t.pop_back();
        if (!t.empty())
            break;
        out.pop_back();
    }
    RichTextStyle style =
        out.empty() ? (runs.empty() ? RichTextStyle{} : runs.front().style) : out.back().style;
    out.push_back(RichTextRun{TextFit::kEllipsis, style});
    return out;
}

} // namespace

bool TextFit::Fits(const TextLayoutResult& layout, const TextLayoutOptions& options) {
    const bool wide = options.width > 0 && layout.width > options.width + 0.5f;
    const bool tall = options.height > 0 && layout.height > options.height + 0.5f;
    return !wide && !tall;
}

FittedText TextFit::Layout(const std::vector<RichTextRun>& runs, const TextLayoutOptions& options,
                           int minSize, const TextLayout::Measure& measure,
                           const TextLayout::LineHeight& lineHeight) {
    const int full = LargestSize(runs);
    FittedText out;
    out.size = full;
    out.layout = TextLayout::Layout(runs, options, measure, lineHeight);
    if (runs.empty() || Fits(out.layout, options))
        return out;

    const int floor = std::clamp(minSize, 1, full);
    // The largest size that fits, if any between the floor and the full size.
    int lo = floor, hi = full - 1, best = 0;
    TextLayoutResult bestLayout;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        TextLayoutResult r = TextLayout::Layout(Resized(runs, full, mid), options, measure, lineHeight);
        if (Fits(r, options)) {
            best = mid;
            bestLayout = std::move(r);
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    out.shrunk = true;
    if (best > 0) {
        out.size = best;
        out.layout = std::move(bestLayout);
        return out;
    }

    // Even the floor is too large: the longest prefix that fits with the ellipsis.
    const std::vector<RichTextRun> small = Resized(runs, full, floor);
    out.size = floor;
    out.cut = true;
    std::size_t a = 0, b = TotalLength(small);
    out.layout = TextLayout::Layout(Prefix(small, 0), options, measure, lineHeight);
    while (a < b) {
        const std::size_t mid = a + (b - a + 1) / 2;
        TextLayoutResult r = TextLayout::Layout(Prefix(small, mid), options, measure, lineHeight);
        if (Fits(r, options)) {
            a = mid;
            out.layout = std::move(r);
        } else {
            b = mid - 1;
        }
    }
    return out;
}

} // namespace Engine
