// The window's event pump: turns SDL mouse, touch, text and key events into engine input events.
#pragma once

namespace Engine {

class SdlRenderDevice;

class SdlEvents {
public:
    // Connects the system clipboard to the engine's input (only with a window).
    static void UseSystemClipboard();
    // Drains pending events into the input queue; false once the window was asked to close.
    static bool Pump(const SdlRenderDevice& device);
};

} // namespace Engine
