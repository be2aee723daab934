// Loads the language files and looks texts up by id in the current language: every text built in code.
#pragma once

#include "engine/core/Result.h"
#include "src/localization/Language.h"
#include "src/localization/SystemLanguage.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovaro::Localization {

class LanguageManager {
public:
    static constexpr const char* languagesFolder = "Languages";

    // The settings' default language in test mode; otherwise the language chosen for this run (--lang, or
    // a switch in the settings panel), else the player's saved choice, else the device's system language.
    // Evaluated at every call so a change applies to the next lookup.
    static SystemLanguage currentLanguage();

    // The loaded language a name stands for: a file's name or a language value name in any case
    // ("Portuguese", "english"), or a locale tag ("pt-BR", "en"); nothing when no file serves it.
    static std::optional<SystemLanguage> FindLoaded(std::string_view name);
    // The names of the loaded languages, sorted: what FindLoaded accepts.
    static std::vector<std::string> LoadedNames();
    // The language of this run, ahead of the saved choice and the device (nullopt: none chosen).
    static void ChooseForRun(std::optional<SystemLanguage> language);
    // The player's choice: applies now and is saved for the next runs.
    static void ChooseAndSave(SystemLanguage language);
    // The language whose file texts come from: current if loaded, else the default's; the first lookup
    // of a language without a file names the fallback in the log.
    static std::optional<SystemLanguage> ServingLanguage();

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
