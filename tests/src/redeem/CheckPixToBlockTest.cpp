// The Pix availability reply: an allowed request opens the next step, a blocked one the alert with text 205
// or 206 by status, the date written dd/MM/yyyy, and an unreadable date still opens the alert.
#include "src/redeem/CheckPixToBlock.h"
#include "engine/app/TestApplication.h"
#include "engine/device/ScriptedDevice.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/LanguageSettingsScriptable.h"
#include "src/ui/ModalAlert.h"
#include "tests/support/ShippedTexts.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using Tovaro::Pix::CheckPixToBlock;

class CheckPixToBlockTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::UseMemory();
        device = TestSupport::UseShippedTexts(Engine::SystemLanguage::Portuguese);
    }
    void TearDown() override { Engine::Device::SetCurrent(nullptr); }
    std::shared_ptr<Engine::ScriptedDevice> device;
};

TEST_F(CheckPixToBlockTest, BlockedTextByStatusWithTheDateAndTheContact) {
    const std::string waiting =
        "Você já tem uma solicitação de resgate feita em 05/04/2023. Aguarde a análise; em caso de dúvida, "
        "escreva para help@x.example.";
    const std::string other =
        "Não é possível fazer um novo resgate agora (última solicitação em 05/04/2023). Para "
        "mais informações, escreva para help@x.example.";
    struct Case {
        const char* status;
        const char* date;
        std::string text;
    };
    const Case cases[] = {
        {"pending", "2023-04-05 10:00:00", waiting}, {"approved", "2023-04-05 10:00:00", waiting},
        {"suspect", "2023-04-05T10:00:00", waiting}, {"paid", "2023-04-05 10:00:00", other},
        {"rejected", "2023-04-05 10:00:00", other},  {"", "2023-04-05 10:00:00", other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckPixToBlock::BlockedText({true, false, c.date, c.status}, "help@x.example"), c.text)
            << c.status;
    const std::string unreadable =
        CheckPixToBlock::BlockedText({true, false, "someday", "pending"}, "help@x.example");
    EXPECT_NE(unreadable.find("feita em someday."), std::string::npos) << unreadable;
}

TEST_F(CheckPixToBlockTest, AnAllowedReplyUnlocksABlockedOneShowsTheAlertAFailureNeither) {
    Engine::TestApplication app;
    auto* check = Engine::CreateObject("Check")->AddComponent<CheckPixToBlock>();
    Engine::SceneObject* alertObject = Engine::CreateObject("Alert");
    alertObject->SetActive(false);
    auto* alert = alertObject->AddComponent<Tovaro::UI::ModalAlert>();
    alert->text = Engine::CreateObject("Text", alertObject)->AddComponent<Engine::Text>();
    check->modalAlert = alert;
    int unlocked = 0;
    check->unlockPix += [&] { ++unlocked; };

    Engine::LogCapture log;
    check->OnReply(std::nullopt);
    check->OnReply(CheckPixToBlock::RequestPixData{false, true, "", ""});
    EXPECT_EQ(unlocked, 0);
    EXPECT_FALSE(alertObject->activeSelf());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Error"));

    check->OnReply(CheckPixToBlock::RequestPixData{true, true, "", ""});
    EXPECT_EQ(unlocked, 1);
    EXPECT_FALSE(alertObject->activeSelf());

    check->OnReply(CheckPixToBlock::RequestPixData{true, false, "not a date", "pending"});
    EXPECT_EQ(unlocked, 1);
    EXPECT_TRUE(alertObject->activeSelf()) << "an unreadable date still opens the alert";
    EXPECT_NE(alert->text->text.find("not a date"), std::string::npos) << alert->text->text;
}

} // namespace
