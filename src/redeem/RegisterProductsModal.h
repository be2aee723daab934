// The product exchange: a product button asks the server about the product, a product requested on this
// device less than 24 hours ago shows a warning the player may pass, then the delivery form sends the order
// to the store server, whose answer is the player's new balance.
#pragma once

#include "engine/core/Result.h"
#include "engine/record/Record.h"
#include "engine/scene/Ref.h"
#include "src/account/RegisterModal.h"
#include "src/net/URLId.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Tovaro::Redeem {

class RegisterProductsModal : public Account::RegisterModal {
public:
    // The order as the form gives it; the store path's query puts the phone fourth.
    struct SendTransferProducts {
        std::string onesignal_id, full_name, email;
        std::int32_t product_id = 0, product_point = 0;
        std::string address, number, city, neighborhood, state, cep, reference_point, phone, complement;
    };

    enum class Status { already_exchanged = 0, not_exchanged = 1, check_failed = 2 };

    struct StatusProduct {
        bool success = true;
        Status status = Status::not_exchanged;

        static constexpr auto Fields() {
            return std::make_tuple(Engine::MakeField("success", &StatusProduct::success),
                                   Engine::MakeField("status", &StatusProduct::status));
        }
    };

    struct ResultTradePoints {
        bool success = false;
        std::int32_t points = 0; // the player's balance after the order

        static constexpr auto Fields() {
            return std::make_tuple(Engine::MakeField("success", &ResultTradePoints::success),
                                   Engine::MakeField("points", &ResultTradePoints::points));
        }
    };

    // The form's inputs, in the order of regexInputFields.
    static constexpr int kInputs = 11;

    Engine::Ref<Engine::SceneObject> modal, warningModal, productsModal, productsSuccessModal, settingButton;
    LocalizeURL::URLId urlCheckProduct{"CheckProduct"};
    std::int32_t productId = 0, productPoint = 0;

    void RegisterZarleProductId(std::int32_t id) { productId = id; }
    void RegisterZarleeProductPoint(std::int32_t points) { productPoint = points; }
    void ProductEventButton();
    void ContinueEventButton();
    void ShowModal();
    void CloseModal();
    void CloseProductsSuccessModal();
    // The menu's door: the product list.
    void OpenProductsModal();
    void SendMenssage(const std::vector<std::string>& values) override;

    // Less than 24 hours since this device last ordered the product: the warning; else the form.
    void HourVerify();
    bool Sending() const { return sending; }

    // "7ProductRequestedTime" for product 7.
    static std::string RequestTimeKey(std::int32_t id);
    // storeHost + the store path with the fourteen values percent-encoded, in the path's order.
    static Engine::Result<std::string> OrderUrl(const std::string& storeHost,
                                                const SendTransferProducts& order);
    // The order from the form's eleven texts, or nothing when there are fewer.
    static std::optional<SendTransferProducts> Order(const std::string& device, std::int32_t id,
                                                     std::int32_t points,
                                                     const std::vector<std::string>& values);

private:
    void OnOrderReply(const std::optional<ResultTradePoints>& reply);

    bool sending = false;
};

} // namespace Tovaro::Redeem

namespace Engine {
template <> struct EnumNames<Tovaro::Redeem::RegisterProductsModal::Status> {
    using S = Tovaro::Redeem::RegisterProductsModal::Status;
    static constexpr std::array values{std::pair{S::already_exchanged, "already_exchanged"},
                                       std::pair{S::not_exchanged, "not_exchanged"},
                                       std::pair{S::check_failed, "check_failed"}};
};
} // namespace Engine
