// The points statement's rows and its failure: the texts of each entry, and the error modal in place of the
// statement when the server gives no statement.
#include "src/redeem/ExtractPointsManager.h"
#include "engine/app/TestApplication.h"
#include "engine/device/ScriptedDevice.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/LanguageSettingsScriptable.h"
#include "tests/support/ShippedTexts.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using Tovaro::ExtractPoints::ExtractPointsManager;

class ExtractPointsManagerTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::UseMemory();
        device = TestSupport::UseShippedTexts(Engine::SystemLanguage::Portuguese);
    }
    void TearDown() override { Engine::Device::SetCurrent(nullptr); }
    std::shared_ptr<Engine::ScriptedDevice> device;
};

TEST_F(ExtractPointsManagerTest, RowTextsGiveTheDateTheDescriptionAndTheSignedAmountInColour) {
    struct Case {
        ExtractPointsManager::DataExtract entry;
        std::array<std::string, 3> texts;
    };
    const Case cases[] = {
        {{"05/04/2023", "63", -150}, {"05/04/2023", "Transferência via Pix paga", "<color=red>-150</color>"}},
        {{"06/04/2023", "57", 40}, {"06/04/2023", "Indicação de amigo", "<color=green>+40</color>"}},
        {{"07/04/2023", "76", 2500},
         {"07/04/2023", "Pontos devolvidos (resgate recusado)", "<color=green>+2500</color>"}},
        {{"x", "Bônus de boas-vindas", 3}, {"x", "Bônus de boas-vindas", "<color=green>+3</color>"}},
        {{"", "57a", -1}, {"", "57a", "<color=red>-1</color>"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractPointsManager::RowTexts(c.entry), c.texts) << c.entry.description;
}

TEST_F(ExtractPointsManagerTest, NoStatementHidesThePanelAndShowsTheErrorModal) {
    Engine::TestApplication app;
    Engine::SceneObject* panel = Engine::CreateObject("Statement");
    auto* manager = panel->AddComponent<ExtractPointsManager>();
    Engine::SceneObject* modal = Engine::CreateObject("Error");
    modal->SetActive(false);
    manager->errorModal = modal;
    Engine::LogCapture log;
    manager->ShowReply(ExtractPointsManager::ExtractPoints{false, {}});
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(modal->activeSelf());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Ocorreu um erro inesperado!"));
}

} // namespace
