/*
 * Converts a language between its JSON file form and memory, and forwards its sprite and font
 * lists to the language settings. Those lists are not held in the object, so two Language values
 * for the same systemLanguage see the same ones. Reading checks the JSON in stages and reports the
 * first failure as a Result.
 */
#include "src/localization/Language.h"

#include "engine/record/JsonRecord.h"
#include "src/localization/LanguageSettingsScriptable.h"

#include <nlohmann/json.hpp>

namespace Tovaro::Localization {

namespace {

// The file's shape, kept apart from Language because there the texts sit behind a shared pointer.
struct LanguageFile {
    std::string name;
    SystemLanguage systemLanguage = SystemLanguage::Portuguese;
    std::vector<std::string> texts;

    static constexpr auto Fields() {
        return std::tuple{
            Engine::MakeField("name", &LanguageFile::name),
            Engine::MakeField("systemLanguage", &LanguageFile::systemLanguage),
            Engine::MakeField("texts", &LanguageFile::texts),
        };
    }
};

// Compares names without regard to case, so "Texts" counts as "texts". The argument must be a JSON
// object, since it.key() is valid only there.
bool HasMember(const nlohmann::json& json, std::string_view member) {
    for (auto it = json.begin(); it != json.end(); ++it)
        if (Engine::EqualsIgnoreCase(it.key(), member))
            return true;
    return false;
}

} // namespace

Language::Language(std::string name, SystemLanguage systemLanguage, std::vector<std::string> texts)
    : name(std::move(name)), systemLanguage(systemLanguage),
      texts(std::make_shared<std::vector<std::string>>(std::move(texts))) {}

Language Language::Copy() const {
    Language copy;
    copy.name = name;
    copy.systemLanguage = systemLanguage;
    // Only the pointer is copied: a text changed through the copy also changes in the original.
    copy.texts = texts;
    return copy;
}

std::vector<std::string> Language::GetSprites() const {
    return LanguageSettingsScriptable::GetLanguage(systemLanguage).sprites;
}

// Const because it changes the settings entry and not this object.
void Language::SetSprites(std::vector<std::string> sprites) const {
    LanguageSettingsScriptable::GetLanguage(systemLanguage).sprites = std::move(sprites);
}

std::vector<std::string> Language::GetFontAssets() const {
    return LanguageSettingsScriptable::GetLanguage(systemLanguage).fontAssets;
}

void Language::SetFont(std::vector<std::string> fontAssets) const {
    LanguageSettingsScriptable::GetLanguage(systemLanguage).fontAssets = std::move(fontAssets);
}

Engine::Result<Language> Language::FromJsonText(std::string_view text) {
    // The false argument turns parse exceptions off; bad input comes back as a discarded value
    // instead.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
        return Engine::Result<Language>::Fail("not valid JSON");
    if (!json.is_object())
        return Engine::Result<Language>::Fail(std::string("expected a JSON object, got ") + json.type_name());
    // A file without texts is almost certainly not a language file; refusing it keeps the language's
    // slot free for the real one.
    if (!HasMember(json, "texts"))
        return Engine::Result<Language>::Fail("no member 'texts'");
    auto file = Engine::FromJson<LanguageFile>(json);
    if (!file)
        return Engine::Result<Language>::Fail(file.ErrorText());
    return Language(std::move(file->name), file->systemLanguage, std::move(file->texts));
}

std::string Language::ToJsonText() const {
    // A null texts pointer is written as an empty list, so the output still has the member that
    // FromJsonText requires.
    LanguageFile file{name, systemLanguage, texts ? *texts : std::vector<std::string>{}};
    return Engine::ToJson(file).dump(4);
}

} // namespace Tovaro::Localization
