// Asks the server once per scene whether the service is degraded and, if so, shows its warning.
#pragma once

#include "common/EndpointIds.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/net/URLId.h"
#include "src/ui/ObjectTemplates.h"
#include "src/ui/SystemData.h"

#include <array>
#include <memory>
#include <optional>

namespace Engine {
class SceneObject;
class Sprite;
} // namespace Engine

namespace Tovaro::Networking {

class ModalWarningStatus;

class SystemStatusWarning : public Engine::Component {
public:
    LocalizeURL::URLId statusWarningUrl{Common::EndpointIds::kSystemStatus.id};
    UI::ObjectTemplate ModalWarning;
    Engine::Ref<Engine::SceneObject> transformObject;
    // 0 "maintenance", 1 "slow_system", 2 "default".
    std::array<std::shared_ptr<Engine::Sprite>, 3> spriteStatus;
    std::optional<SystemData> systemData;

    void Start() override;

    // Creates the panel for a status that is on; the panel (or nullptr when the template built none).
    ModalWarningStatus* ShowPanel(const SystemData& status);
    // The picture index of a warning type; -1 keeps the panel's own picture.
    static int PictureIndex(const std::string& type);
    // The built-in pictures, drawn by code: a gear, a clock and an information sign.
    static std::array<std::shared_ptr<Engine::Sprite>, 3> DefaultPictures();

private:
    Engine::Routine CheckStatus();
};

} // namespace Tovaro::Networking
