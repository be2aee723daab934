// The member-get-member invite panel: the terms until the player accepts them once, then the player's code
// with its copy and WhatsApp buttons.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class Button;
class Text;
class Toggle;
} // namespace Engine
namespace Tovaro::UI {
class ModalManager;
}

namespace Tovaro::Referral {

class MainPainelInvite : public Engine::Component {
public:
    static constexpr int kInvitePanel = 1;

    Engine::Ref<UI::ModalManager> mainModalInvite;
    Engine::Ref<UI::ModalManager> termsModal;
    Engine::Ref<Engine::Toggle> checkBoxTerms;
    Engine::Ref<Engine::Button> termsContinueButton;
    Engine::Ref<Engine::Text> copyButtonText;
    Engine::Ref<Engine::Text> codeText;
    // A localized format text with {0} for the code: what the copy button puts on the clipboard.
    int textId = 146;

    // Absent counts as true; stored as "True" or "False".
    static bool showTerms();
    static void SetShowTerms(bool value);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SeeNotificationsButtonEvent();
    void ContinueTermsEventButton();
    void CopyCodeButtonEvent();
    void SendWhatsappBr();

private:
    std::string CopiedText() const;
    void ShowInvitePanel();
    Engine::EventToken ticked;
};

} // namespace Tovaro::Referral
