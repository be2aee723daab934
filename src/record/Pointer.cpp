#include "src/record/Pointer.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

void Pointer::Place(Engine::Vector2 screen) {
    position = screen;
    auto* rect = sceneObject()->GetComponent<Engine::RectTransform>();
    Engine::Canvas* canvas = sceneObject()->GetComponentInParent<Engine::Canvas>();
    if (rect && canvas)
        rect->anchoredPosition = canvas->ScreenToCanvas(screen);
}

Engine::Routine Pointer::MovePointer(Engine::Vector2 a, Engine::Vector2 b) {
    Place(a);
    for (;;) {
        const float dx = b.x - position.x, dy = b.y - position.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance <= kArrived)
            co_return;
        const float step = std::min(distance, kSpeed * Engine::Time::deltaTime());
        Place({position.x + dx / distance * step, position.y + dy / distance * step});
        co_await Engine::NextFrame{};
    }
}

void Pointer::SetClick(bool enable) {
    if (auto* image = sceneObject()->GetComponent<Engine::Image>())
        image->color = enable ? Engine::Color{1, 0, 0, 1} : Engine::Color::White();
}
