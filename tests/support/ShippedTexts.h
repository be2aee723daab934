// The game's own language files and settings, read for a scripted device in the given language: what a
// test of shown texts needs before it builds its objects.
#pragma once

#include "engine/device/ScriptedDevice.h"
#include "engine/resources/Resources.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/LanguageSettingsScriptable.h"
#include "tests/support/TestPaths.h"

#include <memory>

namespace TestSupport {

// The device stays current until the caller sets another (or none) in its tear-down.
inline std::shared_ptr<Engine::ScriptedDevice> UseShippedTexts(Engine::SystemLanguage language) {
    auto device = std::make_shared<Engine::ScriptedDevice>();
    device->language = language;
    Engine::Device::SetCurrent(device);
    Engine::Resources::SetRoot(RepoRoot() / "data");
    Tovaro::Localization::LanguageSettingsScriptable::Reload();
    Tovaro::Localization::LanguageManager::ReloadLanguages();
    return device;
}

} // namespace TestSupport
