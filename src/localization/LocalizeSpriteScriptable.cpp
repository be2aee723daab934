/*
 * Turns the event table from JSON into a map keyed by TypeEvent and serves pictures from it.
 * Load() decodes records with text keys and keeps those EventFromKey() recognizes. GetSprite()
 * reads the current event from the preferences on each call, so a change by SetCurrentEvent()
 * needs no Reload(). Loaded pictures sit in a separate cache inside LoadSprite(), which Reload()
 * does not clear.
 */
#include "src/localization/LocalizeSpriteScriptable.h"

#include "engine/log/Log.h"
#include "engine/record/JsonRecord.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "src/core/PrefsExtensions.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace Tovaro::Localization {

namespace {

struct SpritesListRecord {
    std::vector<std::string> sprites;
    static constexpr auto Fields() {
        return std::tuple{Engine::MakeField("sprites", &SpritesListRecord::sprites)};
    }
};

// Mirrors the JSON, whose object keys are text; Load() converts them to enumeration values
// afterwards.
struct TableRecord {
    std::map<std::string, SpritesListRecord> spriteDicionary;
    static constexpr auto Fields() {
        return std::tuple{Engine::MakeField("spriteDicionary", &TableRecord::spriteDicionary)};
    }
};

// A key may be a value's name or its number as text. The number must use up the whole key, so "2x"
// is rejected, and must belong to a named value.
std::optional<TypeEvent> EventFromKey(const std::string& key) {
    if (auto byName = Engine::EnumFromName<TypeEvent>(key))
        return byName;
    int number = -1;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    if (error == std::errc() && end == key.data() + key.size() &&
        Engine::EnumToName(static_cast<TypeEvent>(number)))
        return static_cast<TypeEvent>(number);
    return std::nullopt;
}

std::unique_ptr<LocalizeSpriteScriptable>& Slot() {
    static std::unique_ptr<LocalizeSpriteScriptable> instance;
    return instance;
}

std::unique_ptr<LocalizeSpriteScriptable> Load() {
    auto table = std::make_unique<LocalizeSpriteScriptable>();
    auto json = Engine::Resources::LoadJson(LocalizeSpriteScriptable::resourceName);
    if (!json) {
        Engine::Log::Error("Event sprite table not loaded: " + json.ErrorText());
        return table;
    }
    auto record = Engine::FromJson<TableRecord>(*json);
    if (!record) {
        Engine::Log::Error(std::string("Event sprite table '") + LocalizeSpriteScriptable::resourceName +
                           "' is invalid: " + record.ErrorText());
        return table;
    }
    for (auto& [key, list] : record->spriteDicionary) {
        auto event = EventFromKey(key);
        // An unknown key costs only its own list; the other events still load.
        if (!event) {
            Engine::Log::Error("Event sprite table: unknown event '" + key + "'");
            continue;
        }
        // When a number and a name stand for the same event, the later key in string order
        // replaces the list. Digits sort before letters, so the name wins.
        table->spriteDicionary[*event].sprites = std::move(list.sprites);
    }
    return table;
}

} // namespace

LocalizeSpriteScriptable& LocalizeSpriteScriptable::Instance() {
    auto& slot = Slot();
    if (!slot)
        slot = Load();
    return *slot;
}

void LocalizeSpriteScriptable::Reload() {
    Slot() = Load();
}

TypeEvent LocalizeSpriteScriptable::currentEvent() {
    return PrefsExtensions::GetEnum<TypeEvent>(currentEventKey, TypeEvent::Classic);
}

void LocalizeSpriteScriptable::SetCurrentEvent(TypeEvent value) {
    PrefsExtensions::SetEnum<TypeEvent>(currentEventKey, value);
}

Engine::Result<std::shared_ptr<Engine::Sprite>> LocalizeSpriteScriptable::GetSprite(int id) {
    using R = Engine::Result<std::shared_ptr<Engine::Sprite>>;
    TypeEvent event = currentEvent();
    auto& table = Instance().spriteDicionary;
    // Uses find() because operator[] would add an empty list for an event the table lacks.
    auto it = table.find(event);
    if (it == table.end())
        return R::Fail("no sprites for the event " + std::string(Engine::EnumToName(event).value_or("?")));
    if (id < 0 || static_cast<size_t>(id) >= it->second.sprites.size())
        return R::Fail("sprite id " + std::to_string(id) + " is outside the list of " +
                       std::string(Engine::EnumToName(event).value_or("?")));
    return LoadSprite(it->second.sprites[static_cast<size_t>(id)]);
}

std::shared_ptr<Engine::Sprite> LoadSprite(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Engine::Sprite>> loaded;
    // A new name gets a null entry here, which the check below fills. If loading yields null, the
    // entry stays null and the next call tries again.
    auto& sprite = loaded[name];
    if (!sprite)
        sprite = Engine::Sprite::FromFile(name);
    return sprite;
}

} // namespace Tovaro::Localization
