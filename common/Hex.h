// Hexadecimal digits, read in either case and written in the case the caller names.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Common::Hex {

// Hashes and identifiers are written in lower case; colours and percent escapes in upper case.
enum class Case { Lower, Upper };

// The value 0..15 of one hex digit of either case, or -1 when the character is not one.
constexpr int DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

constexpr bool IsDigit(char c) {
    return DigitValue(c) >= 0;
}

// The digit of the low four bits of the value.
constexpr char Digit(std::uint64_t value, Case letters) {
    constexpr char lower[] = "0123456789abcdef";
    constexpr char upper[] = "0123456789ABCDEF";
    return (letters == Case::Lower ? lower : upper)[value & 0x0F];
}

// Two digits, the high half of the byte first.
inline void AppendByte(std::string& out, std::uint8_t byte, Case letters) {
    out.push_back(Digit(byte >> 4, letters));
    out.push_back(Digit(byte, letters));
}

inline std::string Encode(std::span<const std::uint8_t> bytes, Case letters) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes)
        AppendByte(out, byte, letters);
    return out;
}

// The bytes of an even number of hex digits of either case, or nothing when the text is not that.
inline std::optional<std::string> Decode(std::string_view text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::string out(text.size() / 2, '\0');
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int high = DigitValue(text[2 * i]), low = DigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out[i] = static_cast<char>(high * 16 + low);
    }
    return out;
}

// The value in hex without leading zeros, padded with zeros to at least minDigits digits; 0 is "0".
inline std::string Number(std::uint64_t value, Case letters, int minDigits = 1) {
    std::string out;
    do {
        out.insert(out.begin(), Digit(value, letters));
        value >>= 4;
    } while (value);
    if (minDigits > static_cast<int>(out.size()))
        out.insert(0, static_cast<std::size_t>(minDigits) - out.size(), '0');
    return out;
}

} // namespace Common::Hex
