// How localizing components find the label of their object: a plain UI text wins over a rich-text label.
#pragma once

#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Tovaro::Localization {

// A label with rich text off is the plain UI text; one with rich text on is the rich-text label, the only
// kind whose font follows the language.
enum class TypeText { None = 0, UiText = 1, TMP = 2 };

struct LocalizedLabel {
    TypeText typeText = TypeText::None;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Text> textMeshPro;

    static LocalizedLabel Find(Engine::SceneObject* object);
    Engine::Text* Chosen() const;
    // Sets the font-id-th font of the current language on a rich-text label; anything else is left as is.
    void ApplyFont(int fontId) const;
};

} // namespace Tovaro::Localization
