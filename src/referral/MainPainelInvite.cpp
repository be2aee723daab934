#include "src/referral/MainPainelInvite.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/localization/LocalizedText.h"
#include "src/referral/InviteShare.h"
#include "src/referral/ReferralPrefKeys.h"
#include "src/referral/ReferralTexts.h"
#include "src/ui/ModalManager.h"
#include "src/wallet/ZarleData.h"

#include <algorithm>
#include <cctype>

namespace Tovaro::Referral {

namespace T = Localization::ReferralTexts;

bool MainPainelInvite::showTerms() {
    std::string stored = Engine::PlayerPrefs::GetString(ReferralPrefKeys::ShowTerms, "true");
    std::transform(stored.begin(), stored.end(), stored.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return stored == "true";
}

void MainPainelInvite::SetShowTerms(bool value) {
    Engine::PlayerPrefs::SetString(ReferralPrefKeys::ShowTerms, value ? "True" : "False");
    Engine::PlayerPrefs::Save();
}

void MainPainelInvite::Awake() {
    Engine::Toggle* box = checkBoxTerms.Get();
    Engine::Button* button = termsContinueButton.Get();
    if (!box || !button)
        return;
    button->interactable = box->isOn();
    Engine::Ref<Engine::Button> continueButton(button);
    ticked = box->onValueChanged.Add([continueButton](bool on) {
        if (Engine::Button* b = continueButton.Get())
            b->interactable = on;
    });
}

void MainPainelInvite::OnDestroy() {
    if (Engine::Toggle* box = checkBoxTerms.Get())
        box->onValueChanged.Remove(ticked);
}

void MainPainelInvite::OnEnable() {
    if (Engine::Text* code = codeText.Get())
        code->text = Data::ZarleData::InviteCodeUser();
    if (Engine::Text* copy = copyButtonText.Get())
        copy->text = Localization::Text(T::CopyCode);
}

void MainPainelInvite::ShowInvitePanel() {
    // Shown as it is when enabled: the code may have arrived since the component started.
    OnEnable();
    if (UI::ModalManager* main = mainModalInvite.Get()) {
        main->sceneObject()->SetActive(true);
        main->SetPainel(kInvitePanel);
    }
}

void MainPainelInvite::SeeNotificationsButtonEvent() {
    if (showTerms()) {
        if (UI::ModalManager* terms = termsModal.Get())
            terms->sceneObject()->SetActive(true);
        return;
    }
    ShowInvitePanel();
}

void MainPainelInvite::ContinueTermsEventButton() {
    SetShowTerms(false);
    if (UI::ModalManager* terms = termsModal.Get())
        terms->CloseModal();
    ShowInvitePanel();
}

std::string MainPainelInvite::CopiedText() const {
    return Localization::TextOr(textId, T::CopiedCodeText.english, {Data::ZarleData::InviteCodeUser()});
}

void MainPainelInvite::CopyCodeButtonEvent() {
    if (Engine::Text* copy = copyButtonText.Get())
        copy->text = Localization::Text(T::Copied);
    InviteShare::CopyToClipboard(CopiedText());
}

void MainPainelInvite::SendWhatsappBr() {
    InviteShare::OpenWhatsApp(CopiedText());
    if (UI::ModalManager* main = mainModalInvite.Get())
        main->CloseModal();
}

} // namespace Tovaro::Referral
