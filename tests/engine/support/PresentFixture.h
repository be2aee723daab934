// An application on the virtual clock with a real off-screen frame, a presenter, and pointer helpers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/TestApplication.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/present/Presenter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"

namespace TestSupport {

// Input and EventSystem keep static state, so both are reset before and after use to stop events
// or focus passing from one test to the next.
class PresentFixture {
public:
    explicit PresentFixture(int width = 360, int height = 640) {
        Engine::Input::Reset();
        Engine::EventSystem::Reset();
        Engine::SdlRenderOptions o;
        o.width = width;
        o.height = height;
        device = Engine::SdlRenderDevice::Create(o);
        presenter = std::make_unique<Engine::Presenter>(app, *device);
    }
    ~PresentFixture() {
        // The presenter was built on the application and the device, so it goes first, while both
        // still exist.
        presenter.reset();
        Engine::Input::Reset();
        Engine::EventSystem::Reset();
    }

    // Composes a scene and loads it.
    void Load(std::function<void(Engine::Scene&)> compose) {
        // The counter gives each load a new name, Test1, then Test2, so a test can load several
        // scenes. The next line must use the same number without raising it again.
        app.Scenes().AddScene("Test" + std::to_string(++scenes), std::move(compose));
        app.Scenes().LoadScene("Test" + std::to_string(scenes));
        Frames(1);
    }
    // Time moves only by these steps, by default at 60 frames per second.
    void Frames(int n, float dt = 1.0f / 60) { app.StepFrames(n, dt); }

    // A press and release at a screen point (origin bottom-left), with the frames to see both.
    void Click(Engine::Vector2 at) {
        Engine::Input::Push({Engine::InputEvent::Type::PointerMove, at});
        Engine::Input::Push({Engine::InputEvent::Type::PointerDown, at});
        Engine::Input::Push({Engine::InputEvent::Type::PointerUp, at});
        Frames(3);
    }
    void Type(const std::string& text) {
        Engine::InputEvent e;
        e.type = Engine::InputEvent::Type::Text;
        e.text = text;
        Engine::Input::Push(e);
        Frames(1);
    }
    void Press(Engine::Key key) {
        Engine::InputEvent e;
        e.type = Engine::InputEvent::Type::KeyDown;
        e.key = key;
        Engine::Input::Push(e);
        Frames(1);
    }

    // Counts rows from the top, whereas Click counts from the bottom. The point must lie inside
    // the frame.
    Engine::Rgba8 Pixel(int x, int yFromTop) {
        std::vector<std::uint8_t> px;
        device->ReadPixels(px);
        // Four bytes per pixel and no gap between rows: at width 360, x 10 in row 2 starts at (2 *
        // 360 + 10) * 4 = 2920.
        const std::size_t i = (static_cast<std::size_t>(yFromTop) * device->Width() + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }

    Engine::TestApplication app;
    std::unique_ptr<Engine::SdlRenderDevice> device;
    std::unique_ptr<Engine::Presenter> presenter;
    int scenes = 0;
};

} // namespace TestSupport
