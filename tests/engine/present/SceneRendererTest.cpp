/*
 * Renders small scenes through PresentFixture and judges the result by reading pixels back from a
 * 360x640 frame. Each test builds its objects inside the Load callback, lets the presenter draw,
 * and then compares chosen points whose colours would differ if sorting, placement or blending
 * went wrong. World content is measured from the centre of the frame, while UI content is measured
 * from the canvas corners at half a pixel per canvas unit. Log lines and presenter statistics
 * cover what pixels cannot show.
 */
#include "engine/present/SceneRenderer.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/DrawHelpers.h"
#include "engine/render/Drawable.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Procedural.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/support/PresentFixture.h"

using namespace Engine;

namespace {

// Leaves alpha out, so comparisons concern the visible colour, and a failed check prints readable
// numbers such as "0,0,51".
std::string Str(Rgba8 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Returns the component so that a caller can still change its size. The layer name is compared
// first when drawing, and the order breaks ties within a layer.
SpriteRenderer* AddSprite(Scene& scene, const char* name, Vector2 at, Color color, const char* layer,
                          int order = 0) {
    SceneObject* o = scene.CreateObject(name);
    o->transform.localPosition = Vector3(at.x, at.y, 0);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = Procedural::Square();
    s->color = color;
    s->sortingLayerName = layer;
    s->sortingOrder = order;
    return s;
}

// A drawable the composer knows nothing of: a 16-pixel square at its world point, or its whole UI rectangle.
class Marker : public Component, public IWorldDrawable, public IUiDrawable {
public:
    Color color;
    std::string layer = "Item";
    int order = 0;

    WorldSorting Sorting() const override { return {layer, order}; }
    // The square is centred on the projected point and is 16 pixels wide whatever the camera size,
    // so it reaches 8 pixels to each side.
    void DrawWorld(const WorldView& view) const override {
        const Vector2 c = view.ToDevice(transform().Position());
        view.device.FillRect({c.x - 8, c.y - 8, 16, 16}, DrawHelpers::ToRgba8(color));
    }
    // Uses the rectangle and alpha handed over by the canvas pass and ignores the object's world
    // position, so the same component can serve in both passes.
    void DrawUi(const UiView& view) const override {
        view.device.FillRect(view.rect, DrawHelpers::ToRgba8(color, view.alpha));
    }
};

Marker* AddMarker(SceneObject* o, Color color, const char* layer = "Item", int order = 0) {
    auto* m = o->AddComponent<Marker>();
    m->color = color;
    m->layer = layer;
    m->order = order;
    return m;
}

} // namespace

// 360x640 frame, camera size 5: 64 pixels per world unit, world (0,0) at pixel (180,320) from the top-left.
TEST(SceneRendererTest, WorldSpritesSortByLayerThenOrderAndUiDrawsOnTop) {
    TestSupport::PresentFixture f;
    // The blue part of 0.2 becomes 0.2 * 255 = 51, the value expected wherever nothing covers the
    // background.
    f.presenter->renderer.background = Color(0, 0, 0.2f, 1);
    f.Load([&](Scene& scene) {
        SceneObject* cam = scene.CreateObject("Main Camera");
        cam->AddComponent<Camera>()->orthographicSize = 5;
        // Created front-most first: drawing order must come from layers and orders, not creation.
        AddSprite(scene, "ItemHigh", {0, 0}, Color(1, 0, 0, 1), "Item", 5)->size = {0.5f, 0.5f};
        // These three sprites share a centre but differ in size, so one row of probes can see them
        // all. At 64 pixels per unit the red one reaches 16 pixels from the centre and the blue
        // board 64, so the probe at +24 is past red, +50 is still on the board, and +70 is outside
        // it.
        AddSprite(scene, "ItemLow", {0, 0}, Color(0, 1, 0, 1), "Item", 1);
        AddSprite(scene, "Board", {0, 0}, Color(0, 0, 1, 1), "Board")->size = {2, 2};
        // World y points up and pixel y points down: 2 units right is 180 + 128 = 308, and 3 units
        // down is 320 + 192 = 512.
        AddSprite(scene, "Moved", {2, -3}, Color(1, 1, 0, 1), "Default");

        Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
        Image* corner = UiFactory::CreatePanel(canvas->sceneObject(), "Corner", Color(1, 1, 1, 1), 0);
        corner->GetComponent<RectTransform>()->Place({1, 1}, {0, 0}, {100, 100}); // top-right, 50 px
        Image* half = UiFactory::CreatePanel(canvas->sceneObject(), "Half", Color(1, 0, 1, 1), 0);
        half->GetComponent<RectTransform>()->Place({0, 1}, {0, 0}, {200, 100}); // top-left, 100x50 px
        half->fillMethod = FillMethod::Horizontal;
        // Half of the 100-pixel width is filled, so x = 30 shows magenta and x = 70 shows the
        // background.
        half->fillAmount = 0.5f;
        Image* faded = UiFactory::CreatePanel(canvas->sceneObject(), "Faded", Color(1, 1, 1, 1), 0);
        faded->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {100, 100}); // bottom-left
        faded->sceneObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    });
    f.Frames(1);
    struct Row {
        const char* what;
        int x, y;
        Rgba8 expected;
    } rows[] = {
        {"front item in the middle", 180, 320, {255, 0, 0, 255}},
        {"lower-order item around it", 180 + 24, 320, {0, 255, 0, 255}},
        {"board behind both", 180 + 50, 320, {0, 0, 255, 255}},
        {"background outside", 180 + 70, 320, {0, 0, 51, 255}},
        {"sprite at world (2,-3)", 180 + 128, 320 + 192, {255, 255, 0, 255}},
        {"UI panel top-right", 340, 10, {255, 255, 255, 255}},
        {"filled half of the image", 30, 10, {255, 0, 255, 255}},
        {"unfilled half of the image", 70, 10, {0, 0, 51, 255}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Str(f.Pixel(r.x, r.y)), Str(r.expected)) << r.what;
    // White at half alpha over (0, 0, 51) gives red 0.5 * 255, about 128, and blue 0.5 * 255 + 0.5
    // * 51 = 153. The tolerance of 2 allows for rounding.
    const Rgba8 fadedPixel = f.Pixel(10, 630);
    EXPECT_NEAR(fadedPixel.r, 128, 2);
    EXPECT_NEAR(fadedPixel.b, 153, 2);
    // The four world sprites are counted; the three UI images are not.
    EXPECT_EQ(f.presenter->lastStats().sprites, 4);
}

TEST(SceneRendererTest, AnyComponentWithADrawHookIsDrawnInSortingOrderAndInItsCanvasRectangle) {
    TestSupport::PresentFixture f;
    f.presenter->renderer.background = Color::Black();
    f.Load([&](Scene& scene) {
        scene.CreateObject("Main Camera")->AddComponent<Camera>()->orthographicSize = 5;
        AddSprite(scene, "Item", {0, 0}, Color(0, 0, 1, 1), "Item", 1);
        SceneObject* over = scene.CreateObject("Over");
        // A quarter unit is 16 pixels, so this marker covers x from 188 to 204. The probe at 200
        // hits it, and the one at 180 still sees the sprite.
        over->transform.localPosition = Vector3(0.25f, 0, 0);
        AddMarker(over, Color(1, 0, 0, 1), "Item", 2);
        // Shares the centre with the sprite but sits on a lower layer, so green at the probe (180,
        // 320) would mean that layers were ignored.
        AddMarker(scene.CreateObject("Under"), Color(0, 1, 0, 1), "Board");
        SceneObject* moved = scene.CreateObject("Moved");
        moved->transform.localPosition = Vector3(2, -3, 0);
        AddMarker(moved, Color(1, 1, 0, 1));
        // Sits front-most over the centre, so that probe would turn white if a disabled component
        // were drawn.
        AddMarker(scene.CreateObject("Off"), Color(1, 1, 1, 1), "Foreground")->SetEnabled(false);

        Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
        SceneObject* corner = UiFactory::CreateRect(canvas->sceneObject(), "Corner");
        corner->GetComponent<RectTransform>()->Place({0, 1}, {0, 0}, {100, 100}); // top-left, 50 px
        // Here the marker sits under a canvas, so it must fill its 50x50 pixel rectangle: (25, 25)
        // is inside and (75, 25) is outside.
        AddMarker(corner, Color(0, 1, 1, 1));
    });
    f.Frames(1);
    struct Row {
        const char* what;
        int x, y;
        Rgba8 expected;
    } rows[] = {
        {"sprite over the lower layer, the disabled one not drawn", 180, 320, {0, 0, 255, 255}},
        {"higher order over the sprite", 180 + 20, 320, {255, 0, 0, 255}},
        {"at its world point (2,-3)", 180 + 128, 320 + 192, {255, 255, 0, 255}},
        {"inside its canvas rectangle", 25, 25, {0, 255, 255, 255}},
        {"outside its canvas rectangle", 75, 25, {0, 0, 0, 255}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Str(f.Pixel(r.x, r.y)), Str(r.expected)) << r.what;
}

TEST(SceneRendererTest, RichTextColoursShowWhereTheyAreWritten) {
    TestSupport::PresentFixture f;
    f.presenter->renderer.background = Color::Black();
    f.Load([&](Scene& scene) {
        // There is no camera in this scene, so the text has to draw without one. The pixels are
        // read straight after Load, with no call to Frames.
        Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
        Text* t = UiFactory::CreateText(canvas->sceneObject(), "Label",
                                        "<color=#ff0000>████</color><color=#00ff00>████</color>", 60);
        t->alignment = TextAlignment::MiddleLeft;
    });
    // Left half of the line red, right half green; count pixels of each on each side.
    int redLeft = 0, greenRight = 0, wrong = 0;
    std::vector<std::uint8_t> px;
    f.device->ReadPixels(px);
    // The bounds start inverted, so if no bright pixel is found minX stays 360, maxX stays 0, and
    // the assertion after the loop fails.
    int minX = 360, maxX = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 360; ++x) {
            // Pixels are four bytes each in rows of 360, so x = 2, y = 1 starts at byte (360 + 2)
            // * 4 = 1448.
            const std::uint8_t* p = &px[(y * 360 + x) * 4];
            if (p[0] > 200 || p[1] > 200) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        }
    ASSERT_LT(minX, maxX);
    // Taking the middle from the measured extent keeps the check independent of font metrics and
    // margins.
    const int mid = (minX + maxX) / 2;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 360; ++x) {
            const std::uint8_t* p = &px[(y * 360 + x) * 4];
            // The thresholds skip dim or blended edge pixels. The conditional picks which counter
            // to raise, so a colour on the other side counts as wrong.
            if (p[0] > 200 && p[1] < 50)
                (x < mid ? redLeft : wrong)++;
            if (p[1] > 200 && p[0] < 50)
                (x > mid ? greenRight : wrong)++;
        }
    EXPECT_GT(redLeft, 200);
    EXPECT_GT(greenRight, 200);
    EXPECT_EQ(wrong, 0);
}

TEST(SceneRendererTest, AMissingSpriteFileShowsThePlaceholderAndLogsOnce) {
    // Created before the fixture so that errors logged during Load are counted as well as those
    // from the frames.
    LogCapture log;
    TestSupport::PresentFixture f;
    f.Load([&](Scene& scene) {
        Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
        // A white tint leaves the placeholder's own colour unchanged, so the pixel can be compared
        // with pure magenta.
        Image* img = UiFactory::CreatePanel(canvas->sceneObject(), "Missing", Color::White(), 0);
        img->sprite = Sprite::FromFile("art/no-such-sprite.png");
    });
    // Several frames are needed to show that the error is reported once and not again at each
    // draw.
    f.Frames(3);
    const Rgba8 c = f.Pixel(2, 2);
    EXPECT_EQ(Str(c), "255,0,255");
    int errors = 0;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Error && line.text.find("no-such-sprite.png") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1);
}

TEST(SceneRendererTest, ParticleBurstIsDeterministicAndDiesOut) {
    TestSupport::PresentFixture f;
    ParticleBurst *a = nullptr, *b = nullptr;
    f.Load([&](Scene& scene) {
        SceneObject* cam = scene.CreateObject("Main Camera");
        cam->AddComponent<Camera>()->orthographicSize = 5;
        a = scene.CreateObject("A")->AddComponent<ParticleBurst>();
        b = scene.CreateObject("B")->AddComponent<ParticleBurst>();
        // Equal minimum and maximum fix the lifetime at 0.5 seconds, so all ten particles survive
        // the first three frames and are gone after forty more.
        a->lifetimeMax = b->lifetimeMax = 0.5f;
        a->lifetimeMin = b->lifetimeMin = 0.5f;
    });
    a->Emit(10);
    b->Emit(10);
    f.Frames(3);
    ASSERT_EQ(a->Particles().size(), 10u);
    // Both bursts start at the same place with the same settings. If they took numbers in turn
    // from one shared sequence, these positions would differ.
    EXPECT_EQ(a->Particles()[3].position, b->Particles()[3].position);
    EXPECT_GT(f.presenter->lastStats().particles, 0);
    f.Frames(40);
    EXPECT_FALSE(a->IsAlive());
}
