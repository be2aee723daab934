// UTF-8 repair as .NET's decoder does it: every invalid sequence becomes U+FFFD, so decoded text is always
// valid UTF-8 (JSON output and later encodings never fail on it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Nrbf {

// Calls emit(codePoint) per decoded character; invalid bytes give 0xFFFD (one per maximal invalid subpart).
template <class Emit> void DecodeUtf8(std::string_view bytes, Emit&& emit) {
    // Each pass of the loop consumes at least one byte, either a whole character, a broken prefix
    // or a single bad byte, so any input ends the loop and empty input emits nothing.
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        std::uint8_t b = p[i];
        if (b < 0x80) {
            emit(static_cast<char32_t>(b));
            ++i;
            continue;
        }
        int need = 0;
        char32_t cp = 0;
        // These bounds apply to the first continuation byte only; later ones use the full 0x80 to
        // 0xBF range.
        std::uint8_t lo = 0x80, hi = 0xBF;
        // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII; they
        // fall to the last branch and give U+FFFD.
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            cp = b & 0x0F;
            // After 0xE0 a byte below 0xA0 would be an overlong form, and after 0xED a byte above
            // 0x9F would encode a surrogate (U+D800 to U+DFFF).
            if (b == 0xE0)
                lo = 0xA0;
            if (b == 0xED)
                hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            cp = b & 0x07;
            // The same for four bytes: 0xF0 needs 0x90 or more to reach U+10000, and 0xF4 allows
            // at most 0x8F so as not to pass U+10FFFF.
            if (b == 0xF0)
                lo = 0x90;
            if (b == 0xF4)
                hi = 0x8F;
        } else {
            emit(U'\uFFFD');
            ++i;
            continue;
        }
        size_t j = i + 1;
        int got = 0;
        // A byte that doesn't fit is left unconsumed and starts the next character: E2 82 41 gives
        // one U+FFFD and then 'A'. Input cut off in mid-character ends here too and gives one
        // U+FFFD.
        while (got < need && j < n) {
            std::uint8_t c = p[j];
            std::uint8_t l = got == 0 ? lo : 0x80;
            std::uint8_t h = got == 0 ? hi : 0xBF;
            if (c < l || c > h)
                break;
            cp = (cp << 6) | (c & 0x3F);
            ++got;
            ++j;
        }
        emit(got == need ? cp : U'\uFFFD');
        i = j;
    }
}

// Does no checking of its own: cp must be at most U+10FFFF and no surrogate, which DecodeUtf8
// ensures for what it emits.
inline void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

inline std::string SanitizeUtf8(std::string_view bytes) {
    std::string out;
    // A first guess, not a limit: one stray byte becomes the three bytes of U+FFFD, so repaired
    // text can be longer than its input.
    out.reserve(bytes.size());
    DecodeUtf8(bytes, [&](char32_t cp) { AppendUtf8(out, cp); });
    return out;
}

} // namespace Engine::Nrbf
