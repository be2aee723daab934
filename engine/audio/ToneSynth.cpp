// Each note has a quick attack and an exponential decay so that tones do not click at their edges.
#include "engine/audio/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace Engine::ToneSynth {

namespace {

struct Note {
    float hz;
    float seconds;
};

const std::map<std::string, std::vector<Note>>& Table() {
    static const std::map<std::string, std::vector<Note>> table{
        {"complete1", {{523.25f, 0.10f}, {659.25f, 0.10f}, {783.99f, 0.22f}}},
        {"complete2", {{587.33f, 0.10f}, {739.99f, 0.10f}, {880.00f, 0.22f}}},
        {"noMatch", {{220.00f, 0.12f}, {174.61f, 0.18f}}},
        {"boostBomb", {{110.00f, 0.25f}}},
        {"boostColorReplace", {{880.00f, 0.06f}, {1174.66f, 0.06f}, {1567.98f, 0.10f}}},
        {"swap", {{440.00f, 0.05f}}},
        {"drop", {{330.00f, 0.05f}}},
    };
    return table;
}

} // namespace

std::vector<std::int16_t> Render(const std::string& clip, int sampleRate) {
    // Fallback for names missing from the table, so an unknown clip still makes a sound.
    static const std::vector<Note> blip{{660.0f, 0.06f}};
    auto it = Table().find(clip);
    const std::vector<Note>& notes = it != Table().end() ? it->second : blip;
    std::vector<std::int16_t> out;
    // Leaves before the division by sampleRate below; the caller gets no samples.
    if (sampleRate <= 0)
        return out;
    const float attack = 0.005f;
    for (const Note& n : notes) {
        // Whole samples only: 0.25 s at 44100 gives 11025.
        const int count = static_cast<int>(n.seconds * static_cast<float>(sampleRate));
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
            // Rises over the first 5 ms while the decay falls to exp(-5), about 0.007, at the
            // note's end whatever its length. Time restarts at zero for each note, so neighbours
            // join near silence.
            const float env = std::min(1.0f, t / attack) * std::exp(-5.0f * t / n.seconds);
            const float v = std::sin(2.0f * std::numbers::pi_v<float> * n.hz * t) * env * 0.35f;
            // The clamp keeps the conversion within 16 bits should the 0.35 gain be raised.
            out.push_back(static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        }
    }
    return out;
}

} // namespace Engine::ToneSynth
