// The checks of a registration's values: what the game's form sends, refused with a reason naming the field
// and never quoting the value (it is personal).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Server::RegisterRules {

inline constexpr size_t kMaxNameCharacters = 100;
inline constexpr size_t kMaxEmailBytes = 254;

// Each: nothing when valid, else the reason.
std::optional<std::string> CheckName(std::string_view name);
std::optional<std::string> CheckEmail(std::string_view email);
std::optional<std::string> CheckCep(std::string_view cep);
// "dd/MM/yyyy", a real date, after 1900-01-01 and before the day of `nowMs` (UTC).
std::optional<std::string> CheckBirthDate(std::string_view date, int64_t nowMs);
std::optional<std::string> CheckGender(std::string_view gender);

// The number of characters of valid UTF-8, or nothing.
std::optional<size_t> Utf8Characters(std::string_view text);

} // namespace Server::RegisterRules
