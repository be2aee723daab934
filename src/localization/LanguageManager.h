// Loads the language files and looks texts up by id in the current language: every text built in code.
#pragma once

#include "engine/core/Result.h"
#include "src/localization/Language.h"
#include "src/localization/SystemLanguage.h"

#include <filesystem>
#include <map>
#include <string>

namespace Tovaro::Localization {

class LanguageManager {
public:
    static constexpr const char* languagesFolder = "Languages";

    // The settings' default language in test mode, otherwise the device's system language; evaluated at
    // every call so a change of the settings or of the device applies to the next lookup.
    static SystemLanguage currentLanguage();

    // Every loaded language by the device language it serves; loaded on first use.
    static const std::map<SystemLanguage, Language>& languages();

    // The language loaded for that value, else the one loaded for the default language; fails when
    // neither is loaded.
    static Engine::Result<Language> GetLanguage(SystemLanguage systemLanguage);
    static Engine::Result<Language> GetLanguage();

    // texts[id] of GetLanguage(language); an id outside the texts or no language at all logs the error
    // "This id not exits!" and gives the empty text. A missing id never falls back to another language.
    static std::string GetStringId(int id);
    static std::string GetStringId(int id, SystemLanguage systemLanguage);

    static void ReloadLanguages();

    // Authoring: the folder the game loads its language files from.
    static std::filesystem::path pathLanguages();
    // Writes the language as indented JSON to pathLanguages()/<name>.txt and adds or replaces it in
    // languages(). A name that is empty or not a plain file name is refused.
    static Engine::Result<void> SaveLanguage(const Language& language);
    // Removes it from languages(), deletes its file and its fonts and sprites entry.
    static void RemoveLanguage(const Language& language);
    static void RemoveLanguage(SystemLanguage systemLanguage);
};

} // namespace Tovaro::Localization
