// The three system-status pictures, drawn by code so the game ships no art for them.
#pragma once

#include <memory>

namespace Engine {
class Sprite;
}

namespace Tovaro::Networking {

class StatusPictures {
public:
    static constexpr int size = 128;
    // An amber gear: the service is under maintenance.
    static std::shared_ptr<Engine::Sprite> Maintenance();
    // A blue clock: the service is slow.
    static std::shared_ptr<Engine::Sprite> SlowSystem();
    // A green information sign: any other notice.
    static std::shared_ptr<Engine::Sprite> Default();
};

} // namespace Tovaro::Networking
