// A showcase of the ad SDK stand-in against the local server: the bottom banner, and a rewarded video shown
// on a button, with every event it raised written on the screen.
#pragma once

namespace Engine {
class SceneManager;
}

namespace Tovaro::App {

class AdsShowcase {
public:
    static constexpr const char* sceneName = "AdsShowcase";
    static void Register(Engine::SceneManager& scenes);
};

} // namespace Tovaro::App
