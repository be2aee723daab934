// A rich-text label whose font alone follows the current language.
#pragma once

#include "engine/scene/Component.h"
#include "src/localization/LocalizedLabel.h"

namespace Tovaro::Localization {

// No scene composes this yet; the start screen scene will.
class LocalizeFont : public Engine::Component {
public:
    int fontId = 0;
    TypeText typeText = TypeText::None;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Text> textMeshPro;

    void Awake() override;
    void OnEnable() override;
};

} // namespace Tovaro::Localization
