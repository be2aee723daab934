// A label of the kit's own screens: its text comes from the kit's localization table by the label's instance
// id, with the label's current text as the default. The game's language files are not involved.
#pragma once

#include "engine/device/SystemLanguage.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace Kit::View {

class LocalizeText : public Engine::Component {
public:
    std::string instanceId;
    // Looked up again each time the label is enabled.
    void OnEnable() override;
};

// The kit's table: the resource "Kit/Localization", one object per device language name ("Portuguese"),
// each mapping instance ids to texts. Read on first use; a missing file, language or id leaves the default.
class KitLocalization {
public:
    static std::string GetText(const std::string& instanceId, const std::string& defaultText);
    // Which language's texts the labels take: the device's unless the game sets its own choice (empty
    // function: the device again).
    static void SetLanguageSource(std::function<Engine::SystemLanguage()> source);
    static Engine::SystemLanguage Language();
    // Forgets the table so that the next lookup reads it again (after the data folder changed).
    static void Reload();
};

} // namespace Kit::View
