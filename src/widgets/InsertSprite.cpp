#include "src/widgets/InsertSprite.h"

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "src/localization/LocalizeSpriteScriptable.h"

namespace Tovaro {

void InsertSprite::Start() {
    auto* renderer = GetComponent<Engine::SpriteRenderer>();
    auto* image = renderer ? nullptr : GetComponent<Engine::Image>();
    if (!renderer && !image) {
        Engine::Log::Error("InsertSprite on \"" + sceneObject()->name + "\" has no sprite renderer or image");
        return;
    }
    // An id outside the table leaves the composed picture.
    auto sprite = Localization::LocalizeSpriteScriptable::GetSprite(id);
    if (!sprite) {
        Engine::Log::Error("InsertSprite on \"" + sceneObject()->name + "\": " + sprite.ErrorText());
        return;
    }
    if (renderer)
        renderer->sprite = *sprite;
    else
        image->sprite = *sprite;
}

} // namespace Tovaro
