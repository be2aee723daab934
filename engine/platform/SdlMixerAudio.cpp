// Tones are rendered once per clip at the device's rate and kept as mixer chunks until the player closes.
#include "engine/platform/SdlMixerAudio.h"

#include "engine/audio/ToneSynth.h"
#include "engine/log/Log.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef TOVARO_HAVE_SDL_MIXER
#include <SDL.h>
#include <SDL_mixer.h>
#endif

namespace Engine {

struct SdlMixerAudio::Chunk {
    std::vector<std::int16_t> samples; // stereo, owned here: the mixer chunk points into it
#ifdef TOVARO_HAVE_SDL_MIXER
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk)
            Mix_FreeChunk(chunk);
    }
#endif
};

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open() {
#ifdef TOVARO_HAVE_SDL_MIXER
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        Log::Info("Sound off: headless run");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Sound off: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info(std::string("Sound off: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && format == AUDIO_S16SYS && channels == 2)
        audio->rate = freq;
    else if (freq > 0) {
        // Our chunks are 16-bit stereo; a device that opened another format would play noise.
        Log::Info("Sound off: the audio device opened in an unexpected format");
        audio.reset();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(8);
    return audio;
#else
    Log::Info("Sound off: built without SDL2_mixer");
    return nullptr;
#endif
}

void SdlMixerAudio::InstallIfAvailable() {
    if (auto audio = Open())
        AudioOutput::Install(std::move(audio));
}

SdlMixerAudio::~SdlMixerAudio() {
#ifdef TOVARO_HAVE_SDL_MIXER
    Mix_HaltChannel(-1);
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
#endif
}

void SdlMixerAudio::PlayOneShot(const std::string& clip) {
#ifdef TOVARO_HAVE_SDL_MIXER
    auto it = chunks.find(clip);
    if (it == chunks.end()) {
        auto c = std::make_unique<Chunk>();
        for (std::int16_t s : ToneSynth::Render(clip, rate)) {
            c->samples.push_back(s);
            c->samples.push_back(s);
        }
        if (c->samples.empty())
            return;
        c->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c->samples.data()),
                                     static_cast<Uint32>(c->samples.size() * sizeof(std::int16_t)));
        if (!c->chunk)
            return;
        it = chunks.emplace(clip, std::move(c)).first;
    }
    // All channels busy: this one-shot is dropped rather than cutting another short.
    Mix_PlayChannel(-1, it->second->chunk, 0);
#else
    (void)clip;
#endif
}

} // namespace Engine
