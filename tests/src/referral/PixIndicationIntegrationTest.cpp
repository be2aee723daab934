// The simple referral withdrawal form against the real tovaro-server: the state code is only the one the
// postal-code lookup filled, the key is the validated input of the chosen type, and the amount the one it
// was given; accepted for exactly the money the server's referral rules credited.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/account/CepCompleteInput.h"
#include "src/account/FormInputs.h"
#include "src/account/RegexInputField.h"
#include "src/localization/LanguageManager.h"
#include "src/redeem/RedeemCatalogue.h"
#include "src/referral/PixIndication.h"
#include "src/ui/Loading.h"
#include "tests/support/LaunchFixture.h"
#include "tests/support/ReferralMoneySeed.h"

namespace {

using Tovaro::Account::RegexInputField;
using Tovaro::Referral::PixIndication;

// Builds the withdrawal form by hand with the same parts the scene would give it: inputs with
// their rules, the postal-code lookup, the key fields of the catalogue and the two result panels.
// The pointers kept here are owned by the scene objects, not by the fixture.
class PixIndicationIntegrationTest : public TestSupport::LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        // The settings are copied, changed and put back before the lookup component is created, so
        // its requests go to the test server.
        Tovaro::BuildSettingsData settings = Tovaro::BuildSettings::Instance();
        settings.postalCodeLookupHost = server->Base() + "/viacep";
        Tovaro::BuildSettings::Set(settings);
        Engine::SceneObject* holder = Engine::CreateObject("PixIndication");
        // Kept inactive while the fields below are filled in. Activated at the end of the setup,
        // the components start with every reference in place.
        holder->SetActive(false);
        form = holder->AddComponent<PixIndication>();
        // Each input becomes a child of the holder under the given name, which is what lets
        // Field() find it later.
        auto input = [holder](const std::string& name) {
            Engine::SceneObject* o = Engine::CreateObject(name, holder);
            return o->AddComponent<Engine::InputField>();
        };
        form->name = input("Name");
        form->email = input("Email");
        form->phoneNumber = input("Phone");
        Engine::InputField* cepField = input("Cep");
        form->cep = cepField;
        // The postal-code object carries two components: the form reads the plain input field,
        // while the lookup works with the rule that checks it.
        auto* cepRule = cepField->sceneObject()->AddComponent<RegexInputField>();
        Tovaro::Account::FormInputs::Apply(*cepRule, "postalCode");
        auto* uf = input("State")->sceneObject()->AddComponent<RegexInputField>();
        Tovaro::Account::FormInputs::Apply(*uf, "stateCode");
        // The form and the lookup share this one state field. That is the way a looked-up state
        // reaches the form.
        form->ufInput = uf;
        auto* lookup = holder->AddComponent<Tovaro::Account::CepCompleteInput>();
        lookup->cepInput = cepRule;
        lookup->ufInput = uf;
        auto catalogue = Tovaro::Pix::RedeemCatalogue::Load();
        ASSERT_TRUE(catalogue) << catalogue.ErrorText();
        // The catalogue's order decides the dropdown's index: the first key type answers to value
        // 0, the next to value 1. The test below relies on the e-mail key being at index 1.
        for (const auto& key : catalogue->pixKeys) {
            auto* rx = input("Key" + key.type)->sceneObject()->AddComponent<RegexInputField>();
            key.ApplyTo(*rx);
            form->dropdownOptions.emplace_back(rx);
        }
        dropdown = Engine::CreateObject("KeyType", holder)->AddComponent<Engine::Dropdown>();
        // The labels do not matter, since the test chooses by index; there just has to be an
        // option for each index used.
        dropdown->options = {"a", "b", "c", "d"};
        form->dropdownKeyPix = dropdown;
        alert = Engine::CreateObject("Alert", holder);
        form->alert = alert;
        form->alertText = alert->AddComponent<Engine::Text>();
        // Created outside the holder, unlike the alert, so it can stay on screen when the form is
        // closed.
        success = Engine::CreateObject("Success");
        success->SetActive(false);
        form->modalSuccess = success;
        // The panel to close is the holder itself, so an accepted withdrawal deactivates the
        // object that carries the form.
        form->pixFormModal = holder;
        holder->SetActive(true);
    }
    // Setting the text is not enough: the end-of-edit event is what a player leaving the field
    // would raise, and checks or lookups that listen to it need it.
    static void Type(Engine::InputField* field, const std::string& text) {
        field->SetText(text);
        field->onEndEdit.Invoke(text);
    }
    Engine::InputField* Field(const std::string& name) {
        return form->sceneObject()->Find(name)->GetComponent<Engine::InputField>();
    }
    // A form refused on the device may show no loading screen, so there is a wait only when one is
    // up. Either way the alert and the panels can be read on return.
    void Submit() {
        form->SubmitForm();
        if (Tovaro::UI::Loading::IsShowing()) {
            ASSERT_TRUE(TestSupport::StepUntil(app, [] { return !Tovaro::UI::Loading::IsShowing(); }));
        }
    }
    // Exceptions are switched off in the parser: output that is not JSON gives a discarded value,
    // which does not count as empty and so fails the check that nothing was stored.
    nlohmann::json Trades() {
        return nlohmann::json::parse(
            Ctl({"redemptions", "list", "--kind", "trade", "--device", device->identifier, "--json"}),
            nullptr, false);
    }
    PixIndication* form = nullptr;
    Engine::Dropdown* dropdown = nullptr;
    Engine::SceneObject *alert = nullptr, *success = nullptr;
};

TEST_F(PixIndicationIntegrationTest, TheLookedUpStateTheValidatedKeyAndTheServersAmountGoOut) {
    TestSupport::ReferralMoneySeed seed;
    seed.device = device->identifier;
    // A fatal failure inside a helper leaves just that helper; the wrapper ends the test too, so
    // the form is not tried without its money.
    ASSERT_NO_FATAL_FAILURE(TestSupport::SeedWithdrawer(*server, seed));
    ASSERT_NO_FATAL_FAILURE(TestSupport::SeedReferrals(*server, seed));
    // This culture writes a decimal comma, so an amount turned into text by its rules would read
    // 10,5. The server must still receive the right sum.
    Engine::Culture::SetCurrent(Engine::Culture::PtBR());
    form->SetTransferredMoney(10.5f);

    Type(Field("Name"), "Ana Silva");
    Type(Field("Email"), "ana.silva@example.com");
    Type(Field("Phone"), "+5511987654321");
    // No state yet: the lookup has not run.
    Type(Field("Cep"), "0101041");
    // The postal code typed has seven digits where eight are needed, so the state is still empty
    // and the form answers with text 135.
    Submit();
    EXPECT_EQ(form->alertText.Get()->text, Tovaro::Localization::LanguageManager::GetStringId(135));
    Type(Field("Cep"), "01010410");
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return Field("State")->text() == "SP"; }));
    // Once looked up, the state cannot be typed over by the player.
    EXPECT_TRUE(Field("State")->readOnly);

    // The key of the chosen type, checked by its own pattern.
    dropdown->SetValue(1);
    // Choosing a value in the dropdown must bring up the input of that key type.
    EXPECT_TRUE(form->sceneObject()->Find("KeyEmail")->activeSelf());
    Type(Field("KeyEmail"), "not a key");
    Submit();
    // The alert shows the message of the chosen key field itself, not a general one of the form.
    EXPECT_EQ(form->alertText.Get()->text, form->dropdownOptions[1].Get()->notValidadeMenssage);
    EXPECT_TRUE(Trades().empty());

    Type(Field("KeyEmail"), "ana.pix@example.com");
    Submit();
    // The alert left by the two refusals has to be gone after the accepted attempt.
    EXPECT_FALSE(alert->activeSelf());
    EXPECT_TRUE(success->activeSelf());
    EXPECT_FALSE(form->sceneObject()->activeSelf());
    const nlohmann::json trades = Trades();
    // Three attempts were made, but the two refused ones left nothing on the server.
    ASSERT_EQ(trades.size(), 1u) << trades.dump();
    // 10.5 is stored as 1050 hundredths. The default of -1 makes a missing amount fail the
    // comparison.
    EXPECT_EQ(trades[0].value("amount", -1), 1050);
    // Only the part before the @ is searched for, so the key is found whether or not the URL
    // escapes that sign.
    EXPECT_FALSE(log.HasFragment("ana.pix")) << "the withdrawal's URL reached the log";
}

} // namespace
