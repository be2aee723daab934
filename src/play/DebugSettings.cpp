// Read once when the controller starts.
#include "src/play/DebugSettings.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

namespace Tovaro {

DebugSettings DebugSettings::Load() {
    DebugSettings settings;
    // Tested first so that a missing asset gives the defaults without a warning.
    if (!Engine::Resources::Exists("Scriptable/DebugSettings"))
        return settings;
    auto json = Engine::Resources::LoadJson("Scriptable/DebugSettings");
    if (!json) {
        Engine::Log::Warning("Scriptable/DebugSettings: " + json.ErrorText());
        return settings;
    }
    // Only a real JSON boolean counts: 1 or "true" leaves AI off, and no warning is logged for it.
    if (json->is_object() && json->contains("AI") && (*json)["AI"].is_boolean())
        settings.AI = (*json)["AI"].get<bool>();
    return settings;
}

} // namespace Tovaro
