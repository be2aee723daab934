/*
 * Turns the exception in flight into one log line that names the hook and the object it ran on.
 */
#include "engine/scene/SceneHooks.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
std::string OwnerName(const Component* component) {
    return component->sceneObject() ? component->sceneObject()->name : std::string();
}
} // namespace

void SceneHooks::ReportError(const char* hook, const Component* component) {
    std::string what;
    try {
        // Throws the exception being handled again to recover its type; with none in flight this
        // ends in std::terminate.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown exception";
    }
    Log::Error(std::string("Exception in ") + hook + " of \"" + OwnerName(component) + "\": " + what);
}

} // namespace Engine
