/*
 * Resolves a text id through the language files before using the caller's own text. FileText()
 * does each lookup and NameOnce() logs when a substitute is shown. The overload with arguments
 * resolves first and formats afterwards, so placeholders are filled the same way whichever source
 * the text came from.
 */
#include "src/localization/LocalizedText.h"

#include "engine/log/Log.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/LanguageSettingsScriptable.h"

#include <set>
#include <utility>

namespace Tovaro::Localization {

namespace {

// An empty entry counts as missing, just like an id outside the list, so the search moves on
// instead of showing a blank label.
const std::string* FileText(SystemLanguage language, int id) {
    const auto& all = LanguageManager::languages();
    const auto it = all.find(language);
    if (it == all.end() || !it->second.texts || id < 0 ||
        static_cast<std::size_t>(id) >= it->second.texts->size())
        return nullptr;
    const std::string& text = (*it->second.texts)[static_cast<std::size_t>(id)];
    return text.empty() ? nullptr : &text;
}

// Once per language and id, so a screen asking every frame writes one line.
void NameOnce(SystemLanguage language, int id, const std::string& from) {
    // The source is not part of the key: an id first logged as shown from one source is not logged
    // again when it later comes from another.
    static std::set<std::pair<SystemLanguage, int>> named;
    if (named.emplace(language, id).second)
        Engine::Log::Warning("Text " + std::to_string(id) + " is missing from the " +
                             std::string(SystemLanguageName(language)) + " language file; shown from " +
                             from);
}

} // namespace

std::string TextOr(int id, std::string_view fallback) {
    const auto serving = LanguageManager::ServingLanguage();
    if (serving)
        if (const std::string* text = FileText(*serving, id))
            return *text;
    const SystemLanguage fallbackLanguage = LanguageSettingsScriptable::DefaultLanguage();
    // When the serving language is the default one, its file has just been searched, so a second
    // lookup is skipped.
    if (serving && *serving != fallbackLanguage)
        if (const std::string* text = FileText(fallbackLanguage, id)) {
            NameOnce(*serving, id, "the " + std::string(SystemLanguageName(fallbackLanguage)) + " file");
            return *text;
        }
    NameOnce(serving.value_or(LanguageManager::currentLanguage()), id, "the built-in English text");
    return std::string(fallback);
}

std::string TextOr(int id, std::string_view fallback, std::initializer_list<Engine::FormatArg> args) {
    return Engine::FormatText(TextOr(id, fallback), args);
}

} // namespace Tovaro::Localization
