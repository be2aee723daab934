/*
 * Swaps the spinner picture into the image, starts the download and puts the result in its place
 * when the callback runs. Awake has to run before LoadImage, since it finds the image that both
 * steps write to.
 */
#include "src/ui/ChargeImage.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "src/net/NetworkRequestCoroutines.h"

namespace Tovaro::Networking {

void ChargeImage::Awake() {
    image = GetComponent<Engine::Image>();
}

void ChargeImage::ShowSpinner() {
    // Remembered so that HideSpinner can undo the turning done by the animation.
    rotation = transform().localRotation;
    if (loadAnimation)
        loadAnimation(true);
    if (image)
        image->sprite = spinImage;
}

void ChargeImage::HideSpinner() {
    transform().localRotation = rotation;
    if (loadAnimation)
        loadAnimation(false);
}

void ChargeImage::LoadImage(const std::string& url) {
    ShowSpinner();
    Engine::Ref<ChargeImage> self(this);
    NetworkRequestCoroutines::StartOnStaticRunner(NetworkRequestCoroutines::SpriteRequestURL(
        url, [self](std::optional<std::shared_ptr<Engine::Sprite>> sprite) {
            ChargeImage* target = self.Get();
            if (!target)
                return;
            // A failed download clears the sprite, so the spinner picture does not stay behind.
            if (target->image)
                target->image->sprite = sprite ? *sprite : nullptr;
            target->HideSpinner();
        }));
}

} // namespace Tovaro::Networking
