// Where one-shot sounds go: the platform's player when the app installed one, otherwise nowhere (headless).
#pragma once

#include <memory>
#include <string>

namespace Engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts the named sound; an unknown name is ignored.
    virtual void PlayOneShot(const std::string& clip) = 0;

    // The installed output, or nullptr when sounds are silent.
    static AudioOutput* Current();
    // Takes over the output for the app's lifetime; nullptr makes sounds silent again.
    static void Install(std::unique_ptr<AudioOutput> output);
};

} // namespace Engine
