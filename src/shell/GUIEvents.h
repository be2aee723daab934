// The start screen's event component: its Play button loads the map scene in the background while the
// user is synchronised with the server, and opens it when that is over.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/shell/SliderLoading.h"

#include <functional>

namespace Tovaro::Shell {

class GUIEvents : public Engine::Component {
public:
    static constexpr float playDelaySeconds = 0.05f;
    static constexpr float levelPackPollSeconds = 0.08f;

    Engine::Ref<SliderLoading> sliderLoading;
    // The longest wait for the user synchronisation, in game seconds: then the map opens and the
    // synchronisation goes on, so a silent server never holds Play. Game time stands still while the
    // no-connection panel pauses the game, so the map never opens under it.
    float syncTimeLimit = 8;
    // Whether a level pack is still being verified or downloaded, and how far in percent; unset, there is
    // no level pack to wait for.
    std::function<bool()> isLevelPackLoading;
    std::function<float()> levelPackPercentProgress;

    // The Play button. A press while the sequence runs does nothing.
    void Play();
    bool IsPlaying() const { return playing; }

    void OnDestroy() override;

private:
    Engine::Routine PlaySequence();
    bool LevelPackLoading() const;
    void SetBar(float percent);

    Engine::AsyncOperation mapLoading;
    bool playing = false;
};

} // namespace Tovaro::Shell
