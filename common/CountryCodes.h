// The country codes client and server both accept, in the order of the game's Countries values: "NONE"
// (no country known) and then the ISO 3166-1 alpha-2 codes.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace Common::CountryCodes {

// Keeps one list of accepted country codes and tests a text against it by scanning from the front.
// The codes follow the order of the English country names, not of their own letters (AF, AX, AL,
// DZ), so a binary search would miss entries. Positions count from NONE at 0, which makes AF 1 and
// BR 32; an inserted code shifts those after it. The size is NONE plus 249 codes: with fewer
// initializers the rest would be null pointers, which IsName cannot compare.
inline constexpr std::array<const char*, 250> kNames{
    "NONE", "AF", "AX", "AL", "DZ", "AS", "AD", "AO", "AI", "AQ", "AG", "AR", "AM", "AW", "AU", "AT", "AZ",
    "BS",   "BH", "BD", "BB", "BY", "BE", "BZ", "BJ", "BM", "BT", "BO", "BQ", "BA", "BW", "BV", "BR", "IO",
    "BN",   "BG", "BF", "BI", "CV", "KH", "CM", "CA", "KY", "CF", "TD", "CL", "CN", "CX", "CC", "CO", "KM",
    "CG",   "CD", "CK", "CR", "CI", "HR", "CU", "CW", "CY", "CZ", "DK", "DJ", "DM", "DO", "EC", "EG", "SV",
    "GQ",   "ER", "EE", "ET", "FK", "FO", "FJ", "FI", "FR", "GF", "PF", "TF", "GA", "GM", "GE", "DE", "GH",
    "GI",   "GR", "GL", "GD", "GP", "GU", "GT", "GG", "GN", "GW", "GY", "HT", "HM", "VA", "HN", "HK", "HU",
    "IS",   "IN", "ID", "IR", "IQ", "IE", "IM", "IL", "IT", "JM", "JP", "JE", "JO", "KZ", "KE", "KI", "KP",
    "KR",   "KW", "KG", "LA", "LV", "LB", "LS", "LR", "LY", "LI", "LT", "LU", "MO", "MK", "MG", "MW", "MY",
    "MV",   "ML", "MT", "MH", "MQ", "MR", "MU", "YT", "MX", "FM", "MD", "MC", "MN", "ME", "MS", "MA", "MZ",
    "MM",   "NA", "NR", "NP", "NL", "NC", "NZ", "NI", "NE", "NG", "NU", "NF", "MP", "NO", "OM", "PK", "PW",
    "PS",   "PA", "PG", "PY", "PE", "PH", "PN", "PL", "PT", "PR", "QA", "RE", "RO", "RU", "RW", "BL", "SH",
    "KN",   "LC", "MF", "PM", "VC", "WS", "SM", "ST", "SA", "SN", "RS", "SC", "SL", "SG", "SX", "SK", "SI",
    "SB",   "SO", "ZA", "GS", "SS", "ES", "LK", "SD", "SR", "SJ", "SZ", "SE", "CH", "SY", "TW", "TJ", "TZ",
    "TH",   "TL", "TG", "TK", "TO", "TT", "TN", "TR", "TM", "TC", "TV", "UG", "UA", "AE", "GB", "US", "UM",
    "UY",   "UZ", "VU", "VE", "VN", "VG", "VI", "WF", "EH", "YE", "ZM", "ZW"};

// The same text as kNames[0] but a separate literal, so the two must change together.
inline constexpr std::string_view kNone = "NONE";

// Exact and case-sensitive: "br" names no country.
inline bool IsName(std::string_view code) {
    // Length and characters must both match, so "BRA" and an empty code give false. "NONE" gives
    // true: a caller that needs a real country must also rule out kNone.
    return std::any_of(kNames.begin(), kNames.end(), [code](const char* name) { return code == name; });
}

} // namespace Common::CountryCodes
