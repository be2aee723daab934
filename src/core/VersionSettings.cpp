/*
 * Loads the settings asset on first use into one process-wide slot, which SetInstance can fill
 * beforehand or replace.
 */
#include "src/core/VersionSettings.h"

#include "engine/record/JsonRecord.h"
#include "engine/resources/Resources.h"

#include <stdexcept>

namespace Tovaro::Data {

namespace {
std::shared_ptr<VersionSettings>& Slot() {
    static std::shared_ptr<VersionSettings> instance;
    return instance;
}
} // namespace

VersionSettings& VersionSettings::Instance() {
    auto& slot = Slot();
    if (!slot) {
        auto json = Engine::Resources::LoadJson("VersionSettings");
        if (!json)
            throw std::runtime_error("the settings asset VersionSettings cannot be loaded: " +
                                     json.ErrorText());
        // Checked apart from the conversion below so that the error names the absent field.
        if (!json->is_object() || !json->contains("levelversion"))
            throw std::runtime_error("the settings asset VersionSettings has no field levelversion");
        auto settings = Engine::FromJson<VersionSettings>(*json);
        if (!settings)
            throw std::runtime_error("the settings asset VersionSettings is malformed: " +
                                     settings.ErrorText());
        // Filled after all checks have passed, so a failed load leaves the slot empty and the next
        // call tries again.
        slot = std::make_shared<VersionSettings>(*settings);
    }
    return *slot;
}

void VersionSettings::SetInstance(std::shared_ptr<VersionSettings> instance) {
    // A null pointer empties the slot and makes the next Instance() reload. References handed out
    // earlier last only as long as something else owns the old object.
    Slot() = std::move(instance);
}

} // namespace Tovaro::Data
