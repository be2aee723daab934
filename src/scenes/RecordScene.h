// Adds the play recording parts to the game scene: the recording switch with its uploader, the recorder's
// object (inactive until the server switches it on) and its debug label, the video-boost report manager and
// the level analytics events of the kit menus.
#pragma once

namespace Engine {
class Scene;
}

namespace Tovaro {

void ComposeRecording(Engine::Scene& scene);

} // namespace Tovaro
