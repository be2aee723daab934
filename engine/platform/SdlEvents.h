// The window's event pump: turns SDL mouse, touch, text and key events into engine input events, and the
// window's focus and minimising (the system sending the app to the background) into the app's focus and
// pause notifications.
#pragma once

#include <functional>

namespace Engine {

class SdlRenderDevice;

class SdlEvents {
public:
    // Connects the system clipboard to the engine's input (only with a window).
    static void UseSystemClipboard();
    struct AppNotices {
        std::function<void(bool paused)> pause;
        std::function<void(bool focused)> focus;
    };
    // Drains pending events into the input queue; false once the window was asked to close.
    static bool Pump(const SdlRenderDevice& device, const AppNotices& notices = {});
};

} // namespace Engine
