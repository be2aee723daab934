// Tells the player once, at game start, that their saved data was damaged: restored from the last good copy,
// or lost with their points coming back from the server.
#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <optional>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Tovaro::UI {

class ModalAlert;

class PrefsRecoveryNotice : public Engine::Component {
public:
    static constexpr int idTextRestored = 260;
    static constexpr int idTextStartedFresh = 261;
    static constexpr int idTextConfirm = 8;

    // The alert while it is open.
    Engine::Ref<ModalAlert> alert;

    // Shows the alert when the preference store's last load was repaired and this load was not told yet.
    void Start() override;

    // The text that tells the player about a load of that kind; nothing for a load they lost nothing in
    // (a single dropped entry is only logged).
    static std::optional<int> TextIdFor(Engine::PreferenceStore::LoadReport::Kind kind);

    // The built-in alert: a dimmed screen and a card with the message and an OK button that closes it.
    static Engine::SceneObject* BuildAlert(Engine::SceneObject* parent, const std::string& message);
};

} // namespace Tovaro::UI
