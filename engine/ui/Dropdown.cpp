/*
 * Keeps a chosen index into a list of strings and builds the open list from ordinary UI objects on
 * demand. SetValue and SetValueWithoutNotify go through Apply, which clamps the index, updates the
 * caption and then notifies if asked. Show creates a full-canvas blocker, a panel and one button
 * per option; a click on the blocker or an option calls Hide, which destroys the lot, and an
 * option then also sets the value.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/render/Procedural.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

void Dropdown::Start() {
    RefreshShownValue();
}

void Dropdown::SetValue(int v) {
    Apply(v, true);
}
void Dropdown::SetValueWithoutNotify(int v) {
    Apply(v, false);
}

void Dropdown::Apply(int v, bool notify) {
    // With three options, 7 becomes 2 and -4 becomes 0.
    v = options.empty() ? -1 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    const bool changed = v != current;
    current = v;
    RefreshShownValue();
    if (changed && notify)
        onValueChanged.Invoke(current);
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    // The first option is chosen silently when there was no choice: onValueChanged is not raised.
    if (current < 0 && !options.empty())
        current = 0;
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    current = -1;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (!captionText)
        return;
    // options is public and may shrink without current following, so an index past the end shows
    // an empty caption.
    captionText->text = (current >= 0 && current < static_cast<int>(options.size())) ? options[current] : "";
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable())
        return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the canvas, not under this object, so it would stay open without this
    // call.
    Hide();
}

void Dropdown::Hide() {
    if (SceneObject* l = list.Get())
        Destroy(l);
    list = nullptr;
}

void Dropdown::Show() {
    auto* rt = GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    if (!canvas || IsExpanded())
        return;
    const UiRect own = rt->CanvasRect();
    // The list lives at the end of the canvas so it draws over everything and gets the pointer first.
    SceneObject* root = CreateObject("Dropdown List", canvas->sceneObject());
    if (!root)
        return;
    list = Ref<SceneObject>(root);
    root->AddComponent<RectTransform>()->Stretch();
    // A transparent blocker over the whole canvas: a click outside the list closes it.
    auto* blockerImage = root->AddComponent<Image>();
    blockerImage->color = Color(0, 0, 0, 0.25f);
    auto* blocker = root->AddComponent<Button>();
    // The buttons hold a Ref instead of this, as the dropdown may be destroyed while its list is
    // open.
    Ref<Dropdown> self(this);
    blocker->onClick += [self] {
        if (self)
            self->Hide();
    };

    const float height = itemHeight * static_cast<float>(options.size()) + 8;
    SceneObject* panel = CreateObject("Panel", root);
    auto* prt = panel->AddComponent<RectTransform>();
    const UiRect canvasRect = canvas->Rect();
    float top = own.y; // below the caption, or above it when there is no room
    // Three 60-unit items give height 188. A caption at y = 100 and 60 high lacks that room below,
    // so top becomes 348 and the panel spans 160 to 348, standing on the caption's upper edge.
    if (top - height < 0)
        top = std::min(canvasRect.h, own.y + own.h + height);
    prt->Place({0, 0}, {own.x, top - height}, {own.w, height});
    prt->pivot = {0, 0};
    auto* bg = panel->AddComponent<Image>();
    bg->sprite = Procedural::RoundedRect(40, 40, 12);
    bg->type = ImageType::Sliced;
    bg->color = listColor;

    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        SceneObject* item = CreateObject("Item " + std::to_string(i), panel);
        auto* irt = item->AddComponent<RectTransform>();
        irt->Row(1, -4 - itemHeight * static_cast<float>(i), itemHeight, 4);
        irt->pivot = {0.5f, 1};
        auto* img = item->AddComponent<Image>();
        img->color = i == current ? selectedItemColor : Color(1, 1, 1, 0);
        auto* button = item->AddComponent<Button>();
        button->onClick += [self, i] {
            if (!self)
                return;
            // Closing first means that listeners of the new value already find the list closed.
            self->Hide();
            self->SetValue(i);
        };
        SceneObject* label = CreateObject("Label", item);
        label->AddComponent<RectTransform>()->Stretch(20, 10, 0, 0);
        auto* text = label->AddComponent<Text>();
        text->text = options[i];
        text->fontSize = fontSize;
        text->color = itemTextColor;
        text->alignment = TextAlignment::MiddleLeft;
        text->richText = false;
    }
}

} // namespace Engine
