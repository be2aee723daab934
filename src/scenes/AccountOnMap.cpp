// Every panel is a canvas child of its own, built hidden; the components go on one holder that is activated
// once their references are set, so their set-up sees the whole form.
#include "src/scenes/AccountOnMap.h"
#include "src/scenes/PanelParts.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/account/AccountTexts.h"
#include "src/account/CheckEmailConfirmation.h"
#include "src/account/ConfirmationDataModal.h"
#include "src/account/EmailConfirmedHook.h"
#include "src/account/FormInputs.h"
#include "src/account/RegexInputField.h"
#include "src/account/RegisterUserInfo.h"
#include "src/account/ResendRegister.h"
#include "src/core/Timer.h"
#include "src/settings/SettingsEntries.h"
#include "src/widgets/PanelLayout.h"

namespace Tovaro {

namespace {

namespace T = Localization::AccountTexts;
using Localization::Text;
using PanelParts::OnClick;
using Widgets::PanelLayout;

const Engine::Color kAccent{0.55f, 0.35f, 0.85f, 1};
const Engine::Color kSecond{0.98f, 0.42f, 0.62f, 1};
constexpr float kFieldHeight = 72;
constexpr float kRowHeight = kFieldHeight + 36;

Engine::SceneObject* Panel(Engine::SceneObject* root, const char* name) {
    Engine::SceneObject* holder = Engine::UiFactory::CreateRect(root, name);
    holder->SetActive(false);
    return holder;
}

// A caption over an input, in one block of the panel's flow.
template <class Widget, class Make>
Widget* Labelled(PanelLayout& panel, const std::string& name, const std::string& caption, Make make) {
    Engine::SceneObject* block = panel.Block(name + "Row", kRowHeight);
    Engine::Text* label = Engine::UiFactory::CreateText(panel.Card(), name + "Label", caption, 24);
    panel.PlaceInBlock(block, label->sceneObject(), {0, 14}, {PanelLayout::kWidth - 80, 30});
    Widget* widget = make(panel.Card());
    panel.PlaceInBlock(block, widget->sceneObject(), {0, 36 + kFieldHeight / 2},
                       {PanelLayout::kWidth - 80, kFieldHeight});
    return widget;
}

Engine::InputField* Input(PanelLayout& panel, const std::string& name, const std::string& caption,
                          Engine::ContentType type = Engine::ContentType::Standard) {
    return Labelled<Engine::InputField>(panel, name, caption, [&](Engine::SceneObject* card) {
        return Engine::UiFactory::CreateInputField(card, name, "", type);
    });
}

Engine::Text* Value(PanelLayout& panel, const std::string& name, const std::string& caption) {
    return Labelled<Engine::Text>(panel, name, caption, [&](Engine::SceneObject* card) {
        return Engine::UiFactory::CreateText(card, name, "", 30);
    });
}

struct Built {
    Account::RegisterUserInfo* info;
    CheckEmail::CheckEmailConfirmation* check;
};

Built BuildForm(Engine::SceneObject* root, Engine::SceneObject* holder) {
    auto* info = holder->AddComponent<Account::RegisterUserInfo>();

    Engine::SceneObject* formObject = Panel(root, "RegisterForm");
    PanelLayout form = PanelLayout::Modal(formObject);
    form.Title(Text(T::Registration));
    Engine::InputField* name = Input(form, "Name", Text(T::Name), Engine::ContentType::Name);
    name->characterLimit = 100;
    Engine::InputField* email = Input(form, "Email", Text(T::Email), Engine::ContentType::EmailAddress);
    Engine::InputField* confirm =
        Input(form, "EmailConfirmation", Text(T::ConfirmEmail), Engine::ContentType::EmailAddress);
    Engine::InputField* birth =
        Input(form, "BirthDate", Text(T::BirthDate), Engine::ContentType::IntegerNumber);
    birth->characterLimit = 10;
    auto* date = birth->sceneObject()->AddComponent<Account::RegexInputField>();
    Account::FormInputs::Apply(*date, "birthDate");
    Engine::Dropdown* gender = Labelled<Engine::Dropdown>(form, "Gender", Text(T::Gender), [](auto* card) {
        return Engine::UiFactory::CreateDropdown(card, "Gender", {Text(T::Female), Text(T::Male)});
    });
    Engine::Text* alert = form.Note("Alert");
    OnClick(form.Button("Continue", Text(T::Continue), kAccent), info,
            &Account::RegisterUserInfo::DisplayDataConfirmation);
    form.Close("Close", [ref = Engine::Ref<Account::RegisterUserInfo>(info)] {
        if (auto* i = ref.Get())
            i->CloseModal();
    });
    form.Finish();

    Engine::SceneObject* confirmationObject = Panel(root, "RegisterConfirmation");
    auto* data = confirmationObject->AddComponent<Account::ConfirmationDataModal>();
    PanelLayout confirmation = PanelLayout::Modal(confirmationObject);
    confirmation.Title(Text(T::CheckDetails));
    data->name = Value(confirmation, "ConfirmName", Text(T::Name));
    data->email = Value(confirmation, "ConfirmEmail", Text(T::Email));
    data->birthday = Value(confirmation, "ConfirmBirthDate", Text(T::BirthDate));
    data->genre = Value(confirmation, "ConfirmGender", Text(T::Gender));
    auto [edit, submit] =
        confirmation.ButtonPair("Edit", Text(T::Edit), kSecond, "Confirm", Text(T::Confirm), kAccent);
    OnClick(edit, info, &Account::RegisterUserInfo::EditInfosAgain);
    OnClick(submit, info, &Account::RegisterUserInfo::SubmitForm);
    confirmation.Finish();

    Engine::SceneObject* successObject = Panel(root, "RegisterSuccess");
    PanelLayout success = PanelLayout::Modal(successObject);
    success.Title(Text(T::Registration));
    success.Body("Text", Text(T::Sent), 30, 160);
    OnClick(success.Button("Ok", Text(Localization::LookTexts::Ok), kAccent), info,
            &Account::RegisterUserInfo::CloseModalSucces);
    success.Finish();

    info->modal = formObject;
    info->modalConfirmation = data;
    info->modalSuccess = successObject;
    info->alert = alert->sceneObject();
    info->alertText = alert;
    info->name = name;
    info->email = email;
    info->emailConfirmation = confirm;
    info->date = date;
    info->gender = gender;
    if (Engine::Scene* scene = root->scene())
        if (Engine::SceneObject* settings = scene->FindByPath("Settings/Open"))
            info->settingsButton = settings;

    auto* check = holder->AddComponent<CheckEmail::CheckEmailConfirmation>();
    check->registerModal = formObject;
    return {info, check};
}

void BuildCheckPanels(Engine::SceneObject* root, CheckEmail::CheckEmailConfirmation* check) {
    Engine::SceneObject* verifyObject = Panel(root, "EmailVerify");
    PanelLayout verify = PanelLayout::Modal(verifyObject);
    verify.Title(Text(T::CheckEmail));
    verify.Body("Text", Text(T::NotConfirmed), 30, 160);
    Engine::SceneObject* countdown = verify.Block("Countdown", 48);
    Engine::Text* timeText = Engine::UiFactory::CreateText(verify.Card(), "CountdownText", "", 30);
    verify.PlaceInBlock(countdown, timeText->sceneObject(), {0, 24}, {300, 44});
    Engine::Button* resend = verify.Button("SendAgain", Text(T::SendAgain), kAccent);
    verify.Close("Close", [ref = Engine::Ref<Engine::SceneObject>(verifyObject)] {
        if (auto* o = ref.Get())
            o->SetActive(false);
    });
    verify.Finish();
    // The countdown's own object is the text, so hiding it hides the time.
    auto* timer = timeText->sceneObject()->AddComponent<Velmaro::Timer::Timer>();
    timer->timeText = timeText;
    auto* again = verifyObject->AddComponent<Velmaro::Manager::Modals::ResendRegister>();
    again->timer = timer;
    again->resendButton = resend;
    again->timeRemaining = 60;
    again->typeTimer = Velmaro::Timer::TypeTimer::Decreasing;

    Engine::SceneObject* confirmedObject = Panel(root, "EmailConfirmed");
    PanelLayout confirmed = PanelLayout::Modal(confirmedObject);
    confirmed.Title(Text(T::CheckEmail));
    confirmed.Body("Text", Text(T::Confirmed), 30, 100);
    Engine::Button* ok = confirmed.Button("Ok", Text(Localization::LookTexts::Ok), kAccent);
    ok->onClick.Add([ref = Engine::Ref<Engine::SceneObject>(confirmedObject)] {
        if (auto* o = ref.Get())
            o->SetActive(false);
    });
    confirmed.Finish();

    check->emailVerifyModal = verifyObject;
    check->successConfirm = confirmedObject;
    again->registerFormModal = check->registerModal;
}

} // namespace

void ComposeAccount(Engine::Scene& scene) {
    auto* canvas = Engine::UiFactory::CreateCanvas(scene, "Account");
    // Over the settings panel (12) and the how-to-play pages (13) that open it.
    canvas->sortingOrder = 14;
    Engine::SceneObject* root = canvas->sceneObject();
    Engine::SceneObject* holder = Engine::UiFactory::CreateRect(root, "Registration");
    holder->SetActive(false);
    Built built = BuildForm(root, holder);
    BuildCheckPanels(root, built.check);
    holder->SetActive(true);

    Engine::Ref<Account::RegisterUserInfo> info(built.info);
    Settings::SettingsEntries::Add({"Register", Settings::SettingsOrder::HowToPlay + 5,
                                    [] { return Text(T::Registration); },
                                    [info] {
                                        if (auto* i = info.Get())
                                            i->ShowModal();
                                    }});
    // The check's row goes once the e-mail is known to be confirmed, as the check's button does.
    if (Account::EmailConfirmedHook::WasConfirmed()) {
        Settings::SettingsEntries::Remove("CheckEmail");
        return;
    }
    Engine::Ref<CheckEmail::CheckEmailConfirmation> check(built.check);
    Settings::SettingsEntries::Add({"CheckEmail", Settings::SettingsOrder::HowToPlay + 6,
                                    [] { return Text(T::CheckEmail); },
                                    [check] {
                                        if (auto* c = check.Get())
                                            c->Check();
                                    }});
}

} // namespace Tovaro
