// Runs the actions wired for the current language when created, when enabled, or when code asks.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "src/localization/SystemLanguage.h"

#include <vector>

namespace Tovaro::Localization {

enum class TypeStart { onAwake = 0, onEnable = 1, onScript = 2 };

// No scene composes this yet; the start screen scene will.
class LanguageEvent : public Engine::Component {
public:
    struct LanguageActions {
        SystemLanguage systemLanguage = SystemLanguage::Portuguese;
        Engine::Event<> onAwakeEvent;
    };

    TypeStart typeStart = TypeStart::onAwake;
    std::vector<LanguageActions> languageEvents;
    Engine::Event<> onDefaultEvent;

    void Awake() override;
    void OnEnable() override;

    // The first entry of the current language runs; without one the default actions run.
    void PlayEvent();
};

} // namespace Tovaro::Localization
