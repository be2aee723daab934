// The panel that offers the Pix data of the last accepted referral withdrawal for the next one.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/redeem/UserIndication.h"

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine
namespace Tovaro::Pix {
class PixTradeModal;
}

namespace Tovaro::Referral {

class PixDataIndication : public Engine::Component {
public:
    Engine::Ref<Engine::Text> fullname, email, key_pix, cep, state, phone;
    Engine::Ref<Engine::SceneObject> pixDataModal;
    Engine::Event<> openNormalForm, openFormWithData;
    Engine::Ref<Pix::PixTradeModal> pixTradeModal;
    Pix::UserIndication pixIndication;

    void OnEnable() override;

    void YesBtn();
    void NoBtn();
    void OpenModal();

private:
    // The stored record, or the one the panel holds when none can be read.
    Pix::UserIndication Stored() const;
};

} // namespace Tovaro::Referral
