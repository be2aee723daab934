// The kinds of object a content pack hands out, and the handle that holds one: a handle reads as empty once
// its pack is unloaded with its objects.
#pragma once

#include "common/ContentPack.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tovaro::MyAsstesBundle {

// A level's record in the board kit's JSON form, as the pack holds it; the level loader checks it.
struct LevelRecord {
    static constexpr Common::ContentPack::EntryKind kind = Common::ContentPack::EntryKind::Level;
    std::string json;
    static std::optional<LevelRecord> From(std::string_view bytes) { return LevelRecord{std::string(bytes)}; }
};

// A scene object's template: the registered component type that builds it and that type's fields.
struct ObjectTemplate {
    static constexpr Common::ContentPack::EntryKind kind = Common::ContentPack::EntryKind::Template;
    std::string type;
    nlohmann::json fields;
    static std::optional<ObjectTemplate> From(std::string_view bytes) {
        auto doc = nlohmann::json::parse(bytes, nullptr, false);
        if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
            return std::nullopt;
        ObjectTemplate t;
        t.type = doc["type"].get<std::string>();
        doc.erase("type");
        t.fields = std::move(doc);
        return t;
    }
};

template <class T> class PackHandle {
public:
    PackHandle() = default;
    PackHandle(std::shared_ptr<const T> object, std::shared_ptr<const bool> alive)
        : object(std::move(object)), alive(std::move(alive)) {}

    // Null when nothing was found, or once the pack was unloaded with its objects.
    const T* Get() const { return object && alive && *alive ? object.get() : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    const T* operator->() const { return Get(); }

private:
    std::shared_ptr<const T> object;
    std::shared_ptr<const bool> alive;
};

} // namespace Tovaro::MyAsstesBundle
