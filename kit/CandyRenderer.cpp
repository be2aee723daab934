// The picture is looked up again only when the pixel size or the item changes; the countdown is text drawn
// each frame, cached by the device per string and size.
#include "kit/CandyRenderer.h"

#include "engine/render/DrawHelpers.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "kit/CandyArt.h"
#include "kit/DrawSteps.h"

#include <cmath>
#include <string>

namespace Kit::View {

void CandyRenderer::Set(ItemsTypes t, int c, int turns) {
    if (t != type || c != color)
        spritePixels = 0;
    type = t;
    color = c;
    timer = turns;
    known = CandyArt::KnowsItem(type, color);
}

void CandyRenderer::DrawWorld(const Engine::WorldView& view) const {
    const Engine::Transform& t = transform();
    const Engine::Vector3 scale = t.LossyScale();
    // The picture's size follows the camera, not the object's scale, so a pop or a scale-in makes no new one.
    const int pixels = CandyArt::PixelBucket(std::max(size.x, size.y) * view.pixelsPerUnit);
    if (pixels != spritePixels || !sprite) {
        sprite = known ? CandyArt::ItemSprite(type, color, pixels) : CandyArt::PlaceholderSprite(pixels);
        spritePixels = pixels;
    }
    // In steps of 2 pixels, so a squash or a pop reuses the device's scaled copies of the picture.
    const float w = DrawSteps::Pixels(size.x * std::fabs(scale.x) * squash.x * view.pixelsPerUnit, 2);
    const float h = DrawSteps::Pixels(size.y * std::fabs(scale.y) * squash.y * view.pixelsPerUnit, 2);
    const Engine::Vector2 c = view.ToDevice(t.Position());
    // Squashing keeps the candy's bottom where it was, as if it sat on the square below.
    const float baseline = size.y * std::fabs(scale.y) * view.pixelsPerUnit * (1 - squash.y) / 2;
    const Engine::PixelRect r{c.x - w / 2, c.y - h / 2 + baseline, w, h};
    if (BombWarning()) {
        const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(Engine::Time::time()) * 9);
        const float g = DrawSteps::Pixels(w * (1.25f + 0.1f * pulse));
        view.device.DrawTexture(CandyArt::Glow()->Texture(view.device),
                                {c.x - g / 2, c.y - g / 2 + baseline, g, g},
                                DrawSteps::Faded({1, 0.1f, 0.05f, 1}, 0.45f + 0.35f * pulse));
    }
    view.device.DrawTexture(sprite->Texture(view.device), r, Engine::DrawHelpers::ToRgba8(tint),
                            -t.Rotation());
    ++view.stats.sprites;
    if (flash > 0.01f) {
        const float g = DrawSteps::Pixels(w * 1.1f);
        view.device.DrawTexture(CandyArt::Glow()->Texture(view.device),
                                {c.x - g / 2, c.y - g / 2 + baseline, g, g},
                                DrawSteps::Faded({1, 1, 1, 1}, flash));
    }
    const bool countdown = type == ItemsTypes::TimeBomb && known;
    if ((countdown || !known) && h > 8) {
        const std::string text = known ? std::to_string(timer) : "?";
        Engine::FontStyle style;
        style.bold = true;
        style.size = std::max(8, static_cast<int>(std::lround(h * (known ? 0.36f : 0.6f) / 2)) * 2);
        const Engine::TextSize ts = view.device.MeasureText(style, text);
        const float x = c.x - static_cast<float>(ts.w) / 2,
                    y = c.y + baseline - static_cast<float>(ts.h) / 2 + h * 0.03f;
        view.device.DrawText(style, text, x + 1, y + 1, {0, 0, 0, 200});
        const Engine::Rgba8 ink =
            BombWarning() ? Engine::Rgba8{255, 70, 60, 255} : Engine::Rgba8{255, 255, 255, 255};
        view.device.DrawText(style, text, x, y, ink);
        ++view.stats.texts;
    }
}

} // namespace Kit::View
