// Shared set-up of the earning tests: shipped build settings (the obfuscation keys), an in-memory
// preference store, a scripted device and an application on the virtual clock.
#pragma once

#include "engine/app/TestApplication.h"
#include "engine/device/Device.h"
#include "engine/device/ScriptedDevice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "src/core/BuildSettings.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>

// Puts the process-wide services into a known state before a test: build settings read from the
// repository, an empty preference store, a scripted device and the invariant culture, with the
// application created last on top of them. Frames and Seconds both advance that application
// through StepFrames, by frame count or by a length of time. TearDown destroys the application
// before it replaces the store and detaches the device.
class EarningFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto settings = Tovaro::BuildSettings::LoadFile((TestSupport::RepoRoot() / "data" / "BuildSettings.json").string());
        // A fatal failure here leaves SetUp at once; TearDown still runs, and resetting the null
        // app does nothing.
        ASSERT_TRUE(settings.Ok()) << settings.ErrorText();
        Tovaro::BuildSettings::Set(*settings);
        Engine::PlayerPrefs::UseMemory();
        device = std::make_shared<Engine::ScriptedDevice>();
        Engine::Device::SetCurrent(device);
        Engine::Culture::SetCurrent(Engine::Culture::Invariant());
        app = std::make_unique<Engine::TestApplication>();
    }
    void TearDown() override {
        app.reset();
        Engine::PlayerPrefs::UseMemory();
        Engine::Device::SetCurrent(nullptr);
    }

    void Frames(int n, float dt = 1.0f / 60) { app->StepFrames(n, dt); }
    void Seconds(float s, float dt = 1.0f / 60) {
        // Adding a half rounds to the nearest frame: 0.1 s at 1/60 is about 6 frames, 6.5
        // truncates to 6.
        int n = static_cast<int>(s / dt + 0.5f);
        app->StepFrames(n, dt);
    }

    std::shared_ptr<Engine::ScriptedDevice> device;
    std::unique_ptr<Engine::TestApplication> app;
};
