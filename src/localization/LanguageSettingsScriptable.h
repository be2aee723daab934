// The language settings asset "Data/Language Settings": default language, test mode, per-language fonts and
// sprites.
#pragma once

#include "engine/record/Record.h"
#include "src/localization/LanguageData.h"
#include "src/localization/SystemLanguage.h"

#include <tuple>
#include <vector>

namespace Tovaro::Localization {

class LanguageSettingsScriptable {
public:
    static constexpr const char* resourceName = "Data/Language Settings";

    bool testeMode = false;
    SystemLanguage defaultLanguage = SystemLanguage::English;
    std::vector<LanguageData> languageDatas;

    static constexpr auto Fields() {
        return std::tuple{
            Engine::MakeField("testeMode", &LanguageSettingsScriptable::testeMode),
            Engine::MakeField("defaultLanguage", &LanguageSettingsScriptable::defaultLanguage),
            Engine::MakeField("languageDatas", &LanguageSettingsScriptable::languageDatas),
        };
    }

    // Loaded on first use; a missing or unreadable asset is logged and the defaults above apply.
    static LanguageSettingsScriptable& Instance();
    // Reads the asset again (after the resource root changed); run-time additions are dropped.
    static void Reload();

    static bool TesteMode();
    static void SetTesteMode(bool value);
    static SystemLanguage DefaultLanguage();
    static void SetDefaultLanguage(SystemLanguage value);

    // The first entry of that language; when there is none a new empty one is added (in memory only).
    // The reference stays valid until the next entry is added or removed.
    static LanguageData& GetLanguage(SystemLanguage systemLanguage);
    // Index in languageDatas, or -1.
    static int GetLanguageIndex(SystemLanguage systemLanguage);
    static bool ContainsLanguage(SystemLanguage systemLanguage);
    static void RemoveLanguageData(SystemLanguage systemLanguage);
    static std::vector<SystemLanguage> GetAllLanguage();
};

} // namespace Tovaro::Localization
