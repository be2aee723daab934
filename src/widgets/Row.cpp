/*
 * Gives indexed access to a row's labels, pictures and objects. Every lookup goes through At,
 * which checks the index and logs a bad one with the row's name and the list's size. The setters
 * then do nothing, while the getters pass the null on to their caller.
 */
#include "src/widgets/Row.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tovaro {

namespace {

template <class T>
T* At(const std::vector<Engine::Ref<T>>& list, int i, const char* what, const Engine::Component& row) {
    // The sign is tested before the cast, so a negative index is logged as it was given.
    if (i < 0 || static_cast<size_t>(i) >= list.size()) {
        std::string owner = row.sceneObject() ? row.sceneObject()->name : std::string("?");
        Engine::Log::Error("Row \"" + owner + "\" has no " + what + " " + std::to_string(i) + " (it has " +
                           std::to_string(list.size()) + ")");
        return nullptr;
    }
    // The ref may still resolve to nothing, so callers test the pointer even for a valid index.
    return list[static_cast<size_t>(i)].Get();
}

} // namespace

void Row::SetRowText(int i, const std::string& value) {
    if (auto* label = At(texts, i, "text", *this))
        label->text = value;
}

Engine::Text* Row::GetText(int i) const {
    return At(texts, i, "text", *this);
}

void Row::SetSprite(int i, std::shared_ptr<Engine::Sprite> sprite) {
    if (auto* image = At(images, i, "image", *this))
        image->sprite = std::move(sprite);
}

Engine::Image* Row::GetImage(int i) const {
    return At(images, i, "image", *this);
}

Engine::SceneObject* Row::GetObject(int i) const {
    return At(objects, i, "object", *this);
}

void Row::SetActiveLine(bool enable) {
    if (auto* separator = line.Get())
        separator->SetActive(enable);
}

} // namespace Tovaro
