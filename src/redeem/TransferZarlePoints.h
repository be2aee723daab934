// The redemption menu and the PayPal road: the amount the player redeems, chosen against the balance shown;
// the PayPal form, its request (national in Brazil, international elsewhere) and the data kept for the next
// one; the choice between redemption kinds and the web redemption page. The points are booked as spent only
// after the server accepts a request.
#pragma once

#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/net/URLId.h"
#include "src/redeem/PaypalUser.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Engine {
class InputField;
class SceneObject;
class Text;
} // namespace Engine

namespace Tovaro {

class TransferZarlePoints : public Engine::Component {
public:
    // The amount of the last accepted choice, read by the Pix and PayPal flows.
    static inline std::int32_t amountPointsToTransfer = 0;
    // The number the web redemption page receives third, whatever the amount chosen.
    static constexpr std::int32_t kTransferPageMinimum = 200;
    static constexpr float kTransferPageSeconds = 0.7f;

    Engine::Ref<Engine::SceneObject> zarlePointsMainModal, ZarlePointsTransferMainPt, zarlePointsOkModal,
        zarlePointsNotOkModal, ZarlePointsChoiceTypeTrade, internationalPointsTransferOkModal,
        internationalPointsTransferSuccessModal, internationalPointsTransferNotOkModal, productsModal,
        settingsButton, alert;
    Engine::Ref<Engine::Text> internationalTransferNotOkModalText, alertText;
    Engine::Ref<Engine::InputField> fullname, paypalEmail, personalEmail, state, cellphone, country;
    // Sent as the postal code: the PayPal form has no input for it, a stored record gives the real one.
    std::string cepDisabled = "00000000";
    LocalizeURL::URLId urlNationalPaypal{"PaypalNational"}, urlInternationalPaypal{"PaypalInternational"},
        urlTransferPoints{"TransferPointsPage"};
    std::optional<UserPoints> userPoints;
    Engine::Event<> openPaypalForm, openDataPaypal;
    User user;
    // Filled by the products room where the scene is composed: opens the product list. Unset, the product
    // door leads to the Brazilian menu as the amount door does.
    std::function<void(std::int32_t productId)> openProducts;

    // The Brazilian menu for a player in Brazil, the general one otherwise.
    void OnClick();
    // True when the balance covers the amount, which is then kept.
    bool CheckPoints(std::int32_t checkPointsValue);
    // The general menu's amount buttons: outside Brazil an accepted amount leads straight to PayPal, whose
    // door offers the saved data after a first request.
    void CheckPointsForPaypal(std::int32_t checkPointsValue);

    void OpenPayPalModals();
    void OpenFormWithData();
    void OpenFormNormalForm();
    void OpenTransferMain();
    void CleanForm();
    // Ignored while a request of this form is still on its way.
    void SubmitForm();
    // A request of the form is on its way and its reply not handled yet.
    bool Sending() const { return sending; }
    void CloseInternationalPointsTransferSuccess();
    void CloseInternationalPointsTransferOk();
    void CloseInternationalPointsTransferNotOk();
    void TransferZarlePointsOnClick();
    void CloseTransferZarlePoints();
    void OpenzarlePointsOkModal();
    void OpenProductTransferModal(std::int32_t productId);
    // Hides the accepted-amount and menu panels and gives the settings button back.
    void Close();

    // The reply of a PayPal request of either kind.
    void OnPaypalReply(const std::optional<UserPoints>& reply, bool national);

private:
    Engine::Routine OpenTransferPage();
    bool sending = false;
};

} // namespace Tovaro
