// Every panel is a canvas of its own over the settings panel (12), the how-to-play pages (13) and the
// account's panels (14); the components sit on a holder that stays active, so a request's routine outlives
// the panel that started it.
#include "src/scenes/RedeemOnMap.h"
#include "src/scenes/PanelParts.h"
#include "src/scenes/StatementOnMap.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/account/AccountTexts.h"
#include "src/account/CepCompleteInput.h"
#include "src/account/CheckEmailToTransfer.h"
#include "src/account/FormInputs.h"
#include "src/account/RegexInputField.h"
#include "src/localization/LookTexts.h"
#include "src/redeem/CheckPixToBlock.h"
#include "src/redeem/ModalManagerRedeem.h"
#include "src/redeem/PayPalManager.h"
#include "src/redeem/PixManager.h"
#include "src/redeem/PixTransferController.h"
#include "src/redeem/RedeemCatalogue.h"
#include "src/redeem/RedeemTexts.h"
#include "src/redeem/RegisterProductsModal.h"
#include "src/redeem/TransferZarlePoints.h"
#include "src/redeem/WarningPix.h"
#include "src/settings/SettingsEntries.h"
#include "src/ui/ModalAlert.h"
#include "src/widgets/PanelLayout.h"

#include <string>
#include <vector>

namespace Tovaro {

namespace {

namespace A = Localization::AccountTexts;
namespace R = Localization::RedeemTexts;
using Localization::Text;
using PanelParts::Modal;
using PanelParts::OnClick;
using PanelParts::Panel;
using Widgets::PanelLayout;

const Engine::Color kAccent{0.55f, 0.35f, 0.85f, 1};
const Engine::Color kPix{0.15f, 0.65f, 0.55f, 1};
const Engine::Color kPaypal{0.10f, 0.40f, 0.75f, 1};
const Engine::Color kProducts{0.95f, 0.55f, 0.2f, 1};
// Every panel here has this same order, so the order in which the panels are composed decides
// which one shows on top when two are open. A panel that must cover another has to be built after
// it.
constexpr int kSortingOrder = 15;
constexpr float kFieldHeight = 64;
// The 34 units hold the caption and the 64 below it the field. The caption is 28 high and centred
// at 13, so it ends at 27; the field is centred at 34 + 32 = 66 and ends at 98, the row's bottom
// edge.
constexpr float kRowHeight = kFieldHeight + 34;

// Adds the close button for panels that need nothing more than hiding. It also brings back the
// settings button, if one was given; panels further along a road pass null, and then only the
// panel itself is hidden. Panels whose component has its own closing step wire the close button to
// that instead.
void Hides(PanelLayout& panel, Engine::SceneObject* object, Engine::SceneObject* settings) {
    panel.Close("Close", [o = Engine::Ref<Engine::SceneObject>(object),
                          s = Engine::Ref<Engine::SceneObject>(settings)] {
        if (auto* p = o.Get())
            p->SetActive(false);
        if (auto* b = s.Get())
            b->SetActive(true);
    });
}

// A caption over a field, in one block of the panel's flow.
template <class Widget, class Make>
Widget* Labelled(PanelLayout& panel, const std::string& name, const std::string& caption, Make make) {
    // The block only reserves height in the flow. The caption and the widget are children of the
    // card and are then positioned against the block, so the callback has to do both: create its
    // widget on the card and place it in the block.
    Engine::SceneObject* block = panel.Block(name + "Row", kRowHeight);
    Engine::Text* label = Engine::UiFactory::CreateText(panel.Card(), name + "Label", caption, 22);
    panel.PlaceInBlock(block, label->sceneObject(), {0, 13}, {PanelLayout::kWidth - 80, 28});
    Widget* widget = make(panel.Card(), block);
    return widget;
}

// Returns the checking component added to the input's object, not the input itself. It carries no
// rules yet: the caller applies them afterwards by name through FormInputs::Apply.
Account::RegexInputField* Field(PanelLayout& panel, const std::string& name, const std::string& caption,
                                Engine::ContentType type = Engine::ContentType::Standard) {
    return Labelled<Account::RegexInputField>(
        panel, name, caption, [&](Engine::SceneObject* card, Engine::SceneObject* block) {
            auto* input = Engine::UiFactory::CreateInputField(card, name, "", type);
            panel.PlaceInBlock(block, input->sceneObject(), {0, 34 + kFieldHeight / 2},
                               {PanelLayout::kWidth - 80, kFieldHeight});
            return input->sceneObject()->AddComponent<Account::RegexInputField>();
        });
}

// A plain text input under its caption: the PayPal form checks only that each is filled.
Engine::InputField* TextField(PanelLayout& panel, const std::string& name, const std::string& caption,
                              Engine::ContentType type = Engine::ContentType::Standard) {
    return Labelled<Engine::InputField>(
        panel, name, caption, [&](Engine::SceneObject* card, Engine::SceneObject* block) {
            auto* input = Engine::UiFactory::CreateInputField(card, name, "", type);
            panel.PlaceInBlock(block, input->sceneObject(), {0, 34 + kFieldHeight / 2},
                               {PanelLayout::kWidth - 80, kFieldHeight});
            return input;
        });
}

// A text the player cannot edit, laid out like an input field. It starts empty and is handed to
// the component that owns the saved data.
Engine::Text* Value(PanelLayout& panel, const std::string& name, const std::string& caption) {
    return Labelled<Engine::Text>(
        panel, name, caption, [&](Engine::SceneObject* card, Engine::SceneObject* block) {
            auto* text = Engine::UiFactory::CreateText(card, name, "", 28);
            panel.PlaceInBlock(block, text->sceneObject(), {0, 34 + kFieldHeight / 2},
                               {PanelLayout::kWidth - 80, kFieldHeight});
            return text;
        });
}

// The parts of the Pix road that several builders need, passed around while the scene is composed.
// The pointers own nothing. The transfer, the check and the form controller sit on the holder,
// while the warning and the saved data sit on their own panels and stay null until those are
// built.
struct Road {
    TransferZarlePoints* transfer;
    Pix::CheckPixToBlock* check;
    Pix::WarningPix* warning;
    Pix::PixManager* saved;
    Pix::PixTransferController* form;
    Engine::SceneObject* statement;
};

// The menu's door to the product list; the list's component sits on the holder, composed later.
void BuildMenu(Engine::Scene& scene, const Pix::RedeemCatalogue& catalogue, Road& road,
               Engine::SceneObject* settings) {
    // Builds three panels that the transfer component switches between: the amounts, the refusal
    // and the choice of payment. Their references are stored in the transfer only at the end,
    // which is early enough because the handlers use them when a button is pressed.
    TransferZarlePoints* transfer = road.transfer;
    Panel menu = Modal(scene, "RedeemMenu", kSortingOrder);
    menu.layout.Title(Text(R::RedeemPoints));
    menu.layout.Body("Balance", Text(Localization::LookTexts::PointsBalance), 28, 40);
    for (std::int32_t amount : catalogue.amounts) {
        // The amount names the object as well as the caption: an amount of 500 gives an object
        // called Amount500 with the caption 500. Two equal amounts in the catalogue would share
        // one object name.
        Engine::Button* button =
            menu.layout.Button("Amount" + std::to_string(amount), std::to_string(amount), kAccent);
        // The amount is captured by value, so each button checks its own one.
        button->onClick.Add([ref = Engine::Ref<TransferZarlePoints>(transfer), amount] {
            if (auto* t = ref.Get())
                t->CheckPoints(amount);
        });
    }
    // The other kinds of redemption wait behind one button: the amounts are what most players come for.
    Engine::Button* kinds = menu.layout.Button("OtherWays", Text(R::OtherWays), kPix);
    // The kinds panel is looked up through the transfer at the moment of the press, because
    // BuildKinds creates it only after this function has returned. Capturing it here would capture
    // nothing.
    kinds->onClick.Add([menuRef = Engine::Ref<Engine::SceneObject>(menu.object),
                        ref = Engine::Ref<TransferZarlePoints>(transfer)] {
        if (auto* m = menuRef.Get())
            m->SetActive(false);
        if (auto* t = ref.Get())
            if (auto* k = t->ZarlePointsChoiceTypeTrade.Get())
                k->SetActive(true);
    });
    StatementDoor(menu.layout, menu.object, road.statement);
    Hides(menu.layout, menu.object, settings);
    menu.layout.Finish();

    Panel notOk = Modal(scene, "RedeemNotEnough", kSortingOrder);
    notOk.layout.Title(Text(R::RedeemPoints));
    Engine::Text* notOkText = notOk.layout.Body("Text", "", 30, 120);
    // The refusal text starts empty and is given to the transfer below.
    OnClick(notOk.layout.Button("Ok", Text(Localization::LookTexts::Ok), kAccent), transfer,
            &TransferZarlePoints::CloseInternationalPointsTransferNotOk);
    notOk.layout.Finish();

    // The accepted amount: the Pix door.
    Panel ok = Modal(scene, "RedeemChoice", kSortingOrder);
    ok.layout.Title(Text(R::RedeemPoints));
    OnClick(ok.layout.Button("Pix", Text(R::PixTransfer), kPix), road.check, &Pix::CheckPixToBlock::CheckPix);
    OnClick(ok.layout.Button("Paypal", Text(R::PaypalTransfer), kPaypal), transfer,
            &TransferZarlePoints::OpenPayPalModals);
    // Closing goes through the transfer's own Close instead of Hides, so the component decides
    // what is left open after an accepted amount is abandoned.
    ok.layout.Close("Close", [ref = Engine::Ref<TransferZarlePoints>(transfer)] {
        if (auto* t = ref.Get())
            t->Close();
    });
    ok.layout.Finish();

    // BuildMenu has to run before ComposeProducts, which reads this reference back to use the menu
    // as the way back from the product list.
    transfer->ZarlePointsTransferMainPt = menu.object;
    transfer->zarlePointsOkModal = ok.object;
    // One panel serves both kinds of refusal, so hiding it through either field hides it for the
    // other too.
    transfer->internationalPointsTransferNotOkModal = notOk.object;
    transfer->zarlePointsNotOkModal = notOk.object;
    transfer->internationalTransferNotOkModalText = notOkText;
    transfer->settingsButton = settings;
    // The Pix check goes on from the choice panel, which then gives way.
    road.check->unlockPix.Add([ref = Engine::Ref<Engine::SceneObject>(ok.object)] {
        if (auto* o = ref.Get())
            o->SetActive(false);
    });
}

// The panel shown when the Pix check refuses to go on. ModalAlert sits on the panel itself and
// gets the empty body as its text, and the check keeps a reference to it so that it can put its
// own message there.
void BuildBlockedAlert(Engine::Scene& scene, Pix::CheckPixToBlock* check) {
    Panel alert = Modal(scene, "PixBlocked", kSortingOrder);
    auto* modal = alert.object->AddComponent<UI::ModalAlert>();
    alert.layout.Title(Text(R::PixTransfer), 44);
    modal->text = alert.layout.Body("Text", "", 28, 200);
    Engine::Button* ok = alert.layout.Button("Ok", Text(Localization::LookTexts::Ok), kAccent);
    ok->onClick.Add([ref = Engine::Ref<Engine::SceneObject>(alert.object)] {
        if (auto* o = ref.Get())
            o->SetActive(false);
    });
    alert.layout.Finish();
    check->modalAlert = modal;
}

// The warning the player has to acknowledge before the Pix data. Its component sits on the panel,
// not on the holder, and is returned so that Link can join it to the check before it and to the
// form and saved data after it.
Pix::WarningPix* BuildWarning(Engine::Scene& scene) {
    Panel panel = Modal(scene, "PixWarning", kSortingOrder);
    auto* warning = panel.object->AddComponent<Pix::WarningPix>();
    panel.layout.Title(Text(R::PixTransfer), 44);
    panel.layout.Body("Text", Text(R::PixWarning), 28, 150);
    Engine::SceneObject* block = panel.layout.Block("CheckRow", 80);
    Engine::Button* box = Engine::UiFactory::CreateButton(panel.layout.Card(), "CheckBox", "", {1, 1, 1, 1});
    panel.layout.PlaceInBlock(block, box->sceneObject(), {0, 40}, {72, 72});
    // The tick is a child of the box, centred on it and of the same size. WarningPix gets it as an
    // object of its own, so the tick can be switched without touching the box.
    Engine::Text* tick = Engine::UiFactory::CreateText(box->sceneObject(), "Check", "X", 48);
    tick->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {72, 72});
    OnClick(box, warning, &Pix::WarningPix::CheckBox);
    Engine::Text* hint = panel.layout.Note("CheckAlert");
    hint->text = Text(R::PixWarning);
    Engine::Button* next = panel.layout.Button("Continue", Text(A::Continue), kAccent);
    OnClick(next, warning, &Pix::WarningPix::Confirmation);
    // No settings button is passed, so closing the warning hides only the warning.
    Hides(panel.layout, panel.object, nullptr);
    panel.layout.Finish();
    warning->ConfirmButtom = box->sceneObject()->GetComponent<Engine::Image>();
    warning->Check = tick->sceneObject();
    warning->CheckAlert = hint->sceneObject();
    // Link reads this reference to show the warning, so it has to be set before Link runs.
    warning->pixAlert = panel.object;
    return warning;
}

// Shows the Pix data kept from an earlier request and asks whether to use it. The component sits
// on the panel and gets empty texts to fill. Its two events are the only way on from here: this
// function makes both of them hide the panel, and Link makes them open the form.
Pix::PixManager* BuildSaved(Engine::Scene& scene) {
    Panel panel = Modal(scene, "PixSavedData", kSortingOrder);
    auto* saved = panel.object->AddComponent<Pix::PixManager>();
    saved->fullname = Value(panel.layout, "SavedName", Text(A::Name));
    saved->email = Value(panel.layout, "SavedEmail", Text(A::Email));
    saved->key_pix = Value(panel.layout, "SavedKey", Text(R::KeyTypes[0]));
    saved->cep = Value(panel.layout, "SavedCep", Text(A::PostalCode));
    saved->state = Value(panel.layout, "SavedState", Text(R::State));
    saved->phone = Value(panel.layout, "SavedPhone", Text(R::Phone));
    // The pair comes back in the order it was given. The No button is captioned Edit and the Yes
    // button Confirm, so refusing the saved data means going on to type it anew.
    auto [no, yes] = panel.layout.ButtonPair("No", Text(A::Edit), {0.98f, 0.42f, 0.62f, 1}, "Yes",
                                             Text(A::Confirm), kAccent);
    OnClick(no, saved, &Pix::PixManager::NoBtn);
    OnClick(yes, saved, &Pix::PixManager::YesBtn);
    Hides(panel.layout, panel.object, nullptr);
    panel.layout.Finish();
    saved->pixDataModal = panel.object;
    // The panel's texts are read when it is enabled; it closes when either button opens the form.
    auto hide = [ref = Engine::Ref<Engine::SceneObject>(panel.object)] {
        if (auto* o = ref.Get())
            o->SetActive(false);
    };
    saved->openFormWithData.Add(hide);
    saved->openNormalForm.Add(hide);
    return saved;
}

// Copies the rules of one Pix key type from the catalogue into its input. The whole set has to be
// copied together, since the pattern and the replacement belong to the same replace type, and the
// message explains a failure of the same expression. Unlike the form's other fields, the keys do
// not take named rules.
void ApplyKey(Account::RegexInputField& field, const Pix::PixKeyInput& key) {
    field.regex = key.settings.regex;
    field.replaceType = key.settings.replaceType;
    field.pattern = key.settings.pattern;
    field.replacement = key.settings.replacement;
    field.notValidadeMenssage = key.message;
}

void BuildForm(Engine::Scene& scene, const Pix::RedeemCatalogue& catalogue, Pix::PixTransferController* form,
               Engine::SceneObject* holder, Engine::SceneObject* settings) {
    // Builds the form and its success panel and hands every part to the controller, which sits on
    // the holder and so outlives the hiding of either panel. Link later reads the controller's
    // panel reference, so this has to run first.
    Panel panel = Modal(scene, "PixForm", kSortingOrder);
    panel.layout.Title(Text(R::PixTransfer), 44);
    form->nameInput = Field(panel.layout, "Name", Text(A::Name), Engine::ContentType::Name);
    // The reference was filled just above, which is why it is dereferenced without a check. The
    // same holds for the other fields of this form.
    Account::FormInputs::Apply(*form->nameInput.Get(), "fullName");
    form->emailInput = Field(panel.layout, "Email", Text(A::Email), Engine::ContentType::EmailAddress);
    Account::FormInputs::Apply(*form->emailInput.Get(), "email");
    // The key type names itself, so the drop-down needs no caption.
    Engine::SceneObject* typeBlock = panel.layout.Block("KeyTypeRow", kFieldHeight + 8);
    // The entries follow the order of R::KeyTypes, while the inputs below follow the order of the
    // catalogue's keys. Nothing in this function matches the two by name, so a key type added or
    // moved in one list has to be added or moved in the other.
    std::vector<std::string> types;
    for (const auto& t : R::KeyTypes)
        types.push_back(Text(t));
    Engine::Dropdown* dropdown = Engine::UiFactory::CreateDropdown(panel.layout.Card(), "KeyType", types);
    // The block is 64 + 8 = 72 high and the field is centred at 4 + 32 = 36, which leaves 4 units
    // free above and below.
    panel.layout.PlaceInBlock(typeBlock, dropdown->sceneObject(), {0, 4 + kFieldHeight / 2},
                              {PanelLayout::kWidth - 80, kFieldHeight});
    form->dropdownKeyPix = dropdown;
    // The four key inputs take turns in one block; only the chosen type's shows.
    Engine::SceneObject* keyBlock = panel.layout.Block("KeyRow", kFieldHeight + 8);
    for (size_t i = 0; i < catalogue.pixKeys.size(); ++i) {
        const std::string name = "Key" + catalogue.pixKeys[i].type;
        auto* input = Engine::UiFactory::CreateInputField(panel.layout.Card(), name, "");
        // Each key input gets the same place in the same block, so two active at once would lie on
        // top of each other.
        panel.layout.PlaceInBlock(keyBlock, input->sceneObject(), {0, 4 + kFieldHeight / 2},
                                  {PanelLayout::kWidth - 80, kFieldHeight});
        auto* field = input->sceneObject()->AddComponent<Account::RegexInputField>();
        ApplyKey(*field, catalogue.pixKeys[i]);
        // Only the first input starts active, to go with the first entry of the drop-down. The
        // inactive ones are still added to the options, so that the controller can bring them up.
        input->sceneObject()->SetActive(i == 0);
        form->dropdownOptions.push_back(field);
    }
    form->inputCep = Field(panel.layout, "Cep", Text(A::PostalCode), Engine::ContentType::IntegerNumber);
    Account::FormInputs::Apply(*form->inputCep.Get(), "postalCode");
    form->provinceInput = Field(panel.layout, "State", Text(R::State));
    Account::FormInputs::Apply(*form->provinceInput.Get(), "stateCode");
    form->phoneNumberInput = Field(panel.layout, "Phone", Text(R::Phone), Engine::ContentType::IntegerNumber);
    Account::FormInputs::Apply(*form->phoneNumberInput.Get(), "phoneBR");
    form->alertMenssage = panel.layout.Note("Alert");
    form->confirmButton = panel.layout.Button("Send", Text(A::Confirm), kPix);
    // The controller closes the form itself; it was also given the settings button for this
    // purpose, so Hides is not used.
    panel.layout.Close("Close", [ref = Engine::Ref<Pix::PixTransferController>(form)] {
        if (auto* f = ref.Get())
            f->CloseModal();
    });
    panel.layout.Finish();
    form->modal = panel.object;
    form->settingsButton = settings;

    // The postal code fills and locks the state code; a code the service does not know unlocks it.
    auto* cep = holder->AddComponent<Account::CepCompleteInput>();
    cep->cepInput = form->inputCep;
    cep->ufInput = form->provinceInput;

    // Built after the form and with the same sorting order, so it shows over it.
    Panel success = Modal(scene, "PixSuccess", kSortingOrder);
    success.layout.Title(Text(R::PixTransfer), 44);
    success.layout.Body("Text", Text(R::PixRequested), 30, 140);
    OnClick(success.layout.Button("Ok", Text(Localization::LookTexts::Ok), kAccent), form,
            &Pix::PixTransferController::ClosePixSuccess);
    success.layout.Finish();
    form->pixSuccess = success.object;
}

// The general menu, for players outside Brazil: an accepted amount leads to the PayPal form.
void BuildPaypalMenu(Engine::Scene& scene, const Pix::RedeemCatalogue& catalogue,
                     TransferZarlePoints* transfer, Engine::SceneObject* settings,
                     Engine::SceneObject* statement) {
    // The counterpart of BuildMenu with the same amounts, but each press goes to the PayPal check
    // instead. There is no button for other kinds here, so the page of requests gets its own
    // button on the menu.
    Panel menu = Modal(scene, "RedeemMenuPaypal", kSortingOrder);
    menu.layout.Title(Text(R::RedeemPoints));
    menu.layout.Body("Balance", Text(Localization::LookTexts::PointsBalance), 28, 40);
    for (std::int32_t amount : catalogue.amounts) {
        Engine::Button* button =
            menu.layout.Button("Amount" + std::to_string(amount), std::to_string(amount), kPaypal);
        // OnClick can only call operations without arguments, so the amount is passed by a closure
        // of its own.
        button->onClick.Add([ref = Engine::Ref<TransferZarlePoints>(transfer), amount] {
            if (auto* t = ref.Get())
                t->CheckPointsForPaypal(amount);
        });
    }
    OnClick(menu.layout.Button("RequestsPage", Text(R::RequestsPage), kAccent), transfer,
            &TransferZarlePoints::TransferZarlePointsOnClick);
    StatementDoor(menu.layout, menu.object, statement);
    Hides(menu.layout, menu.object, settings);
    menu.layout.Finish();
    // The transfer holds two main menus: this one here and the one from BuildMenu in
    // ZarlePointsTransferMainPt. Swapping them would show players the amounts wired to the wrong
    // check.
    transfer->zarlePointsMainModal = menu.object;
}

// The kinds of redemption: back to the amounts, the product list (the products room fills its door), and
// the web page of the player's requests, shown while the browser opens it.
void BuildKinds(Engine::Scene& scene, TransferZarlePoints* transfer, Engine::SceneObject* settings) {
    // Reached from the button for other ways in BuildMenu, which hides the menu before it shows
    // this panel. The transfer keeps the reference, and that button reads it when pressed.
    Panel kinds = Modal(scene, "RedeemKinds", kSortingOrder);
    kinds.layout.Title(Text(R::RedeemPoints));
    OnClick(kinds.layout.Button("Transfer", Text(R::PixOrPaypal), kPix), transfer,
            &TransferZarlePoints::OpenzarlePointsOkModal);
    Engine::Button* products = kinds.layout.Button("Products", Text(R::Products), kAccent);
    // The press ends in the openProducts callback that ComposeRedeem sets once the product list
    // has been built.
    products->onClick.Add([ref = Engine::Ref<TransferZarlePoints>(transfer)] {
        // No product chosen yet: the list chooses one.
        if (auto* t = ref.Get())
            t->OpenProductTransferModal(0);
    });
    OnClick(kinds.layout.Button("RequestsPage", Text(R::RequestsPage), kAccent), transfer,
            &TransferZarlePoints::TransferZarlePointsOnClick);
    Hides(kinds.layout, kinds.object, settings);
    kinds.layout.Finish();
    transfer->ZarlePointsChoiceTypeTrade = kinds.object;

    Panel page = Modal(scene, "RedeemPage", kSortingOrder);
    page.layout.Title(Text(R::RedeemPoints));
    page.layout.Body("Text", Text(R::OpeningPage), 30, 120);
    OnClick(page.layout.Button("Ok", Text(Localization::LookTexts::Ok), kAccent), transfer,
            &TransferZarlePoints::CloseTransferZarlePoints);
    page.layout.Finish();
    // Despite the field's name, this is the notice shown while the requests page opens. The
    // product list is kept in the field of the same name on RegisterProductsModal.
    transfer->productsModal = page.object;
}

// The PayPal form, used for both kinds of request, and its success panel.
void BuildPaypalForm(Engine::Scene& scene, TransferZarlePoints* transfer, Engine::SceneObject* settings) {
    // Has to run before BuildPaypalSaved, which reads the form's panel and the settings button
    // back from the transfer. The inputs are stored one by one in the transfer, which reads them
    // when the form is submitted.
    Panel panel = Modal(scene, "PaypalForm", kSortingOrder);
    panel.layout.Title(Text(R::PaypalTransfer), 44);
    transfer->fullname = TextField(panel.layout, "Name", Text(A::Name), Engine::ContentType::Name);
    transfer->paypalEmail =
        TextField(panel.layout, "PaypalEmail", Text(R::PaypalEmail), Engine::ContentType::EmailAddress);
    transfer->personalEmail =
        TextField(panel.layout, "PersonalEmail", Text(R::PersonalEmail), Engine::ContentType::EmailAddress);
    transfer->state = TextField(panel.layout, "State", Text(R::Region));
    transfer->cellphone = TextField(panel.layout, "Phone", Text(R::Phone));
    transfer->country = TextField(panel.layout, "Country", Text(R::Country));
    Engine::Text* alert = panel.layout.Note("Alert");
    // The alert starts hidden. The transfer gets both its object, to switch it, and its text, to
    // set the message.
    alert->sceneObject()->SetActive(false);
    transfer->alert = alert->sceneObject();
    transfer->alertText = alert;
    OnClick(panel.layout.Button("Send", Text(A::Confirm), kPaypal), transfer,
            &TransferZarlePoints::SubmitForm);
    // The form is closed by the transfer's own operation, which works on the panel stored below as
    // internationalPointsTransferOkModal.
    panel.layout.Close("Close", [ref = Engine::Ref<TransferZarlePoints>(transfer)] {
        if (auto* t = ref.Get())
            t->CloseInternationalPointsTransferOk();
    });
    panel.layout.Finish();
    transfer->internationalPointsTransferOkModal = panel.object;
    transfer->settingsButton = settings;

    Panel success = Modal(scene, "PaypalSuccess", kSortingOrder);
    success.layout.Title(Text(R::PaypalTransfer), 44);
    success.layout.Body("Text", Text(R::PaypalRequested), 30, 140);
    OnClick(success.layout.Button("Ok", Text(Localization::LookTexts::Ok), kAccent), transfer,
            &TransferZarlePoints::CloseInternationalPointsTransferSuccess);
    success.layout.Finish();
    transfer->internationalPointsTransferSuccessModal = success.object;
}

// The saved PayPal data, after the form so that it shows over it; either button opens the form.
void BuildPaypalSaved(Engine::Scene& scene, TransferZarlePoints* transfer) {
    // Joins the saved PayPal data to the form. PayPalManager sits on this panel and only reports
    // the player's answer through events; opening the form, filled or empty, is left to the
    // transfer.
    Panel panel = Modal(scene, "PaypalSavedData", kSortingOrder);
    panel.layout.Title(Text(R::UseSaved), 36);
    auto* saved = panel.object->AddComponent<PayPalManager>();
    saved->fullname = Value(panel.layout, "SavedName", Text(A::Name));
    saved->paypal_email = Value(panel.layout, "SavedPaypalEmail", Text(R::PaypalEmail));
    saved->personal_email = Value(panel.layout, "SavedPersonalEmail", Text(R::PersonalEmail));
    saved->state = Value(panel.layout, "SavedState", Text(R::Region));
    saved->phone = Value(panel.layout, "SavedPhone", Text(R::Phone));
    saved->country = Value(panel.layout, "SavedCountry", Text(R::Country));
    auto [no, yes] = panel.layout.ButtonPair("No", Text(A::Edit), {0.98f, 0.42f, 0.62f, 1}, "Yes",
                                             Text(A::Confirm), kPaypal);
    OnClick(no, saved, &PayPalManager::NoBtn);
    OnClick(yes, saved, &PayPalManager::YesBtn);
    // The settings button comes from the transfer, where BuildMenu and BuildPaypalForm have stored
    // it, instead of being passed in.
    Hides(panel.layout, panel.object, transfer->settingsButton.Get());
    panel.layout.Finish();
    saved->transferZarlePoints = transfer;
    // Copied once, here, so the form's panel has to exist already.
    saved->paypalform = transfer->internationalPointsTransferOkModal;

    Engine::Ref<TransferZarlePoints> ref(transfer);
    Engine::Ref<Engine::SceneObject> savedPanel(panel.object);
    // The hiding is added to both events before the form is opened by the listeners below, so
    // either answer takes this panel away.
    auto hide = [savedPanel] {
        if (auto* o = savedPanel.Get())
            o->SetActive(false);
    };
    saved->openFormWithData.Add(hide);
    saved->openNormalForm.Add(hide);
    // Using the saved data opens the form already filled; the other event opens it empty.
    saved->openFormWithData.Add([ref] {
        if (auto* t = ref.Get())
            t->OpenFormWithData();
    });
    saved->openNormalForm.Add([ref] {
        if (auto* t = ref.Get())
            t->OpenFormNormalForm();
    });
    // The transfer raises one of two events: this one goes straight to the empty form, and
    // openDataPaypal below shows the saved data first and lets the player's answer there open the
    // form.
    transfer->openPaypalForm.Add([ref] {
        if (auto* t = ref.Get())
            t->OpenFormNormalForm();
    });
    transfer->openDataPaypal.Add([savedPanel] {
        if (auto* o = savedPanel.Get())
            o->SetActive(true);
    });
}

// The menu's guard: a player whose e-mail is not confirmed is sent to the account's panels instead.
void Guard(Engine::Scene& scene, Engine::SceneObject* holder, TransferZarlePoints* transfer) {
    // The guard stands between the settings row and the menus. A press on the row calls the guard,
    // and its events lead either to the transfer, which opens the right menu, or to one of the
    // account's panels.
    auto* guard = holder->AddComponent<Account::CheckEmailToTransfer>();
    guard->eventEmailConfirmed.Add([ref = Engine::Ref<TransferZarlePoints>(transfer)] {
        if (auto* t = ref.Get())
            t->OnClick();
    });
    // The path is resolved once, when this function runs, and the returned closure keeps only a
    // reference to the object. So the account's panels have to be in the scene before the
    // redemption is composed; a path that is not found gives a closure that does nothing. The
    // scene is used only during the call and is not kept.
    auto open = [&scene](const char* path) {
        return [ref = Engine::Ref<Engine::SceneObject>(scene.FindByPath(path))] {
            if (auto* o = ref.Get())
                o->SetActive(true);
        };
    };
    guard->eventNoUserRegister.Add(open("Account/RegisterForm"));
    guard->eventNoEmailConfirm.Add(open("Account/EmailVerify"));
    // Every country has a road: Pix and national PayPal in Brazil, international PayPal elsewhere.
    Settings::SettingsEntries::Add({"Redeem", Settings::SettingsOrder::HowToPlay + 7,
                                    [] { return Text(R::RedeemPoints); },
                                    [ref = Engine::Ref<Account::CheckEmailToTransfer>(guard)] {
                                        // The row calls the guard and not the transfer, so the
                                        // e-mail check comes before any panel opens.
                                        if (auto* g = ref.Get())
                                            g->OnClick();
                                    }});
}

// The chain between the panels: check, warning, saved data or the empty form.
void Link(const Road& road) {
    // Runs once the warning, the saved data and the form exist, since it follows their pointers
    // without checking them. The check opens the warning; from there the road goes either through
    // the saved data or directly to the form's panel.
    road.check->unlockPix.Add([ref = Engine::Ref<Engine::SceneObject>(road.warning->pixAlert.Get())] {
        if (auto* o = ref.Get())
            o->SetActive(true);
    });
    // The warning gets the form's panel itself for the direct way, and the event below for players
    // who have saved data.
    road.warning->pixForm = road.form->modal;
    road.warning->OpenAlreadyDataFlow.Add([ref = Engine::Ref<Pix::PixManager>(road.saved)] {
        if (auto* m = ref.Get())
            m->OpenModal();
    });
    // One reference serves both answers of the saved-data panel. Confirming opens the form filled,
    // while editing shows it without the saved data.
    Engine::Ref<Pix::PixTransferController> form(road.form);
    road.saved->openFormWithData.Add([form] {
        if (auto* f = form.Get())
            f->OpenFormWithData();
    });
    road.saved->openNormalForm.Add([form] {
        if (auto* f = form.Get())
            f->ShowModal();
    });
}

// Two captioned fields side by side in one block of the panel's flow; the left takes `share` of the width.
std::pair<Account::RegexInputField*, Account::RegexInputField*>
FieldPair(PanelLayout& panel, const std::string& left, const std::string& leftCaption,
          Engine::ContentType leftType, const std::string& right, const std::string& rightCaption,
          Engine::ContentType rightType, float share = 0.5f) {
    constexpr float kGap = 20;
    constexpr float kInner = PanelLayout::kWidth - 80;
    // The gap is taken off first and the rest is shared out. With an inner width of 520 and a
    // share of 0.3, the left gets 500 * 0.3 = 150 and the right 350. Their centres are then -260 +
    // 75 = -185 and 260 - 175 = 85, so the fields span -260 to -110 and -90 to 260, exactly 20
    // apart.
    const float leftWidth = (kInner - kGap) * share, rightWidth = kInner - kGap - leftWidth;
    Engine::SceneObject* block = panel.Block(left + right + "Row", kRowHeight);
    // Does for one half of the row what Labelled and Field do for a whole one, with the same
    // vertical positions, so paired and single fields line up alike on the card. The x given is
    // the centre of the half, not its left edge.
    auto place = [&](const std::string& name, const std::string& caption, Engine::ContentType type, float x,
                     float width) {
        Engine::Text* label = Engine::UiFactory::CreateText(panel.Card(), name + "Label", caption, 22);
        panel.PlaceInBlock(block, label->sceneObject(), {x, 13}, {width, 28});
        auto* input = Engine::UiFactory::CreateInputField(panel.Card(), name, "", type);
        panel.PlaceInBlock(block, input->sceneObject(), {x, 34 + kFieldHeight / 2}, {width, kFieldHeight});
        // A narrow field shrinks a long text, such as a neighbourhood the lookup filled, to stay inside.
        if (Engine::Text* text = input->textComponent.Get())
            text->fitToRect = true;
        return input->sceneObject()->AddComponent<Account::RegexInputField>();
    };
    // A braced list is evaluated from left to right, so the left field is always created before
    // the right one. The outer edges of the two fields meet the edges of a full-width field.
    return {place(left, leftCaption, leftType, -kInner / 2 + leftWidth / 2, leftWidth),
            place(right, rightCaption, rightType, kInner / 2 - rightWidth / 2, rightWidth)};
}

// A product with a text id of 0 or more gets its name from the localized texts, with the
// catalogue's name passed along. A negative id, such as -1, means there is no such text and the
// catalogue's name is used as it stands.
std::string ProductName(const Pix::CatalogueProduct& product) {
    return product.textId >= 0 ? Text(Localization::LookText{product.textId, product.name.c_str()})
                               : product.name;
}

// The product list: a button per product of the price list, and the language-aware way back to the menu.
Engine::SceneObject* BuildProductList(Engine::Scene& scene, const Pix::RedeemCatalogue& catalogue,
                                      Redeem::RegisterProductsModal* products,
                                      Redeem::ModalManagerRedeem* back, Engine::SceneObject* settings) {
    Panel panel = Modal(scene, "RedeemProducts", kSortingOrder);
    panel.layout.Title(Text(R::ProductsTitle), 44);
    for (const Pix::CatalogueProduct& product : catalogue.products) {
        // The caption has two lines, the name and then the price in points.
        const std::string label =
            ProductName(product) + "\n" + Text(R::ProductPrice, {std::to_string(product.points)});
        Engine::Button* button =
            panel.layout.Button("Product" + std::to_string(product.id), label, kProducts);
        // The id and the points are copied into the closure. The product itself belongs to the
        // catalogue, which is a local of ComposeRedeem and is gone by the time a button can be
        // pressed, so a reference to it must not be captured.
        button->onClick.Add([ref = Engine::Ref<Redeem::RegisterProductsModal>(products), id = product.id,
                             points = product.points] {
            if (auto* p = ref.Get()) {
                // The product's id and price are registered before the event that moves on, so
                // that the next step already finds the chosen product.
                p->RegisterZarleProductId(id);
                p->RegisterZarleeProductPoint(points);
                p->ProductEventButton();
            }
        });
    }
    // The component for the way back gets its panels only after this function has returned. That
    // is early enough, because they are needed only when the button is pressed.
    OnClick(panel.layout.Button("Back", Text(R::Back), kAccent), back,
            &Redeem::ModalManagerRedeem::LangVerify);
    Hides(panel.layout, panel.object, settings);
    panel.layout.Finish();
    return panel.object;
}

// Asks for confirmation between the list and the delivery form. Its panel is returned to
// ComposeProducts, which stores it where the products component finds it.
Engine::SceneObject* BuildProductWarning(Engine::Scene& scene, Redeem::RegisterProductsModal* products) {
    Panel panel = Modal(scene, "ProductWarning", kSortingOrder);
    panel.layout.Title(Text(R::ProductsTitle), 44);
    panel.layout.Body("Text", Text(R::ProductWarning), 28, 150);
    OnClick(panel.layout.Button("Continue", Text(A::Continue), kProducts), products,
            &Redeem::RegisterProductsModal::ContinueEventButton);
    Hides(panel.layout, panel.object, nullptr);
    panel.layout.Finish();
    return panel.object;
}

// The delivery form: its eleven inputs in the order the order reads them, whatever their places on the card;
// the postal code fills and locks what the lookup knows of the address.
void BuildProductForm(Engine::Scene& scene, Redeem::RegisterProductsModal* products,
                      Engine::SceneObject* holder) {
    using Engine::ContentType;
    // Lays out the fields in the order that suits the card, then registers them in a different
    // order for the request. The products component and the postal code lookup both work on the
    // same inputs afterwards.
    Panel panel = Modal(scene, "ProductForm", kSortingOrder);
    panel.layout.Title(Text(R::DeliveryAddress), 44);
    Account::RegexInputField* name = Field(panel.layout, "Name", Text(A::Name), ContentType::Name);
    Account::RegexInputField* email = Field(panel.layout, "Email", Text(A::Email), ContentType::EmailAddress);
    auto [cep, state] = FieldPair(panel.layout, "Cep", Text(A::PostalCode), ContentType::IntegerNumber,
                                  "State", Text(R::State), ContentType::Standard);
    Account::RegexInputField* street = Field(panel.layout, "Street", Text(R::Street));
    // A short house number leaves the phone, in its "+55..." form, room to show whole.
    auto [number, phone] = FieldPair(panel.layout, "Number", Text(R::HouseNumber), ContentType::Standard,
                                     "Phone", Text(R::Phone), ContentType::IntegerNumber, 0.3f);
    auto [city, neighborhood] = FieldPair(panel.layout, "City", Text(R::City), ContentType::Standard,
                                          "Neighborhood", Text(R::Neighbourhood), ContentType::Standard);
    auto [reference, complement] =
        FieldPair(panel.layout, "Reference", Text(R::ReferencePoint), ContentType::Standard, "Complement",
                  Text(R::Complement), ContentType::Standard);
    // The position in this array is what identifies an input later, not its name. The postal code,
    // for instance, is the third field created but stands eighth here, and the phone is created
    // seventh and stands tenth. Inserting or moving an entry shifts the ones after it and would
    // send values under the wrong heading.
    const std::pair<Account::RegexInputField*, const char*> inputs[] = {{name, "fullName"},
                                                                        {email, "email"},
                                                                        {street, "addressLine"},
                                                                        {number, "addressLine"},
                                                                        {city, "addressLine"},
                                                                        {neighborhood, "addressLine"},
                                                                        {state, "stateCode"},
                                                                        {cep, "postalCode"},
                                                                        {reference, "addressOptional"},
                                                                        {phone, "phoneBR"},
                                                                        {complement, "addressOptional"}};
    for (const auto& [field, rules] : inputs) {
        // The rules are applied in the same pass that registers the field, so no input reaches the
        // request without its rules.
        Account::FormInputs::Apply(*field, rules);
        products->regexInputFields.emplace_back(field);
    }
    products->alertText = panel.layout.Note("Alert");
    OnClick(panel.layout.Button("Send", Text(A::Confirm), kProducts), products,
            &Redeem::RegisterProductsModal::SendMenssageEventButton);
    // The products component closes the form through its own operation, which uses the panel
    // stored below as its modal.
    panel.layout.Close("Close", [ref = Engine::Ref<Redeem::RegisterProductsModal>(products)] {
        if (auto* p = ref.Get())
            p->CloseModal();
    });
    panel.layout.Finish();
    products->modal = panel.object;

    // This lookup is separate from the Pix form's one and is joined to five more inputs: street,
    // complement, neighbourhood, city and state. The house number, the reference point and the
    // phone are not joined to it and are left to the player.
    auto* lookup = holder->AddComponent<Account::CepCompleteInput>();
    lookup->cepInput = cep;
    lookup->streetInput = street;
    lookup->complementInput = complement;
    lookup->neighborhoodInput = neighborhood;
    lookup->placeInput = city;
    lookup->ufInput = state;
}

// The last panel of the product road. Its button goes through the products component, which holds
// the panel once ComposeProducts has stored it.
Engine::SceneObject* BuildProductSuccess(Engine::Scene& scene, Redeem::RegisterProductsModal* products) {
    Panel panel = Modal(scene, "ProductSuccess", kSortingOrder);
    panel.layout.Title(Text(R::ProductsTitle), 44);
    panel.layout.Body("Text", Text(R::ProductOrdered), 30, 140);
    OnClick(panel.layout.Button("Ok", Text(Localization::LookTexts::Ok), kAccent), products,
            &Redeem::RegisterProductsModal::CloseProductsSuccessModal);
    panel.layout.Finish();
    return panel.object;
}

// The product road: list, warning, form and success, with the menu as the way back.
void ComposeProducts(Engine::Scene& scene, const Pix::RedeemCatalogue& catalogue, Engine::SceneObject* holder,
                     Engine::SceneObject* menu, Engine::SceneObject* settings) {
    // Both components are created before any panel, because the buttons of the list and of the
    // later panels are wired to them.
    auto* products = holder->AddComponent<Redeem::RegisterProductsModal>();
    auto* back = holder->AddComponent<Redeem::ModalManagerRedeem>();
    products->productsModal = BuildProductList(scene, catalogue, products, back, settings);
    products->warningModal = BuildProductWarning(scene, products);
    BuildProductForm(scene, products, holder);
    products->productsSuccessModal = BuildProductSuccess(scene, products);
    products->settingButton = settings;
    // Takes the list's panel from the products component, so it has to follow the line that builds
    // the list.
    back->currentModal = products->productsModal;
    // One menu serves both languages here.
    back->previuousModal = menu;
    back->previuousModalEng = menu;
}

} // namespace

void ComposeRedeem(Engine::Scene& scene) {
    // The catalogue lives only as long as this function. The builders may read it while composing,
    // but whatever a button needs later has to be copied out of it.
    auto catalogue = Pix::RedeemCatalogue::Load();
    if (!catalogue) {
        // Without the price list there is nothing to offer; the settings panel keeps its other rows.
        Engine::Log::Error("ComposeRedeem: " + catalogue.ErrorText());
        return;
    }
    Engine::SceneObject* holder = scene.CreateObject("Redeem");
    // The holder stays inactive while its components are added and joined, and is switched on at
    // the very end, so that they do not start with half of their references missing.
    holder->SetActive(false);
    // If the scene has no such object this is null, and the panels then close without bringing a
    // button back.
    Engine::SceneObject* settings = scene.FindByPath("Settings/Open");

    // The warning and the saved data are null here and are filled in further down. The builders
    // called before that may use only the other members.
    Road road{holder->AddComponent<TransferZarlePoints>(),
              holder->AddComponent<Pix::CheckPixToBlock>(),
              nullptr,
              nullptr,
              holder->AddComponent<Pix::PixTransferController>(),
              BuildStatement(scene)};
    Guard(scene, holder, road.transfer);
    BuildMenu(scene, *catalogue, road, settings);
    BuildPaypalMenu(scene, *catalogue, road.transfer, settings, road.statement);
    BuildKinds(scene, road.transfer, settings);
    // The form has to precede the saved data, which reads the form's panel and is drawn over it.
    BuildPaypalForm(scene, road.transfer, settings);
    BuildPaypalSaved(scene, road.transfer);
    BuildBlockedAlert(scene, road.check);
    BuildForm(scene, *catalogue, road.form, holder, settings);

    // The warning and the saved data are built after the Pix form, so with equal sorting orders
    // they show over it. Both have to be set before Link follows them.
    road.warning = BuildWarning(scene);
    road.saved = BuildSaved(scene);
    Link(road);
    // The menu is read back from the transfer, where BuildMenu stored it.
    ComposeProducts(scene, *catalogue, holder, road.transfer->ZarlePointsTransferMainPt.Get(), settings);
    // The kinds panel's product button opens the product list.
    road.transfer->openProducts = [h = Engine::Ref<Engine::SceneObject>(holder)](std::int32_t) {
        // The number passed by the kinds panel is ignored, since the list registers the product
        // the player picks. The component is found through the holder at the time of the press,
        // and nothing happens if either is gone.
        Engine::SceneObject* o = h.Get();
        if (auto* products = o ? o->GetComponent<Redeem::RegisterProductsModal>() : nullptr)
            products->OpenProductsModal();
    };
    // Has to stay last: from here on the components run, and everything they refer to is in place.
    holder->SetActive(true);
}

} // namespace Tovaro
