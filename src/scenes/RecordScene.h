// Adds the play recording parts to the game scene: the recording switch with its uploader, the recorder's
// object (inactive until the server switches it on) and its debug label, the video-boost report manager and
// the level analytics events of the kit menus.
#pragma once

namespace Engine {
class Scene;
}

namespace Tovaro {

// replay: the recorder starts active in its Simulate mode on its file, without the switch or the upload.
void ComposeRecording(Engine::Scene& scene, bool replay = false);

} // namespace Tovaro
