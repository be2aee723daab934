// The "send again" button of the panel that asks for a confirmation: reopens the registration form and then
// locks itself for a countdown that survives closing the panel and restarting the app.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/core/Timer.h"

#include <string>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Velmaro::Manager::Modals {

class ResendRegister : public Engine::Component {
public:
    Engine::Ref<Velmaro::Timer::Timer> timer;
    float timeRemaining = 60;
    std::string formatTimer = "{0:00}:{1:00}";
    Velmaro::Timer::TypeTimer typeTimer = Velmaro::Timer::TypeTimer::Decreasing;
    Engine::Ref<Engine::Button> resendButton;
    Engine::Ref<Engine::SceneObject> registerFormModal;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void TimeIsFinished();

private:
    void Resend();
    void WatchFinish();

    Engine::EventToken finishToken;
};

} // namespace Velmaro::Manager::Modals
