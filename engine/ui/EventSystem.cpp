/*
 * Turns one frame of mouse and touch state into handler calls on scene objects. Process finds the
 * UI object under the pointer, falls back to a world collider, and climbs from that hit to the
 * nearest ancestor with a suitable handler. A press fixes the press and drag targets, which then
 * receive the release and the drags wherever the pointer goes; a click follows only when the
 * release finds the same press target. All of this lives in one shared State, so there is a single
 * pointer and a single selected component.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"

namespace Engine {

namespace {

// Objects are held through Ref because they may be destroyed between press and release; Get then
// gives null and Send skips them.
struct State {
    Ref<SceneObject> pressTarget;
    Ref<SceneObject> dragTarget;
    Ref<Component> selected;
    bool pressActive = false;
    bool pressOnUi = false;
    bool overUi = false;
    Vector2 pressPosition;
};

State& S() {
    static State state;
    return state;
}

bool TakesPointer(SceneObject* o) {
    if (auto* image = o->GetComponent<Image>(); image && image->enabled() && image->raycastTarget)
        return true;
    if (auto* text = o->GetComponent<Text>(); text && text->enabled() && text->raycastTarget)
        return true;
    return false;
}

template <class Handler> SceneObject* FirstWith(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->GetParent())
        for (Component* c : o->Components())
            if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c))
                return o;
    return nullptr;
}

// Down and click handlers are tested together at each level, so the nearest object with either
// kind wins over its ancestors.
SceneObject* PressHandlerOf(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->GetParent())
        for (Component* c : o->Components())
            if (c->isActiveAndEnabled() &&
                (dynamic_cast<IPointerDownHandler*>(c) || dynamic_cast<IPointerClickHandler*>(c)))
                return o;
    return nullptr;
}

// Handlers run from a snapshot: a handler may deactivate or destroy things.
template <class Handler, class Call> void Send(SceneObject* target, Call call) {
    if (!target)
        return;
    Ref<SceneObject> keep(target);
    for (Component* c : target->Components()) {
        // A handler that destroyed the target ends the delivery here, before its components are
        // touched again.
        if (!keep)
            return;
        if (!c->isActiveAndEnabled())
            continue;
        if (auto* h = dynamic_cast<Handler*>(c)) {
            try {
                call(*h);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in a pointer handler on '") + target->name +
                           "': " + e.what());
            }
        }
    }
}

SceneObject* WorldHit(Vector2 screen) {
    Camera* camera = Camera::main();
    if (!camera)
        return nullptr;
    const Vector3 w = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
    Collider2D* c = Physics2D::OverlapPoint(Vector2(w.x, w.y));
    return c ? c->sceneObject() : nullptr;
}

} // namespace

SceneObject* EventSystem::RaycastUI(SceneManager& scenes, Vector2 screen) {
    SceneObject* top = nullptr;
    UiTraversal::Walk(scenes, [&](const UiVisit& v) {
        const Vector2 p = v.canvas->ScreenToCanvas(screen);
        // Later hits overwrite earlier ones, so the walk has to visit objects in drawing order for
        // the last hit to be the topmost.
        if (v.raycasts && TakesPointer(v.object) && v.rect.Contains(p) && v.clip.Contains(p))
            top = v.object;
        return true;
    });
    return top;
}

SceneObject* EventSystem::PressTargetAt(SceneManager& scenes, Vector2 screen) {
    // A UI hit settles the matter even when it has no press handler: the null result keeps the
    // press from falling through to the world.
    if (SceneObject* ui = RaycastUI(scenes, screen))
        return PressHandlerOf(ui);
    if (SceneObject* world = WorldHit(screen))
        return PressHandlerOf(world);
    return nullptr;
}

void EventSystem::Process(SceneManager& scenes) {
    State& s = S();
    const Vector2 pos = Input::mousePosition();
    SceneObject* uiHit = RaycastUI(scenes, pos);
    // A press that began on the UI keeps this true after the pointer slides off, up to and
    // including the frame of its release.
    s.overUi = uiHit != nullptr || (s.pressActive && s.pressOnUi);
    PointerEventData data{pos, s.pressPosition,
                          Input::touchCount() ? Input::GetTouch(0).deltaPosition : Vector2{}};

    if (Input::GetMouseButtonDown(0)) {
        s.pressActive = true;
        s.pressOnUi = uiHit != nullptr;
        s.overUi = s.overUi || s.pressOnUi;
        s.pressPosition = pos;
        data.pressPosition = pos;
        SceneObject* hit = uiHit ? uiHit : WorldHit(pos);
        SceneObject* target = hit ? PressHandlerOf(hit) : nullptr;
        SceneObject* drag = hit ? FirstWith<IDragHandler>(hit) : nullptr;
        s.pressTarget = Ref<SceneObject>(target);
        s.dragTarget = Ref<SceneObject>(drag);
        // Pressing anything else ends the current text editing.
        Component* focus = nullptr;
        // Only the press target's own components count. A target without a select handler leaves
        // focus null, which deselects the previous component below.
        if (target)
            for (Component* c : target->Components())
                if (dynamic_cast<ISelectHandler*>(c))
                    focus = c;
        if (focus != s.selected.Get())
            SetSelected(focus);
        Send<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    } else if (s.pressActive && Input::GetMouseButton(0) && Input::GetTouch(0).phase == TouchPhase::Moved) {
        Send<IDragHandler>(s.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }

    // Scrolling follows the UI object under the pointer, not the press target, and is not sent to
    // world objects.
    if (const Vector2 wheel = Input::mouseScrollDelta(); wheel.x != 0 || wheel.y != 0) {
        if (SceneObject* target = uiHit ? FirstWith<IScrollHandler>(uiHit) : nullptr)
            Send<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(wheel); });
    }

    // Tested separately from the press above, so a tap that begins and ends within one frame still
    // gets its down, up and click.
    if (Input::GetMouseButtonUp(0) && s.pressActive) {
        SceneObject* target = s.pressTarget.Get();
        Send<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // A click needs the release over the object that took the press.
        SceneObject* releasedOn = PressTargetAt(scenes, pos);
        if (target && releasedOn == target)
            Send<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        s.pressActive = false;
        s.pressTarget = nullptr;
        s.dragTarget = nullptr;
    }
}

bool EventSystem::IsPointerOverGameObject() {
    return S().overUi;
}

Component* EventSystem::Selected() {
    return S().selected.Get();
}

void EventSystem::SetSelected(Component* component) {
    State& s = S();
    Component* old = s.selected.Get();
    if (old == component)
        return;
    // Stored before the callbacks, so a handler that asks Selected() already sees the new
    // component.
    s.selected = Ref<Component>(component);
    if (auto* h = dynamic_cast<ISelectHandler*>(old))
        h->OnDeselect();
    if (auto* h = dynamic_cast<ISelectHandler*>(component))
        h->OnSelect();
}

// Drops the press and the focus without calling OnPointerUp or OnDeselect.
void EventSystem::Reset() {
    S() = State{};
}

} // namespace Engine
