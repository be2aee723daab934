// The warning before a Pix request: its box must be ticked before the flow goes on, to the saved-data panel
// after an earlier accepted request, to the empty form otherwise.
#pragma once

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Image;
class SceneObject;
} // namespace Engine

namespace Tovaro::Pix {

class WarningPix : public Engine::Component {
public:
    Engine::Ref<Engine::Image> ConfirmButtom;
    Engine::Color ConfirmOff{0.6f, 0.6f, 0.6f, 1};
    Engine::Color ConfirmOn{0.15f, 0.65f, 0.35f, 1};
    bool Confirm = false;
    Engine::Ref<Engine::SceneObject> Check, pixAlert, pixForm, CheckAlert;
    Engine::Event<> OpenAlreadyDataFlow;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void CheckBox();
    void Confirmation();

private:
    void Untick();
};

} // namespace Tovaro::Pix
