/*
 * Keeps one in-memory settings object, which every static accessor reaches through Instance().
 * Setters and entries added by GetLanguage() change that object alone; nothing here writes them
 * back to the asset. Reload() puts a new object in the slot, so a reference taken earlier from
 * Instance() or GetLanguage() must not be used after it.
 */
#include "src/localization/LanguageSettingsScriptable.h"

#include "engine/log/Log.h"
#include "engine/record/JsonRecord.h"
#include "engine/resources/Resources.h"

#include <memory>

namespace Tovaro::Localization {

namespace {

std::unique_ptr<LanguageSettingsScriptable>& Slot() {
    static std::unique_ptr<LanguageSettingsScriptable> instance;
    return instance;
}

std::unique_ptr<LanguageSettingsScriptable> Load() {
    // Starts from the member initializers, so both failure returns below still hand back a usable
    // object and Instance() can dereference the slot without a null check.
    auto settings = std::make_unique<LanguageSettingsScriptable>();
    auto json = Engine::Resources::LoadJson(LanguageSettingsScriptable::resourceName);
    if (!json) {
        Engine::Log::Error("Language settings not loaded, using the defaults: " + json.ErrorText());
        return settings;
    }
    auto decoded = Engine::FromJson<LanguageSettingsScriptable>(*json);
    if (!decoded) {
        Engine::Log::Error(std::string("Language settings '") + LanguageSettingsScriptable::resourceName +
                           "' are invalid, using the defaults: " + decoded.ErrorText());
        return settings;
    }
    *settings = std::move(*decoded);
    return settings;
}

} // namespace

LanguageSettingsScriptable& LanguageSettingsScriptable::Instance() {
    auto& slot = Slot();
    if (!slot)
        slot = Load();
    return *slot;
}

void LanguageSettingsScriptable::Reload() {
    // A failed load replaces the old settings with the defaults too; they are not kept.
    Slot() = Load();
}

bool LanguageSettingsScriptable::TesteMode() {
    return Instance().testeMode;
}
void LanguageSettingsScriptable::SetTesteMode(bool value) {
    Instance().testeMode = value;
}
SystemLanguage LanguageSettingsScriptable::DefaultLanguage() {
    return Instance().defaultLanguage;
}
void LanguageSettingsScriptable::SetDefaultLanguage(SystemLanguage value) {
    Instance().defaultLanguage = value;
}

LanguageData& LanguageSettingsScriptable::GetLanguage(SystemLanguage systemLanguage) {
    auto& datas = Instance().languageDatas;
    // With duplicate entries the first one wins, the same order GetLanguageIndex() searches in.
    for (auto& data : datas)
        if (data.systemLanguage == systemLanguage)
            return data;
    // Asking is enough to add: from here on ContainsLanguage() is true for this language and
    // GetAllLanguage() lists it.
    LanguageData added;
    added.systemLanguage = systemLanguage;
    datas.push_back(std::move(added));
    return datas.back();
}

int LanguageSettingsScriptable::GetLanguageIndex(SystemLanguage systemLanguage) {
    const auto& datas = Instance().languageDatas;
    for (size_t i = 0; i < datas.size(); ++i)
        if (datas[i].systemLanguage == systemLanguage)
            return static_cast<int>(i);
    return -1;
}

bool LanguageSettingsScriptable::ContainsLanguage(SystemLanguage systemLanguage) {
    return GetLanguageIndex(systemLanguage) >= 0;
}

void LanguageSettingsScriptable::RemoveLanguageData(SystemLanguage systemLanguage) {
    // Takes out the first match only, and the indexes of the entries behind it drop by one.
    int index = GetLanguageIndex(systemLanguage);
    if (index >= 0) {
        auto& datas = Instance().languageDatas;
        datas.erase(datas.begin() + index);
    }
}

std::vector<SystemLanguage> LanguageSettingsScriptable::GetAllLanguage() {
    std::vector<SystemLanguage> all;
    for (const auto& data : Instance().languageDatas)
        all.push_back(data.systemLanguage);
    return all;
}

} // namespace Tovaro::Localization
