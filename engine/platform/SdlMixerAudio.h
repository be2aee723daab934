// The desktop's sound player: plays the synthesized one-shots through SDL2_mixer.
#pragma once

#include "engine/audio/AudioOutput.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {

class SdlMixerAudio : public AudioOutput {
public:
    // nullptr (and a logged info line) when SDL2_mixer is missing, the video driver is the headless one, or
    // no audio device opens: the game then stays silent.
    static std::unique_ptr<SdlMixerAudio> Open();
    // Opens the player and installs it as the current output when it opened.
    static void InstallIfAvailable();
    ~SdlMixerAudio() override;

    void PlayOneShot(const std::string& clip) override;

private:
    SdlMixerAudio() = default;
    struct Chunk;
    int rate = 44100;
    std::map<std::string, std::unique_ptr<Chunk>> chunks;
};

} // namespace Engine
