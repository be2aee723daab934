// The settings' "check e-mail" button: asks the server whether this device's e-mail is confirmed, shows the
// confirmed panel or the panel asking the player to confirm, and opens the registration when there is none.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/account/UrlEmailCheck.h"
#include "src/net/URLId.h"

#include <optional>

namespace Engine {
class SceneObject;
}

namespace CheckEmail {

class CheckEmailConfirmation : public Engine::Component {
public:
    LocalizeURL::URLId urlEmailCheck{"EmailCheck"};
    std::optional<UrlEmailCheck> check;
    Engine::Ref<Engine::SceneObject> emailVerifyModal, registerModal, successConfirm, btn;

    void Start() override;
    // A check's routine ends with the object: the spinner it showed must not stay.
    void OnDisable() override;
    void Check();

private:
    bool checking = false;
};

} // namespace CheckEmail
