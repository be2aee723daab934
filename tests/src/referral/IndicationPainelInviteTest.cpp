// The referral panel filled from a reply through the real engine: one row per payment with its day, its
// amount in the pt-BR form and its state, the counters, the cash button's text and state, and a missing
// reply that leaves the panel as it was.
#include "src/referral/IndicationPainelInvite.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/PrefsExtensions.h"
#include "src/redeem/PixTradeModal.h"
#include "src/redeem/RedeemPrefKeys.h"
#include "src/ui/Loading.h"
#include "src/widgets/Row.h"
#include "src/widgets/Table.h"
#include "tests/support/EarningFixture.h"
#include "tests/support/TradeModalForm.h"

#include <gtest/gtest.h>

namespace {

using Tovaro::Row;
using Tovaro::Table;
using Tovaro::Referral::IndicationPainelInvite;
using Tovaro::Referral::MemberGetMemberStatus;
using Tovaro::Referral::StatusInserCodeData;

// Builds a referral panel by hand and reads back what a reply makes of it. SetUp wires a table, a
// cash button and two counters into IndicationPainelInvite and wakes it while its root is hidden.
// The tests then pass a status to Show and check rows, texts and button, and CashEventButton
// carries the withdrawal value on to the cashRequested listeners or the trade modal. Only the last
// test activates the root, which starts the panel's own status request.
class IndicationPainelInviteTest : public EarningFixture {
protected:
    void SetUp() override {
        EarningFixture::SetUp();
        auto* root = Engine::CreateObject("Referral");
        // Hidden before any component is added, so the panel is not enabled during set-up and
        // sends no request.
        root->SetActive(false);
        auto* tableObject = Engine::CreateObject("Payments", root);
        table = tableObject->AddComponent<Table>();
        content = Engine::CreateObject("Content", tableObject);
        table->content = content;
        // Builds one row. The texts are added as date, amount and state, and the tests read them
        // by those indices, 0 to 2, so the order here must not change.
        table->rowTemplate = [](Engine::SceneObject* parent) {
            auto* o = Engine::CreateObject("Row", parent);
            auto* row = o->AddComponent<Row>();
            for (const char* name : {"Date", "Amount", "State"})
                row->texts.emplace_back(Engine::CreateObject(name, o)->AddComponent<Engine::Text>());
            row->images.emplace_back(Engine::CreateObject("Icon", o)->AddComponent<Engine::Image>());
            return o;
        };
        // The template comes from the same factory and sits under the content, yet it is not
        // counted as a row: three payments give a RowCount of 3.
        table->templateRow = table->rowTemplate(content)->GetComponent<Row>();
        auto* buttonObject = Engine::CreateObject("Cash", root);
        button = buttonObject->AddComponent<Engine::Button>();
        // The panel is never handed this label; it reaches the text through the cash button, so
        // the label has to be the button's child.
        label = Engine::CreateObject("Label", buttonObject)->AddComponent<Engine::Text>();
        indications = Engine::CreateObject("Indications", root)->AddComponent<Engine::Text>();
        exchanged = Engine::CreateObject("Exchanged", root)->AddComponent<Engine::Text>();
        panel = root->AddComponent<IndicationPainelInvite>();
        panel->tableTransactions = table;
        panel->cashButton = button;
        panel->amountIndicationsText = indications;
        panel->exchangedIndicationText = exchanged;
        // The amount takes the place of {0}: 12.5 gives "Sacar R$ 12,50".
        panel->cashAvaliableMenssage = "Sacar R$ {0}";
        panel->cashNotAvaliableMenssage = "Faltam R$ {0}";
        // Two separate objects, because the rows are checked by comparing sprite pointers.
        panel->doneSprite = std::make_shared<Engine::Sprite>();
        panel->pendingSprite = std::make_shared<Engine::Sprite>();
        // Woken without enabling: the request of OnEnable is not the subject here.
        panel->Awake();
    }
    Row* RowAt(int i) { return table->GetRow(i); }

    Table* table = nullptr;
    Engine::SceneObject* content = nullptr;
    Engine::Button* button = nullptr;
    Engine::Text *label = nullptr, *indications = nullptr, *exchanged = nullptr;
    IndicationPainelInvite* panel = nullptr;
};

TEST_F(IndicationPainelInviteTest, PaymentsCountersAndTheCashButtonComeFromTheReply) {
    // Before the first reply there is no amount to withdraw, so the button starts disabled.
    EXPECT_FALSE(button->interactable);
    MemberGetMemberStatus reply;
    reply.success = true;
    reply.available_withdrawal = true;
    reply.indications = 5;
    reply.exchanged_indications = 123;
    reply.withdrawal_value = 12.5;
    // One payment for each state the panel has to tell apart; the empty status of the third is
    // shown like a pending one.
    reply.indications_pix = {StatusInserCodeData{"2027-01-03T18:55:08Z", 10.5, "done"},
                             StatusInserCodeData{"2027-01-04T09:00:00Z", 10, "pending"},
                             StatusInserCodeData{"2027-01-05T09:00:00Z", 20, ""}};
    panel->Show(reply);
    ASSERT_EQ(table->RowCount(), 3u);
    // The day drops the time and turns to day/month/year, "2027-01-03T18:55:08Z" becoming
    // "03/01/2027". The amounts carry a minus sign, as money paid out. Rows keep the order of the
    // reply.
    struct Expected {
        std::string day, amount, state;
        std::shared_ptr<Engine::Sprite> sprite;
    } rows[] = {{"03/01/2027", "-R$ 10,50", "concluída", panel->doneSprite},
                {"04/01/2027", "-R$ 10,00", "em análise", panel->pendingSprite},
                {"05/01/2027", "-R$ 20,00", "em análise", panel->pendingSprite}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RowAt(i)->GetText(0)->text, rows[i].day) << i;
        EXPECT_EQ(RowAt(i)->GetText(1)->text, rows[i].amount) << i;
        EXPECT_EQ(RowAt(i)->GetText(2)->text, rows[i].state) << i;
        EXPECT_EQ(RowAt(i)->GetImage(0)->sprite, rows[i].sprite) << i;
    }
    // Counters are padded to two digits but not cut: 5 reads "05" and 123 stays "123".
    EXPECT_EQ(indications->text, "05");
    EXPECT_EQ(exchanged->text, "123");
    EXPECT_EQ(label->text, "Sacar R$ 12,50");
    EXPECT_TRUE(button->interactable);

    // Starts at a value the reply does not carry, so a listener that is never called fails the
    // check.
    double asked = -1;
    panel->cashRequested.Add([&asked](double value) { asked = value; });
    panel->CashEventButton();
    EXPECT_DOUBLE_EQ(asked, 12.5);
}

TEST_F(IndicationPainelInviteTest, TheMissingMoneyNeverGoesBelowZeroAndANoReplyChangesNothing) {
    // Availability decides between the two texts, not the amount: 7.5 reads "Sacar R$ 7,50" when
    // the reply allows it and otherwise shows what is missing up to ten, 10 - 7.5 = 2,50. For 12.5
    // the difference would be -2.5 and is held at 0,00.
    struct Case {
        double value;
        bool available;
        std::string text;
    } cases[] = {{7.5, false, "Faltam R$ 2,50"},
                 {7.5, true, "Sacar R$ 7,50"},
                 {12.5, false, "Faltam R$ 0,00"},
                 {0, false, "Faltam R$ 10,00"}};
    for (const Case& c : cases) {
        MemberGetMemberStatus reply;
        reply.success = true;
        reply.withdrawal_value = c.value;
        reply.available_withdrawal = c.available;
        panel->Show(reply);
        EXPECT_EQ(label->text, c.text) << c.value;
        EXPECT_EQ(button->interactable, c.available) << c.value;
        EXPECT_FALSE(table->sceneObject()->activeSelf()) << "no payments: the table is hidden";
    }
    Engine::LogCapture log;
    // An empty reply is logged and changes nothing, so the label still shows the text of the last
    // case, where a value of 0 leaves 10,00 missing.
    panel->Show(std::nullopt);
    EXPECT_EQ(label->text, "Faltam R$ 10,00");
    EXPECT_TRUE(log.HasFragment("referral status could not be fetched"));
    // Not available: the cash button asks for nothing.
    bool asked = false;
    panel->cashRequested.Add([&asked](double) { asked = true; });
    panel->CashEventButton();
    EXPECT_FALSE(asked);
}

// The cash button hands the server's amount to the trade modal, which opens empty on a first withdrawal and
// gives way to the saved-data panel once one was accepted.
TEST_F(IndicationPainelInviteTest, TheCashButtonOpensTheTradeModalOrTheSavedDataWithTheServersAmount) {
    TestSupport::TradeModalForm form = TestSupport::TradeModalForm::Make();
    panel->tradeModal = form.modal;
    Engine::SceneObject* saved = Engine::CreateObject("SavedData");
    panel->dataPix = saved;
    // The two rounds share one panel and one form, so each begins by putting the stored flag, both
    // pages and the first input back to a known state.
    for (bool already : {false, true}) {
        Tovaro::PrefsExtensions::SetBool(Tovaro::Pix::PrefKeys::AlreadyPixIndication, already);
        saved->SetActive(false);
        form.modal->CloseModal();
        // A marker for whether the form was opened: opening it empty wipes the text in the first
        // round, while in the second the saved-data page opens instead and the text survives.
        form.Input(0)->SetText("left over");
        MemberGetMemberStatus reply;
        reply.success = true;
        reply.available_withdrawal = true;
        // The amounts differ between rounds, so a modal still holding the first round's 10.5 fails
        // the second.
        reply.withdrawal_value = already ? 21.0 : 10.5;
        panel->Show(reply);
        panel->CashEventButton();
        EXPECT_EQ(saved->activeSelf(), already);
        EXPECT_EQ(form.modal->sceneObject()->activeSelf(), !already);
        EXPECT_EQ(form.Input(0)->text(), already ? "left over" : "") << "the empty form is emptied";
        // The modal gets the amount in both rounds, even when its own page stays closed. It keeps
        // a float, hence the cast from the reply's double.
        EXPECT_FLOAT_EQ(form.modal->valueToTrade, static_cast<float>(reply.withdrawal_value));
    }
}

// The modal's pages come and go with their holder: a panel hidden while its status is on its way must not
// leave the overlay covering the next page.
TEST_F(IndicationPainelInviteTest, HiddenWhileItsStatusIsOnItsWayItClosesTheOverlay) {
    // Activating the root enables the panel, which asks for the status and raises the loading
    // overlay.
    panel->sceneObject()->SetActive(true);
    EXPECT_TRUE(Tovaro::UI::Loading::IsShowing());
    // The app is not stepped between showing and hiding, so the overlay has to be closed by the
    // hiding itself and not by an arriving reply.
    panel->sceneObject()->SetActive(false);
    EXPECT_FALSE(Tovaro::UI::Loading::IsShowing());
}

} // namespace
