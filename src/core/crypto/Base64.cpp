/*
 * Converts bytes to Base64 text and back by regrouping bits, three bytes to four digits of six
 * bits each. Encode handles the one or two bytes left at the end separately; Decode strips white
 * space, checks length and padding, then collects digits in a bit accumulator.
 */
#include "src/core/crypto/Base64.h"

namespace Tovaro {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The -1 also covers '=', so a padding sign anywhere but at the end makes Decode fail.
int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
} // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    // Eight bits fill two digits, the second padded with four zero bits: the byte 0x4D becomes
    // "TQ==".
    if (bytes.size() - i == 1) {
        std::uint32_t v = bytes[i] << 16;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out += "==";
    } else if (bytes.size() - i == 2) {
        std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            compact.push_back(c);
    // An empty or all-blank text passes this test and decodes to an empty vector, not to nothing.
    if (compact.size() % 4 != 0)
        return std::nullopt;
    size_t padding = 0;
    while (padding < compact.size() && compact[compact.size() - 1 - padding] == '=')
        ++padding;
    if (padding > 2)
        return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(compact.size() / 4 * 3);
    std::uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i < compact.size() - padding; ++i) {
        int v = ValueOf(compact[i]);
        if (v < 0)
            return std::nullopt;
        // Old bits shift out at the top of the unsigned value, which does no harm: at most the low
        // 12 bits are still needed.
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            // Over four digits the bits left waiting go 6, 4, 2, 0, with a byte output on the last
            // three. With padding, the 4 or 2 bits left at the end are dropped.
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

} // namespace Tovaro
