/*
 * Runs a product order from the product button to the store's answer. ProductEventButton sends a
 * check, whose reply leads to HourVerify; that shows either the repeat warning or the delivery
 * form, and ContinueEventButton goes from the warning to the form. SendMenssage turns the form's
 * texts into an order and its URL, notes the time and sends; OnOrderReply ends the round.
 * productId and productPoint must be set before these steps, since the check, the stored time and
 * the order depend on them.
 */
#include "src/redeem/RegisterProductsModal.h"

#include "common/ServicePaths.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/DateTime.h"
#include "src/core/BuildSettings.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/net/URL.h"
#include "src/ui/Loading.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro::Redeem {

namespace {

using Networking::NetworkRequestCoroutines;

void Show(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* o = object.Get())
        o->SetActive(shown);
}

// The numbers are positions in the list OrderUrl passes, so string and list change together.
// Product 7 at 500 points gives "&product_id=7&product_point=500".
constexpr const char* kOrderQuery =
    "?onesignal_id={0}&fullname={1}&email={2}&phone={3}&product_id={4}&product_point={5}&address={6}"
    "&number={7}&city={8}&neighborhood={9}&state={10}&cep={11}&reference_point={12}&complement={13}";

} // namespace

std::string RegisterProductsModal::RequestTimeKey(std::int32_t id) {
    return std::to_string(id) + "ProductRequestedTime";
}

Engine::Result<std::string> RegisterProductsModal::OrderUrl(const std::string& storeHost,
                                                            const SendTransferProducts& o) {
    auto query = LocalizeURL::FillTemplate(
        kOrderQuery, {o.onesignal_id, o.full_name, o.email, o.phone, o.product_id, o.product_point, o.address,
                      o.number, o.city, o.neighborhood, o.state, o.cep, o.reference_point, o.complement});
    if (!query)
        return query;
    return storeHost + Common::ServicePaths::kProductsExchange + *query;
}

std::optional<RegisterProductsModal::SendTransferProducts>
RegisterProductsModal::Order(const std::string& device, std::int32_t id, std::int32_t points,
                             const std::vector<std::string>& v) {
    if (v.size() < kInputs)
        return std::nullopt;
    // The order follows the struct's members, not the query: v[2] to v[8] run from address to
    // reference_point, v[9] is the phone and v[10] the complement. Texts past the eleventh are
    // ignored.
    return SendTransferProducts{device, v[0], v[1], id,   points, v[2], v[3],
                                v[4],   v[5], v[6], v[7], v[8],   v[9], v[10]};
}

void RegisterProductsModal::OpenProductsModal() {
    Show(productsModal, true);
}

void RegisterProductsModal::ProductEventButton() {
    auto url = urlCheckProduct.GetURLFormat(Data::ZarleData::ProvisionalDeviceID(), productId);
    if (!url) {
        Engine::Log::Error("Ocorreu um erro inesperado!");
        return;
    }
    UI::Loading::ShowLoading();
    // On the app-wide host: the check completes even when the panel closes meanwhile.
    NetworkRequestCoroutines::AsyncClassRequestURL<StatusProduct>(
        *url, [self = Engine::Ref<RegisterProductsModal>(this)](std::optional<StatusProduct> reply) {
            UI::Loading::CloseLoading();
            if (!reply) {
                Engine::Log::Error("Ocorreu um erro inesperado!");
                return;
            }
            // The panel may be gone when the reply comes, so the callback keeps a Ref and goes on
            // only if it still leads to an object.
            if (RegisterProductsModal* m = self.Get())
                m->HourVerify();
        });
}

void RegisterProductsModal::HourVerify() {
    const std::string key = RequestTimeKey(productId);
    const bool requested = Engine::PlayerPrefs::HasKey(key);
    const Engine::DateTime now = Engine::DateTime::Now();
    Engine::DateTime then = now;
    if (requested && !Engine::DateTime::TryParse(Engine::PlayerPrefs::GetString(key, ""), then)) {
        // A time written under another locale must not keep the product away for good.
        Engine::Log::Warning("RegisterProductsModal: the request time of product " +
                             std::to_string(productId) + " does not parse; the form opens");
        then = now - Engine::TimeSpan::FromHours(24);
    }
    // Without a stored time the requested test alone lets the form open. An order 23.5 hours old
    // warns, one of exactly 24 does not, which is why the unparsed case above is set back 24
    // hours.
    if (requested && (now - then).TotalHours() < 24) {
        Show(warningModal, true);
        return;
    }
    Show(warningModal, false);
    ShowModal();
    Show(productsModal, false);
}

// Skips HourVerify and leaves the stored time as it is; SendMenssage writes the new one when the
// order goes out.
void RegisterProductsModal::ContinueEventButton() {
    ShowModal();
    Show(productsModal, false);
    Show(warningModal, false);
}

// Hides the settings button while the form is open; CloseModal brings it back.
void RegisterProductsModal::ShowModal() {
    Show(modal, true);
    Show(settingButton, false);
}

void RegisterProductsModal::CloseModal() {
    Show(modal, false);
    Show(settingButton, true);
}

void RegisterProductsModal::CloseProductsSuccessModal() {
    Show(productsSuccessModal, false);
}

void RegisterProductsModal::SendMenssage(const std::vector<std::string>& values) {
    if (sending)
        return;
    auto order = Order(Data::ZarleData::ProvisionalDeviceID(), productId, productPoint, values);
    if (!order) {
        Engine::Log::Error("RegisterProductsModal: the form has " + std::to_string(values.size()) +
                           " inputs, not " + std::to_string(kInputs) + "; nothing is sent");
        return;
    }
    auto url = OrderUrl(BuildSettings::Instance().storeHost, *order);
    if (!url) {
        Engine::Log::Error("RegisterProductsModal: " + url.ErrorText());
        return;
    }
    // Before the request: a failed order counts for the hour rule too.
    Engine::PlayerPrefs::SetString(RequestTimeKey(productId), Engine::DateTime::Now().ToString());
    Engine::PlayerPrefs::Save();
    // Set only once the order and its URL exist, so the early returns above leave the form ready
    // for another try.
    sending = true;
    UI::Loading::ShowLoading();
    StartRoutine(NetworkRequestCoroutines::ClassRequestURL<ResultTradePoints>(
        *url, [this](std::optional<ResultTradePoints> reply) { OnOrderReply(reply); }));
}

void RegisterProductsModal::OnOrderReply(const std::optional<ResultTradePoints>& reply) {
    sending = false;
    UI::Loading::CloseLoading();
    // The balance is replaced by the server's figure, not reduced here, so it stays as it was
    // without a successful reply. The form closes either way.
    if (reply && reply->success) {
        Data::ZarleData::SetZarlePoints(reply->points);
        Show(productsSuccessModal, true);
    }
    CloseModal();
}

} // namespace Tovaro::Redeem
