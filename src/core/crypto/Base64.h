// Standard Base64 with "=" padding, decoded as strictly as .NET's Convert does (white space ignored).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tovaro {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // Nothing when the text is not valid Base64 (bad character, length, or padding).
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

} // namespace Tovaro
