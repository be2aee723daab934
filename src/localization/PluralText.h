// Counted texts in the grammar of the current language: "1 life", "2 lives", "1 vida", "0 vidas".
#pragma once

#include "src/localization/SystemLanguage.h"

#include <string>
#include <string_view>

namespace Tovaro::Localization {

enum class PluralForm { One, Other };

// Both shipped languages take the singular for one only: Brazilian grammar puts zero in the plural ("zero
// vidas") as English does. A language with another rule gets its own case here with its file.
PluralForm PluralFormOf(SystemLanguage language, long long count);

// A plural text holds its forms singular first, split by '|': "{0} life|{0} lives". The form for count,
// with {0} written as the number; a text with one form serves every count.
std::string PickPlural(std::string_view forms, long long count, SystemLanguage language);

// The id's forms in the current language (fallback when it has none), picked for count.
std::string Plural(int id, long long count, std::string_view fallback);
// The counted word alone, for a caption under a number: "moves" under 12.
std::string PluralWord(int id, long long count, std::string_view fallback);

} // namespace Tovaro::Localization
