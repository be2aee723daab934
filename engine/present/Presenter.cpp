/*
 * Ties input and drawing to an application's frame through two hooks. Before Update, the input
 * sources run first, so what they queue is seen by Input and then by the UI events of the same
 * frame. In the render phase the scenes are drawn, the after-render callbacks run on the result,
 * and the device presents it.
 */
#include "engine/present/Presenter.h"

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

Presenter::Presenter(Application& application, RenderDevice& device) : app(application), target(device) {
    Camera::SetScreenSize(device.Width(), device.Height());
    beforeHook = app.AddFrameHook(FrameHook::BeforeUpdate, [this] {
        for (auto& source : sources)
            source();
        Camera::SetScreenSize(target.Width(), target.Height());
        Input::BeginFrame();
        EventSystem::Process(app.Scenes());
    });
    renderHook = app.AddFrameHook(FrameHook::Render, [this] {
        // With draw off, stats keep the values of the last drawn frame.
        if (!draw)
            return;
        stats = renderer.Render(app.Scenes(), target);
        for (auto& after : afterRender)
            after(target);
        target.Present();
    });
}

Presenter::~Presenter() {
    // The hooks capture this, so they must not outlive the presenter.
    app.RemoveFrameHook(beforeHook);
    app.RemoveFrameHook(renderHook);
}

void Presenter::AddInputSource(std::function<void()> source) {
    sources.push_back(std::move(source));
}
void Presenter::AddAfterRender(std::function<void(RenderDevice&)> after) {
    afterRender.push_back(std::move(after));
}

} // namespace Engine
