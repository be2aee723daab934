// A label whose text, and on a rich-text label its font, follow the current language.
#pragma once

#include "engine/scene/Component.h"
#include "src/localization/LocalizedLabel.h"

namespace Tovaro::Localization {

class LocalizeTextId : public Engine::Component {
public:
    int idText = 0;
    int fontId = 0;
    TypeText typeText = TypeText::None;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Text> textMeshPro;

    void Awake() override;
    void OnEnable() override;
};

} // namespace Tovaro::Localization
