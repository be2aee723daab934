/*
 * Draws one image into its pixel rectangle. The image colour, the tint of a Selectable and the
 * inherited alpha merge into one colour, the rectangle shrinks to the sprite's proportions if
 * asked, and then the fill method and the sliced type choose the draw call. Without a texture the
 * rectangle is filled with plain colour.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/DrawHelpers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"

namespace Engine {

namespace {

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace

void Image::DrawUi(const UiView& view) const {
    RenderDevice& device = view.device;
    Color tinted = color;
    if (auto* sel = view.object.GetComponent<Selectable>())
        tinted = Multiply(tinted, sel->CurrentTint());
    const Rgba8 rgba = DrawHelpers::ToRgba8(tinted, view.alpha);
    PixelRect dst = view.rect;
    const TextureId tex = sprite ? sprite->Texture(device) : 0;
    if (preserveAspect && sprite && sprite->height() > 0 && dst.h > 0) {
        const float aspect = static_cast<float>(sprite->width()) / sprite->height();
        // A 200x100 sprite in a 300x100 rectangle has aspect 2 against 3, so the width becomes 200
        // and x moves by 50; the other branch centres vertically in the same way.
        if (dst.w / dst.h > aspect) {
            const float w = dst.h * aspect;
            dst.x += (dst.w - w) / 2;
            dst.w = w;
        } else {
            const float h = dst.w / aspect;
            dst.y += (dst.h - h) / 2;
            dst.h = h;
        }
    }
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    const bool sliced = tex && type == ImageType::Sliced && sprite->border > 0;
    if (fillMethod != FillMethod::None && sliced) {
        // A sliced fill is the whole panel seen through a clip, so its rounded ends stay round.
        PixelRect part = dst;
        if (fillMethod == FillMethod::Horizontal)
            part.w *= fill;
        else {
            part.h *= fill;
            part.y += dst.h - part.h;
        }
        const PixelRect& outer = view.clip;
        // Intersecting with the outer clip keeps the fill inside the area the image may draw to;
        // the size stops at 0 when the two do not overlap.
        const float x0 = std::max(part.x, outer.x), y0 = std::max(part.y, outer.y);
        const float x1 = std::min(part.x + part.w, outer.x + outer.w);
        const float y1 = std::min(part.y + part.h, outer.y + outer.h);
        const PixelRect clip{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        device.SetClip(&clip);
        DrawHelpers::DrawSliced(device, tex, *sprite, dst, view.scale, rgba);
        // Puts the outer clip back, so that the partial one does not cut off later drawing.
        device.SetClip(&outer);
    } else if (fillMethod == FillMethod::Horizontal) {
        dst.w *= fill;
        if (tex)
            device.DrawTexturePart(tex, dst, 0, 0, fill, 1, rgba);
        else
            device.FillRect(dst, rgba);
    } else if (fillMethod == FillMethod::Vertical) {
        // y grows downwards: at height 100 and fill 0.25 the strip is 25 tall, starts 75 lower and
        // shows the texture from 0.75 to 1.
        const float h = dst.h * fill;
        dst.y += dst.h - h;
        dst.h = h;
        if (tex)
            device.DrawTexturePart(tex, dst, 0, 1 - fill, 1, 1, rgba);
        else
            device.FillRect(dst, rgba);
    } else if (sliced) {
        DrawHelpers::DrawSliced(device, tex, *sprite, dst, view.scale, rgba);
    } else if (tex) {
        device.DrawTexture(tex, dst, rgba, 0);
    } else {
        device.FillRect(dst, rgba);
    }
    ++view.stats.images;
}

} // namespace Engine
