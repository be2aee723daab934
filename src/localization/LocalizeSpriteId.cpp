/*
 * Resolves spriteId to a picture name in the current language's list, loads it through the shared
 * LoadSprite() and shows it on the object's image, its sprite renderer or both. The work is done
 * in Awake alone.
 */
#include "src/localization/LocalizeSpriteId.h"

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/LocalizeSpriteScriptable.h"

namespace Tovaro::Localization {

void LocalizeSpriteId::Awake() {
    image = GetComponent<Engine::Image>();
    spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    auto language = LanguageManager::GetLanguage();
    if (!language) {
        Engine::Log::Error("Sprite not changed: " + language.ErrorText());
        return;
    }
    auto sprites = language->GetSprites();
    // Ids count from 0, so a list of three takes 0 to 2. On failure both components keep the
    // sprite they had.
    if (spriteId < 0 || static_cast<size_t>(spriteId) >= sprites.size()) {
        Engine::Log::Error("Sprite id " + std::to_string(spriteId) + " is outside the sprites of " +
                           language->name);
        return;
    }
    auto sprite = LoadSprite(sprites[static_cast<size_t>(spriteId)]);
    if (Engine::Image* target = image.Get())
        target->sprite = sprite;
    if (Engine::SpriteRenderer* target = spriteRenderer.Get())
        target->sprite = sprite;
}

} // namespace Tovaro::Localization
