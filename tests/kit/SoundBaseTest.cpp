// Sound events reach the installed audio output; with none installed (headless) they are only counted.
#include "engine/audio/AudioOutput.h"
#include "engine/audio/ToneSynth.h"
#include "kit/KitParts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks that each played clip name is counted and passed to the installed output, and that
// counting works with no output at all. This output appends names to a list the test owns, so the
// list can still be read once the output has been replaced. The installed output is shared by the
// whole process, so a test that installs one must remove it again. The synth test needs no output:
// it renders clips to samples and compares those.
class RecordingOutput : public Engine::AudioOutput {
public:
    explicit RecordingOutput(std::vector<std::string>& log) : log(log) {}
    void PlayOneShot(const std::string& clip) override { log.push_back(clip); }
    // A reference, not a copy: the list must outlive the installed output.
    std::vector<std::string>& log;
};

TEST(SoundBase, OneShotsReachTheInstalledOutputAndAreCounted) {
    std::vector<std::string> heard;
    Engine::AudioOutput::Install(std::make_unique<RecordingOutput>(heard));
    Kit::View::SoundBase sound;
    sound.PlayOneShot("complete1");
    sound.PlayOneShot(sound.boostBomb);
    sound.PlayOneShot("complete1");
    // Removed before the checks, so the output never outlives heard and the next test starts with
    // none installed.
    Engine::AudioOutput::Install(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"complete1", "boostBomb", "complete1"}));
    EXPECT_EQ(sound.played["complete1"], 2);
    EXPECT_EQ(sound.played["boostBomb"], 1);
}

TEST(SoundBase, WithoutAnOutputSoundsAreOnlyCounted) {
    // Stops here if another test left an output installed, since the count alone would not reveal
    // it.
    ASSERT_EQ(Engine::AudioOutput::Current(), nullptr);
    Kit::View::SoundBase sound;
    sound.PlayOneShot(sound.noMatch);
    EXPECT_EQ(sound.played[sound.noMatch], 1);
}

TEST(ToneSynth, EveryGameSoundIsAShortCleanToneOfItsOwn) {
    const int rate = 8000;
    // The last name stands for a clip the game does not define; it too must give a tone unlike the
    // others.
    const std::vector<std::string> clips{"complete1", "complete2",         "noMatch",
                                         "boostBomb", "boostColorReplace", "someUnknownClip"};
    std::vector<std::vector<std::int16_t>> rendered;
    for (const std::string& clip : clips) {
        const std::vector<std::int16_t> s = Engine::ToneSynth::Render(clip, rate);
        ASSERT_FALSE(s.empty()) << clip;
        // At 8000 samples a second, 8000 samples last exactly one second.
        EXPECT_LE(s.size(), static_cast<std::size_t>(rate)) << clip << ": longer than a second";
        // Starts from silence (no click) and is loud enough to hear.
        EXPECT_LT(std::abs(s.front()), 100) << clip;
        // Takes the largest swing in either direction; widening to int leaves room for 32768, the
        // size of the lowest 16-bit sample.
        int peak = 0;
        for (std::int16_t v : s)
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 3000) << clip;
        rendered.push_back(s);
    }
    for (std::size_t i = 0; i < rendered.size(); ++i)
        for (std::size_t j = i + 1; j < rendered.size(); ++j)
            EXPECT_NE(rendered[i], rendered[j]) << clips[i] << " sounds like " << clips[j];
    // A rate of 0 must give no samples at all.
    EXPECT_TRUE(Engine::ToneSynth::Render("complete1", 0).empty());
}

} // namespace
