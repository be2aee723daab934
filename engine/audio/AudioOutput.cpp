// One output for the whole app, replaced only at start and shutdown on the main thread.
#include "engine/audio/AudioOutput.h"

namespace Engine {

namespace {
std::unique_ptr<AudioOutput>& Slot() {
    static std::unique_ptr<AudioOutput> output;
    return output;
}
} // namespace

AudioOutput* AudioOutput::Current() {
    return Slot().get();
}

void AudioOutput::Install(std::unique_ptr<AudioOutput> output) {
    Slot() = std::move(output);
}

} // namespace Engine
