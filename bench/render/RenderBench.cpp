// Draws a 9x9 board scene off screen (81 squares, 81 items, 20 texts, a canvas of buttons) and reads it back.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/TestApplication.h"
#include "engine/log/Log.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/present/Presenter.h"
#include "engine/render/Procedural.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

using namespace Engine;

namespace {

// Fills the scene with fixed content and no random choice, so each benchmark here and each run
// draws the same board.
void ComposeBoard(Scene& scene) {
    SceneObject* cam = scene.CreateObject("Main Camera");
    cam->AddComponent<Camera>()->orthographicSize = 8;
    const Color colors[] = {{0.95f, 0.25f, 0.3f, 1},
                            {0.2f, 0.7f, 0.35f, 1},
                            {0.25f, 0.5f, 0.95f, 1},
                            {0.98f, 0.78f, 0.15f, 1},
                            {0.7f, 0.35f, 0.9f, 1}};
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col) {
            // Centres run from -4 to 4 on both axes, which puts the middle square, row 4 and
            // column 4, on the origin. Squares of 0.96 on a pitch of 1 leave a gap of 0.04.
            const Vector3 at(-4 + col * 1.0f, -4 + row * 1.0f, 0);
            SceneObject* square = scene.CreateObject("Square");
            square->transform.localPosition = at;
            auto* s = square->AddComponent<SpriteRenderer>();
            s->sprite = Procedural::RoundedRect(64, 64, 10);
            // The parity of row + col gives a checkerboard of two shades.
            s->color = (row + col) % 2 ? Color(0.3f, 0.3f, 0.5f, 0.8f) : Color(0.35f, 0.35f, 0.58f, 0.8f);
            s->size = {0.96f, 0.96f};
            s->sortingLayerName = "Board";
            SceneObject* item = scene.CreateObject("Item");
            item->transform.localPosition = at;
            auto* i = item->AddComponent<SpriteRenderer>();
            // The remainder is taken before the doubling, so the argument is 4, 6 or 8. As 9 is a
            // multiple of 3, it depends on the column alone: columns 0, 1 and 2 give 4, 6 and 8 in
            // every row.
            i->sprite = Procedural::Gem(64, 4 + (row * 9 + col) % 3 * 2);
            // Steps of 7 down and 3 across are not multiples of 5, so direct neighbours never
            // share a colour. Row 1, column 2 gives 13 % 5 = 3.
            i->color = colors[(row * 7 + col * 3) % 5];
            i->size = {0.8f, 0.8f};
            i->sortingLayerName = "Item";
        }
    Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
    for (int t = 0; t < 20; ++t) {
        // Each text has its own number, from 0 to 19000, so no two strings are equal.
        Text* text =
            UiFactory::CreateText(canvas->sceneObject(), "Text",
                                  "Score <b>" + std::to_string(1000 * t) + "</b>", 24, Color::White());
        // t / 2 is an integer division, so texts 0 and 1 share the offset -40 and texts 18 and 19
        // the offset -274: ten lines in two columns.
        text->GetComponent<RectTransform>()->Place({t % 2 ? 0.75f : 0.25f, 1}, {0, -40.0f - 26 * (t / 2)},
                                                   {300, 30});
    }
    for (int b = 0; b < 4; ++b) {
        Button* button =
            UiFactory::CreateButton(canvas->sceneObject(), "Button", "Boost " + std::to_string(b + 1));
        // The anchors 0.125, 0.375, 0.625 and 0.875 are the middles of four equal parts of the
        // width.
        button->GetComponent<RectTransform>()->Place({0.125f + 0.25f * b, 0}, {0, 60}, {160, 72});
    }
}

// The presenter is built on references to the app and the device. Members are destroyed in reverse
// order, so it must stay declared after both.
struct Bench {
    std::unique_ptr<SdlRenderDevice> device;
    std::unique_ptr<TestApplication> app;
    std::unique_ptr<Presenter> presenter;
    std::vector<std::uint8_t> pixels;
    explicit Bench(int w, int h) {
        Log::SetConsole(false);
        SdlRenderOptions o;
        o.width = w;
        o.height = h;
        device = SdlRenderDevice::Create(o);
        app = std::make_unique<TestApplication>();
        presenter = std::make_unique<Presenter>(*app, *device);
        // Drawing is off so that a benchmark can call the renderer itself and time only that;
        // BM_BoardFullFrameStep turns it on again.
        presenter->draw = false;
        app->Scenes().AddScene("Board", ComposeBoard);
        app->Scenes().LoadScene("Board");
        app->Step(1.0f / 60);
        // Warm the texture and line caches as a running game has them.
        presenter->renderer.Render(app->Scenes(), *device);
    }
};

// The arguments are width and height. No Step() runs in the loop, so the scene stands still and
// the update is not timed.
void BM_BoardFrameRenderAndReadBack(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    RenderStats stats;
    for (auto _ : state) {
        stats = b.presenter->renderer.Render(b.app->Scenes(), *b.device);
        b.device->ReadPixels(b.pixels);
        benchmark::DoNotOptimize(b.pixels.data());
    }
    // stats is overwritten each time, so the counters describe the last frame, not a sum over the
    // iterations.
    state.counters["sprites"] = stats.sprites;
    state.counters["texts"] = stats.texts;
    state.counters["images"] = stats.images;
}
BENCHMARK(BM_BoardFrameRenderAndReadBack)->Args({540, 960})->Args({720, 1280})->Unit(benchmark::kMillisecond);

// The whole frame of the loop: update, UI routing, drawing and read-back.
void BM_BoardFullFrameStep(benchmark::State& state) {
    Bench b(720, 1280);
    // With this on, Step() draws as well, so the loop has no Render call of its own.
    b.presenter->draw = true;
    for (auto _ : state) {
        b.app->Step(1.0f / 60);
        b.device->ReadPixels(b.pixels);
        benchmark::DoNotOptimize(b.pixels.data());
    }
}
BENCHMARK(BM_BoardFullFrameStep)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The parts of a frame that do not depend on the scene: clearing and reading the frame back.
void BM_ClearAndReadBack(benchmark::State& state) {
    // Bench still composes and draws the board once, but before the timed loop. The sizes match
    // BM_BoardFrameRenderAndReadBack, so the difference between the two approximates the cost of
    // drawing the scene.
    Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        b.device->Clear({10, 20, 30, 255});
        b.device->ReadPixels(b.pixels);
        benchmark::DoNotOptimize(b.pixels.data());
    }
}
BENCHMARK(BM_ClearAndReadBack)->Args({540, 960})->Args({720, 1280})->Unit(benchmark::kMillisecond);

} // namespace
