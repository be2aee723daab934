// The earlier invite flow (players outside Brazil): the player's code to copy or send, and the entry of a
// friend's code, offered for the first 24 hours after the first launch.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/DateTime.h"
#include "src/net/URLId.h"

#include <optional>
#include <string>

namespace Engine {
class InputField;
class SceneObject;
class Text;
} // namespace Engine

namespace Tovaro::Referral {

class InviteFriends : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> modal, modalFeedback, containerSendInviteCode, containerInvited,
        buttonInvited;
    Engine::Ref<Engine::InputField> inputCode;
    Engine::Ref<Engine::Text> textCode, placeholderCode, textCopyButton, textModalTitle;
    LocalizeURL::URLId urlId{"SetIndicatedByCode"};
    LocalizeURL::URLId urlIdVerifyCodeFlow{"VerifyCodeFlow"};

    void Awake() override;
    void Update() override;

    void ShowModalSendInvite();
    void ShowModalInvited();
    void ConfirmCodeClick();
    void CopyMessage();
    void SendWhatsapp();
    void CloseModal();
    void CloseModalFeedback();

    // The entry window: open while less than 24 hours have passed since the first launch.
    static bool WindowOpenAt(Engine::DateTime first, Engine::DateTime now);

private:
    Engine::Routine CheckFlow();
    Engine::Routine SendCode(std::string friendCode);
    void ShowInvalid();
    std::string Message() const;
    void CloseWindow();
    // The first launch as read back once; nothing when the stored text no longer reads as a date.
    std::optional<Engine::DateTime> firstSession;
    bool firstSessionRead = false;
};

} // namespace Tovaro::Referral
