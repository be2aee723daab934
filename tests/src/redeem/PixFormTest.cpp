// The Pix form's key inputs and the amount choice: switching the key type keeps one key input, the current
// one, among the six checked; the stored record keeps the key type's number; a balance equal to the amount
// is enough.
#include "engine/record/JsonRecord.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/account/RegexInputField.h"
#include "src/redeem/PixTransferController.h"
#include "src/redeem/RedeemCatalogue.h"
#include "src/redeem/TransferZarlePoints.h"
#include "src/wallet/ZarleData.h"
#include "tests/support/EarningFixture.h"

#include <gtest/gtest.h>

namespace {

using Tovaro::Account::RegexInputField;
using Tovaro::Pix::KeyPix;
using Tovaro::Pix::PixTransferController;

class PixFormTest : public EarningFixture {
protected:
    RegexInputField* Input(const std::string& name) {
        Engine::SceneObject* o = Engine::CreateObject(name);
        o->AddComponent<Engine::InputField>();
        return o->AddComponent<RegexInputField>();
    }
    PixTransferController* Form() {
        Engine::SceneObject* holder = Engine::CreateObject("Form");
        holder->SetActive(false);
        auto* form = holder->AddComponent<PixTransferController>();
        form->nameInput = Input("Name");
        form->emailInput = Input("Email");
        for (int i = 0; i < 4; ++i)
            form->dropdownOptions.push_back(Input("Key" + std::to_string(i)));
        form->inputCep = Input("Cep");
        form->provinceInput = Input("State");
        form->phoneNumberInput = Input("Phone");
        dropdown = Engine::CreateObject("KeyType")->AddComponent<Engine::Dropdown>();
        dropdown->options = {"a", "b", "c", "d"};
        form->dropdownKeyPix = dropdown;
        holder->SetActive(true);
        return form;
    }
    Engine::Dropdown* dropdown = nullptr;
};

TEST_F(PixFormTest, SwitchingKeyTypesKeepsSixInputsWithTheCurrentKey) {
    PixTransferController* form = Form();
    ASSERT_EQ(form->validateRegexs.size(), 6u);
    EXPECT_EQ(form->validateRegexs[2].Get(), form->dropdownOptions[0].Get());
    for (int value : {2, 1, 3, 3, 0, 2}) {
        dropdown->SetValue(value);
        ASSERT_EQ(form->validateRegexs.size(), 6u);
        EXPECT_EQ(form->keyPix, static_cast<KeyPix>(value));
        EXPECT_EQ(form->currentKeyPix.Get(), form->dropdownOptions[static_cast<size_t>(value)].Get());
        int keys = 0;
        for (const auto& input : form->validateRegexs)
            for (const auto& option : form->dropdownOptions)
                keys += input.Get() == option.Get();
        EXPECT_EQ(keys, 1);
        EXPECT_EQ(form->validateRegexs[2].Get(), form->currentKeyPix.Get());
    }
    // An invalid key input's message reaches the alert only while it is the current one.
    auto* alert = Engine::CreateObject("Alert")->AddComponent<Engine::Text>();
    form->alertMenssage = alert;
    form->dropdownOptions[0].Get()->notValidadeMenssage = "old key";
    form->dropdownOptions[2].Get()->notValidadeMenssage = "phone key";
    form->dropdownOptions[0].Get()->onValidateNotSucess.Invoke();
    EXPECT_EQ(alert->text, "");
    form->dropdownOptions[2].Get()->onValidateNotSucess.Invoke();
    EXPECT_EQ(alert->text, "phone key");
}

TEST_F(PixFormTest, TheWireSaysTheKeyTypesNameTheStoredRecordItsNumber) {
    Tovaro::Pix::UserPix pix("dev", "Ana", "a@b.example", "01010410", "SP", "+5511987654321",
                             KeyPix::PhoneNumber, "+5511987654321", 1000);
    EXPECT_EQ(Tovaro::Pix::KeyPixName(pix.key_type), "PhoneNumber");
    const auto json = nlohmann::json::parse(Engine::ToJsonText(pix));
    EXPECT_EQ(json.at("key_type"), 2);
    EXPECT_EQ(json.at("points"), 1000);
    auto back = Engine::FromJsonText<Tovaro::Pix::UserPix>(Engine::ToJsonText(pix));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->key_type, KeyPix::PhoneNumber);
    EXPECT_EQ(back->fullname, "Ana");
}

TEST_F(PixFormTest, TheAmountIsKeptOnlyWhenTheBalanceCoversIt) {
    Engine::SceneObject* menu = Engine::CreateObject("Menu");
    auto* transfer = menu->AddComponent<Tovaro::TransferZarlePoints>();
    Engine::SceneObject* notOk = Engine::CreateObject("NotOk");
    notOk->SetActive(false);
    transfer->internationalPointsTransferNotOkModal = notOk;
    struct Case {
        int balance, amount;
        bool kept;
    };
    Tovaro::TransferZarlePoints::amountPointsToTransfer = 0;
    for (const Case& c : {Case{999, 1000, false}, Case{1000, 1000, true}, Case{2500, 2500, true}}) {
        Tovaro::Data::ZarleData::SetZarlePoints(c.balance);
        const int before = Tovaro::TransferZarlePoints::amountPointsToTransfer;
        notOk->SetActive(false);
        transfer->CheckPoints(c.amount);
        EXPECT_EQ(Tovaro::TransferZarlePoints::amountPointsToTransfer, c.kept ? c.amount : before)
            << c.balance;
        EXPECT_EQ(notOk->activeSelf(), !c.kept) << c.balance;
    }
}

TEST_F(PixFormTest, TheCatalogueGivesOneKeyInputPerTypeInOrder) {
    auto catalogue = Tovaro::Pix::RedeemCatalogue::Load();
    ASSERT_TRUE(catalogue) << catalogue.ErrorText();
    ASSERT_EQ(catalogue->pixKeys.size(), 4u);
    EXPECT_EQ(catalogue->pixKeys[0].type, "CPF_CNPJ");
    EXPECT_EQ(catalogue->pixKeys[3].type, "RandomKey");
    EXPECT_FALSE(catalogue->amounts.empty());
}

} // namespace
