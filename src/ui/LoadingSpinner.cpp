/*
 * Animates the loading ring by switching between pre-drawn frames. Update turns the clock into a
 * frame number, ShowFrame ignores it if it is already shown, and RingFrame draws each picture on
 * first use and keeps it for all spinners. BuildTemplate assembles the panel that hosts the
 * component.
 */
#include "src/ui/LoadingSpinner.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/localization/LanguageManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace Tovaro::UI {

namespace {

constexpr int ringSize = 128;
constexpr float pi = 3.14159265358979f;

// Draws one RGBA frame of white dots on a transparent square; only the alpha differs between dots.
// With a size of 128 the centre is 64, the orbit 46.08 and the dot radius 9.6, so the outermost
// edge lies near 119.7 and no dot is cut off.
std::vector<std::uint8_t> DrawRing(int lit) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(ringSize * ringSize * 4), 0);
    const float centre = ringSize / 2.0f;
    const float orbit = ringSize * 0.36f;
    const float dotRadius = ringSize * 0.075f;
    for (int dot = 0; dot < LoadingSpinner::frameCount; ++dot) {
        // Dots run clockwise from the top; the lit one is opaque and the trail behind it fades out.
        int behind = (lit - dot + LoadingSpinner::frameCount) % LoadingSpinner::frameCount;
        // The lit dot gets 1.0, the next behind it 0.88, then 0.76; from the seventh on, 0.16 and
        // less is raised to 0.18, so each dot stays faintly visible.
        float alpha = std::max(0.18f, 1.0f - behind * 0.12f);
        float angle = pi / 2 - dot * (2 * pi / LoadingSpinner::frameCount);
        float cx = centre + orbit * std::cos(angle);
        // The sine is subtracted because pixel rows count downwards: dot 0 lands at (64, 17.92),
        // the top.
        float cy = centre - orbit * std::sin(angle);
        // Only the square around the dot is scanned, with a margin of 2 for the soft edge and
        // clamped to the picture.
        int x0 = std::max(0, static_cast<int>(cx - dotRadius - 2));
        int x1 = std::min(ringSize - 1, static_cast<int>(cx + dotRadius + 2));
        int y0 = std::max(0, static_cast<int>(cy - dotRadius - 2));
        int y1 = std::min(ringSize - 1, static_cast<int>(cy + dotRadius + 2));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                float distance = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                // Smooths the edge over one pixel: with radius 9.6 a pixel centre 9.1 away is
                // fully covered, 9.6 half, and 10.1 not at all.
                float coverage = std::clamp(dotRadius + 0.5f - distance, 0.0f, 1.0f);
                if (coverage <= 0)
                    continue;
                auto* pixel = &rgba[static_cast<size_t>((y * ringSize + x) * 4)];
                pixel[0] = pixel[1] = pixel[2] = 255;
                // Keeps the stronger alpha, so a faint dot could not dim a brighter one it
                // touches.
                pixel[3] = std::max(pixel[3], static_cast<std::uint8_t>(std::lround(255 * alpha * coverage)));
            }
        }
    }
    return rgba;
}

} // namespace

std::shared_ptr<Engine::Sprite> LoadingSpinner::RingFrame(int index) {
    static std::array<std::shared_ptr<Engine::Sprite>, frameCount> frames;
    // Wraps any index into range, negative ones too: -1 gives the last frame, where a single
    // remainder would stay negative.
    index = ((index % frameCount) + frameCount) % frameCount;
    auto& frame = frames[static_cast<size_t>(index)];
    if (!frame)
        frame = Engine::Sprite::FromPixels("LoadingRing" + std::to_string(index), ringSize, ringSize,
                                           DrawRing(index));
    return frame;
}

// Runs at each showing, so the caption follows a language changed since the last one.
void LoadingSpinner::OnEnable() {
    if (Engine::Text* text = caption.Get())
        text->text = Localization::LanguageManager::GetStringId(captionTextId);
    // No real frame has this number, so the update that follows is sure to set the sprite at once.
    shownFrame = -1;
    Update();
}

void LoadingSpinner::Update() {
    // Unscaled, so the ring keeps turning while the game is paused behind it.
    int frame = static_cast<int>(std::floor(Engine::Time::unscaledTime() * framesPerSecond)) % frameCount;
    ShowFrame(frame);
}

void LoadingSpinner::ShowFrame(int index) {
    // The clock yields the same number on several updates in a row; the sprite is touched only
    // when it changes.
    if (index == shownFrame)
        return;
    shownFrame = index;
    if (Engine::Image* image = ring.Get())
        image->sprite = RingFrame(index);
}

Engine::SceneObject* LoadingSpinner::BuildTemplate(Engine::SceneObject* parent) {
    Engine::SceneObject* panel = Engine::CreateObject("Loading", parent);
    if (!panel)
        return nullptr;
    // Inactive from the start: nothing shows until the first ShowLoading.
    panel->SetActive(false);
    panel->AddComponent<Engine::RectTransform>()->Stretch();
    auto* dim = panel->AddComponent<Engine::Image>();
    dim->color = Engine::Color(0, 0, 0, 0.6f);
    // The dimmed full-size image catches pointer input, which keeps the screen beneath from being
    // used during loading.
    dim->raycastTarget = true;

    Engine::SceneObject* ringObject = Engine::CreateObject("Spinner", panel);
    ringObject->AddComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 40}, {160, 160});
    auto* ringImage = ringObject->AddComponent<Engine::Image>();
    ringImage->sprite = RingFrame(0);
    ringImage->raycastTarget = false;

    Engine::SceneObject* captionObject = Engine::CreateObject("Caption", panel);
    captionObject->AddComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -90}, {560, 60});
    auto* captionText = captionObject->AddComponent<Engine::Text>();
    captionText->color = Engine::Color::White();
    captionText->fontSize = 34;
    captionText->bold = true;

    // Both references are set while the panel is still inactive, so they are in place when it is
    // first shown.
    auto* spinner = panel->AddComponent<LoadingSpinner>();
    spinner->ring = ringImage;
    spinner->caption = captionText;
    return panel;
}

} // namespace Tovaro::UI
