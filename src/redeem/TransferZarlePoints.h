// The redemption menu: the amount the player redeems, chosen against the balance shown; the points are
// booked as spent only after the server accepts a request.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Tovaro {

class TransferZarlePoints : public Engine::Component {
public:
    // The amount of the last accepted choice, read by the Pix and PayPal flows.
    static inline std::int32_t amountPointsToTransfer = 0;

    Engine::Ref<Engine::SceneObject> zarlePointsMainModal, ZarlePointsTransferMainPt, zarlePointsOkModal,
        internationalPointsTransferOkModal, internationalPointsTransferNotOkModal, settingsButton;
    Engine::Ref<Engine::Text> internationalTransferNotOkModalText;

    // The Brazilian menu for a player in Brazil, the general one otherwise.
    void OnClick();
    void CheckPoints(std::int32_t checkPointsValue);
    void CloseInternationalPointsTransferNotOk();
    // Hides the accepted-amount and menu panels and gives the settings button back.
    void Close();
};

} // namespace Tovaro
