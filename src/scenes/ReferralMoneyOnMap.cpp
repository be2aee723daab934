// The withdrawal panels are canvases of their own over the invite panels (14), like the redemption's (15).
#include "src/scenes/ReferralMoneyOnMap.h"
#include "src/scenes/PanelParts.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "src/account/AccountTexts.h"
#include "src/account/CepCompleteInput.h"
#include "src/account/FormInputs.h"
#include "src/account/RegexInputField.h"
#include "src/localization/LookTexts.h"
#include "src/redeem/PixTradeModal.h"
#include "src/redeem/RedeemCatalogue.h"
#include "src/redeem/RedeemTexts.h"
#include "src/referral/IndicationPainelInvite.h"
#include "src/referral/PixDataIndication.h"
#include "src/referral/ReferralTexts.h"
#include "src/scenes/FormRows.h"
#include "src/ui/ModalManager.h"
#include "src/ui/ModalPainel.h"
#include "src/widgets/IconArt.h"
#include "src/widgets/PanelLayout.h"
#include "src/widgets/Row.h"
#include "src/widgets/Table.h"

namespace Tovaro {

namespace {

namespace A = Localization::AccountTexts;
namespace R = Localization::RedeemTexts;
namespace T = Localization::ReferralTexts;
using Localization::Text;
using PanelParts::Hide;
using PanelParts::Modal;
using PanelParts::OnClick;
using PanelParts::Panel;
using Widgets::PanelLayout;

// Builds the referral page and the withdrawal panels behind it, and joins them by pointers and
// callbacks. ComposeReferralMoney loads the catalogue, builds the trade form with its success
// panel, then the page, then the saved-data panel, which needs the finished form. The page gets
// both the form and the saved-data panel, and the saved-data panel leads on to the form. The
// lambdas written here hold an Engine::Ref and test what Get() returns, so a click or event that
// finds its target gone does nothing.
const Engine::Color kAction{0.55f, 0.35f, 0.85f, 1};
const Engine::Color kPix{0.15f, 0.65f, 0.55f, 1};
const Engine::Color kRowColor{1, 1, 1, 0.9f};
const Engine::Color kCounterColor{0.25f, 0.12f, 0.30f, 1};
constexpr int kSortingOrder = 15;
// Sets three sizes at once: a row's back is 64 - 8 = 56 high, its texts 64 - 16 = 48, and the list
// is asked for 64 * 3 = 192.
constexpr float kPaymentHeight = 64;
constexpr int kPaymentsShown = 3;

// One payment: its day, its amount, its state and the state's picture.
Engine::SceneObject* PaymentRow(Engine::SceneObject* parent) {
    Engine::Image* back = Engine::UiFactory::CreatePanel(parent, "Payment", kRowColor, 10);
    Engine::SceneObject* object = back->sceneObject();
    object->GetComponent<Engine::RectTransform>()->Place({0.5f, 1}, {0, 0}, {500, kPaymentHeight - 8});
    auto* row = object->AddComponent<Row>();
    // Builds one column, empty and left-aligned, from x on. The columns run 14 to 154, 158 to 308
    // and 312 to 442, and the icon takes 450 to 490 of the row's 500, so widening one means moving
    // its neighbours.
    auto text = [object](const char* name, float x, float width) {
        Engine::Text* t = Engine::UiFactory::CreateText(object, name, "", 24);
        t->alignment = Engine::TextAlignment::MiddleLeft;
        t->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0, 0.5f}, {x, 0},
                                                                       {width, kPaymentHeight - 16});
        return Engine::Ref<Engine::Text>(t);
    };
    // Positions matter to whatever fills the row by index: 0 is the date, 1 the amount, 2 the
    // state. The picture is kept apart, as the first entry of images.
    row->texts = {text("Date", 14, 140), text("Amount", 158, 150), text("State", 312, 130)};
    Engine::SceneObject* icon = Engine::UiFactory::CreateRect(object, "Icon");
    icon->GetComponent<Engine::RectTransform>()->Place({1, 0.5f}, {-10, 0}, {40, 40});
    auto* image = icon->AddComponent<Engine::Image>();
    // The image gets no sprite here. Whatever it is given later keeps its proportions inside the
    // 40 by 40 box.
    image->preserveAspect = true;
    row->images = {Engine::Ref<Engine::Image>(image)};
    return object;
}

// A counter: its number large over its caption.
Engine::Text* Counter(PanelLayout& panel, Engine::SceneObject* block, const std::string& name,
                      const std::string& caption, float x) {
    // Shows "00" until a number is written through the returned pointer. The caption is fixed and
    // is not returned.
    Engine::Text* number = Engine::UiFactory::CreateText(panel.Card(), name, "00", 52, kCounterColor);
    number->bold = true;
    // Y is the centre within the block: the number covers 4 to 64 and the caption 68 to 100, which
    // fits the block of 110 the page reserves.
    panel.PlaceInBlock(block, number->sceneObject(), {x, 34}, {250, 60});
    Engine::Text* label = Engine::UiFactory::CreateText(panel.Card(), name + "Label", caption, 22);
    panel.PlaceInBlock(block, label->sceneObject(), {x, 84}, {250, 32});
    return number;
}

// Hands back two components of the same card: the referral panel as the result, and the page that
// the modal manager shows through the reference parameter. The card is left hidden, since showing
// a page is up to the manager.
Referral::IndicationPainelInvite* BuildReferralPage(Engine::SceneObject* holder, UI::ModalManager* pages,
                                                    UI::ModalPainel*& page) {
    PanelLayout layout = PanelLayout::Popup(holder, "Referrals");
    auto* panel = layout.Card()->AddComponent<Referral::IndicationPainelInvite>();
    layout.Title(Text(T::ReferralsTitle));
    Engine::SceneObject* counters = layout.Block("Counters", 110);
    panel->amountIndicationsText = Counter(layout, counters, "Indications", Text(T::FriendsReferred), -130);
    panel->exchangedIndicationText = Counter(layout, counters, "Exchanged", Text(T::ReferralsPaid), 130);
    layout.Body("WithdrawalsTitle", Text(T::Withdrawals), 26, 36);
    PanelLayout::ScrollList list = layout.List("Payments", 520, kPaymentHeight * kPaymentsShown, 6);
    // The table sits on the scroll object but puts its rows under the list's content, so it has to
    // be told where that is.
    auto* table = list.scroll->sceneObject()->AddComponent<Table>();
    table->content = Engine::Ref<Engine::SceneObject>(list.content);
    // This is the function itself, not a built row: it must be able to make a complete row from
    // nothing but a parent.
    table->rowTemplate = PaymentRow;
    panel->tableTransactions = table;
    panel->doneSprite = Widgets::IconArt::Done();
    panel->pendingSprite = Widgets::IconArt::Pending();
    // The caption is only a starting one, with 10,00 as the amount. No click handler is attached
    // here; the panel receives the button along with both messages.
    panel->cashButton = layout.Button("Cash", Text(T::CashNotAvailable, {"10,00"}), kPix);
    panel->cashAvaliableMenssage = Text(T::CashAvailable);
    panel->cashNotAvaliableMenssage = Text(T::CashNotAvailable);
    panel->modal = pages;
    layout.Close("Close", [ref = Engine::Ref<UI::ModalManager>(pages)] {
        if (auto* m = ref.Get())
            m->CloseModal();
    });
    page = layout.Card()->AddComponent<UI::ModalPainel>();
    layout.Finish();
    layout.Hide();
    return panel;
}

// The component goes on the holder and not on the panel, so hiding the panel does not switch the
// component off. The success panel is built here too, because only the form's success event opens
// it.
Pix::PixTradeModal* BuildTradeModal(Engine::Scene& scene, const Pix::RedeemCatalogue& catalogue,
                                    Engine::SceneObject* holder) {
    Panel panel = Modal(scene, "PixTrade", kSortingOrder);
    auto* trade = holder->AddComponent<Pix::PixTradeModal>();
    panel.layout.Title(Text(R::TradeTitle), 44);
    // Starts empty: the component gets the text and the format separately and can write the amount
    // when it is known.
    trade->valueText = panel.layout.Body("Value", "", 30, 44);
    trade->valueFormat = Text(R::TradeValue);
    using FormRows::Field;
    Account::RegexInputField* name = Field(panel.layout, "Name", Text(A::Name), Engine::ContentType::Name);
    Account::FormInputs::Apply(*name, "fullName");
    Account::RegexInputField* email =
        Field(panel.layout, "Email", Text(A::Email), Engine::ContentType::EmailAddress);
    Account::FormInputs::Apply(*email, "email");
    FormRows::PixKeyRows keys = FormRows::PixKeys(panel.layout, catalogue);
    Account::RegexInputField* cep =
        Field(panel.layout, "Cep", Text(A::PostalCode), Engine::ContentType::IntegerNumber);
    Account::FormInputs::Apply(*cep, "postalCode");
    Account::RegexInputField* state = Field(panel.layout, "State", Text(R::State));
    Account::FormInputs::Apply(*state, "stateCode");
    Account::RegexInputField* phone =
        Field(panel.layout, "Phone", Text(R::Phone), Engine::ContentType::IntegerNumber);
    Account::FormInputs::Apply(*phone, "phoneBR");
    // The order the request reads them in; the current key input joins as the sixth.
    trade->regexInputFields = {name, email, cep, state, phone};
    trade->dropdown = keys.dropdown;
    // Appended in the order of keys.inputs. The dropdown comes from the same PixKeys call, so keep
    // the two in step when adding a kind of key.
    for (Account::RegexInputField* key : keys.inputs)
        trade->dropdownOptions.emplace_back(key);
    trade->alertText = panel.layout.Note("Alert");
    // The handler is declared in the base class RegisterModal, so the cast makes the object's type
    // match the class named in the member pointer.
    OnClick(panel.layout.Button("Send", Text(A::Confirm), kPix), static_cast<Account::RegisterModal*>(trade),
            &Account::RegisterModal::SendMenssageEventButton);
    panel.layout.Close("Close", [ref = Engine::Ref<Pix::PixTradeModal>(trade)] {
        if (auto* t = ref.Get())
            t->CloseModal();
    });
    panel.layout.Finish();
    // The component lives on the holder, so it has to be told which object is its panel.
    trade->modal = panel.object;

    // The postal code fills and locks the state code; a code the service does not know unlocks it.
    auto* lookup = holder->AddComponent<Account::CepCompleteInput>();
    // The lookup works on the form's own fields, positions 2 and 3 of regexInputFields, so a state
    // it fills in is already in the form.
    lookup->cepInput = cep;
    lookup->ufInput = state;

    Panel success = Modal(scene, "PixTradeSuccess", kSortingOrder);
    success.layout.Title(Text(R::TradeTitle), 44);
    success.layout.Body("Text", Text(R::TradeRequested), 30, 140);
    success.layout.Button("Ok", Text(Localization::LookTexts::Ok), kAction)
        ->onClick.Add(Hide(success.object));
    success.layout.Finish();
    // Closes the form, then shows the success panel. Each reference is tested on its own, so a
    // missing form does not keep the success panel from appearing.
    trade->sucessSendMenssage.Add([ref = Engine::Ref<Pix::PixTradeModal>(trade),
                                   shown = Engine::Ref<Engine::SceneObject>(success.object)] {
        if (auto* t = ref.Get())
            t->CloseModal();
        if (auto* s = shown.Get())
            s->SetActive(true);
    });
    return trade;
}

// Needs the finished trade form, because both answers lead to it. Returns the panel's object and
// not its component, as the referral panel keeps the object in dataPix.
Engine::SceneObject* BuildSavedData(Engine::Scene& scene, Pix::PixTradeModal* trade) {
    Panel panel = Modal(scene, "PixTradeSaved", kSortingOrder);
    auto* saved = panel.object->AddComponent<Referral::PixDataIndication>();
    panel.layout.Title(Text(R::TradeTitle), 44);
    panel.layout.Body("Question", Text(R::TradeSavedQuestion), 28, 44);
    using FormRows::Value;
    saved->fullname = Value(panel.layout, "SavedName", Text(A::Name));
    saved->email = Value(panel.layout, "SavedEmail", Text(A::Email));
    saved->key_pix = Value(panel.layout, "SavedKey", Text(R::PixKey));
    saved->cep = Value(panel.layout, "SavedCep", Text(A::PostalCode));
    saved->state = Value(panel.layout, "SavedState", Text(R::State));
    saved->phone = Value(panel.layout, "SavedPhone", Text(R::Phone));
    // The pair comes back in the order it is given: first the button that edits, then the one that
    // confirms. Swapping the names would swap the two answers.
    auto [no, yes] = panel.layout.ButtonPair("No", Text(A::Edit), {0.98f, 0.42f, 0.62f, 1}, "Yes",
                                             Text(A::Confirm), kAction);
    OnClick(no, saved, &Referral::PixDataIndication::NoBtn);
    OnClick(yes, saved, &Referral::PixDataIndication::YesBtn);
    panel.layout.Close("Close", Hide(panel.object));
    panel.layout.Finish();
    saved->pixDataModal = panel.object;
    saved->pixTradeModal = trade;
    // Either answer opens the form: filled by YesBtn itself, empty here.
    saved->openFormWithData.Add(Hide(panel.object));
    saved->openNormalForm.Add(Hide(panel.object));
    saved->openNormalForm.Add([ref = Engine::Ref<Pix::PixTradeModal>(trade)] {
        if (auto* t = ref.Get())
            t->ShowModal();
    });
    return panel.object;
}

} // namespace

UI::ModalPainel* ComposeReferralMoney(Engine::Scene& scene, Engine::SceneObject* holder,
                                      UI::ModalManager* pages) {
    auto catalogue = Pix::RedeemCatalogue::Load();
    // Checked before anything is created, so a failed load leaves no half-built panels in the
    // scene.
    if (!catalogue) {
        Engine::Log::Error("ComposeReferralMoney: " + catalogue.ErrorText());
        return nullptr;
    }
    // The trade modal's requests run on a holder that stays active while its panel comes and goes.
    Engine::SceneObject* services = scene.CreateObject("ReferralMoney");
    // Kept inactive while the form is built and wired, and switched on only after the page and the
    // saved-data panel have their pointers too.
    services->SetActive(false);
    Pix::PixTradeModal* trade = BuildTradeModal(scene, *catalogue, services);
    UI::ModalPainel* page = nullptr;
    // Also sets page, which stays null until this call.
    Referral::IndicationPainelInvite* panel = BuildReferralPage(holder, pages, page);
    panel->tradeModal = trade;
    panel->dataPix = BuildSavedData(scene, trade);
    services->SetActive(true);
    return page;
}

} // namespace Tovaro
