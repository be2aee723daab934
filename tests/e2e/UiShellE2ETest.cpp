// The UI shell showcase driven by its scripts against the real server on loopback, rendered off screen; the
// screenshots land in <build>/e2e-screenshots/ui-shell.
#include "app/scenes/UiShellShowcase.h"
#include "engine/app/Application.h"
#include "engine/device/Device.h"
#include "engine/driver/Script.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/present/Presenter.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/time/Clock.h"
#include "engine/web/WebRequest.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/LanguageSettingsScriptable.h"
#include "src/net/StoreHostReachability.h"
#include "src/net/URLData.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameScriptRun.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tovaro;

std::filesystem::path OutDir() {
    return TestSupport::BuildRoot() / "e2e-screenshots" / "ui-shell";
}

// One server, one device and one set of environment variables serve the whole suite, so whatever a
// test changes there it has to put back for the next one. Each script gets its own application
// through RunScript.
class UiShellE2ETest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = std::make_unique<TestSupport::ServerProcess>();
        ASSERT_TRUE(server->Started()) << server->Output();
        setenv("TOVARO_STORE_HOST", server->Base().c_str(), 1);
        // SDL reads this when its video part starts, so it has to be set before the first script
        // runs. It lets the suite render on a machine with no display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Engine::Resources::SetRoot(TestSupport::RepoRoot() / "data");
        Engine::Sprite::SetDataRoot((TestSupport::RepoRoot() / "data").string());
        // Cleared after the host variable is set, and again in TearDownTestSuite after it is
        // unset, so that an instance made under one value isn't kept under the other.
        LocalizeURL::URLData::SetInstance(nullptr);
        ASSERT_TRUE(
            Networking::StoreHostReachability::InstallOnDesktopDevice(server->Base(), false, "pt-BR").Ok());
        Localization::LanguageSettingsScriptable::Reload();
        Localization::LanguageManager::ReloadLanguages();
        std::filesystem::create_directories(OutDir());
    }
    static void TearDownTestSuite() {
        // Reachability is stopped first, while the device and the server it was installed with
        // still exist.
        Networking::StoreHostReachability::Shared().Stop();
        Engine::Device::SetCurrent(nullptr);
        server.reset();
        unsetenv("TOVARO_STORE_HOST");
        LocalizeURL::URLData::SetInstance(nullptr);
    }

    // Runs one script of data/scripts on a fresh application; the failure text when it did not pass.
    static std::string RunScript(const std::string& name) {
        // The probe and the server answer in real time while frames fly: give them a moment each frame.
        return TestSupport::RunGameScript(
            {.script = name,
             .screenshots = OutDir(),
             .addScenes = [](Engine::SceneManager& scenes) { UI::UiShellShowcase::Register(scenes); },
             .gameSeconds = 120,
             .waitForWebMs = 1});
    }

    // Static because the suite's set-up and tear-down are static and the tests share it. Tear-down
    // resets it explicitly, since otherwise the server process would last until the program's own
    // statics are destroyed.
    static inline std::unique_ptr<TestSupport::ServerProcess> server;
};

TEST_F(UiShellE2ETest, ThreePageModalInBothLanguages) {
    // RunScript returns an empty text for a pass. Comparing with it, rather than testing a bool,
    // prints the reason when the script fails.
    EXPECT_EQ(RunScript("ui-shell-modal.script"), "");
    EXPECT_TRUE(std::filesystem::exists(OutDir() / "ui-shell-05-modal-en-page1.png"));
}

TEST_F(UiShellE2ETest, SpinnerDuringASlowRequest) {
    EXPECT_EQ(RunScript("ui-shell-loading.script"), "");
    EXPECT_TRUE(std::filesystem::exists(OutDir() / "ui-shell-07-loading.png"));
}

TEST_F(UiShellE2ETest, NoConnectionPanelCountsDownAndRecovers) {
    EXPECT_EQ(RunScript("ui-shell-connection.script"), "");
    EXPECT_TRUE(std::filesystem::exists(OutDir() / "ui-shell-09-no-connection-countdown.png"));
    // The reachability object is shared by the whole process and outlives the script's
    // application. A script that left it forced offline would make the tests after it start
    // without a connection.
    EXPECT_FALSE(Networking::StoreHostReachability::Shared().ForcedOffline());
}

// The status goes into the database of the server already running, with no restart in between, so
// this also covers the server picking up an operator's change while it is up.
TEST_F(UiShellE2ETest, MaintenanceWarningSetByTheOperatorTool) {
    std::string db = server->Database().string();
    auto set =
        TestSupport::RunCtl({"server", "status", "set", "maintenance", "--title", "Manutenção programada",
                             "--text", "Estamos melhorando o Tovaro. Voltamos às 14h.", "--db", db});
    // Ends the test here, because without a status the script would have no warning to show. The
    // checks after it don't end the test, so the status is cleared even when the script fails and
    // the shared server doesn't stay in maintenance.
    ASSERT_EQ(set.code, 0) << set.err;
    EXPECT_EQ(RunScript("ui-shell-status.script"), "");
    EXPECT_TRUE(std::filesystem::exists(OutDir() / "ui-shell-12-maintenance-warning.png"));
    auto clear = TestSupport::RunCtl({"server", "status", "clear", "--db", db});
    EXPECT_EQ(clear.code, 0) << clear.err;
}

} // namespace
