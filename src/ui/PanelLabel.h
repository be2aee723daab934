// The centred text label that the connection and system-status panels build their texts from.
#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tovaro::Networking {

inline Engine::Text* AddPanelLabel(Engine::SceneObject* parent, const char* name, Engine::Vector2 position,
                                   Engine::Vector2 size, int fontSize, Engine::Color color, bool bold) {
    Engine::SceneObject* object = Engine::CreateObject(name, parent);
    object->AddComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, position, size);
    auto* text = object->AddComponent<Engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->bold = bold;
    return text;
}

} // namespace Tovaro::Networking
