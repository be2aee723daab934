/*
 * Puts window and app events into SDL's own queue and checks that one Pump call turns them into
 * pause and focus notices, in the order they were pushed.
 */
#include "engine/platform/SdlEvents.h"

#include "engine/platform/SdlRenderDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// SDL_PushEvent copies the event into the queue, so the local may go out of scope.
void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

} // namespace

TEST(SdlEventsTest, WindowFocusAndMinimisingBecomeTheAppsNotices) {
    SdlRenderOptions options;
    options.width = 32;
    options.height = 32;
    auto device = SdlRenderDevice::Create(options);
    ASSERT_TRUE(device);
    // The queue must be running before anything is pushed; SDL counts these starts, so the quit at
    // the end balances this one.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    std::vector<std::string> seen;
    const SdlEvents::AppNotices notices{
        .pause = [&](bool paused) { seen.push_back(paused ? "pause" : "resume"); },
        .focus = [&](bool focused) { seen.push_back(focused ? "focus" : "blur"); }};
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&background);
    // None of the five events asks to quit, and Pump returns true.
    EXPECT_TRUE(SdlEvents::Pump(*device, notices));
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "focus", "pause"}));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
