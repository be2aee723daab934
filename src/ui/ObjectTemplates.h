// Object templates by name: the panels, canvases and pages that code creates at run time ("Loading", ...).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class SceneObject;
}

namespace Tovaro::UI {

// Builds one new copy of the template under the parent (at the root of the active scene without one) and
// returns its root object.
using ObjectTemplate = std::function<Engine::SceneObject*(Engine::SceneObject* parent)>;

class ObjectTemplates {
public:
    // Replaces any template of the same name.
    static void Register(std::string name, ObjectTemplate build);
    static void Unregister(std::string_view name);
    static bool Has(std::string_view name);
    // nullptr, with a logged error naming the template, when none is registered or it built nothing.
    static Engine::SceneObject* Instantiate(std::string_view name, Engine::SceneObject* parent = nullptr);
    // A template given directly (a component's field); an empty one is a logged error and gives nullptr.
    static Engine::SceneObject* Instantiate(const ObjectTemplate& build, Engine::SceneObject* parent,
                                            std::string_view what);
};

} // namespace Tovaro::UI
