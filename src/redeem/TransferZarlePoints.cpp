/*
 * Leads the player from the redemption menu to an accepted amount and, for PayPal, through form,
 * request and reply. CheckPoints stores the amount in the static amountPointsToTransfer, which
 * SubmitForm later sends and OnPaypalReply books, so it has to run before the form is sent. The
 * player's country decides which panels and which request address are used. After an accepted
 * request the form data and a flag are stored, and OpenPayPalModals uses that flag to offer the
 * saved data next time.
 */
#include "src/redeem/TransferZarlePoints.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/core/PrefsExtensions.h"
#include "src/core/crypto/HashUtilitys.h"
#include "src/localization/LanguageManager.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/redeem/RedeemPrefKeys.h"
#include "src/ui/Loading.h"
#include "src/wallet/ZarleApi.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro {

using CountrySystem::Countries;

namespace {

constexpr int kTextEmptyField = 139;
constexpr int kTextNotEnoughPoints = 123;

bool InBrazil() {
    return Data::ZarleData::CountryCode() == Countries::BR;
}

void Show(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* o = object.Get())
        o->SetActive(shown);
}

// An unset input reads as empty text, so SubmitForm stops on it as on a blank one.
std::string TextOf(const Engine::Ref<Engine::InputField>& input) {
    Engine::InputField* i = input.Get();
    return i ? i->text() : std::string();
}

void Fill(const Engine::Ref<Engine::InputField>& input, const std::string& text) {
    if (Engine::InputField* i = input.Get())
        i->SetText(text);
}

} // namespace

void TransferZarlePoints::OnClick() {
    Show(InBrazil() ? ZarlePointsTransferMainPt : zarlePointsMainModal, true);
}

// A balance equal to the amount is enough: 500 points cover 500, while 499 shows the refusal and
// leaves amountPointsToTransfer as it was. Nothing is deducted here.
bool TransferZarlePoints::CheckPoints(std::int32_t checkPointsValue) {
    if (Data::ZarleData::ZarlePoints() < checkPointsValue) {
        if (Engine::Text* t = internationalTransferNotOkModalText.Get())
            t->text = Localization::LanguageManager::GetStringId(kTextNotEnoughPoints);
        Show(internationalPointsTransferNotOkModal, true);
        return false;
    }
    Show(zarlePointsMainModal, false);
    if (InBrazil()) {
        Show(ZarlePointsTransferMainPt, false);
        Show(zarlePointsOkModal, true);
    } else {
        Show(settingsButton, false);
        Show(internationalPointsTransferOkModal, true);
    }
    amountPointsToTransfer = checkPointsValue;
    return true;
}

void TransferZarlePoints::CheckPointsForPaypal(std::int32_t checkPointsValue) {
    // CheckPoints comes first because its panels and stored amount are needed in Brazil too; there
    // the flow stops at the accepted-amount panel.
    if (CheckPoints(checkPointsValue) && !InBrazil())
        OpenPayPalModals();
}

void TransferZarlePoints::OpenPayPalModals() {
    if (PrefsExtensions::GetBool(PaypalPrefKeys::AlreadyTransferPaypal, false))
        openDataPaypal.Invoke();
    else
        openPaypalForm.Invoke();
    Show(zarlePointsOkModal, false);
    Show(settingsButton, false);
}

void TransferZarlePoints::OpenFormWithData() {
    Show(internationalPointsTransferOkModal, true);
    Show(settingsButton, false);
    auto stored = StoredPaypalUser();
    // With no stored record an empty User takes its place, so old texts are cleared from the
    // inputs.
    user = stored.value_or(User{});
    Fill(fullname, user.fullName);
    Fill(paypalEmail, user.email_paypal);
    Fill(personalEmail, user.email_personal);
    Fill(state, user.state);
    Fill(cellphone, user.phone);
    Fill(country, user.country);
    // An empty stored code does not replace the one in use. CleanForm leaves cepDisabled alone, so
    // the value also goes out with a form filled in later.
    if (stored && !stored->cep.empty())
        cepDisabled = stored->cep;
}

void TransferZarlePoints::OpenFormNormalForm() {
    CleanForm();
    OpenTransferMain();
}

void TransferZarlePoints::OpenTransferMain() {
    Show(zarlePointsOkModal, false);
    Show(internationalPointsTransferOkModal, true);
    Show(settingsButton, false);
}

void TransferZarlePoints::CleanForm() {
    for (const auto* input : {&fullname, &paypalEmail, &personalEmail, &state, &cellphone, &country})
        Fill(*input, "");
    Show(alert, false);
}

void TransferZarlePoints::SubmitForm() {
    if (sending)
        return;
    // The first empty input ends the submission before user is touched, so user is not left half
    // filled.
    for (const auto* input : {&fullname, &paypalEmail, &personalEmail, &state, &cellphone, &country})
        if (TextOf(*input).empty()) {
            if (Engine::Text* t = alertText.Get())
                t->text = Localization::LanguageManager::GetStringId(kTextEmptyField);
            Show(alert, true);
            return;
        }
    user.fullName = TextOf(fullname);
    user.email_paypal = TextOf(paypalEmail);
    user.email_personal = TextOf(personalEmail);
    user.state = TextOf(state);
    user.phone = TextOf(cellphone);
    user.country = TextOf(country);
    user.cep = cepDisabled;

    // Read once and captured by the callback: the reply is then handled as the same kind of
    // request that was sent, even if the country code changes meanwhile.
    const bool national = InBrazil();
    const LocalizeURL::URLId& endpoint = national ? urlNationalPaypal : urlInternationalPaypal;
    auto url = endpoint.GetURLFormat(Data::ZarleData::ProvisionalDeviceID(), user.fullName, user.email_paypal,
                                     user.email_personal, user.cep, user.state, user.phone, user.country,
                                     amountPointsToTransfer);
    if (!url)
        return;
    sending = true;
    // The national request shows no spinner: the guard above is what keeps a second tap from sending again.
    if (!national)
        UI::Loading::ShowLoading();
    StartRoutine(Networking::NetworkRequestCoroutines::ClassRequestURL<UserPoints>(
        *url, [this, national](std::optional<UserPoints> reply) { OnPaypalReply(reply, national); }));
}

// Clears the guard first, whatever the reply, so a refused or missing one leaves the filled form
// open for another try. For an accepted national request of 500 points the entry is "paypal_" plus
// a generated hash, with -500.
void TransferZarlePoints::OnPaypalReply(const std::optional<UserPoints>& reply, bool national) {
    sending = false;
    userPoints = reply;
    if (reply && reply->success) {
        // This empties the inputs, but user still holds what was sent, and SetObject below stores
        // that.
        CloseInternationalPointsTransferOk();
        Show(internationalPointsTransferSuccessModal, true);
        // The server booked the debit with the request; this entry is matched to it and books nothing again.
        Networking::ZarleApi::SetPointsGainType(
            (national ? "paypal_" : "inter_paypal_") + HashUtilitys::GenerateHash(), -amountPointsToTransfer);
        // Each kind keeps its own record, while one flag serves both.
        PrefsExtensions::SetObject<User>(
            national ? PaypalPrefKeys::DataPaypalNational : PaypalPrefKeys::DataPaypalInternational, user);
        PrefsExtensions::SetBool(PaypalPrefKeys::AlreadyTransferPaypal, true);
    }
    if (!national)
        UI::Loading::CloseLoading();
}

// The settings button needs nothing here: OnPaypalReply has already brought it back through
// CloseInternationalPointsTransferOk.
void TransferZarlePoints::CloseInternationalPointsTransferSuccess() {
    Show(internationalPointsTransferSuccessModal, false);
}

void TransferZarlePoints::CloseInternationalPointsTransferOk() {
    CleanForm();
    Show(settingsButton, true);
    Show(internationalPointsTransferOkModal, false);
}

void TransferZarlePoints::CloseInternationalPointsTransferNotOk() {
    Show(settingsButton, true);
    Show(internationalPointsTransferNotOkModal, false);
}

void TransferZarlePoints::TransferZarlePointsOnClick() {
    Show(productsModal, true);
    auto url = urlTransferPoints.GetURLFormat(Data::ZarleData::ProvisionalDeviceID(),
                                              Data::ZarleData::LastLevelPlayed(), kTransferPageMinimum);
    // Without a URL only the browser is skipped; the routine still closes the panels and loads the
    // first scene.
    if (url)
        Engine::Device::Current().OpenURL(*url);
    StartRoutine(OpenTransferPage());
}

Engine::Routine TransferZarlePoints::OpenTransferPage() {
    co_await Engine::WaitForSeconds(kTransferPageSeconds);
    Close();
    // The first scene starts the app's scene flow again, so the balance is read anew on return.
    if (auto* scenes = Engine::SceneManager::Current())
        scenes->LoadScene(0);
}

void TransferZarlePoints::CloseTransferZarlePoints() {
    Show(productsModal, false);
}

void TransferZarlePoints::OpenzarlePointsOkModal() {
    Show(ZarlePointsChoiceTypeTrade, false);
    Show(ZarlePointsTransferMainPt, true);
}

void TransferZarlePoints::OpenProductTransferModal(std::int32_t productId) {
    Engine::Log::Info("productId: " + std::to_string(productId));
    // Calling an empty std::function throws std::bad_function_call, hence the test before the call
    // below.
    if (!openProducts) {
        OpenzarlePointsOkModal();
        return;
    }
    Show(ZarlePointsChoiceTypeTrade, false);
    openProducts(productId);
}

// The PayPal form, its success panel and productsModal stay as they are; each has its own closing
// method.
void TransferZarlePoints::Close() {
    Show(zarlePointsOkModal, false);
    Show(zarlePointsNotOkModal, false);
    Show(ZarlePointsTransferMainPt, false);
    Show(zarlePointsMainModal, false);
    Show(settingsButton, true);
}

} // namespace Tovaro
