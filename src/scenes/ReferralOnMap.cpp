// Each panel is a canvas of its own over the settings panel (12) and the how-to-play pages (13).
#include "src/scenes/ReferralOnMap.h"
#include "src/scenes/PanelParts.h"
#include "src/scenes/ReferralMoneyOnMap.h"

#include "common/InviteCode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "src/account/RegexInputField.h"
#include "src/localization/LookTexts.h"
#include "src/referral/GenerateInviteCode.h"
#include "src/referral/InsertCodePainel.h"
#include "src/referral/InviteFriends.h"
#include "src/referral/InviteManager.h"
#include "src/referral/LevelEventToValidateIndication.h"
#include "src/referral/MainPainelInvite.h"
#include "src/referral/ModalTerms.h"
#include "src/referral/ReferralTexts.h"
#include "src/settings/SettingsEntries.h"
#include "src/ui/ModalManager.h"
#include "src/ui/ModalPainel.h"
#include "src/widgets/PanelLayout.h"

namespace Tovaro {

namespace {

namespace T = Localization::ReferralTexts;
using Localization::Text;
using PanelParts::OnClick;
using Referral::InviteManager;
using Widgets::PanelLayout;

// Builds two invite flows side by side, an earlier one on InviteFriends and a member-get-member
// one on MainPainelInvite, and ties both to a single InviteManager. ComposeReferral creates the
// manager first, because buttons in both flows call it, and connects its events once the flows
// exist. From then on control runs from the settings row to the manager, and from the manager's
// events to the flow that listens. Panels are built once and left hidden, then shown by their own
// component or by a modal manager.
const Engine::Color kAction{0.55f, 0.35f, 0.85f, 1};
const Engine::Color kShare{0.15f, 0.65f, 0.35f, 1};
const Engine::Color kCodeColor{0.25f, 0.12f, 0.30f, 1};
constexpr int kSortingOrder = 14;
// Must equal the position of the referral money page in pages->painels; moving that page means
// changing this too.
constexpr int kReferralsPage = 2;

// The canvas is returned active, so each caller decides what to hide: the whole canvas, or only
// the cards on it.
Engine::SceneObject* PanelCanvas(Engine::Scene& scene, const char* name) {
    auto* canvas = Engine::UiFactory::CreateCanvas(scene, name);
    canvas->sortingOrder = kSortingOrder;
    return canvas->sceneObject();
}

// The code in large letters on a block of its own.
Engine::Text* CodeLine(PanelLayout& panel, const std::string& name) {
    // The text is centred at 45 and 86 high, so it covers 2 to 88 of the block's 90. It stays
    // empty until the owner of the returned pointer writes the code.
    Engine::SceneObject* block = panel.Block(name + "Block", 90);
    Engine::Text* code = Engine::UiFactory::CreateText(panel.Card(), name, "", 60, kCodeColor);
    code->bold = true;
    panel.PlaceInBlock(block, code->sceneObject(), {0, 45}, {500, 86});
    return code;
}

// Shared by both flows. It admits letters and digits but sets no length or pattern; the
// member-get-member flow adds those to the field it gets back.
Engine::InputField* CodeField(PanelLayout& panel, const std::string& name, const std::string& placeholder) {
    Engine::SceneObject* block = panel.Block(name + "Block", 100);
    Engine::InputField* field = Engine::UiFactory::CreateInputField(panel.Card(), name, placeholder,
                                                                    Engine::ContentType::Alphanumeric);
    panel.PlaceInBlock(block, field->sceneObject(), {0, 50}, {420, 90});
    return field;
}

// The earlier flow: the send-invite and code-entry cards that take turns on one canvas, and the feedback.
Referral::InviteFriends* ComposeEarlierFlow(Engine::Scene& scene, InviteManager* manager) {
    // This canvas is not switched off after building. Its two cards are hidden instead, and the
    // component that shows them sits on the canvas itself.
    Engine::SceneObject* holder = PanelCanvas(scene, "InviteFriends");
    auto* friends = holder->AddComponent<Referral::InviteFriends>();

    PanelLayout send = PanelLayout::Popup(holder, "SendInvite");
    friends->textModalTitle = send.Title(Text(T::InviteTitle));
    send.Body("Text", Text(T::InviteText), 30, 90);
    friends->textCode = CodeLine(send, "Code");
    Engine::Button* copy = send.Button("Copy", Text(T::CopyCode), kAction);
    // Keeps the button's label, so that the component can change the caption and not only react to
    // the click.
    friends->textCopyButton = copy->sceneObject()->GetComponentInChildren<Engine::Text>(true);
    OnClick(copy, friends, &Referral::InviteFriends::CopyMessage);
    OnClick(send.Button("WhatsApp", Text(T::ShareWhatsApp), kShare), friends,
            &Referral::InviteFriends::SendWhatsapp);
    Engine::Button* invited = send.Button("Invited", Text(T::EnterCodeButton), kAction);
    friends->buttonInvited = invited->sceneObject();
    // Goes to the manager and not straight to the entry card, as does the same button in the other
    // flow. The way back to this flow's card is oldFlowPutCodeEvent, which ComposeReferral ties to
    // ShowModalInvited.
    OnClick(invited, manager, &InviteManager::PutFriendReferralCodeEventButton);
    send.Close("Close", [ref = Engine::Ref<Referral::InviteFriends>(friends)] {
        if (auto* f = ref.Get())
            f->CloseModal();
    });
    send.Finish();
    send.Hide();
    // The component gets each card separately, here and for the code entry below, so one can be
    // shown without the other.
    friends->containerSendInviteCode = send.Card();

    PanelLayout entry = PanelLayout::Popup(holder, "EnterCode");
    entry.Title(Text(T::InvitedTitle));
    entry.Body("Text", Text(T::EnterCodeText), 30, 90);
    Engine::InputField* input = CodeField(entry, "Input", "000000000");
    friends->inputCode = input;
    friends->placeholderCode = input->placeholder;
    OnClick(entry.Button("Confirm", Text(T::Confirm), kAction), friends,
            &Referral::InviteFriends::ConfirmCodeClick);
    entry.Close("Close", [ref = Engine::Ref<Referral::InviteFriends>(friends)] {
        if (auto* f = ref.Get())
            f->CloseModal();
    });
    entry.Finish();
    entry.Hide();
    friends->containerInvited = entry.Card();
    // The modal is the whole canvas, while the two containers are cards on it.
    friends->modal = holder;

    // The feedback has a canvas of its own, so it can be shown and closed apart from the two
    // cards. Its close button calls CloseModalFeedback, where the cards call CloseModal.
    Engine::SceneObject* feedbackHolder = PanelCanvas(scene, "InviteFeedback");
    PanelLayout feedback = PanelLayout::Modal(feedbackHolder);
    feedback.Title(Text(T::AlreadyTitle));
    feedback.Body("Text", Text(T::FeedbackText), 30, 120);
    feedback.Close("Close", [ref = Engine::Ref<Referral::InviteFriends>(friends)] {
        if (auto* f = ref.Get())
            f->CloseModalFeedback();
    });
    feedback.Finish();
    friends->modalFeedback = feedbackHolder;
    feedbackHolder->SetActive(false);
    return friends;
}

// Turns a filled card into a page for a modal manager: adds the page component, finishes the
// layout and hides the card. Call it last, after the texts, buttons and close button are in.
UI::ModalPainel* Page(PanelLayout& panel) {
    auto* page = panel.Card()->AddComponent<UI::ModalPainel>();
    panel.Finish();
    panel.Hide();
    return page;
}

// Closes through the manager and not by hiding the card, so the manager that opened the page is
// also the one that closes it.
void CloseWith(PanelLayout& panel, UI::ModalManager* modal) {
    panel.Close("Close", [ref = Engine::Ref<UI::ModalManager>(modal)] {
        if (auto* m = ref.Get())
            m->CloseModal();
    });
}

// The member-get-member flow: the terms, then the pages of one modal (0 code entry, 1 invite, 2 the referral
// money, 6 already referred).
Referral::MainPainelInvite* ComposeMemberGetMember(Engine::Scene& scene, InviteManager* manager) {
    Engine::SceneObject* termsHolder = PanelCanvas(scene, "InviteTerms");
    auto* terms = termsHolder->AddComponent<UI::ModalManager>();
    terms->typeModal = UI::TypeModal::OnScript;
    auto* termsText = termsHolder->AddComponent<Referral::ModalTerms>();
    PanelLayout termsPanel = PanelLayout::Modal(termsHolder);
    termsPanel.Title(Text(T::TermsTitle));
    termsText->textTerms = Text(T::TermsText);
    // Created empty: the wording is handed to ModalTerms as a string, together with this text to
    // show it in.
    termsText->termsText = termsPanel.Body("Terms", "", 28, 240);
    Engine::SceneObject* boxBlock = termsPanel.Block("AcceptBlock", 70);
    // Starts unticked, so accepting takes an act of the player. MainPainelInvite receives both the
    // box and the Continue button.
    Engine::Toggle* box =
        Engine::UiFactory::CreateToggle(termsPanel.Card(), "Accept", Text(T::TermsAccept), false);
    termsPanel.PlaceInBlock(boxBlock, box->sceneObject(), {0, 35}, {460, 64});
    Engine::Button* cont = termsPanel.Button("Continue", Text(T::Continue), kAction);
    CloseWith(termsPanel, terms);
    termsPanel.Finish();
    termsHolder->SetActive(false);

    Engine::SceneObject* mainHolder = PanelCanvas(scene, "InviteMain");
    auto* pages = mainHolder->AddComponent<UI::ModalManager>();
    pages->typeModal = UI::TypeModal::OnScript;

    // Has an object of its own because the terms canvas and the main canvas are both switched off
    // after building; on either of them it would be switched off as well.
    auto* main = scene.CreateObject("MainPainelInvite")->AddComponent<Referral::MainPainelInvite>();
    main->mainModalInvite = pages;
    main->termsModal = terms;
    main->checkBoxTerms = box;
    main->termsContinueButton = cont;
    OnClick(cont, main, &Referral::MainPainelInvite::ContinueTermsEventButton);

    PanelLayout entry = PanelLayout::Popup(mainHolder, "EnterCode");
    auto* insert = entry.Card()->AddComponent<Referral::InsertCodePainel>();
    entry.Title(Text(T::InvitedTitle));
    entry.Body("Text", Text(T::EnterCodeText), 30, 90);
    Engine::InputField* field = CodeField(entry, "Input", "000000000");
    // The limit and the pattern below both come from InviteCode, so they change together. The
    // placeholder of nine zeros is a literal and has to be changed by hand.
    field->characterLimit = static_cast<int>(Common::InviteCode::kLength);
    // Added to the input field's own object; the panel is given this component and not the plain
    // field.
    auto* code = field->sceneObject()->AddComponent<Account::RegexInputField>();
    code->regex = Common::InviteCode::InputPattern();
    code->notValidadeMenssage = Text(T::CodeRule);
    insert->codeInputField = code;
    insert->alertMenssage = entry.Note("Alert");
    insert->confirmButton = entry.Button("Confirm", Text(T::Confirm), kAction);
    insert->modalManager = pages;
    CloseWith(entry, pages);
    UI::ModalPainel* entryPage = Page(entry);

    PanelLayout invite = PanelLayout::Popup(mainHolder, "Invite");
    invite.Title(Text(T::InviteTitle));
    invite.Body("Text", Text(T::YourCode), 30, 50);
    main->codeText = CodeLine(invite, "Code");
    Engine::Button* copy = invite.Button("Copy", Text(T::CopyCode), kAction);
    main->copyButtonText = copy->sceneObject()->GetComponentInChildren<Engine::Text>(true);
    OnClick(copy, main, &Referral::MainPainelInvite::CopyCodeButtonEvent);
    OnClick(invite.Button("WhatsApp", Text(T::ShareWhatsApp), kShare), main,
            &Referral::MainPainelInvite::SendWhatsappBr);
    OnClick(invite.Button("Invited", Text(T::EnterCodeButton), kAction), manager,
            &InviteManager::PutFriendReferralCodeEventButton);
    // Changes the page within the modal that is already open, so the canvas needs no activating
    // here.
    invite.Button("Referrals", Text(T::MyReferrals), kShare)
        ->onClick.Add([ref = Engine::Ref<UI::ModalManager>(pages)] {
            if (auto* m = ref.Get())
                m->SetPainel(kReferralsPage);
        });
    CloseWith(invite, pages);
    UI::ModalPainel* invitePage = Page(invite);

    PanelLayout referred = PanelLayout::Popup(mainHolder, "Referred");
    referred.Title(Text(T::AlreadyTitle));
    referred.Body("Text", Text(T::AlreadyText), 30, 120);
    CloseWith(referred, pages);
    UI::ModalPainel* referredPage = Page(referred);

    // Null when the price list does not load. The slot in the list below is kept all the same, so
    // the pages after it do not move.
    UI::ModalPainel* referralsPage = ComposeReferralMoney(scene, mainHolder, pages);
    // The index is the page number passed to SetPainel. The three empty entries fill 3 to 5 and
    // keep the already-referred page at 6; dropping them would move it to 3.
    pages->painels = {entryPage, invitePage, referralsPage, {}, {}, {}, referredPage};
    // Switched off only now, after the referral money page has been built under it too.
    mainHolder->SetActive(false);
    manager->newFlowPutCodeEvent.Add([ref = Engine::Ref<UI::ModalManager>(pages)] {
        if (auto* m = ref.Get()) {
            // The canvas was left inactive, so it is switched on before page 0, the code entry, is
            // chosen. If the invite page is already open, this only changes the page.
            m->sceneObject()->SetActive(true);
            m->SetPainel(0);
        }
    });
    return main;
}

} // namespace

// Call it once per scene: each call creates the services and both flows and adds another settings
// row. The order inside matters, since the flows need the manager for their buttons and the event
// listeners need the flows.
void ComposeReferral(Engine::Scene& scene) {
    Engine::SceneObject* services = scene.CreateObject("Referral");
    services->AddComponent<Referral::GenerateInviteCode>();
    services->AddComponent<Referral::LevelEventToValidateIndication>();
    auto* manager = services->AddComponent<InviteManager>();
    manager->customTextButton = Text(T::InviteButtonBr);

    Referral::InviteFriends* friends = ComposeEarlierFlow(scene, manager);
    Referral::MainPainelInvite* main = ComposeMemberGetMember(scene, manager);
    // The earlier flow listens to two events: this one opens the card with the player's own code,
    // the next one the card for entering a friend's.
    manager->oldFlowEvent.Add([ref = Engine::Ref<Referral::InviteFriends>(friends)] {
        if (auto* f = ref.Get())
            f->ShowModalSendInvite();
    });
    manager->oldFlowPutCodeEvent.Add([ref = Engine::Ref<Referral::InviteFriends>(friends)] {
        if (auto* f = ref.Get())
            f->ShowModalInvited();
    });
    // Goes to MainPainelInvite and not straight to the pages, because that component holds both
    // the terms and the main modal.
    manager->newFlowEvent.Add([ref = Engine::Ref<Referral::MainPainelInvite>(main)] {
        if (auto* m = ref.Get())
            m->SeeNotificationsButtonEvent();
    });

    // The caption is a function, so memberCheckFlow is read whenever the row asks for its text and
    // not fixed while the scene is composed. The click only calls the manager; the row itself
    // knows nothing of the two flows.
    Settings::SettingsEntries::Add(
        {"Invite", Settings::SettingsOrder::HowToPlay + 5,
         [] { return InviteManager::memberCheckFlow ? Text(T::InviteButtonBr) : Text(T::SettingsRow); },
         [ref = Engine::Ref<InviteManager>(manager)] {
             if (InviteManager* m = ref.Get())
                 m->InviteFriendEventButton();
         }});
}

} // namespace Tovaro
