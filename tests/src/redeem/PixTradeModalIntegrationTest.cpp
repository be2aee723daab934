// The trade modal against the real tovaro-server, its player's money earned through the server's own
// referral rules: refused while the device has no money (nothing stored, no request recorded), then, with
// two qualifying friends, accepted for exactly the 10,50 available, the withdrawal kept for the next one.
#include "src/core/PrefsExtensions.h"
#include "src/redeem/PixTradeModal.h"
#include "src/redeem/RedeemPrefKeys.h"
#include "src/ui/Loading.h"
#include "tests/support/LaunchFixture.h"
#include "tests/support/ReferralMoneySeed.h"
#include "tests/support/TradeModalForm.h"

namespace {

using TestSupport::TradeModalForm;
namespace Keys = Tovaro::Pix::PrefKeys;

class PixTradeModalIntegrationTest : public TestSupport::LaunchFixture {
protected:
    nlohmann::json Trades() {
        return nlohmann::json::parse(
            Ctl({"redemptions", "list", "--kind", "trade", "--device", device->identifier, "--json"}),
            nullptr, false);
    }
    // Fills the form as a player does and sends it; whether the reply said success.
    bool Send(TradeModalForm& form) {
        TradeModalForm::Type(form.Input(0), "Ana Silva");
        TradeModalForm::Type(form.Input(1), "ana.silva@example.com");
        TradeModalForm::Type(form.Input(2), "01010410");
        TradeModalForm::Type(form.Input(3), "SP");
        TradeModalForm::Type(form.Input(4), "(11) 98765-4321");
        form.dropdown->SetValue(2);
        TradeModalForm::Type(form.Key(2), "(11) 91234-5678");
        bool succeeded = false;
        auto token = form.modal->sucessSendMenssage.Add([&] { succeeded = true; });
        form.alert->text = "";
        form.modal->SendMenssageEventButton();
        EXPECT_TRUE(Tovaro::UI::Loading::IsShowing());
        EXPECT_TRUE(TestSupport::StepUntil(app, [&] { return !Tovaro::UI::Loading::IsShowing(); }));
        form.modal->sucessSendMenssage.Remove(token);
        return succeeded;
    }
    TestSupport::ReferralMoneySeed seed;
};

TEST_F(PixTradeModalIntegrationTest, RefusedWithoutMoneyAcceptedForExactlyTheMoneyAvailable) {
    seed.device = device->identifier;
    ASSERT_NO_FATAL_FAILURE(TestSupport::SeedWithdrawer(*server, seed));
    TradeModalForm form = TradeModalForm::Make();
    form.modal->SetValueToTrade(10.5f);

    EXPECT_FALSE(Send(form));
    EXPECT_EQ(form.alert->text, "Ocorreu um erro insesperado!");
    EXPECT_FALSE(Tovaro::PrefsExtensions::GetBool(Keys::AlreadyPixIndication, false));
    EXPECT_TRUE(Trades().empty()) << Trades().dump();

    ASSERT_NO_FATAL_FAILURE(TestSupport::SeedReferrals(*server, seed));
    EXPECT_TRUE(Send(form));
    const nlohmann::json trades = Trades();
    ASSERT_EQ(trades.size(), 1u) << trades.dump();
    EXPECT_EQ(trades[0].value("amount", -1), 1050) << trades.dump();
    EXPECT_EQ(trades[0].value("status", ""), "pending");
    const auto money = nlohmann::json::parse(Ctl({"money", "show", device->identifier, "--json"}));
    EXPECT_EQ(money.value("centavos", -1), 0) << money.dump();

    EXPECT_TRUE(Tovaro::PrefsExtensions::GetBool(Keys::AlreadyPixIndication, false));
    auto kept = Tovaro::PrefsExtensions::GetObject<Tovaro::Pix::UserIndication>(Keys::PixIndicationData,
                                                                                std::nullopt);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->key_type, 2);
    EXPECT_EQ(kept->keyPix, "+5511912345678");
    EXPECT_EQ(kept->phone, "+5511987654321");
    EXPECT_FALSE(log.HasFragment("ana.silva")) << "the withdrawal's URL reached the log";
    EXPECT_EQ(server->Output().find("ana.silva@example.com"), std::string::npos);

    // A second withdrawal while the first is open, with the money gone: refused, nothing more recorded.
    EXPECT_FALSE(Send(form));
    EXPECT_EQ(Trades().size(), 1u);
}

} // namespace
