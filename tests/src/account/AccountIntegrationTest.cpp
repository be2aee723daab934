// The account panels as the map composes them, against the real tovaro-server: a registration sent once
// however often confirm is pressed, its mail's link confirming the e-mail, the checks that follow, and the
// postal-code completion from the server's stand-in.
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "src/account/AccountPrefKeys.h"
#include "src/account/CepCompleteInput.h"
#include "src/account/CheckEmailToTransfer.h"
#include "src/account/EmailConfirmedHook.h"
#include "src/account/RegexInputField.h"
#include "src/account/RegisterUserInfo.h"
#include "src/core/PrefsExtensions.h"
#include "src/localization/LanguageManager.h"
#include "src/scenes/AccountOnMap.h"
#include "src/ui/Loading.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/LaunchFixture.h"

using namespace Tovaro::Account;

namespace {

// Drives the registration form, the e-mail check and the postal-code completion against a running
// server, stepping the app until the awaited state shows. The fixture points the postal-code
// lookup at that server; its helpers find panels by scene path, read the outbox through the
// control command and open a mailed link. In the registration test the stored preferences feed the
// e-mail check, and opening the mail's link changes its answer. Tests that need a hanging request
// or an answer of their own use a canned server instead.
class AccountTest : public TestSupport::LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        // The settings are copied, one host is changed and the whole set is put back, so the other
        // values made by the launch stay. The base SetUp has to come first, because the server's
        // address is part of the new value.
        Tovaro::BuildSettingsData settings = Tovaro::BuildSettings::Instance();
        settings.postalCodeLookupHost = server->Base() + "/viacep";
        Tovaro::BuildSettings::Set(settings);
    }
    Engine::SceneObject* Find(const std::string& path) {
        return Engine::SceneManager::Current()->GetActiveScene().FindByPath(path);
    }
    // Gives null when the panel is missing, so a test can stop at an assertion before it uses the
    // pointer.
    RegisterUserInfo* Info() {
        Engine::SceneObject* holder = Find("Account/Registration");
        return holder ? holder->GetComponent<RegisterUserInfo>() : nullptr;
    }
    Engine::InputField* Field(const std::string& name) {
        Engine::SceneObject* o = Find("Account/RegisterForm/Image/" + name);
        return o ? o->GetComponent<Engine::InputField>() : nullptr;
    }
    nlohmann::json Outbox() {
        // The false turns off parse exceptions: output that is not JSON comes back as a discarded
        // value.
        return nlohmann::json::parse(Ctl({"outbox", "list", "--json"}), nullptr, false);
    }
    // Opens a link as a browser would; the page's status.
    long Open(const std::string& link) {
        auto request = Engine::WebRequest::Get(link);
        // A wait that runs out marks the test as failed but does not stop it; the status is
        // returned either way.
        EXPECT_TRUE(TestSupport::StepUntil(app, [&] { return request.IsDone(); }));
        return request.StatusCode();
    }
};

// Each stage rests on the one before: the form must pass its checks before it can be sent, the
// registration must be stored before the check asks the server, and the link must be opened before
// the check can succeed.
TEST_F(AccountTest, ARegistrationIsSentOnceItsLinkConfirmsAndTheChecksFollow) {
    Tovaro::ComposeAccount(Engine::SceneManager::Current()->GetActiveScene());
    RegisterUserInfo* info = Info();
    ASSERT_NE(info, nullptr);
    info->ShowModal();
    Field("Email")->SetText("ana@example.com");
    Field("EmailConfirmation")->SetText("Ana@example.com");
    Field("BirthDate")->SetText("01022000");
    // The end of editing is raised by hand because the rewrite hangs on that event and not on the
    // text being set: the eight digits 01022000 become 01/02/2000.
    Field("BirthDate")->onEndEdit.Invoke("01022000");
    EXPECT_EQ(Field("BirthDate")->text(), "01/02/2000");

    // One letter's case differs and the name is empty: the mismatch is told first.
    info->DisplayDataConfirmation();
    auto* alert = Find("Account/RegisterForm/Image/Alert")->GetComponent<Engine::Text>();
    EXPECT_EQ(alert->text, Tovaro::Localization::LanguageManager::GetStringId(168));
    // Without this, a string id with no text could make both sides of the comparison empty, and it
    // would pass with no message shown.
    EXPECT_FALSE(alert->text.empty());
    Field("EmailConfirmation")->SetText("ana@example.com");
    // With the two addresses equal, the empty name is the next reason to refuse, and the
    // confirmation panel has to stay hidden until that is mended too.
    info->DisplayDataConfirmation();
    EXPECT_EQ(alert->text, Tovaro::Localization::LanguageManager::GetStringId(135));
    EXPECT_FALSE(Find("Account/RegisterConfirmation")->activeSelf());
    Field("Name")->SetText("Ana Silva");
    info->DisplayDataConfirmation();
    ASSERT_TRUE(Find("Account/RegisterConfirmation")->activeSelf());

    bool confirmedHook = false;
    // The hook is reached through a static call, so a listener could outlive this test. It refers
    // to a local variable, which is why the token is kept and the listener removed at the end.
    auto token = EmailConfirmedHook::Confirmed().Add([&] { confirmedHook = true; });
    info->SubmitForm();
    info->SubmitForm(); // no spinner shows: the second press must send nothing
    // This only tells that the request has ended, not how; the success panel and the stored flag
    // below tell that.
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return !info->Sending(); }));
    EXPECT_TRUE(Find("Account/RegisterSuccess")->activeSelf());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AccountPrefKeys::SendRegisterInfoOk, 0), 1);
    auto stored = Tovaro::PrefsExtensions::GetObject<RegisterUserInfo::User>(AccountPrefKeys::UserRegister,
                                                                             std::nullopt);
    ASSERT_TRUE(stored);
    // No postal code and no gender were entered in this test, so these are the values the record
    // carries when the player gives none.
    EXPECT_EQ(stored->cep, "00000000");
    EXPECT_EQ(stored->birthdate, "01/02/2000");
    EXPECT_EQ(stored->gender, "F");
    EXPECT_FALSE(log.HasFragment("ana@example.com")) << "the registration URL reached the log";

    nlohmann::json mails = Outbox();
    // Two presses of confirm and one mail: the server's side of the double press. The assertion is
    // fatal because the first entry is read further down.
    ASSERT_EQ(mails.size(), 1u) << mails.dump();
    auto* check = Engine::CreateObject("Check")->AddComponent<CheckEmailToTransfer>();
    int notConfirmed = 0, confirmed = 0, notRegistered = 0;
    check->eventNoEmailConfirm.Add([&] { ++notConfirmed; });
    check->eventEmailConfirmed.Add([&] { ++confirmed; });
    check->eventNoUserRegister.Add([&] { ++notRegistered; });
    check->OnClick();
    // Waits for either answer, so that a wrong one ends the wait at once and the counter below
    // shows which it was.
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return notConfirmed + confirmed > 0; }));
    EXPECT_EQ(notConfirmed, 1);
    EXPECT_FALSE(EmailConfirmedHook::WasConfirmed());

    const std::string id = std::to_string(mails[0]["id"].get<int64_t>());
    auto mail = nlohmann::json::parse(Ctl({"outbox", "show", id, "--json"}));
    const std::string link = mail["link"];
    // The link works once: the first visit confirms the address with 200, the second is told 410,
    // Gone.
    EXPECT_EQ(Open(link), 200);
    EXPECT_EQ(Open(link), 410);

    // The same component is asked again; the earlier refusal must not be remembered as the answer.
    check->OnClick();
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return confirmed > 0; }));
    EXPECT_TRUE(EmailConfirmedHook::WasConfirmed());
    EXPECT_TRUE(confirmedHook);
    // Once confirmed, the guard passes at once, with no request (here: with the server gone).
    server.reset();
    check->OnClick();
    // Nothing is stepped between the click and this count, so the event has to be raised inside
    // OnClick, taking the count from 1 to 2.
    EXPECT_EQ(confirmed, 2);
    EXPECT_EQ(notRegistered, 0);
    EmailConfirmedHook::Confirmed().Remove(token);
}

// No preference says that a registration was sent, so the event has to come from within OnClick:
// the app is not stepped before the count, and no spinner may be left behind.
TEST_F(AccountTest, APlayerWhoNeverRegisteredIsSentToTheFormWithoutARequest) {
    auto* check = Engine::CreateObject("Check")->AddComponent<CheckEmailToTransfer>();
    int notRegistered = 0;
    check->eventNoUserRegister.Add([&] { ++notRegistered; });
    check->OnClick();
    EXPECT_EQ(notRegistered, 1);
    EXPECT_FALSE(Tovaro::UI::Loading::IsShowing());
}

TEST_F(AccountTest, ACheckCutShortByItsObjectLeavesNoSpinner) {
    TestSupport::CannedHttpServer hanging;
    // The request stays open, so the check is still waiting when its object is switched off.
    hanging.Set("/api/user/email/check", {.hang = true});
    auto json = Engine::Resources::LoadJson("URL Data");
    ASSERT_TRUE(json);
    // The URL table is built again from its resource with both hosts pointing at the hanging
    // server, then made the shared instance, so the check's request goes there.
    auto table =
        LocalizeURL::URLData::FromJson(*json, {{"storeHost", hanging.Base()}, {"siteHost", hanging.Base()}});
    ASSERT_TRUE(table);
    LocalizeURL::URLData::SetInstance(std::make_shared<LocalizeURL::URLData>(*table));
    // This flag takes the check past the exit for players who never registered, which would end it
    // before any request.
    Engine::PlayerPrefs::SetInt(AccountPrefKeys::SendRegisterInfoOk, 1);
    Engine::SceneObject* holder = Engine::CreateObject("Check");
    auto* check = holder->AddComponent<CheckEmailToTransfer>();
    check->OnClick();
    TestSupport::StepFor(app, 0.3);
    // The spinner has to be seen first; otherwise its absence after the object is switched off
    // would prove nothing.
    EXPECT_TRUE(Tovaro::UI::Loading::IsShowing());
    holder->SetActive(false);
    EXPECT_FALSE(Tovaro::UI::Loading::IsShowing());
}

// The components belong to the scene objects and are only pointed to here, so the form is usable
// while the scene holds them. Field throws on a name that was not built.
struct AddressForm {
    CepCompleteInput* complete = nullptr;
    std::map<std::string, RegexInputField*> inputs;
    Engine::InputField* Field(const std::string& name) { return inputs.at(name)->inputField(); }
};

AddressForm BuildAddressForm() {
    AddressForm form;
    Engine::SceneObject* root = Engine::CreateObject("AddressForm");
    // The root stays inactive until every input is assigned, so that the completion does not
    // become active with inputs still unset.
    root->SetActive(false);
    for (const char* name : {"cep", "street", "complement", "neighborhood", "place", "province", "uf"}) {
        Engine::SceneObject* o = Engine::CreateObject(name, root);
        o->AddComponent<Engine::InputField>();
        auto* rx = o->AddComponent<RegexInputField>();
        // Only the postal code has a real rule, exactly eight digits; the others accept anything,
        // so their own validation does not get in the way.
        rx->regex = std::string(name) == "cep" ? "^[0-9]{8}$" : ".*";
        form.inputs[name] = rx;
    }
    form.complete = root->AddComponent<CepCompleteInput>();
    form.complete->showLoading = false;
    form.complete->cepInput = form.inputs["cep"];
    form.complete->streetInput = form.inputs["street"];
    form.complete->complementInput = form.inputs["complement"];
    form.complete->neighborhoodInput = form.inputs["neighborhood"];
    form.complete->placeInput = form.inputs["place"];
    form.complete->provinceInput = form.inputs["province"];
    form.complete->ufInput = form.inputs["uf"];
    root->SetActive(true);
    return form;
}

TEST_F(AccountTest, APostalCodeFillsAndLocksWhatTheServiceKnowsAndAnInvalidOneUnlocks) {
    AddressForm form = BuildAddressForm();
    auto type = [&](const std::string& cep) {
        form.Field("cep")->SetText(cep);
        form.Field("cep")->onEndEdit.Invoke(cep);
    };
    type("20010330");
    // The state code is the sign that the answer has arrived; the other inputs are expected to be
    // filled by the same answer.
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return form.Field("uf")->text() == "RJ"; }));
    EXPECT_EQ(form.Field("province")->text(), "Rio de Janeiro");
    EXPECT_EQ(form.Field("street")->text(), "Rua do Bondinho");
    EXPECT_EQ(form.Field("complement")->text(), "casa 2");
    for (const char* name : {"street", "complement", "neighborhood", "place", "province", "uf"})
        EXPECT_FALSE(form.Field(name)->interactable) << name;

    // City-wide: no street, no neighbourhood, no complement; those stay editable and keep their text.
    type("13000000");
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return form.Field("place")->text() == "Campinas"; }));
    // The first answer had locked this input, so the second has to unlock it as well as leave its
    // text alone.
    EXPECT_TRUE(form.Field("street")->interactable);
    EXPECT_EQ(form.Field("street")->text(), "Rua do Bondinho");
    EXPECT_FALSE(form.Field("uf")->interactable);

    // Invalid: every input unlocked, the texts kept.
    type("123");
    // Three digits fail the eight-digit pattern, so there is no answer to wait for: the unlocking
    // has to happen within the end-of-editing event.
    for (const char* name : {"street", "complement", "neighborhood", "place", "province", "uf"})
        EXPECT_TRUE(form.Field(name)->interactable) << name;
    EXPECT_EQ(form.Field("place")->text(), "Campinas");
}

TEST_F(AccountTest, OnlyTheLatestLookupFillsTheForm) {
    // Held by pointer so that the server can be taken down in the middle of the test, which is
    // what makes the hanging request fail.
    auto lookup = std::make_unique<TestSupport::CannedHttpServer>();
    // The first code's answer never comes before the second's; when it fails at last, it must not unlock.
    lookup->Set("/viacep/ws/11111111/json/", {.hang = true});
    lookup->Set(
        "/viacep/ws/22222222/json/",
        {.body = R"({"cep":"22222-222","logradouro":"Rua Dois","bairro":"B","localidade":"C","uf":"sp"})"});
    Tovaro::BuildSettingsData settings = Tovaro::BuildSettings::Instance();
    settings.postalCodeLookupHost = lookup->Base() + "/viacep";
    Tovaro::BuildSettings::Set(settings);
    AddressForm form = BuildAddressForm();
    // Called directly, without the input and its pattern, so that the second lookup starts while
    // the first is still open.
    form.complete->OnValidadeCep("11111111");
    form.complete->OnValidadeCep("22222222");
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return form.Field("street")->text() == "Rua Dois"; }));
    // A lower-case state code has no name: that input stays open, the code itself is filled and locked.
    EXPECT_TRUE(form.Field("province")->interactable);
    EXPECT_EQ(form.Field("uf")->text(), "sp");
    EXPECT_FALSE(form.Field("uf")->interactable);
    lookup.reset(); // the hanging request fails now
    // The stale failure should change nothing, so there is no state to wait for; the app just runs
    // long enough for it to arrive.
    TestSupport::StepFor(app, 1);
    EXPECT_FALSE(form.Field("street")->interactable) << "a stale failure unlocked the form";
    EXPECT_EQ(form.Field("street")->text(), "Rua Dois");
}

TEST_F(AccountTest, ThePostalCodeIsOnePercentEncodedPathSegment) {
    EXPECT_EQ(CepCompleteInput::LookupUrl("20010330"), server->Base() + "/viacep/ws/20010330/json/");
    // The slash, the space and the question mark are escaped, so the text can neither add a path
    // segment nor start a query. Dots need no escape and stay as they are.
    EXPECT_EQ(CepCompleteInput::LookupUrl("../a b?x"), server->Base() + "/viacep/ws/..%2Fa%20b%3Fx/json/");
}

} // namespace
