// Marks a level opened by the last-level sign: the win menu shows "0" instead of "+3" while NotRandom is set.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Tovaro {

class LevelInfo : public Engine::Component {
public:
    bool NotRandom = false;
    Engine::Ref<Engine::SceneObject> Obj;
};

} // namespace Tovaro
