/*
 * Decides at scene start whether the player must hear about damaged preferences, and builds the
 * alert that says so. Start reads the preference store's last load report, maps its kind to a text
 * id through TextIdFor and drops out when there is nothing to tell or the load was told before.
 * Otherwise BuildAlert makes the card, and the component keeps a reference to its ModalAlert. The
 * number of the last load told lives outside the component, so it outlasts the scene.
 */
#include "src/ui/PrefsRecoveryNotice.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Procedural.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/localization/LanguageManager.h"
#include "src/ui/ModalAlert.h"
#include "src/ui/ModalCard.h"
#include "src/ui/PanelLabel.h"

#include <cstdint>

namespace Tovaro::UI {

namespace {

// Above the loading screen, which may still be up at game start; below the no-connection panel.
constexpr int canvasSortingOrder = 30500;

// The load the player was last told about: the game scene is composed again on every reload, and one
// repaired load is told once.
std::uint64_t& NoticedLoad() {
    // A function-local static lasts as long as the process. It starts at 0, so a report numbered 0
    // counts as already told.
    static std::uint64_t load = 0;
    return load;
}

} // namespace

std::optional<int> PrefsRecoveryNotice::TextIdFor(Engine::PreferenceStore::LoadReport::Kind kind) {
    using Kind = Engine::PreferenceStore::LoadReport::Kind;
    switch (kind) {
    case Kind::RestoredFromBackup:
        return idTextRestored;
    case Kind::StartedFresh:
        return idTextStartedFresh;
    case Kind::Clean:
    case Kind::EntriesDropped:
        break;
    }
    // Clean and EntriesDropped arrive here by their break, and the empty result makes Start show
    // nothing.
    return std::nullopt;
}

void PrefsRecoveryNotice::Start() {
    const auto& report = Engine::PlayerPrefs::LastLoadReport();
    const auto id = TextIdFor(report.kind);
    if (!id || report.loadNumber == NoticedLoad())
        return;
    // Recorded before the alert is built, so this load is not tried again even if BuildAlert
    // returns null.
    NoticedLoad() = report.loadNumber;
    Engine::SceneObject* panel = BuildAlert(sceneObject(), Localization::LanguageManager::GetStringId(*id));
    alert = panel ? panel->GetComponent<ModalAlert>() : nullptr;
}

Engine::SceneObject* PrefsRecoveryNotice::BuildAlert(Engine::SceneObject* parent,
                                                     const std::string& message) {
    using Networking::AddPanelLabel;
    using Networking::BuildModalCard;
    using Networking::ModalCard;
    const ModalCard made = BuildModalCard(parent, "CanvasPrefsRecovery", canvasSortingOrder, 0.6f, {600, 440},
                                          Engine::Color::White());
    Engine::SceneObject* root = made.root;
    if (!root)
        return nullptr;
    Engine::SceneObject* card = made.card;

    Engine::Text* body =
        AddPanelLabel(card, "Text", {0, 60}, {520, 220}, 30, Engine::Color::FromHex("#1F2A44"), false);

    Engine::SceneObject* button = Engine::CreateObject("OkButton", card);
    button->AddComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -140}, {260, 84});
    auto* buttonImage = button->AddComponent<Engine::Image>();
    // The sprite has the 260 by 84 size of the button's rectangle, and 42 is half of 84, which
    // rounds the short ends fully.
    buttonImage->sprite = Engine::Procedural::RoundedRect(260, 84, 42);
    buttonImage->color = Engine::Color::FromHex("#3478E6");
    auto* okButton = button->AddComponent<Engine::Button>();
    Engine::Text* okLabel =
        AddPanelLabel(button, "Label", {0, 0}, {260, 84}, 32, Engine::Color::White(), true);
    okLabel->text = Localization::LanguageManager::GetStringId(idTextConfirm);

    auto* modal = root->AddComponent<ModalAlert>();
    // The alert is given its label before SetText is called with the message.
    modal->text = body;
    modal->SetText(message);
    // The click handler holds a Ref instead of the raw pointer and tests it, because the alert may
    // already be gone when the handler runs. Destroying the root takes the card and button with
    // it.
    Engine::Ref<Engine::SceneObject> self(root);
    okButton->onClick.Add([self] {
        if (Engine::SceneObject* panel = self.Get())
            Engine::Destroy(panel);
    });
    return root;
}

} // namespace Tovaro::UI
