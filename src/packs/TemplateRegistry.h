// The component types a pack's object templates may name, each with the one function that builds its object
// from the template's fields; a template of any other type is refused, so a pack cannot make the game build
// what it does not know.
#pragma once

#include "engine/core/Result.h"
#include "src/packs/PackAssets.h"

#include <functional>
#include <map>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Tovaro::MyAsstesBundle {

class TemplateRegistry {
public:
    // Builds the object under parent (at the scene root when null), named as given; the error names the
    // field.
    using Builder = std::function<Engine::Result<Engine::SceneObject*>(
        Engine::SceneObject* parent, const std::string& name, const nlohmann::json& fields)>;

    // "Text": a UI text, with "text" (required), "fontSize" (8-200) and "color" ([r, g, b, a], 0-1).
    static TemplateRegistry& Shared();

    void Register(const std::string& type, Builder builder);
    bool Has(const std::string& type) const { return builders.contains(type); }
    Engine::Result<Engine::SceneObject*> Create(const ObjectTemplate& object, Engine::SceneObject* parent,
                                                const std::string& name) const;

private:
    std::map<std::string, Builder> builders;
};

} // namespace Tovaro::MyAsstesBundle
