/*
 * Drives the static input state with queued events and checks what each frame shows of them.
 * Events are pushed first, and BeginFrame then makes them visible to the getters. The state is
 * shared by the tests, so each begins with Reset.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
struct Frame {
    int touches;
    TouchPhase phase;
    bool down, up, held;
    float x;
};

Frame Read() {
    // GetTouch(0) is asked for only when there is a touch; otherwise Canceled marks the absence of
    // one.
    return {
        Input::touchCount(),          Input::touchCount() ? Input::GetTouch(0).phase : TouchPhase::Canceled,
        Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
        Input::GetMouseButton(0),     Input::mousePosition().x};
}
} // namespace

TEST(InputTest, APressMovesAndReleaseQueuedTogetherAreSeenOneStepAFrame) {
    Input::Reset();
    Input::Push({InputEvent::Type::PointerMove, {5, 5}});
    Input::Push({InputEvent::Type::PointerDown, {10, 0}});
    Input::Push({InputEvent::Type::PointerMove, {20, 0}});
    Input::Push({InputEvent::Type::PointerMove, {30, 0}});
    Input::Push({InputEvent::Type::PointerUp, {30, 0}});
    // The first move and the press share a frame, so x is 10. The two later moves merge into one
    // frame ending at 30, and the release waits for the frame after, so code that polls once a
    // frame sees press, move and release separately. With no touch left, the position stays at 30.
    struct Row {
        const char* frame;
        Frame expected;
    } rows[] = {
        {"press", {1, TouchPhase::Began, true, false, true, 10}},
        {"both moves", {1, TouchPhase::Moved, false, false, true, 30}},
        {"release", {1, TouchPhase::Ended, false, true, false, 30}},
        {"nothing", {0, TouchPhase::Canceled, false, false, false, 30}},
    };
    for (const Row& r : rows) {
        Input::BeginFrame();
        const Frame f = Read();
        EXPECT_EQ(f.touches, r.expected.touches) << r.frame;
        EXPECT_EQ(f.phase, r.expected.phase) << r.frame;
        EXPECT_EQ(f.down, r.expected.down) << r.frame;
        EXPECT_EQ(f.up, r.expected.up) << r.frame;
        EXPECT_EQ(f.held, r.expected.held) << r.frame;
        EXPECT_FLOAT_EQ(f.x, r.expected.x) << r.frame;
    }
    EXPECT_FALSE(Input::HasPendingEvents());
}

TEST(InputTest, HeldStillIsStationaryAndTextAndKeysLastOneFrame) {
    Input::Reset();
    Input::Push({InputEvent::Type::PointerDown, {1, 1}});
    InputEvent text;
    text.type = InputEvent::Type::Text;
    text.text = "ab";
    Input::Push(text);
    InputEvent key;
    key.type = InputEvent::Type::KeyDown;
    key.key = Key::Backspace;
    Input::Push(key);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::inputString(), "ab"); // text and keys are not held back by the press
    EXPECT_TRUE(Input::GetKeyDown(Key::Backspace));
    // No new events: the held pointer becomes Stationary, while the text and the key press of the
    // last frame are dropped.
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_FALSE(Input::GetKeyDown(Key::Backspace));
    Input::SetClipboard("clip");
    EXPECT_EQ(Input::GetClipboard(), "clip");
    Input::Reset();
}
