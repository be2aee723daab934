// The game side of a start-up test against the real tovaro-server: local data, the virtual-clock
// application, the shipped endpoint table and build settings pointed at the server, and the operator tool
// on its database for what the server is to answer and what it stored.
#pragma once

#include "engine/app/TestApplication.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "src/core/BuildSettings.h"
#include "src/net/URLData.h"
#include "src/shell/InAppUpdate.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LocalDataFixture.h"
#include "tests/support/NetTestLoop.h"
#include "tests/support/ServerProcess.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

class LaunchFixture : public LocalDataFixture {
protected:
    // Before the application, so that it goes last: requests still in flight end with the application.
    std::unique_ptr<ServerProcess> server;
    Engine::TestApplication app;
    Engine::LogCapture log;

    void SetUp() override {
        LocalDataFixture::SetUp();
        Tovaro::Shell::InAppUpdate::ResetForTests();
        // One device per test; a parameterised test's name has a '/', which no device identifier has.
        device->identifier =
            std::string("dev-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : device->identifier)
            if (c == '/')
                c = '-';
        server = std::make_unique<ServerProcess>();
        ASSERT_TRUE(server->Started()) << server->Output();
        Engine::Resources::SetRoot(RepoRoot() / "data");
        Tovaro::BuildSettingsData settings = Tovaro::BuildSettings::Instance();
        settings.storeHost = server->Base();
        settings.getCountryUrl = server->Base() + "/geo/json.gp";
        settings.appUpdateServiceUrl = server->Base() + "/play/app-updates";
        Tovaro::BuildSettings::Set(settings);
        auto json = Engine::Resources::LoadJson("URL Data");
        ASSERT_TRUE(json) << json.ErrorText();
        auto table = LocalizeURL::URLData::FromJson(
            *json, {{"storeHost", server->Base()}, {"siteHost", server->Base() + "/site"}});
        ASSERT_TRUE(table) << table.ErrorText();
        LocalizeURL::URLData::SetInstance(std::make_shared<LocalizeURL::URLData>(*table));
    }
    void TearDown() override {
        Tovaro::Shell::InAppUpdate::ResetForTests();
        LocalizeURL::URLData::SetInstance(nullptr);
        Tovaro::BuildSettings::Reset();
        Engine::Resources::SetRoot({});
        LocalDataFixture::TearDown();
    }

    // `tovaro ctl server ARGS --db <the server's database>`; asserts that it succeeded.
    std::string Ctl(std::vector<std::string> args) {
        args.insert(args.begin(), "server");
        args.insert(args.end(), {"--db", server->Database().string()});
        auto run = RunCtl(args);
        EXPECT_EQ(run.code, 0) << run.out << run.err;
        return run.out;
    }
    // What `ctl server country get` shows for this device, or nothing when it reported no country.
    std::optional<nlohmann::json> ServerCountry() {
        auto run = RunCtl(
            {"server", "country", "get", device->identifier, "--json", "--db", server->Database().string()});
        if (run.code != 0)
            return std::nullopt;
        return nlohmann::json::parse(run.out, nullptr, false);
    }
};

} // namespace TestSupport
