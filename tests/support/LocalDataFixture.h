// Shared set-up of tests over the player's local data: the shipped build settings (the obfuscation keys),
// an empty in-memory preference store, a scripted device and the invariant culture.
#pragma once

#include "src/wallet/PointsOutbox.h"
#include "src/wallet/PointsOutboxSender.h"

#include "engine/culture/Culture.h"
#include "engine/device/Device.h"
#include "engine/device/ScriptedDevice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/core/BuildSettings.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>

namespace TestSupport {

// Loads data/BuildSettings.json as the app does; call inside ASSERT_NO_FATAL_FAILURE.
inline void UseShippedBuildSettings() {
    auto settings = Tovaro::BuildSettings::LoadFile((RepoRoot() / "data" / "BuildSettings.json").string());
    ASSERT_TRUE(settings.Ok()) << settings.ErrorText();
    Tovaro::BuildSettings::Set(*settings);
}

} // namespace TestSupport

class LocalDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TestSupport::UseShippedBuildSettings());
        Engine::PlayerPrefs::UseMemory();
        Tovaro::Networking::PointsOutbox::Clear();
        Tovaro::Networking::PointsOutboxSender::ResetForTests();
        device = std::make_shared<Engine::ScriptedDevice>();
        Engine::Device::SetCurrent(device);
        Engine::Culture::SetCurrent(Engine::Culture::Invariant());
    }
    void TearDown() override {
        Engine::PlayerPrefs::UseMemory();
        Engine::Device::SetCurrent(nullptr);
        Engine::Culture::SetCurrent(Engine::Culture::Invariant());
    }

    std::shared_ptr<Engine::ScriptedDevice> device;
};
