// The app's version names as the update service and the game compare them: one to four whole numbers
// joined by dots ("1.4.0"), each at most five digits; anything else is no version.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Common {

struct AppVersion {
    std::vector<std::uint32_t> parts;

    // Missing trailing parts read as 0, so "1.4" and "1.4.0" are the same version.
    std::strong_ordering operator<=>(const AppVersion& other) const {
        const std::size_t n = parts.size() > other.parts.size() ? parts.size() : other.parts.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t a = i < parts.size() ? parts[i] : 0;
            const std::uint32_t b = i < other.parts.size() ? other.parts[i] : 0;
            if (a != b)
                return a <=> b;
        }
        return std::strong_ordering::equal;
    }
    bool operator==(const AppVersion& other) const { return (*this <=> other) == 0; }

    static std::optional<AppVersion> Parse(std::string_view text) {
        constexpr std::size_t kMaxParts = 4, kMaxDigits = 5;
        AppVersion version;
        std::size_t digits = 0;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == '.') {
                if (digits == 0 || version.parts.size() == kMaxParts)
                    return std::nullopt;
                version.parts.push_back(value);
                digits = 0;
                value = 0;
            } else if (text[i] >= '0' && text[i] <= '9' && digits < kMaxDigits) {
                value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
                ++digits;
            } else {
                return std::nullopt;
            }
        }
        return version;
    }
};

} // namespace Common
