/*
 * Turns a language into its name or two-letter code, and a name or locale tag into a language, all
 * from one constant table. Lookups by language use the enum's number as the row index, while the
 * others scan the rows from the top. A locale tag is lowercased and cut into language and region,
 * and special cases are settled before the scan. A tag that matches nothing becomes Unknown.
 */
#include "engine/device/SystemLanguage.h"

#include <array>
#include <cctype>
#include <string>

namespace Engine {

namespace {
// Both views point at string literals, so what the lookups return stays valid for the whole run.
struct Entry {
    SystemLanguage language;
    std::string_view name;
    std::string_view iso;
};

// Each row must stand at the numeric value of its enumerator, because names and codes are fetched
// by index. A row added or moved without the same change in the enum shifts the answers for the
// rows after it.
constexpr std::array<Entry, 43> kLanguages = {{
    {SystemLanguage::Afrikaans, "Afrikaans", "af"},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Basque, "Basque", "eu"},
    {SystemLanguage::Belarusian, "Belarusian", "be"},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg"},
    {SystemLanguage::Catalan, "Catalan", "ca"},
    {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Estonian, "Estonian", "et"},
    {SystemLanguage::Faroese, "Faroese", "fo"},
    {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hebrew, "Hebrew", "he"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Icelandic, "Icelandic", "is"},
    {SystemLanguage::Indonesian, "Indonesian", "id"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Latvian, "Latvian", "lv"},
    {SystemLanguage::Lithuanian, "Lithuanian", "lt"},
    {SystemLanguage::Norwegian, "Norwegian", "no"},
    {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::SerboCroatian, "SerboCroatian", "sh"},
    {SystemLanguage::Slovak, "Slovak", "sk"},
    {SystemLanguage::Slovenian, "Slovenian", "sl"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", "zh"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", "zh"},
    {SystemLanguage::Unknown, "Unknown", ""},
}};

std::string Lower(std::string_view text) {
    std::string out;
    for (char ch : text)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}
} // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    const auto index = static_cast<size_t>(language);
    return index < kLanguages.size() ? kLanguages[index].name : "Unknown";
}

// The match is exact and case-sensitive: "german" gives nullopt. "Unknown" is a row too, so it
// yields SystemLanguage::Unknown rather than nullopt.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
    for (const auto& e : kLanguages)
        if (e.name == name)
            return e.language;
    return std::nullopt;
}

// Codes don't map back one to one: ChineseTraditional gives "zh", which SystemLanguageFromLocale
// reads as ChineseSimplified.
std::string_view SystemLanguageIso(SystemLanguage language) {
    const auto index = static_cast<size_t>(language);
    return index < kLanguages.size() ? kLanguages[index].iso : "";
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // Drop the encoding and modifier: "pt_BR.UTF-8@euro" -> "pt_BR".
    const auto cut = locale.find_first_of(".@");
    const std::string tag = Lower(locale.substr(0, cut));
    if (tag.empty())
        return SystemLanguage::Unknown;
    // "C.UTF-8" arrives here as "c"; these locales name no language, so English is chosen.
    if (tag == "c" || tag == "posix")
        return SystemLanguage::English;
    const auto sep = tag.find_first_of("_-");
    const std::string language = tag.substr(0, sep);
    // Without the npos test, npos + 1 would wrap to 0 and a bare "pt" would get itself as region.
    const std::string region = sep == std::string::npos ? "" : tag.substr(sep + 1);
    // Three rows share "zh", so the region decides: "zh_TW" is Traditional, plain "zh" Simplified.
    if (language == "zh") {
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    if (language == "nb" || language == "nn")
        return SystemLanguage::Norwegian;
    if (language == "iw")
        return SystemLanguage::Hebrew;
    if (language == "in")
        return SystemLanguage::Indonesian;
    // These codes have no rows of their own; the table holds only "sh" for them.
    if (language == "sr" || language == "hr" || language == "bs")
        return SystemLanguage::SerboCroatian;
    for (const auto& e : kLanguages)
        if (!e.iso.empty() && e.iso == language && e.language != SystemLanguage::Chinese)
            return e.language;
    return SystemLanguage::Unknown;
}

} // namespace Engine
