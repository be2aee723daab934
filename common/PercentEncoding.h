// Percent-encoding of a URL query component, the one form client and server share: RFC 3986 unreserved
// characters stay, every other byte (of the UTF-8 text) becomes %XX with upper-case hex digits.
#pragma once

#include "common/Hex.h"

#include <optional>
#include <string>
#include <string_view>

namespace Common::PercentEncoding {

constexpr bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Every byte is encoded on its own, so text that is not valid UTF-8 still round-trips byte for byte.
inline std::string Encode(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            Hex::AppendByte(out, c, Hex::Case::Upper);
        }
    }
    return out;
}

// How Decode reads a literal '+'. A '+' is a space only when the caller asks for it, as form and query
// encoding do (the server's query parser asks, for the path and for every name and value); otherwise it
// stays a '+'. Encode never writes a bare '+' (it becomes %2B), so either reading decodes what it wrote.
enum class Plus { Literal, Space };

// Decodes %XX escapes, either case of hex digit. A '%' not followed by two hex digits makes the whole text
// invalid rather than being passed through, so bad input is never guessed at.
inline std::optional<std::string> Decode(std::string_view text, Plus plus = Plus::Literal) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size())
                return std::nullopt;
            int high = Hex::DigitValue(text[i + 1]);
            int low = Hex::DigitValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else if (c == '+' && plus == Plus::Space) {
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace Common::PercentEncoding
