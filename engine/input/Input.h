// Pointer, touch and keyboard state for one frame: mouse and touch read the same, fed by the platform or the
// driver.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;      // screen pixels, origin bottom-left
    Vector2 deltaPosition; // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Return, Backspace, Escape, Tab, Paste, Left, Right, Delete, Home, End };

// What a source (window events, the scripted driver) reports; applied at the start of the next frame.
struct InputEvent {
    // Scroll carries the wheel's movement in position (y up is away from the user).
    enum class Type { PointerDown, PointerMove, PointerUp, Text, KeyDown, Scroll } type = Type::PointerMove;
    Vector2 position;
    std::string text;
    Key key = Key::Return;
};

class Input {
public:
    // Reading side: game and UI code, during a frame.
    static int touchCount();
    static Touch GetTouch(int index);
    // Button 0 is the primary button or the first finger; others are reported as not pressed.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vector2 mousePosition();
    // The wheel's movement this frame.
    static Vector2 mouseScrollDelta();
    // Text typed this frame, in order (UTF-8).
    static const std::string& inputString();
    static bool GetKeyDown(Key key);
    static std::string GetClipboard();
    static void SetClipboard(const std::string& text);

    // Feeding side.
    static void Push(const InputEvent& event);
    // Called once at the start of every frame. Applies queued events up to and including the first press or
    // release, so a press and a release that arrive together are each seen for one frame.
    static void BeginFrame();
    static void Reset();
    // The device clipboard, when there is one; otherwise a clipboard local to the process.
    static void SetClipboardHandlers(std::function<std::string()> get,
                                     std::function<void(const std::string&)> set);
    static bool HasPendingEvents();
};

} // namespace Engine
