/*
 * Keeps the loaded languages in one map by SystemLanguage and answers text lookups from it.
 * Languages() fills the map on first use, currentLanguage() decides which entry is wanted, and
 * GetLanguage() falls back to the default language when that entry is absent; GetStringId() then
 * indexes its texts. Saving and removing change the files and the map together, so lookups follow
 * without a reload. The map and the choice for this run are function-local statics shared by all
 * callers.
 */
#include "src/localization/LanguageManager.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "src/localization/LanguageSettingsScriptable.h"
#include "src/localization/LocalizationPrefKeys.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>

namespace Tovaro::Localization {

namespace {

// An empty optional means nothing has been loaded yet, which differs from a loaded but empty map:
// after a failed listing the empty map stays, and only ReloadLanguages() tries again.
std::optional<std::map<SystemLanguage, Language>>& Loaded() {
    static std::optional<std::map<SystemLanguage, Language>> loaded;
    return loaded;
}

std::map<SystemLanguage, Language> LoadAll() {
    std::map<SystemLanguage, Language> languages;
    // Remembers which file supplied each language, so that a clash can name both files. If a.txt
    // and b.txt both serve Portuguese, a.txt is kept and b.txt is ignored.
    std::map<SystemLanguage, std::string> sourceFile;
    auto names = Engine::Resources::List(LanguageManager::languagesFolder);
    if (!names) {
        Engine::Log::Error("Language files not loaded: " + names.ErrorText());
        return languages;
    }
    // List() is sorted, so which of two clashing files wins does not depend on the file system.
    for (const auto& resource : *names) {
        auto text = Engine::Resources::LoadText(resource);
        if (!text) {
            Engine::Log::Error("Language file " + resource + " could not be read: " + text.ErrorText());
            // One unreadable or malformed file is logged and skipped, and the other languages
            // still load.
            continue;
        }
        auto language = Language::FromJsonText(*text);
        if (!language) {
            Engine::Log::Error("Language file " + resource + " is not a language: " + language.ErrorText());
            continue;
        }
        auto key = language->systemLanguage;
        if (auto clash = sourceFile.find(key); clash != sourceFile.end()) {
            Engine::Log::Error("Language files " + clash->second + " and " + resource + " are both for " +
                               std::string(SystemLanguageName(key)) + "; " + resource + " is ignored");
            continue;
        }
        sourceFile.emplace(key, resource);
        languages.emplace(key, std::move(*language));
    }
    return languages;
}

std::map<SystemLanguage, Language>& Languages() {
    auto& loaded = Loaded();
    if (!loaded)
        loaded = LoadAll();
    return *loaded;
}

// The authoring operations write where the game reads, so a saved language is the one loaded next run.
Engine::Result<void> WriteTextFile(const std::filesystem::path& folder, const std::string& fileName,
                                   const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return Engine::Result<void>::Fail("cannot create " + folder.string() + ": " + error.message());
    // Binary mode writes the text byte for byte on every platform, and trunc drops the rest of a
    // longer older file.
    std::ofstream out(folder / fileName, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test because buffered text may reach the disk only now; a full disk can
    // show up as late as this.
    out.close();
    if (!out)
        return Engine::Result<void>::Fail("cannot write " + (folder / fileName).string());
    return {};
}

void DeleteFile(const std::filesystem::path& path) {
    std::error_code error;
    // remove() returns false both when the file does not exist and when deleting fails, so both
    // end in the same log line.
    if (!std::filesystem::remove(path, error))
        Engine::Log::Error("File is not found!!");
}

// The name becomes a file directly inside the languages folder, so separators, a drive colon, a
// NUL and the two dot names are refused: Portuguese passes, pt/BR does not.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of("/\\:") == std::string::npos && name.find('\0') == std::string::npos;
}

std::optional<SystemLanguage>& RunChoice() {
    static std::optional<SystemLanguage> choice;
    return choice;
}

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts are needed since std::tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

SystemLanguage LanguageManager::currentLanguage() {
    if (LanguageSettingsScriptable::TesteMode())
        return LanguageSettingsScriptable::DefaultLanguage();
    if (RunChoice())
        return *RunChoice();
    const std::string saved = Engine::PlayerPrefs::GetString(LocalizationPrefKeys::Language, "");
    // A saved name that no longer converts to a language is passed over, and the device's language
    // decides.
    if (!saved.empty())
        if (auto language = Engine::SystemLanguageFromName(saved))
            return *language;
    return Engine::Device::Current().systemLanguage();
}

std::optional<SystemLanguage> LanguageManager::FindLoaded(std::string_view name) {
    const auto& all = Languages();
    // Names are tried against every entry before the text is read as a locale tag, so a file's own
    // name wins over a locale reading.
    for (const auto& [key, language] : all)
        if (SameName(name, language.name) || SameName(name, SystemLanguageName(key)))
            return key;
    const SystemLanguage byLocale = Engine::SystemLanguageFromLocale(name);
    if (byLocale != SystemLanguage::Unknown && all.contains(byLocale))
        return byLocale;
    return std::nullopt;
}

std::vector<std::string> LanguageManager::LoadedNames() {
    std::vector<std::string> names;
    // A file without a name is listed under its language value name, which FindLoaded() accepts
    // too.
    for (const auto& [key, language] : Languages())
        names.push_back(language.name.empty() ? std::string(SystemLanguageName(key)) : language.name);
    std::sort(names.begin(), names.end());
    return names;
}

void LanguageManager::ChooseForRun(std::optional<SystemLanguage> language) {
    RunChoice() = language;
}

void LanguageManager::ChooseAndSave(SystemLanguage language) {
    // The run choice is set as well because it outranks the saved one; otherwise an earlier
    // ChooseForRun() would hide the new choice until the next start.
    RunChoice() = language;
    Engine::PlayerPrefs::SetString(LocalizationPrefKeys::Language, std::string(SystemLanguageName(language)));
    Engine::PlayerPrefs::Save();
}

std::optional<SystemLanguage> LanguageManager::ServingLanguage() {
    const auto& all = Languages();
    const SystemLanguage wanted = currentLanguage();
    if (all.contains(wanted))
        return wanted;
    const SystemLanguage fallback = LanguageSettingsScriptable::DefaultLanguage();
    static std::set<SystemLanguage> named;
    // insert() reports true only the first time a language is added, so the warning appears once
    // per language and not at every lookup.
    if (named.insert(wanted).second)
        Engine::Log::Warning("No language file for " + std::string(SystemLanguageName(wanted)) +
                             "; texts come from " + std::string(SystemLanguageName(fallback)));
    if (all.contains(fallback))
        return fallback;
    return std::nullopt;
}

const std::map<SystemLanguage, Language>& LanguageManager::languages() {
    return Languages();
}

Engine::Result<Language> LanguageManager::GetLanguage(SystemLanguage systemLanguage) {
    auto& all = Languages();
    // The result is a copy of the entry, but its texts pointer is shared with the loaded language,
    // so changing the texts through it changes them for every lookup.
    if (auto it = all.find(systemLanguage); it != all.end())
        return it->second;
    auto fallback = LanguageSettingsScriptable::DefaultLanguage();
    if (auto it = all.find(fallback); it != all.end())
        return it->second;
    return Engine::Result<Language>::Fail(
        "no language loaded for " + std::string(SystemLanguageName(systemLanguage)) +
        " nor for the default " + std::string(SystemLanguageName(fallback)));
}

Engine::Result<Language> LanguageManager::GetLanguage() {
    return GetLanguage(currentLanguage());
}

std::string LanguageManager::GetStringId(int id) {
    return GetStringId(id, currentLanguage());
}

std::string LanguageManager::GetStringId(int id, SystemLanguage systemLanguage) {
    auto language = GetLanguage(systemLanguage);
    // Valid ids run from 0 to size - 1: id 341 needs at least 342 texts. The sign is tested before
    // the cast to an unsigned type.
    if (language && language->texts && id >= 0 && static_cast<size_t>(id) < language->texts->size())
        return (*language->texts)[static_cast<size_t>(id)];
    Engine::Log::Error("This id not exits!");
    return {};
}

// Replaces all entries, so references and iterators into the old ones must not be kept across this
// call.
void LanguageManager::ReloadLanguages() {
    Loaded() = LoadAll();
}

std::filesystem::path LanguageManager::pathLanguages() {
    return Engine::Resources::Root() / languagesFolder;
}

Engine::Result<void> LanguageManager::SaveLanguage(const Language& language) {
    if (!IsPlainFileName(language.name))
        return Engine::Result<void>::Fail("language name '" + language.name + "' is not a plain file name");
    // The file is written first and the map changed only on success, so a failed save leaves the
    // loaded languages as they were.
    auto written = WriteTextFile(pathLanguages(), language.name + ".txt", language.ToJsonText());
    if (!written)
        return written;
    Languages()[language.systemLanguage] = language.Copy();
    return {};
}

// The map entry goes first while the argument is still read afterwards, so it must not refer to an
// entry of languages(). The settings entry is removed even if no file was deleted.
void LanguageManager::RemoveLanguage(const Language& language) {
    Languages().erase(language.systemLanguage);
    if (IsPlainFileName(language.name))
        DeleteFile(pathLanguages() / (language.name + ".txt"));
    else
        Engine::Log::Error("File is not found!!");
    LanguageSettingsScriptable::RemoveLanguageData(language.systemLanguage);
}

void LanguageManager::RemoveLanguage(SystemLanguage systemLanguage) {
    auto& all = Languages();
    if (auto it = all.find(systemLanguage); it != all.end()) {
        // This copy keeps the name and language value alive after the other overload has erased
        // the entry.
        Language language = it->second;
        RemoveLanguage(language);
        return;
    }
    Engine::Log::Error("File is not found!!");
    // The fonts and sprites entry can exist without a loaded language, so it is removed here too.
    LanguageSettingsScriptable::RemoveLanguageData(systemLanguage);
}

} // namespace Tovaro::Localization
