// Shared set-up of the local-data tests: the shipped build settings, an empty in-memory preference store,
// and a scripted device.
#pragma once

#include "engine/device/Device.h"
#include "engine/device/ScriptedDevice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "src/core/BuildSettings.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>

// The settings, preferences, device and culture set here are shared by the whole process, so each
// test sets them up again.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto settings = Tovaro::BuildSettings::LoadFile((TestSupport::RepoRoot() / "data" / "BuildSettings.json").string());
        // Stops here on a failed load, before the result is dereferenced.
        ASSERT_TRUE(settings.Ok()) << settings.ErrorText();
        Tovaro::BuildSettings::Set(*settings);
        Engine::PlayerPrefs::UseMemory();
        // Kept by the fixture so that a test can script the same device the code under test sees.
        device = std::make_shared<Engine::ScriptedDevice>();
        Engine::Device::SetCurrent(device);
        Engine::Culture::SetCurrent(Engine::Culture::Invariant());
    }
    void TearDown() override {
        // Switching to memory again drops what the test stored.
        Engine::PlayerPrefs::UseMemory();
        Engine::Device::SetCurrent(nullptr);
        Engine::Culture::SetCurrent(Engine::Culture::Invariant());
    }

    std::shared_ptr<Engine::ScriptedDevice> device;
};
