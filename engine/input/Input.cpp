#include "engine/input/Input.h"

#include <algorithm>

namespace Engine {

namespace {

struct State {
    std::deque<InputEvent> queue;
    bool pressed = false, down = false, up = false;
    Vector2 position, previous, scroll;
    bool moved = false;
    std::string typed;
    std::vector<Key> keys;
    std::string localClipboard;
    std::function<std::string()> getClipboard;
    std::function<void(const std::string&)> setClipboard;
};

State& S() {
    static State state;
    return state;
}

} // namespace

int Input::touchCount() {
    return (S().pressed || S().up) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    const State& s = S();
    Touch t;
    if (index != 0 || touchCount() == 0)
        return t;
    t.position = s.position;
    t.deltaPosition = s.position - s.previous;
    if (s.down)
        t.phase = TouchPhase::Began;
    else if (s.up)
        t.phase = TouchPhase::Ended;
    else if (s.moved)
        t.phase = TouchPhase::Moved;
    else
        t.phase = TouchPhase::Stationary;
    return t;
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().down;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().up;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().pressed;
}
Vector2 Input::mousePosition() {
    return S().position;
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}
const std::string& Input::inputString() {
    return S().typed;
}

bool Input::GetKeyDown(Key key) {
    const auto& k = S().keys;
    return std::find(k.begin(), k.end(), key) != k.end();
}

std::string Input::GetClipboard() {
    return S().getClipboard ? S().getClipboard() : S().localClipboard;
}

void Input::SetClipboard(const std::string& text) {
    if (S().setClipboard)
        S().setClipboard(text);
    else
        S().localClipboard = text;
}

void Input::SetClipboardHandlers(std::function<std::string()> get,
                                 std::function<void(const std::string&)> set) {
    S().getClipboard = std::move(get);
    S().setClipboard = std::move(set);
}

void Input::Push(const InputEvent& event) {
    S().queue.push_back(event);
}
bool Input::HasPendingEvents() {
    return !S().queue.empty();
}

void Input::BeginFrame() {
    State& s = S();
    s.down = s.up = s.moved = false;
    s.scroll = {};
    s.typed.clear();
    s.keys.clear();
    s.previous = s.position;
    while (!s.queue.empty()) {
        const InputEvent e = s.queue.front();
        const bool pointer = e.type == InputEvent::Type::PointerDown ||
                             e.type == InputEvent::Type::PointerUp || e.type == InputEvent::Type::PointerMove;
        // After a press or a release nothing more of the pointer this frame: the press point is where it
        // began.
        if (pointer && (s.down || s.up))
            break;
        // A release waits for the next frame after a drag, so the drag's last move is seen while pressed.
        if (e.type == InputEvent::Type::PointerUp && s.moved && s.pressed)
            break;
        s.queue.pop_front();
        switch (e.type) {
        case InputEvent::Type::PointerDown:
            s.position = e.position;
            if (!s.pressed) {
                s.pressed = true;
                s.down = true;
                s.previous = e.position;
            }
            break;
        case InputEvent::Type::PointerMove:
            if (s.position != e.position)
                s.moved = true;
            s.position = e.position;
            break;
        case InputEvent::Type::PointerUp:
            s.position = e.position;
            if (s.pressed) {
                s.pressed = false;
                s.up = true;
            }
            break;
        case InputEvent::Type::Text:
            s.typed += e.text;
            break;
        case InputEvent::Type::KeyDown:
            s.keys.push_back(e.key);
            break;
        case InputEvent::Type::Scroll:
            s.scroll += e.position;
            break;
        }
    }
}

// Also drops queued events, the local clipboard and the clipboard handlers, which must then be set
// again.
void Input::Reset() {
    State& s = S();
    s = State{};
}

} // namespace Engine
