// One frame of 10,000 updating components, and 100,000 suspended routines resumed in one frame.
#include "engine/app/TestApplication.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += 90.0f * Time::deltaTime(); }
};

void BM_FrameOf10000UpdatingComponents(benchmark::State& state) {
    TestApplication app;
    auto& scene = app.Scenes().GetActiveScene();
    const int count = static_cast<int>(state.range(0));
    // One hundred parents of one hundred children each, as a board of pieces would be.
    for (int p = 0; p < count / 100; ++p) {
        // An argument of 10000 gives 100 rows; a rest below 100 would be dropped by the division.
        auto* parent = scene.CreateObject("row");
        for (int c = 0; c < 100; ++c)
            scene.CreateObject("piece", parent)->AddComponent<Spinner>();
    }
    // This step is outside the timed loop, so the one-time start work is not measured as part of a
    // frame.
    app.Step(1.0f / 60); // Start every component once
    for (auto _ : state)
        app.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOf10000UpdatingComponents)->Arg(10000)->Unit(benchmark::kMillisecond);

// The first run stops at co_await before adding anything, so counter grows by one for each later
// resume. It is held by reference and has to outlive the frames that resume the routine.
Routine Forever(int& counter) {
    for (;;) {
        co_await NextFrame{};
        ++counter;
    }
}

void BM_FrameResuming100000Routines(benchmark::State& state) {
    TestApplication app;
    int counter = 0;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        app.Routines().Start(Forever(counter));
    for (auto _ : state)
        app.Step(1.0f / 60);
    // One resume per routine and frame is expected: 100000 routines over 5 iterations must leave
    // 500000.
    if (counter != count * static_cast<int>(state.iterations()))
        state.SkipWithError("not every routine resumed once per frame");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameResuming100000Routines)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
