// One row of a Table: its labels, pictures and objects by index, and the separator line above it.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace Tovaro {

// No scene composes this yet; the points statement scene will.
class Row : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Text>> texts;
    std::vector<Engine::Ref<Engine::Image>> images;
    std::vector<Engine::Ref<Engine::SceneObject>> objects;
    // Optional.
    Engine::Ref<Engine::SceneObject> line;

    // An index outside the lists (or a destroyed element) is logged and changes nothing / gives nullptr,
    // so a screen filled from a server reply with an extra column never stops the frame.
    void SetRowText(int i, const std::string& value);
    Engine::Text* GetText(int i) const;
    void SetSprite(int i, std::shared_ptr<Engine::Sprite> sprite);
    Engine::Image* GetImage(int i) const;
    Engine::SceneObject* GetObject(int i) const;
    void SetActiveLine(bool enable);
};

} // namespace Tovaro
