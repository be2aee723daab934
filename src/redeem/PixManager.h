// The panel that offers the Pix data of the last accepted request for the next one.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/redeem/UserPix.h"

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Tovaro::Pix {

class PixManager : public Engine::Component {
public:
    static inline PixManager* instance = nullptr;

    Engine::Ref<Engine::Text> fullname, email, key_pix, cep, state, phone;
    Engine::Ref<Engine::SceneObject> pixDataModal;
    Engine::Event<> openNormalForm, openFormWithData;
    UserPix pix;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;

    void OpenModal();
    void YesBtn();
    void NoBtn();
};

} // namespace Tovaro::Pix
