// A points-gated map button against the real server: an operator credit reaches the balance through the
// synchronisation, and the button unlocks the next time it is shown; a debit locks it again.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "src/core/BuildSettings.h"
#include "src/map/LockButton.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/SyncFixture.h"

#include "tests/support/LocalDataFixture.h"

#include <gtest/gtest.h>

namespace {

using Tovaro::LockButton;
using Tovaro::Networking::UserDataNet;

// Runs a gated button against a live server process. The operator tool changes the balance in the
// server's database, a synchronisation brings it to the client, and the button reads the stored
// balance when its screen is enabled. The steps depend on that order: without the sync the client
// keeps the old balance, and without hiding and showing the screen the button keeps its old state.
class MapGatingIntegrationTest : public TestSupport::SyncFixture {
protected:
    std::unique_ptr<TestSupport::ServerProcess> server;

    void SetUp() override {
        SyncFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(TestSupport::UseShippedBuildSettings());
        // The server must be up before its address is handed to the client in UseServer.
        server = std::make_unique<TestSupport::ServerProcess>();
        ASSERT_TRUE(server->Started()) << server->Output();
        UseServer(server->Base());
    }

    // Books the points on this device's identifier, straight in the database that the running
    // server uses.
    void Operator(const char* kind, int points) {
        auto result = TestSupport::RunCtl({"server", kind, device->identifier, std::to_string(points),
                                           "--reason", "gating test", "--db", server->Database().string()});
        ASSERT_EQ(result.code, 0) << result.err;
    }

    // Waits for the sync to finish and then settles what is pending, so the balance can be read
    // right after.
    void Sync() {
        ASSERT_TRUE(Finish(UserDataNet::StartUserDataSync()));
        Settle();
    }
};

TEST_F(MapGatingIntegrationTest, OperatorCreditUnlocksAndDebitLocksTheButton) {
    auto* shop = Engine::CreateObject("Shop");
    shop->SetActive(false);
    auto* button = shop->AddComponent<Engine::Button>();
    auto* gate = shop->AddComponent<LockButton>();
    gate->lockIfPref = true;
    gate->prefsName = "ZarlePoints";
    gate->isEncrypt = true;
    gate->typeVariable = LockButton::TypeVariable::Int;
    gate->typeCheck = LockButton::TypeCheck::greater_equal;
    // The gate opens at 50: the credit gives 60 and unlocks, and the debit of 20 leaves 40 and
    // locks.
    gate->valueCheck = 50;
    shop->SetActive(true);
    EXPECT_FALSE(button->interactable);

    Operator("credit", 60);
    Sync();
    ASSERT_EQ(Points(), 60);
    EXPECT_FALSE(button->interactable) << "the gate is evaluated when the screen is shown";
    shop->SetActive(false);
    shop->SetActive(true);
    EXPECT_TRUE(button->interactable);

    Operator("debit", 20);
    Sync();
    ASSERT_EQ(Points(), 40);
    shop->SetActive(false);
    shop->SetActive(true);
    EXPECT_FALSE(button->interactable);
}

} // namespace
