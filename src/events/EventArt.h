// The map's seasonal pictures: each image shows its picture of the event-themed sprite table and the map's
// background takes the event's colour, when the scene starts and again whenever the event day changes it.
#pragma once

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/localization/TypeEvent.h"

#include <map>
#include <utility>
#include <vector>

namespace Engine {
class Image;
}

namespace Tovaro::Events {

class EventArt : public Engine::Component {
public:
    // (image, sprite id of the table)
    std::vector<std::pair<Engine::Ref<Engine::Image>, int>> pictures;
    Engine::Ref<Engine::Image> background;
    std::map<Localization::TypeEvent, Engine::Color> backgroundColors;

    // Raised once a new current event is set, so pictures already shown follow it.
    static Engine::Event<>& EventChanged();

    void Start() override;
    void OnDestroy() override;
    void Apply();

private:
    Engine::EventToken token;
};

} // namespace Tovaro::Events
