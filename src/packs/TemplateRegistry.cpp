/*
 * Turns a pack's object template into a scene object by looking up its type name and handing its
 * fields to the builder registered for it. Create checks only the type; judging the fields is the
 * builder's task. BuildText validates every field before it creates anything, so a refused
 * template leaves no half-built object in the scene.
 */
#include "src/packs/TemplateRegistry.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace Tovaro::MyAsstesBundle {

namespace {

using R = Engine::Result<Engine::SceneObject*>;

R BuildText(Engine::SceneObject* parent, const std::string& name, const nlohmann::json& fields) {
    // Unknown keys are refused rather than ignored, so a misspelling such as "fontsize" is
    // reported instead of silently losing the setting.
    for (const auto& [key, value] : fields.items())
        if (key != "text" && key != "fontSize" && key != "color")
            return R::Fail("Text: unknown field \"" + key + "\"");
    // contains must come first: on a const json object, operator[] requires the key to exist.
    if (!fields.contains("text") || !fields["text"].is_string() ||
        fields["text"].get<std::string>().size() > 1000)
        return R::Fail("Text: \"text\" must be a text of at most 1000 characters");
    // -1 means no size was given, and the Text component then keeps its own default.
    int fontSize = -1;
    if (fields.contains("fontSize")) {
        if (!fields["fontSize"].is_number_integer() || fields["fontSize"] < 8 || fields["fontSize"] > 200)
            return R::Fail("Text: \"fontSize\" must be a whole number from 8 to 200");
        fontSize = fields["fontSize"].get<int>();
    }
    Engine::Color color = Engine::Color::Clear();
    if (fields.contains("color")) {
        const auto& c = fields["color"];
        const bool four = c.is_array() && c.size() == 4;
        // The count is tested before the values, so the reads of c[0] to c[3] below stay in range.
        if (!four ||
            !std::all_of(c.begin(), c.end(), [](const auto& v) { return v.is_number() && v >= 0 && v <= 1; }))
            return R::Fail("Text: \"color\" must be [r, g, b, a], each from 0 to 1");
        color = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
    }
    Engine::SceneObject* object =
        parent ? Engine::UiFactory::CreateRect(parent, name) : Engine::CreateObject(name);
    auto* text = object->AddComponent<Engine::Text>();
    text->text = fields["text"].get<std::string>();
    if (fontSize > 0)
        text->fontSize = fontSize;
    if (color.a > 0)
        text->color = color;
    return object;
}

} // namespace

TemplateRegistry& TemplateRegistry::Shared() {
    // Built on the first call, with "Text" already registered before a caller can see the
    // registry.
    static TemplateRegistry registry = [] {
        TemplateRegistry r;
        r.Register("Text", BuildText);
        return r;
    }();
    return registry;
}

// Registering a type again replaces its earlier builder.
void TemplateRegistry::Register(const std::string& type, Builder builder) {
    builders[type] = std::move(builder);
}

Engine::Result<Engine::SceneObject*> TemplateRegistry::Create(const ObjectTemplate& object,
                                                              Engine::SceneObject* parent,
                                                              const std::string& name) const {
    auto it = builders.find(object.type);
    if (it == builders.end())
        return R::Fail("no registered component type \"" + object.type + "\"");
    return it->second(parent, name, object.fields);
}

} // namespace Tovaro::MyAsstesBundle
