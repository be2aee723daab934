/*
 * Keeps a process-wide table of named builder functions and runs them on request. Creation by name
 * looks the builder up and passes it to the overload that takes a builder directly, so both ways
 * share the same checks and error messages.
 */
#include "src/ui/ObjectTemplates.h"

#include "engine/log/Log.h"

#include <map>

namespace Tovaro::UI {

namespace {

// Created on first use, so registering during static initialisation works too. The transparent
// comparator lets a string_view be looked up without making a string.
std::map<std::string, ObjectTemplate, std::less<>>& Library() {
    static std::map<std::string, ObjectTemplate, std::less<>> library;
    return library;
}

} // namespace

void ObjectTemplates::Register(std::string name, ObjectTemplate build) {
    Library()[std::move(name)] = std::move(build);
}

void ObjectTemplates::Unregister(std::string_view name) {
    auto& library = Library();
    if (auto it = library.find(name); it != library.end())
        library.erase(it);
}

// A name registered with an empty function counts as absent, since it could not build anything.
bool ObjectTemplates::Has(std::string_view name) {
    auto& library = Library();
    auto it = library.find(name);
    return it != library.end() && it->second;
}

Engine::SceneObject* ObjectTemplates::Instantiate(std::string_view name, Engine::SceneObject* parent) {
    auto& library = Library();
    auto it = library.find(name);
    if (it == library.end()) {
        Engine::Log::Error("No object template named '" + std::string(name) + "'");
        return nullptr;
    }
    return Instantiate(it->second, parent, name);
}

// The last argument serves only to name the template in error messages.
Engine::SceneObject* ObjectTemplates::Instantiate(const ObjectTemplate& build, Engine::SceneObject* parent,
                                                  std::string_view what) {
    if (!build) {
        Engine::Log::Error("The object template '" + std::string(what) + "' is not set");
        return nullptr;
    }
    Engine::SceneObject* made = build(parent);
    if (!made)
        Engine::Log::Error("The object template '" + std::string(what) + "' built nothing");
    return made;
}

} // namespace Tovaro::UI
