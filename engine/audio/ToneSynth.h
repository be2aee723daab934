// Short synthesized tones for the game's sound events, so no recorded sound is shipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::ToneSynth {

// Signed 16-bit mono samples at the given rate: a few enveloped notes chosen by the clip's name; an unknown
// name gets a short neutral blip.
std::vector<std::int16_t> Render(const std::string& clip, int sampleRate);

} // namespace Engine::ToneSynth
