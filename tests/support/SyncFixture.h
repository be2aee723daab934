// The game side of a sync test: a virtual-clock application, an in-memory preference store, a scripted device
// and the shipped endpoint table pointed at a test server.
#pragma once

#include "src/wallet/PointsOutbox.h"
#include "src/wallet/PointsOutboxSender.h"

#include "engine/device/Device.h"
#include "engine/device/ScriptedDevice.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "src/net/URLData.h"
#include "src/sync/UserDataNet.h"
#include "src/wallet/DataStatus.h"
#include "src/wallet/GameTools.h"
#include "src/wallet/InMemoryLevelMap.h"
#include "src/wallet/UserStatus.h"
#include "src/wallet/ZarleData.h"
#include "tests/support/NetTestLoop.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace TestSupport {

// Sets up the wallet and sync code around one UserDataNet component, so a test can start a sync
// and watch points and statuses change. After UseServer, a test can set both statuses with
// SetStatus, start a routine and pass its handle to Finish, or call Settle when it holds no
// handle. Much of the state is static, so SetUp clears the outbox and its sender, and TearDown
// detaches what points into the fixture.
class SyncFixture : public ::testing::Test {
protected:
    using DataStatus = Tovaro::Data::DataStatus;

    Engine::TestApplication app;
    // Made with the fixture, so it exists before SetUp; SetUp gives it an identifier before making
    // it current.
    std::shared_ptr<Engine::ScriptedDevice> device = std::make_shared<Engine::ScriptedDevice>();
    // GameTools receives the address of this member, which is why TearDown sets the level map to
    // null while the fixture is still alive.
    Tovaro::InMemoryLevelMap levelMap;
    Engine::LogCapture log;
    Tovaro::Networking::UserDataNet* userDataNet = nullptr;

    void SetUp() override {
        Engine::PlayerPrefs::UseMemory();
        Tovaro::Networking::PointsOutbox::Clear();
        Tovaro::Networking::PointsOutboxSender::ResetForTests();
        // A test named Foo reports as "dev-Foo", which keeps the records of differently named
        // tests apart on a shared server. The suite's name is not part of it, so tests with the
        // same name in two suites share an identifier.
        device->identifier =
            std::string("dev-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        Engine::Device::SetCurrent(device);
        Tovaro::GameTools::SetLevelMap(&levelMap);
        Tovaro::Networking::UserDataNet::isLevelLocked = nullptr;
        // The component is created last, once the preferences, device and level map it may use are
        // in place.
        userDataNet = Engine::CreateObject("UserDataNet")->AddComponent<Tovaro::Networking::UserDataNet>();
        userDataNet->showLog = true;
    }

    void TearDown() override {
        Tovaro::GameTools::SetLevelMap(nullptr);
        Tovaro::Networking::UserDataNet::isLevelLocked = nullptr;
        LocalizeURL::URLData::SetInstance(nullptr);
    }

    // Needed before requests can reach the test server, since SetUp installs no endpoint table.
    // The two hosts are derived from base, and a failed ASSERT returns from here without
    // installing the table.
    void UseServer(const std::string& base) {
        auto json = Engine::Resources::LoadJson("URL Data");
        ASSERT_TRUE(json) << json.ErrorText();
        auto table =
            LocalizeURL::URLData::FromJson(*json, {{"storeHost", base}, {"siteHost", base + "/site"}});
        ASSERT_TRUE(table) << table.ErrorText();
        LocalizeURL::URLData::SetInstance(std::make_shared<LocalizeURL::URLData>(*table));
    }

    static DataStatus PointsStatus() {
        return Tovaro::Data::UserStatus::synchronizationZarlePoints.currentDataStatus();
    }
    static DataStatus LevelStatus() {
        return Tovaro::Data::UserStatus::synchronizationCurrentLevel.currentDataStatus();
    }
    // Sets points and level alike; a test that needs them to differ has to set one of them itself.
    static void SetStatus(DataStatus status) {
        Tovaro::Data::UserStatus::synchronizationZarlePoints.SetCurrentDataStatus(status);
        Tovaro::Data::UserStatus::synchronizationCurrentLevel.SetCurrentDataStatus(status);
    }
    static int Points() { return Tovaro::Data::ZarleData::ZarlePoints(); }

    // Runs frames until the routine behind the handle ends.
    bool Finish(const Engine::RoutineHandle& handle, double seconds = 10) {
        // The limit counts real seconds while each frame advances the virtual clock by 1/60 s. The
        // result is false if the routine is still running at the limit.
        return StepUntil(
            app, [&] { return !handle.IsRunning(); }, seconds);
    }
    // Lets fire-and-forget requests land, and the outbox's round end (between two of its requests none is in
    // flight).
    void Settle() {
        // The result is dropped: after five real seconds Settle returns even if work is still
        // pending, and the test does not fail here. If nothing is pending at the call, no frame
        // runs.
        StepUntil(
            app,
            [] {
                return Engine::WebRequest::InFlight() == 0 && !Tovaro::Networking::PointsOutboxSender::Busy();
            },
            5);
    }
};

} // namespace TestSupport
