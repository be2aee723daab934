// Puts presentation on an application's frame: input sources, then input and UI routing before Update;
// drawing in the render phase.
#pragma once

#include <functional>
#include <vector>

#include "engine/present/SceneRenderer.h"
#include "engine/render/RenderDevice.h"

namespace Engine {

class Application;

class Presenter {
public:
    Presenter(Application& app, RenderDevice& device);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Called at the start of every frame, before queued input is applied (the scripted driver).
    void AddInputSource(std::function<void()> source);
    // Called after the frame is drawn, before it is shown (screenshots).
    void AddAfterRender(std::function<void(RenderDevice&)> after);

    RenderDevice& device() { return target; }
    SceneRenderer renderer;
    const RenderStats& lastStats() const { return stats; }
    // Draw every frame; off for runs that only need the logic.
    bool draw = true;

private:
    Application& app;
    RenderDevice& target;
    std::vector<std::function<void()>> sources;
    std::vector<std::function<void(RenderDevice&)>> afterRender;
    RenderStats stats;
    int beforeHook = 0, renderHook = 0;
};

} // namespace Engine
