/*
 * Builds ready-made widgets as small trees of scene objects. CreateRect supplies objects stretched
 * over their parent, and each builder then places them, adds images and texts, and links the parts
 * to the behaviour component through Refs. Default colours and sizes are read from the shared
 * style at creation, so changing the style later leaves existing widgets as they are. The parent
 * must not be null, since its scene is used to create the objects.
 */
#include "engine/ui/UiFactory.h"

#include "engine/render/Procedural.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine {

UiStyle UiFactory::style;

namespace {
// Color::Clear() stands for "not given", so a fully transparent colour cannot be requested for a
// text or a button.
bool IsUnset(const Color& c) {
    return c == Color::Clear();
}
} // namespace

Canvas* UiFactory::CreateCanvas(Scene& scene, const std::string& name, Vector2 reference) {
    SceneObject* o = scene.CreateObject(name);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->referenceResolution = reference;
    // CanvasRect returns the canvas's own rectangle for this object, whatever these anchors say.
    o->AddComponent<RectTransform>()->Stretch();
    return canvas;
}

SceneObject* UiFactory::CreateRect(SceneObject* parent, const std::string& name) {
    SceneObject* o = parent->scene()->CreateObject(name, parent);
    // Fills the parent until the caller places it otherwise.
    o->AddComponent<RectTransform>()->Stretch();
    return o;
}

Image* UiFactory::CreatePanel(SceneObject* parent, const std::string& name, Color color, int radius) {
    SceneObject* o = CreateRect(parent, name);
    auto* image = o->AddComponent<Image>();
    // A negative radius takes the style's; 0 leaves the panel without a sprite, with square
    // corners.
    const int r = radius < 0 ? style.radius : radius;
    // The sprite is two corners plus 8 pixels: radius 14 gives 36 x 36. Sliced drawing stretches
    // that middle strip and keeps the corners' shape at any panel size.
    image->sprite = r > 0 ? Procedural::RoundedRect(2 * r + 8, 2 * r + 8, r) : nullptr;
    image->type = ImageType::Sliced;
    image->color = color;
    return image;
}

Text* UiFactory::CreateText(SceneObject* parent, const std::string& name, const std::string& content,
                            int fontSize, Color color) {
    SceneObject* o = CreateRect(parent, name);
    auto* text = o->AddComponent<Text>();
    text->text = content;
    // Zero or a negative size selects the style's font size.
    text->fontSize = fontSize > 0 ? fontSize : style.fontSize;
    text->color = IsUnset(color) ? style.text : color;
    return text;
}

Button* UiFactory::CreateButton(SceneObject* parent, const std::string& name, const std::string& label,
                                Color color) {
    Image* bg = CreatePanel(parent, name, IsUnset(color) ? style.accent : color);
    SceneObject* o = bg->sceneObject();
    // Replaces the stretch from CreatePanel with a fixed size at the parent's centre; callers can
    // place the button again afterwards.
    o->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {240, 80});
    auto* button = o->AddComponent<Button>();
    Text* text = CreateText(o, "Label", label, style.fontSize, style.onAccent);
    text->bold = true;
    return button;
}

Toggle* UiFactory::CreateToggle(SceneObject* parent, const std::string& name, const std::string& label,
                                bool on, bool round) {
    SceneObject* o = CreateRect(parent, name);
    o->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 56});
    // The whole row takes the pointer, so clicking the label toggles too.
    auto* hit = o->AddComponent<Image>();
    hit->color = Color::Clear();
    auto* toggle = o->AddComponent<Toggle>();

    SceneObject* box = CreateRect(o, "Background");
    // Sits at the row's left edge, centred vertically: 48 in a row of 56 leaves 4 units above and
    // below.
    box->GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0}, {48, 48});
    box->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    auto* boxImage = box->AddComponent<Image>();
    boxImage->sprite = round ? Procedural::Circle(96) : Procedural::RoundedRect(48, 48, 10);
    boxImage->color = style.border;
    SceneObject* inner = CreateRect(box, "Inner");
    // The 4-unit inset leaves a 40 x 40 face in the panel colour, with the box behind it showing
    // as a border.
    inner->GetComponent<RectTransform>()->Stretch(4, 4, 4, 4);
    auto* innerImage = inner->AddComponent<Image>();
    innerImage->sprite = round ? Procedural::Circle(96) : Procedural::RoundedRect(40, 40, 8);
    innerImage->color = style.panel;
    // The inner images do not take the pointer, which is left to the row's own image.
    innerImage->raycastTarget = false;

    SceneObject* check = CreateRect(box, "Checkmark");
    // The round dot is 48 - 24 = 24 units wide, the square box's check mark 48 - 12 = 36.
    check->GetComponent<RectTransform>()->Stretch(round ? 12 : 6, round ? 12 : 6, round ? 12 : 6,
                                                  round ? 12 : 6);
    auto* checkImage = check->AddComponent<Image>();
    checkImage->sprite = round ? Procedural::Circle(96) : Procedural::Check(64);
    checkImage->color = style.accent;
    checkImage->raycastTarget = false;
    toggle->graphic = Ref<SceneObject>(check);

    Text* text = CreateText(o, "Label", label);
    text->alignment = TextAlignment::MiddleLeft;
    // Starts after the 48-unit box and a gap of 16.
    text->GetComponent<RectTransform>()->Stretch(64, 0, 0, 0);
    toggle->SetIsOnWithoutNotify(on);
    // Needed for a toggle that starts off: Apply returns early when the value is unchanged, so the
    // line above would leave the check mark active.
    check->SetActive(on);
    return toggle;
}

Dropdown* UiFactory::CreateDropdown(SceneObject* parent, const std::string& name,
                                    const std::vector<std::string>& options) {
    Image* bg = CreatePanel(parent, name, style.field, 14);
    SceneObject* o = bg->sceneObject();
    o->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {360, 72});
    auto* dropdown = o->AddComponent<Dropdown>();
    dropdown->normalColor = Color::White();
    Text* caption = CreateText(o, "Label", "");
    caption->alignment = TextAlignment::MiddleLeft;
    // Option texts appear literally, even if they contain markup characters.
    caption->richText = false;
    caption->GetComponent<RectTransform>()->Stretch(24, 64, 0, 0);
    SceneObject* arrow = CreateRect(o, "Arrow");
    // The pivot is on the arrow's right edge, so in the default width of 360 the arrow covers 292
    // to 324.
    arrow->GetComponent<RectTransform>()->Place({1, 0.5f}, {-36, 0}, {32, 32});
    auto* arrowImage = arrow->AddComponent<Image>();
    arrowImage->sprite = Procedural::Arrow(32);
    arrowImage->color = style.hint;
    arrowImage->raycastTarget = false;
    dropdown->captionText = Ref<Text>(caption);
    dropdown->options = options;
    dropdown->SetValueWithoutNotify(0);
    return dropdown;
}

Slider* UiFactory::CreateSlider(SceneObject* parent, const std::string& name, float min, float max,
                                float value) {
    SceneObject* o = CreateRect(parent, name);
    o->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 48});
    auto* hit = o->AddComponent<Image>();
    // Invisible, but covers the full 48-unit height, so a press just above or below the thin track
    // still counts.
    hit->color = Color::Clear();
    auto* slider = o->AddComponent<Slider>();
    // White multiplies to no change, so pressing does not darken the slider.
    slider->pressedColor = Color::White();

    SceneObject* track = CreateRect(o, "Background");
    // Margins of 16 leave a 16-unit strip in a height of 48, which the sprite's radius of 8 gives
    // fully round ends.
    track->GetComponent<RectTransform>()->Stretch(0, 0, 16, 16);
    auto* trackImage = track->AddComponent<Image>();
    trackImage->sprite = Procedural::RoundedRect(32, 16, 8);
    trackImage->type = ImageType::Sliced;
    trackImage->color = style.border;
    trackImage->raycastTarget = false;

    SceneObject* fillArea = CreateRect(o, "Fill Area");
    // Covers the same strip as the track, so the fill's anchors are fractions of the track's
    // width.
    fillArea->GetComponent<RectTransform>()->Stretch(0, 0, 16, 16);
    SceneObject* fill = CreateRect(fillArea, "Fill");
    auto* fillImage = fill->AddComponent<Image>();
    fillImage->sprite = Procedural::RoundedRect(32, 16, 8);
    fillImage->type = ImageType::Sliced;
    fillImage->color = style.accent;
    fillImage->raycastTarget = false;
    auto* fillRt = fill->GetComponent<RectTransform>();
    // The fill's width must come from its anchors alone, which UpdateVisuals moves; a size offset
    // would add a constant and show a fill even at the minimum.
    fillRt->sizeDelta = {0, 0};
    fillRt->anchoredPosition = {0, 0};
    fillRt->pivot = {0, 0.5f};

    SceneObject* handle = CreateRect(o, "Handle");
    auto* handleRt = handle->GetComponent<RectTransform>();
    // UpdateVisuals changes only the horizontal anchors, so the vertical centring set here lasts.
    // With the pivot in the middle, the 44-unit handle overhangs the track by 22 at either end.
    handleRt->anchorMin = {0, 0.5f};
    handleRt->anchorMax = {0, 0.5f};
    handleRt->pivot = {0.5f, 0.5f};
    handleRt->sizeDelta = {44, 44};
    auto* handleImage = handle->AddComponent<Image>();
    handleImage->sprite = Procedural::Circle(88);
    handleImage->color = Color::White();
    handleImage->raycastTarget = false;
    SceneObject* ring = CreateRect(handle, "Ring");
    // Leaves a 32-unit disc in the accent colour inside the white handle.
    ring->GetComponent<RectTransform>()->Stretch(6, 6, 6, 6);
    auto* ringImage = ring->AddComponent<Image>();
    ringImage->sprite = Procedural::Circle(88);
    ringImage->color = style.accent;
    ringImage->raycastTarget = false;

    slider->fillRect = Ref<RectTransform>(fillRt);
    slider->handleRect = Ref<RectTransform>(handleRt);
    slider->minValue = min;
    slider->maxValue = max;
    // Comes after the references and limits: with the default range of 0 to 1, a value of 50 would
    // be cut to 1, and without the references the fill and handle would not move to it.
    slider->SetValueWithoutNotify(value);
    return slider;
}

InputField* UiFactory::CreateInputField(SceneObject* parent, const std::string& name,
                                        const std::string& placeholder, ContentType type) {
    Image* bg = CreatePanel(parent, name, style.field, 14);
    SceneObject* o = bg->sceneObject();
    o->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {480, 72});
    auto* field = o->AddComponent<InputField>();
    // Both tints are white, so clicking into the field does not change its colour.
    field->normalColor = Color::White();
    field->pressedColor = Color::White();
    field->contentType = type;
    // The size of -1 selects the style's font size.
    Text* hint = CreateText(o, "Placeholder", placeholder, -1, style.hint);
    hint->alignment = TextAlignment::MiddleLeft;
    // Same margins as the typed text below, so the hint and the text start at the same place.
    hint->GetComponent<RectTransform>()->Stretch(20, 20, 0, 0);
    Text* text = CreateText(o, "Text", "");
    text->alignment = TextAlignment::MiddleLeft;
    // Typed markup characters must show as they are instead of being read as formatting.
    text->richText = false;
    // With wrapping and fitting both off, a long entry stays on one line at full size and runs
    // past the rectangle, and the caret follows its end.
    text->wrap = false;
    text->fitToRect = false;
    text->GetComponent<RectTransform>()->Stretch(20, 20, 0, 0);
    field->textComponent = Ref<Text>(text);
    field->placeholder = Ref<Text>(hint);
    return field;
}

ScrollRect* UiFactory::CreateScrollView(SceneObject* parent, const std::string& name) {
    Image* bg = CreatePanel(parent, name, style.field, 14);
    // No placement follows, so the scroll view fills its parent until the caller changes that.
    SceneObject* o = bg->sceneObject();
    auto* scroll = o->AddComponent<ScrollRect>();
    SceneObject* viewport = CreateRect(o, "Viewport");
    viewport->GetComponent<RectTransform>()->Stretch(8, 8, 8, 8);
    // Content taller than the viewport would otherwise be drawn over whatever surrounds it.
    viewport->AddComponent<RectMask>();
    SceneObject* content = viewport->scene()->CreateObject("Content", viewport);
    auto* crt = content->AddComponent<RectTransform>();
    // Full width and hung from the viewport's top, with the pivot on the top edge. Added height
    // therefore grows downwards, an offset of 0 shows the top, and a positive offset moves the
    // content up, which is what ScrollRect's arithmetic relies on.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 0};
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 8;
    layout->paddingTop = layout->paddingBottom = 4;
    scroll->viewport = Ref<RectTransform>(viewport->GetComponent<RectTransform>());
    scroll->content = Ref<RectTransform>(crt);
    return scroll;
}

// Gives the object that rows should be added under, or null when the scroll view is null or has no
// content.
SceneObject* UiFactory::ScrollContent(ScrollRect* scroll) {
    return scroll && scroll->content ? scroll->content->sceneObject() : nullptr;
}

} // namespace Engine
