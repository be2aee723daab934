// The table is small and read once; the device language is asked at every lookup, as the labels are enabled.
#include "kit/LocalizeText.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>

namespace Kit::View {

namespace {

// Looks up label texts by language name and then by instance id in a JSON table that is loaded on
// the first lookup and kept. Both the table and the language source live in function-local
// statics, which GetText reaches through Loaded and Language. An empty optional means not read
// yet, and Reload returns to that state.
std::optional<nlohmann::json>& Table() {
    static std::optional<nlohmann::json> table;
    return table;
}

// The reference points into the shared optional, so it must not be kept across a Reload.
const nlohmann::json& Loaded() {
    auto& table = Table();
    if (!table) {
        auto loaded = Engine::Resources::LoadJson("Kit/Localization");
        if (loaded.Ok() && loaded->is_object()) {
            table = *loaded;
        } else {
            Engine::Log::Warning("KitLocalization: no table at Kit/Localization; labels keep their texts");
            // Storing an empty object marks the table as read, so a failed load is tried and
            // warned about once, not at every lookup.
            table = nlohmann::json::object();
        }
    }
    return *table;
}

std::function<Engine::SystemLanguage()>& Source() {
    static std::function<Engine::SystemLanguage()> source;
    return source;
}

} // namespace

void KitLocalization::SetLanguageSource(std::function<Engine::SystemLanguage()> source) {
    Source() = std::move(source);
}

Engine::SystemLanguage KitLocalization::Language() {
    // An empty source falls back to the device's language.
    return Source() ? Source()() : Engine::Device::Current().systemLanguage();
}

std::string KitLocalization::GetText(const std::string& instanceId, const std::string& defaultText) {
    const nlohmann::json& table = Loaded();
    const std::string language(Engine::SystemLanguageName(Language()));
    const auto texts = table.find(language);
    // The type checks here and below keep a malformed entry from reaching get, which would throw
    // on a value that is not a string.
    if (texts == table.end() || !texts->is_object())
        return defaultText;
    const auto text = texts->find(instanceId);
    if (text == texts->end() || !text->is_string())
        return defaultText;
    return text->get<std::string>();
}

void KitLocalization::Reload() {
    Table().reset();
}

void LocalizeText::OnEnable() {
    if (auto* label = GetComponent<Engine::Text>())
        label->text = KitLocalization::GetText(instanceId, label->text);
}

} // namespace Kit::View
