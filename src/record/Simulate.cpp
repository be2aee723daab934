#include "src/record/Simulate.h"

#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "src/record/Pointer.h"
#include "src/record/Record.h"
#include "src/record/ReplayOverlay.h"

namespace {

Engine::Vector2 ToScreen(const MyVector2& world) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera)
        return {world.x, world.y};
    Engine::Vector3 screen = camera->WorldToScreenPoint(Engine::Vector3(world.x, world.y, 0));
    return {screen.x, screen.y};
}

} // namespace

void Simulate::Start() {
    if (Simulate* live = instance.Get(); live && live != this) {
        Engine::Destroy(sceneObject());
        return;
    }
    instance = this;
    Engine::DontDestroyOnLoad(sceneObject());
    if (Record* r = record.Get())
        events = r->events;
    for (const ClickEvent& e : events.eventos) {
        startPosition.emplace_back(e.startPoint.x, e.startPoint.y, 0);
        time.push_back(e.start_time);
    }
    ReplayOverlay overlay = ReplayOverlay::Build(pointerClick, true);
    canvasSimulate = overlay.canvasSimulate;
    pointer = overlay.pointer;
    pointerScript = overlay.pointerScript;
    StartRoutine(Replay());
    if (Record* r = record.Get())
        sceneObject()->transform.SetPosition(r->sceneObject()->transform.Position());
}

void Simulate::Update() {
    // Held, not released: this replayer goes on while the screen is pressed.
    if (waitForClick && Engine::Input::GetMouseButton(0))
        waitForClick = false;
}

Engine::Routine Simulate::Replay() {
    const std::vector<ClickEvent> touches = events.eventos;
    for (const ClickEvent& e : touches) {
        Pointer* script = pointerScript.Get();
        if (!script)
            co_return;
        script->sceneObject()->SetActive(true);
        co_await script->MovePointer(ToScreen(e.startPoint), ToScreen(e.endPoint));
        Pause(true);
        waitForClick = true;
        while (waitForClick)
            co_await Engine::NextFrame{};
        Pause(false);
        script->sceneObject()->SetActive(false);
    }
}

void Simulate::Pause(bool enable) {
    Engine::Time::SetTimeScale(enable ? 0.0f : 1.0f);
}
