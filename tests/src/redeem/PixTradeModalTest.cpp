// The trade modal's form through the real engine: the key input of the chosen type is always the sixth of
// six inputs, a stored withdrawal fills the form with its key type's input, and the amount it shows and
// sends is the one it was given.
#include "src/redeem/PixTradeModal.h"
#include "engine/culture/Culture.h"
#include "src/redeem/PixTradeValue.h"
#include "tests/support/EarningFixture.h"
#include "tests/support/TradeModalForm.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::TradeModalForm;
using Tovaro::Pix::KeyPix;
using Tovaro::Pix::UserIndication;

class PixTradeModalTest : public EarningFixture {};

TEST_F(PixTradeModalTest, TheChosenKeyInputIsAlwaysTheSixthOfSix) {
    TradeModalForm form = TradeModalForm::Make();
    auto* modal = form.modal;
    ASSERT_EQ(modal->regexInputFields.size(), 6u);
    EXPECT_EQ(modal->regexInputFields[5].Get(), modal->dropdownOptions[0].Get());
    for (int value : {2, 1, 3, 3, 0, 2}) {
        form.dropdown->SetValue(value);
        ASSERT_EQ(modal->regexInputFields.size(), 6u) << value;
        EXPECT_EQ(modal->keyPix, static_cast<KeyPix>(value));
        EXPECT_EQ(modal->currentKeyPix.Get(), modal->dropdownOptions[static_cast<size_t>(value)].Get());
        EXPECT_EQ(modal->regexInputFields[5].Get(), modal->currentKeyPix.Get()) << value;
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(modal->dropdownOptions[i].Get()->sceneObject()->activeSelf(),
                      i == static_cast<size_t>(value));
    }
    // The current key's message reaches the alert when it ends an edit invalid.
    TradeModalForm::Type(form.Key(2), "12");
    EXPECT_EQ(form.alert->text, modal->dropdownOptions[2].Get()->notValidadeMenssage);
    EXPECT_FALSE(form.alert->text.empty());
}

TEST_F(PixTradeModalTest, AStoredWithdrawalOpensWithItsKeyTypesInput) {
    TradeModalForm form = TradeModalForm::Make();
    UserIndication stored;
    stored.fullname = "Ana Silva";
    stored.personal_email = "ana.silva@example.com";
    stored.key_type = 2;
    stored.keyPix = "+5511987654321";
    stored.cep = "01010410";
    stored.state = "SP";
    stored.phone = "+5511987654321";
    form.modal->OpenFormWithData(stored);
    EXPECT_EQ(form.dropdown->value(), 2);
    EXPECT_EQ(form.modal->currentKeyPix.Get(), form.modal->dropdownOptions[2].Get());
    EXPECT_EQ(form.Key(2)->text(), "+5511987654321");
    const char* expected[] = {"Ana Silva", "ana.silva@example.com", "01010410", "SP", "+5511987654321"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(form.Input(i)->text(), expected[i]) << i;
    EXPECT_TRUE(form.modal->CheckValidadetes()) << form.modal->errorStr;
    // The empty form clears every input, the key included.
    form.modal->ShowModal();
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(form.modal->regexInputFields[i].Get()->inputField()->text(), "") << i;
}

TEST_F(PixTradeModalTest, TheAmountShownIsPtBrAndTheAmountSentIsInvariant) {
    TradeModalForm form = TradeModalForm::Make();
    Engine::Culture::SetCurrent(Engine::Culture::PtBR());
    struct Case {
        float value;
        const char* shown;
        const char* sent;
    } cases[] = {
        {12.5f, "R$ 12,50", "12.5"}, {10.0f, "R$ 10,00", "10"}, {1234.56f, "R$ 1.234,56", "1234.56"}};
    for (const Case& c : cases) {
        form.modal->SetValueToTrade(c.value);
        EXPECT_EQ(form.value->text, c.shown);
        EXPECT_EQ(Tovaro::Pix::FormatValueToTrade(form.modal->valueToTrade), c.sent);
    }
}

} // namespace
