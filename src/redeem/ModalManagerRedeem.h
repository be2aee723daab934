// The redemption panels' "back": to the panel it came from, which in Portuguese is the Brazilian menu and in
// other languages may be another.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Tovaro::Redeem {

class ModalManagerRedeem : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> currentModal, previuousModal, previuousModalEng;

    void Back();
    // Back in Portuguese; elsewhere to previuousModalEng.
    void LangVerify();
};

} // namespace Tovaro::Redeem
