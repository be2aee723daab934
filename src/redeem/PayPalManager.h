// The panel that offers the PayPal data of the last accepted request of the player's own kind for the next.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/redeem/PaypalUser.h"

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Tovaro {

class TransferZarlePoints;

class PayPalManager : public Engine::Component {
public:
    Engine::Ref<Engine::Text> fullname, paypal_email, personal_email, cep, state, phone, country;
    Engine::Ref<TransferZarlePoints> transferZarlePoints;
    Engine::Ref<Engine::SceneObject> paypalform;
    Engine::Event<> openNormalForm, openFormWithData;
    User user;

    // Shows the stored record; empty texts when there is none.
    void OnEnable() override;
    void YesBtn();
    void NoBtn();
};

} // namespace Tovaro
