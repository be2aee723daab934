/*
 * Draws one frame in two passes over a cleared surface. The world pass needs a main camera: it
 * gathers sprites, particle bursts and text meshes from the active and persistent scenes, sorts
 * them by layer and order, and draws them back to front. The canvas pass then walks the UI trees
 * in visiting order, carrying clip and group alpha from the traversal. Both passes lay out text
 * with LayoutText and paint it with DrawPieces, and both turn y-up positions into the device's
 * y-down pixels. The result counts what was drawn.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/ClearColor.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"

namespace Engine {

namespace {

// One drawable with its sort key. The sequence is its place in the traversal and is unique, so it
// settles ties: std::sort alone does not keep the order of equal items. The component pointer is
// borrowed for the frame.
struct WorldItem {
    int layer;
    int order;
    std::size_t sequence;
    Component* component;
};

// Walks depth first, a parent's components before its children's, so on equal layer and order a
// child is drawn over its parent. An inactive object or a canvas ends the walk for its whole
// subtree; canvases have their own pass.
void CollectWorld(SceneObject* o, std::vector<WorldItem>& items) {
    if (!o->activeInHierarchy() || o->GetComponent<Canvas>())
        return;
    for (Component* c : o->Components()) {
        if (!c->isActiveAndEnabled())
            continue;
        // The layer name is resolved to an index here, once per item, so the sort compares only
        // integers.
        if (auto* s = dynamic_cast<SpriteRenderer*>(c))
            items.push_back({SortingLayers::IndexOf(s->sortingLayerName), s->sortingOrder, items.size(), c});
        else if (auto* p = dynamic_cast<ParticleBurst*>(c))
            items.push_back({SortingLayers::IndexOf(p->sortingLayerName), p->sortingOrder, items.size(), c});
        else if (auto* t = dynamic_cast<TextMesh*>(c))
            items.push_back({SortingLayers::IndexOf(t->sortingLayerName), t->sortingOrder, items.size(), c});
    }
    for (SceneObject* child : o->Children())
        CollectWorld(child, items);
}

// Column of the alignment: 0 left, 1 centre, 2 right. The centred values fall to the default.
int Horizontal(TextAlignment a) {
    switch (a) {
    case TextAlignment::UpperLeft:
    case TextAlignment::MiddleLeft:
    case TextAlignment::LowerLeft:
        return 0;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
        return 2;
    default:
        return 1;
    }
}

// Row of the alignment: 0 top, 1 middle, 2 bottom, with the middle values falling to the default.
int Vertical(TextAlignment a) {
    switch (a) {
    case TextAlignment::UpperLeft:
    case TextAlignment::UpperCenter:
    case TextAlignment::UpperRight:
        return 0;
    case TextAlignment::LowerLeft:
    case TextAlignment::LowerCenter:
    case TextAlignment::LowerRight:
        return 2;
    default:
        return 1;
    }
}

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

struct Frame {
    RenderDevice& device;
    float height;
    // Canvas units (y up) to device pixels (y down).
    PixelRect ToDevice(const UiRect& r, float scale) const {
        // The rectangle's top edge is r.y + r.h, which becomes the device's y. With height 600,
        // scale 2, y 10 and h 20, the top lands at 600 - 30 * 2 = 540 and the height is 40, so the
        // bottom is at 580, 20 pixels above the screen's lower edge.
        return {r.x * scale, height - (r.y + r.h) * scale, r.w * scale, r.h * scale};
    }
};

// size is in the text's own units (canvas units for UI); scale turns every run's size into pixels, so
// <size=N> means the same units as the font size.
TextLayoutResult LayoutText(RenderDevice& device, const std::string& text, bool rich, const Color& color,
                            int size, float scale, bool bold, const std::string& font, float w, float h,
                            int hAlign, int vAlign, bool wrap) {
    const RichTextStyle base{SceneRenderer::ToRgba8(color), std::max(1, size), bold};
    // Without rich text the string is a single run, so any tags in it show literally.
    std::vector<RichTextRun> runs =
        rich ? RichText::Parse(text, base) : std::vector<RichTextRun>{{text, base}};
    // Scaling comes after parsing so that the base size and tag sizes are treated alike: at scale
    // 1.5 a base of 24 becomes 36 and <size=10> becomes 15. The lower bound keeps small scales
    // from rounding a font to size 0.
    for (auto& run : runs)
        run.style.size = std::max(1, static_cast<int>(std::lround(run.style.size * scale)));
    TextLayoutOptions options;
    options.width = w;
    options.height = h;
    options.horizontal = hAlign;
    options.vertical = vAlign;
    options.wrap = wrap;
    options.fontFile = font;
    // The layout gets its measurements from the device that will draw the text, at the already
    // scaled sizes, so its positions are in device pixels.
    return TextLayout::Layout(
        runs, options, [&](const FontStyle& f, std::string_view s) { return device.MeasureText(f, s); },
        [&](const FontStyle& f) { return device.LineHeight(f); });
}

// Pieces are placed relative to x, y. The alpha multiplies each piece's own, so runs with a
// <color> fade together with the rest: 200 at alpha 0.5 becomes 100.
void DrawPieces(RenderDevice& device, const TextLayoutResult& layout, float x, float y, float alpha) {
    for (const TextPiece& p : layout.pieces) {
        Rgba8 c = p.color;
        c.a = static_cast<std::uint8_t>(std::lround(c.a * std::clamp(alpha, 0.0f, 1.0f)));
        device.DrawText(p.font, p.text, x + p.x, y + p.y, c);
    }
}

// Nine pieces: corners at their size, edges stretched one way, the centre both ways.
void DrawSliced(RenderDevice& device, TextureId tex, const Sprite& sprite, const PixelRect& dst, float scale,
                Rgba8 color) {
    // At least 1, so an empty sprite does not cause a division by zero below.
    const float tw = static_cast<float>(std::max(1, sprite.width())),
                th = static_cast<float>(std::max(1, sprite.height()));
    // The border as a fraction of the texture: 16 pixels of 64 give 0.25, so the cuts fall at 0.25
    // and 0.75.
    const float bu = sprite.border / tw, bv = sprite.border / th;
    // Corners take at most half the target, or opposite ones would cross. A border of 16 at scale
    // 2 wants 32 pixels, but in a target 40 high it gets 20; the whole corner is still sampled,
    // only drawn smaller.
    const float b = std::min({sprite.border * scale, dst.w / 2, dst.h / 2});
    // Whole pixels, so neighbouring pieces neither gap nor overlap.
    auto r = [](float v) { return std::round(v); };
    const float xs[4] = {r(dst.x), r(dst.x + b), r(dst.x + dst.w - b), r(dst.x + dst.w)};
    const float ys[4] = {r(dst.y), r(dst.y + b), r(dst.y + dst.h - b), r(dst.y + dst.h)};
    const float us[4] = {0, bu, 1 - bu, 1};
    const float vs[4] = {0, bv, 1 - bv, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const PixelRect piece{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // Happens when the corners use up the full width or height, leaving no room for the
            // middle pieces.
            if (piece.w <= 0 || piece.h <= 0)
                continue;
            device.DrawTexturePart(tex, piece, us[col], vs[row], us[col + 1], vs[row + 1], color);
        }
}

} // namespace

// Clamps before converting, since a channel outside 0 to 1 would not fit a byte. Rounds to
// nearest, so 0.5 gives 128. The alpha scale is applied before the clamp.
Rgba8 SceneRenderer::ToRgba8(const Color& c, float alphaScale) {
    auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a * alphaScale)};
}

RenderStats SceneRenderer::Render(SceneManager& scenes, RenderDevice& device) {
    RenderStats stats;
    Camera::SetScreenSize(device.Width(), device.Height());
    device.SetClip(nullptr);
    // The renderer's background is the default; a ClearColor on the main camera's object replaces
    // it.
    Color clear = background;
    if (Camera* camera = Camera::main())
        if (auto* c = camera->GetComponent<ClearColor>())
            clear = c->color;
    device.Clear(ToRgba8(clear));
    const float screenH = static_cast<float>(device.Height());

    // World.
    if (Camera* camera = Camera::main()) {
        // Without a main camera the world is skipped, but the canvases below are still drawn.
        std::vector<WorldItem> items;
        for (SceneObject* root : scenes.GetActiveScene().GetRootObjects())
            CollectWorld(root, items);
        // Persistent objects are collected last, so they are drawn over active-scene objects of
        // the same layer and order.
        for (SceneObject* root : scenes.PersistentScene().GetRootObjects())
            CollectWorld(root, items);
        std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
            if (a.layer != b.layer)
                return a.layer < b.layer;
            if (a.order != b.order)
                return a.order < b.order;
            return a.sequence < b.sequence;
        });
        // Pixels per world unit. orthographicSize is half the visible height, so a 600-pixel
        // screen with size 5 shows 10 units at 60 pixels each. A size of zero or less falls back
        // to 1 instead of dividing by it.
        const float ppu = camera->orthographicSize > 0 ? screenH / (2 * camera->orthographicSize) : 1;
        auto toDevice = [&](Vector3 world) {
            const Vector3 s = camera->WorldToScreenPoint(world);
            return Vector2(s.x, screenH - s.y);
        };
        for (const WorldItem& item : items) {
            const Transform& t = item.component->transform();
            if (auto* s = dynamic_cast<SpriteRenderer*>(item.component)) {
                const Vector3 scale = t.LossyScale();
                // The absolute value keeps the rectangle's size positive when the object has a
                // negative scale.
                const float w = s->size.x * std::fabs(scale.x) * ppu,
                            h = s->size.y * std::fabs(scale.y) * ppu;
                const Vector2 c = toDevice(t.Position());
                const TextureId tex = s->sprite ? s->sprite->Texture(device) : 0;
                const PixelRect r{c.x - w / 2, c.y - h / 2, w, h};
                // The device turns clockwise on screen while a y-up world turns the other way,
                // hence the minus sign. With no texture the sprite is a plain rectangle in its
                // colour.
                if (tex)
                    device.DrawTexture(tex, r, ToRgba8(s->color), -t.Rotation());
                else
                    device.FillRect(r, ToRgba8(s->color));
                ++stats.sprites;
            } else if (auto* p = dynamic_cast<ParticleBurst*>(item.component)) {
                const Vector3 origin = t.Position();
                const TextureId tex = p->sprite ? p->sprite->Texture(device) : 0;
                for (const Particle& part : p->Particles()) {
                    // Share of life used, 0 at birth and 1 at the end: age 0.5 of lifetime 2 gives
                    // 0.25. A particle without a lifetime goes straight to 1, the end colour.
                    const float k = part.lifetime > 0 ? part.age / part.lifetime : 1;
                    // Particle positions are offsets from the burst's position in world units; the
                    // object's rotation and scale are not applied to them.
                    const Vector2 c = toDevice(origin + Vector3(part.position.x, part.position.y, 0));
                    const float size = part.size * ppu;
                    const PixelRect r{c.x - size / 2, c.y - size / 2, size, size};
                    const Rgba8 color = ToRgba8(Color::Lerp(p->startColor, p->endColor, k));
                    if (tex)
                        device.DrawTexture(tex, r, color, -part.angle);
                    else
                        device.FillRect(r, color);
                    ++stats.particles;
                }
            } else if (auto* m = dynamic_cast<TextMesh*>(item.component)) {
                const Vector2 c = toDevice(t.Position());
                // characterSize is in world units: 0.5 at 60 pixels per unit gives a 30-pixel
                // font. As px is already in pixels, the layout call passes a scale of 1.
                const int px = std::max(1, static_cast<int>(std::lround(m->characterSize * ppu)));
                // World text has no box: width and height are 0, wrapping is off, and both
                // alignments ask for the centre.
                auto layout = LayoutText(device, m->text, true, m->color, px, 1, m->bold, "DejaVuSans.ttf", 0,
                                         0, 1, 1, false);
                DrawPieces(device, layout, c.x, c.y, 1);
                ++stats.texts;
            }
        }
    }

    // Canvases, over the world.
    for (Canvas* canvas : UiTraversal::Canvases(scenes)) {
        const float scale = canvas->ScaleFactor();
        Frame frame{device, screenH};
        // The negative size makes an ordinary first clip compare as different, so it gets set on
        // the device.
        UiRect lastClip{-1, -1, -1, -1};
        UiTraversal::WalkCanvas(*canvas, [&](const UiVisit& v) {
            // At this alpha a colour channel of 1 would come to 0.001 * 255 = 0.255, which rounds
            // to 0, so nothing visible is lost.
            if (v.alpha <= 0.001f)
                return false; // an invisible group hides its subtree
            // The device's clip changes only when the visited one does. This holds only if code
            // that sets another clip during the visit puts v.clip back before it ends.
            if (!(v.clip == lastClip)) {
                lastClip = v.clip;
                const PixelRect clip = frame.ToDevice(v.clip, scale);
                device.SetClip(&clip);
            }
            const PixelRect r = frame.ToDevice(v.rect, scale);
            // Components are drawn in list order, so a later one on the same object covers an
            // earlier one.
            for (Component* c : v.object->Components()) {
                if (!c->enabled())
                    continue;
                if (auto* image = dynamic_cast<Image*>(c)) {
                    Color color = image->color;
                    // The tint multiplies channel by channel, so white leaves the image's colour
                    // as it is.
                    if (auto* sel = v.object->GetComponent<Selectable>())
                        color = Multiply(color, sel->CurrentTint());
                    const Rgba8 rgba = ToRgba8(color, v.alpha);
                    PixelRect dst = r;
                    const TextureId tex = image->sprite ? image->sprite->Texture(device) : 0;
                    // Fits the sprite's proportions inside the rectangle and centres it. A square
                    // sprite in 200 x 100 has aspect 1 against 2, so its width becomes 100 and x
                    // moves by 50. The height checks guard the two divisions.
                    if (image->preserveAspect && image->sprite && image->sprite->height() > 0 && dst.h > 0) {
                        const float aspect =
                            static_cast<float>(image->sprite->width()) / image->sprite->height();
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
                    const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
                    // An image marked as sliced but lacking a texture or border is drawn by the
                    // plain branches instead.
                    const bool sliced = tex && image->type == ImageType::Sliced && image->sprite->border > 0;
                    // Must be tested before the plain fills, which would otherwise take this case
                    // and cut the texture without slicing it.
                    if (image->fillMethod != FillMethod::None && sliced) {
                        // A sliced fill is the whole panel seen through a clip, so its rounded ends stay
                        // round.
                        PixelRect part = dst;
                        if (image->fillMethod == FillMethod::Horizontal)
                            part.w *= fill;
                        else {
                            part.h *= fill;
                            // A vertical fill rises from the bottom: with height 100 and fill
                            // 0.25, part is 25 high and starts 75 pixels down.
                            part.y += dst.h - part.h;
                        }
                        // The fill's clip replaces the current one, so it is intersected with
                        // v.clip to keep the image inside its clipping parent. With no overlap the
                        // size is held at 0, not negative.
                        const PixelRect outer = frame.ToDevice(v.clip, scale);
                        const float x0 = std::max(part.x, outer.x), y0 = std::max(part.y, outer.y);
                        const float x1 = std::min(part.x + part.w, outer.x + outer.w);
                        const float y1 = std::min(part.y + part.h, outer.y + outer.h);
                        const PixelRect clip{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
                        device.SetClip(&clip);
                        DrawSliced(device, tex, *image->sprite, dst, scale, rgba);
                        // lastClip still names v.clip, so without this the rest of this object,
                        // and later objects with the same clip, would be cut to the filled part.
                        device.SetClip(&outer);
                    } else if (image->fillMethod == FillMethod::Horizontal) {
                        // The target and the sampled part of the texture shrink by the same
                        // fraction, so the picture is cut off, not squeezed.
                        dst.w *= fill;
                        if (tex)
                            device.DrawTexturePart(tex, dst, 0, 0, fill, 1, rgba);
                        else
                            device.FillRect(dst, rgba);
                    } else if (image->fillMethod == FillMethod::Vertical) {
                        const float h = dst.h * fill;
                        // Keeps the bottom edge in place. v runs downwards, so fill 0.25 shows the
                        // texture from 0.75 to 1, its lowest quarter.
                        dst.y += dst.h - h;
                        dst.h = h;
                        if (tex)
                            device.DrawTexturePart(tex, dst, 0, 1 - fill, 1, 1, rgba);
                        else
                            device.FillRect(dst, rgba);
                    } else if (sliced) {
                        DrawSliced(device, tex, *image->sprite, dst, scale, rgba);
                    } else if (tex) {
                        device.DrawTexture(tex, dst, rgba, 0);
                    } else {
                        device.FillRect(dst, rgba);
                    }
                    ++stats.images;
                } else if (auto* text = dynamic_cast<Text*>(c)) {
                    // The font size in pixels, used only to place and size the caret; LayoutText
                    // does its own scaling.
                    const int px = std::max(1, static_cast<int>(std::lround(text->fontSize * scale)));
                    // The box is in device pixels, while the font size is in canvas units and is
                    // passed along with the scale.
                    auto layout =
                        LayoutText(device, text->text, text->richText, text->color, text->fontSize, scale,
                                   text->bold, text->font, r.w, r.h, Horizontal(text->alignment),
                                   Vertical(text->alignment), text->wrap);
                    DrawPieces(device, layout, r.x, r.y, v.alpha);
                    ++stats.texts;
                    // The caret of a focused input field, after the last character.
                    if (auto* field = v.object->GetComponentInParent<InputField>();
                        field && field->textComponent.Get() == text && field->CaretVisible()) {
                        // Start position for an empty text: the left edge when left-aligned,
                        // otherwise the middle, and centred vertically. In a box 40 high with a
                        // 20-pixel font it begins 10 pixels down.
                        float cx = r.x + (Horizontal(text->alignment) == 0 ? 0 : r.w / 2),
                              cy = r.y + r.h / 2 - px / 2.0f;
                        if (!layout.pieces.empty()) {
                            const TextPiece& last = layout.pieces.back();
                            // A piece stores its start, so its width is measured again to find
                            // where the text ends.
                            cx = r.x + last.x + device.MeasureText(last.font, last.text).w;
                            cy = r.y + last.y;
                        }
                        // At least 2 pixels wide so it stays visible at small scales, and slightly
                        // taller than the font: 22 pixels for a size of 20.
                        device.FillRect({cx + 1, cy + 2, std::max(2.0f, scale * 2), px * 1.1f},
                                        ToRgba8(text->color, v.alpha));
                    }
                } else if (auto* burst = dynamic_cast<ParticleBurst*>(c)) {
                    const TextureId tex = burst->sprite ? burst->sprite->Texture(device) : 0;
                    // UI particles spread from the middle of the object's rectangle, with offsets
                    // in canvas units. Their y points up, so it is subtracted below.
                    const Vector2 center{r.x + r.w / 2, r.y + r.h / 2};
                    for (const Particle& part : burst->Particles()) {
                        const float k = part.lifetime > 0 ? part.age / part.lifetime : 1;
                        const float size = part.size * scale;
                        const PixelRect pr{center.x + part.position.x * scale - size / 2,
                                           center.y - part.position.y * scale - size / 2, size, size};
                        const Rgba8 color =
                            ToRgba8(Color::Lerp(burst->startColor, burst->endColor, k), v.alpha);
                        if (tex)
                            device.DrawTexture(tex, pr, color, -part.angle);
                        else
                            device.FillRect(pr, color);
                        ++stats.particles;
                    }
                }
            }
            return true;
        });
        // Clears the last object's clip, so it affects neither the next canvas, which starts with
        // a fresh lastClip, nor drawing done after Render.
        device.SetClip(nullptr);
    }
    return stats;
}

} // namespace Engine
