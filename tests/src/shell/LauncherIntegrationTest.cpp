// The launcher and the in-app update check against the real tovaro-server's update and geolocation
// stand-ins, on the virtual clock.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/updates/AppUpdateFlow.h"
#include "src/country/PushCountryCode.h"
#include "src/shell/InAppUpdate.h"
#include "src/shell/Launcher.h"
#include "src/wallet/ZarleData.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/LaunchFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

using Sdk::Updates::AppUpdateManager;
using Sdk::Updates::AppUpdateSettings;
using Tovaro::Shell::InAppUpdate;
using Tovaro::Shell::Launcher;

namespace {

class LauncherTest : public TestSupport::LaunchFixture {
protected:
    std::string nextScene = "main";
    bool withCountry = true;

    void SetUp() override {
        LaunchFixture::SetUp();
        UseUpdateService();
        app.Scenes().AddScene("Launch", [this](Engine::Scene& scene) {
            auto* country =
                scene.CreateObject("PushCountryCode")->AddComponent<Tovaro::Country::PushCountryCode>();
            country->getCountryUrl = Tovaro::BuildSettings::Instance().getCountryUrl;
            country->showLogs = true;
            Engine::SceneObject* failure = scene.CreateObject("UpdateFailure");
            auto* text = scene.CreateObject("Message", failure)->AddComponent<Engine::Text>();
            auto* goOn = scene.CreateObject("GoOn", failure)->AddComponent<Engine::Button>();
            auto* launcher = scene.CreateObject("Launcher")->AddComponent<Launcher>();
            launcher->nextScene = nextScene;
            if (withCountry)
                launcher->pushCountry = country;
            launcher->updateFailure = failure;
            launcher->updateFailureText = text;
            launcher->goOnButton = goOn;
        });
        app.Scenes().AddScene("main", [](Engine::Scene& scene) { scene.CreateObject("StartScreen"); });
    }
    AppUpdateManager& UseUpdateService(bool inProgress = false) {
        auto manager = std::make_unique<AppUpdateManager>(
            AppUpdateSettings{Tovaro::BuildSettings::Instance().appUpdateServiceUrl});
        manager->SetUpdateInProgress(inProgress);
        AppUpdateManager& held = *manager;
        InAppUpdate::UseManager(std::move(manager));
        return held;
    }

    std::string Active() { return app.Scenes().GetActiveScene().name(); }
    Engine::SceneObject* Find(const char* path) { return app.Scenes().GetActiveScene().FindByPath(path); }
    bool Shown(const char* path) {
        Engine::SceneObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    std::string FailureText() {
        Engine::SceneObject* o = Find("UpdateFailure/Message");
        return o ? o->GetComponent<Engine::Text>()->text : "";
    }
    bool Until(const std::function<bool()>& done, double realSeconds = 10) {
        return TestSupport::StepUntil(app, done, realSeconds);
    }
    void Click(const char* path) {
        Engine::SceneObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<Engine::Button>()->onClick.Invoke();
    }
};

} // namespace

TEST_F(LauncherTest, UpToDateTheCountryIsReportedAndThenTheNextSceneOpens) {
    Ctl({"geo", "set", "PT"});
    app.Scenes().LoadScene("Launch");
    ASSERT_TRUE(Until([&] { return Active() == "main"; }));
    EXPECT_TRUE(InAppUpdate::IsUpdate);
    EXPECT_NE(Find("StartScreen"), nullptr);
    auto onServer = ServerCountry();
    ASSERT_TRUE(onServer) << "the country was reported before the next scene";
    EXPECT_EQ((*onServer)["country"], "PT");
    EXPECT_EQ(Tovaro::Data::ZarleData::CountryCode(), CountrySystem::Countries::PT);
}

namespace {

struct AvailabilityRow {
    const char* name;
    std::string installed; // the device's version name
    const char* published; // `ctl server app-version set` argument
    bool updateInProgress;
};

void PrintTo(const AvailabilityRow& row, std::ostream* os) {
    *os << row.name;
}

class UpToDate : public LauncherTest, public ::testing::WithParamInterface<AvailabilityRow> {};

} // namespace

TEST_P(UpToDate, TheGameGoesOnWithoutAnUpdateFlow) {
    const AvailabilityRow& row = GetParam();
    device->package.versionName = row.installed;
    Ctl({"app-version", "set", row.published});
    UseUpdateService(row.updateInProgress);
    withCountry = false;
    app.Scenes().LoadScene("Launch");
    ASSERT_TRUE(Until([&] { return Active() == "main"; })) << "still on " << Active();
    EXPECT_TRUE(InAppUpdate::IsUpdate);
}

INSTANTIATE_TEST_SUITE_P(
    Availability, UpToDate,
    ::testing::Values(AvailabilityRow{"UpdateNotAvailable", "1.0.0", "1.0.0", false},
                      AvailabilityRow{"AnOlderVersionIsNoUpdate", "1.2.0", "1.1.9", false},
                      AvailabilityRow{"NothingPublished", "1.0.0", "--none", false},
                      AvailabilityRow{"UnknownInstalledVersion", "dev-build", "9.0.0", false},
                      AvailabilityRow{"DeveloperTriggeredUpdateInProgress", "1.0.0", "9.0.0", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LauncherTest, AnAvailableUpdateBlocksTheLaunchAndACancelLeadsToANewCheck) {
    Ctl({"app-version", "set", "2.0.0"});
    app.Scenes().LoadScene("Launch");
    const char* panel = Sdk::Updates::AppUpdateFlow::kPanelName;
    ASSERT_TRUE(Until([&] { return Shown(panel); }));
    EXPECT_NE(
        Find((std::string(panel) + "/Message").c_str())->GetComponent<Engine::Text>()->text.find("2.0.0"),
        std::string::npos);
    app.StepFrames(120, 1.0f / 60);
    EXPECT_EQ(Active(), "Launch") << "the flow holds the launcher";
    EXPECT_FALSE(ServerCountry()) << "no country report before the app is up to date";

    Click((std::string(panel) + "/Cancel").c_str());
    app.Step(1.0f / 60);
    EXPECT_FALSE(Shown(panel));
    ASSERT_TRUE(Until([&] { return Shown(panel); })) << "a new check shows the flow again";
    EXPECT_FALSE(InAppUpdate::IsUpdate);

    Ctl({"app-version", "set", "1.0.0"});
    Click((std::string(panel) + "/Cancel").c_str());
    ASSERT_TRUE(Until([&] { return Active() == "main"; })) << "a check that finds none lets the game go on";
    EXPECT_TRUE(InAppUpdate::IsUpdate);
    EXPECT_TRUE(ServerCountry());
}

TEST_F(LauncherTest, WithoutUpdateInformationItSaysSoRetriesLaterAndLaterAndLetsThePlayerGoOn) {
    Ctl({"app-version", "set", "--fail"});
    app.Scenes().LoadScene("Launch");
    ASSERT_TRUE(Until([&] { return Shown("UpdateFailure"); }));
    EXPECT_EQ(FailureText(), "Nova tentativa em 1 segundo") << "the status says when the next try is";
    EXPECT_TRUE(Shown("UpdateFailure/GoOn"));
    EXPECT_TRUE(log.HasFragment("The update information could not be obtained"));
    // The countdown each wait starts from: 1 s, doubled after every failed check, at most 30 s. A wait
    // begins where the countdown goes up.
    const std::string prefix = "Nova tentativa em ";
    std::vector<int> waits;
    int previous = 0;
    while (waits.size() < 7) {
        const std::string text = FailureText();
        const size_t at = text.find(prefix);
        if (at != std::string::npos) {
            const int shown = std::stoi(text.substr(at + prefix.size()));
            if (shown > previous)
                waits.push_back(shown);
            previous = shown;
        }
        ASSERT_LT(app.clock().time(), 200) << "the waits did not come: " << text;
        Engine::WebRequest::WaitForActivity(5);
        app.Step(0.25f);
    }
    EXPECT_EQ(waits, (std::vector<int>{1, 2, 4, 8, 16, 30, 30}));
    EXPECT_EQ(Active(), "Launch");
    EXPECT_FALSE(ServerCountry());

    Click("UpdateFailure/GoOn");
    ASSERT_TRUE(Until([&] { return Active() == "main"; }));
    EXPECT_FALSE(InAppUpdate::IsUpdate);
    EXPECT_TRUE(ServerCountry()) << "going on still reports the country";
}

TEST_F(LauncherTest, TheFirstCheckThatSucceedsAfterFailuresLetsTheGameGoOn) {
    Ctl({"app-version", "set", "--fail"});
    app.Scenes().LoadScene("Launch");
    ASSERT_TRUE(Until([&] { return Shown("UpdateFailure"); }));
    Ctl({"app-version", "set", "--none"});
    ASSERT_TRUE(Until([&] { return Active() == "main"; }));
    EXPECT_TRUE(InAppUpdate::IsUpdate);
}

TEST_F(LauncherTest, AMalformedReplyIsRefusedLikeNoReply) {
    std::string error;
    for (const char* body : {R"({"success":true,"version":"2.x"})", R"({"success":true})",
                             R"({"success":false,"version":null})", R"(["2.0.0"])", "not json"})
        EXPECT_FALSE(Sdk::Updates::AppUpdateInfoRequest::Read(body, "1.0.0", false, error)) << body;
    auto info = Sdk::Updates::AppUpdateInfoRequest::Read(R"({"success":true,"version":"1.0.1"})", "1.0.0",
                                                         false, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->updateAvailability, Sdk::Updates::UpdateAvailability::UpdateAvailable);
}

TEST_F(LauncherTest, ASilentGeolocationServiceDoesNotHoldTheLauncher) {
    Ctl({"geo", "set", "--silent"});
    app.Scenes().LoadScene("Launch");
    auto* country = Find("PushCountryCode")->GetComponent<Tovaro::Country::PushCountryCode>();
    country->requestTimeLimit = std::chrono::milliseconds(300);
    ASSERT_TRUE(Until([&] { return Active() == "main"; }, 5));
}

TEST_F(LauncherTest, AnUnknownNextSceneIsLoggedAndTheLaunchSceneStays) {
    nextScene = "Nowhere";
    app.Scenes().LoadScene("Launch");
    ASSERT_TRUE(Until([&] {
        return log.Has(Engine::LogLevel::Error,
                       "Scene \"Nowhere\" couldn't be loaded because it is not in the build "
                       "list");
    }));
    EXPECT_EQ(Active(), "Launch");
}

namespace {

struct ServiceRow {
    const char* name;
    TestSupport::CannedReply reply;
};

void PrintTo(const ServiceRow& row, std::ostream* os) {
    *os << row.name;
}

class UnusableService : public LauncherTest, public ::testing::WithParamInterface<ServiceRow> {};

} // namespace

TEST_P(UnusableService, TheLaunchSceneSaysSoWithinTheTimeLimit) {
    TestSupport::CannedHttpServer service;
    service.Set("/play/app-updates", GetParam().reply);
    AppUpdateSettings settings{service.Url("/play/app-updates")};
    settings.timeLimit = std::chrono::milliseconds(300);
    InAppUpdate::UseManager(std::make_unique<AppUpdateManager>(settings));
    const auto started = std::chrono::steady_clock::now();
    app.Scenes().LoadScene("Launch");
    ASSERT_TRUE(Until([&] { return Shown("UpdateFailure"); }, 5));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_EQ(FailureText(), "Nova tentativa em 1 segundo");
    EXPECT_FALSE(InAppUpdate::IsUpdate);
    EXPECT_GE(service.Count("/play/app-updates"), 1);
}

INSTANTIATE_TEST_SUITE_P(Replies, UnusableService,
                         ::testing::Values(ServiceRow{"Silent", {.hang = true}},
                                           ServiceRow{"MalformedVersion",
                                                      {200, R"({"success":true,"version":"2.x"})"}},
                                           ServiceRow{"NoVersionMember", {200, R"({"success":true})"}},
                                           ServiceRow{"NotJson", {200, "<html>maintenance</html>"}},
                                           ServiceRow{"NotFound", {404, "{}"}}),
                         [](const auto& info) { return std::string(info.param.name); });
