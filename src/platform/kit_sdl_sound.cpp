// The window device's sound output over SDL_mixer: effects as chunks on numbered channels, and
// the kit's music fill hooked in as the mixer's music.
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>

#include "platform/kit_music.h"
#include "platform/kit_sdl.h"

namespace kit {

// The opaque effect handle the device hands out. It wraps one loaded mixer chunk and is freed only
// by sdl_effect_free.
struct device_t::effect_t {
    Mix_Chunk* chunk;
};

namespace {

// Set by sdl_audio_open before the hook is installed, so the hook always has a fill function to
// call.
music_fill_fn music_fill = nullptr;

// len is in bytes, and a stereo 16-bit frame is 4 bytes, so len / 4 is the frame count. For
// example, 4096 bytes gives 1024 frames.
void music_hook(void*, Uint8* out, int len) {
    music_fill(reinterpret_cast<int16_t*>(out), len / 4);
}

// Maps gain 0.0 to 1.0 onto the mixer's 0 to MIX_MAX_VOLUME scale with rounding. With
// MIX_MAX_VOLUME at 128, a gain of 0.5 gives 64.
int mix_volume(double gain) { return static_cast<int>(lround(gain * MIX_MAX_VOLUME)); }

const Mix_Chunk* chunk_of(const device_t::effect_t* fx) {
    return fx != nullptr ? fx->chunk : nullptr;
}

}  // namespace

bool sdl_audio_open(music_fill_fn fill) {
    // Library error printing is silenced only while the device opens, and restored on both the
    // success and the failure path.
    sound_library_quiet(true);
    bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (opened) {
        Mix_Init(MIX_INIT_MP3);
        // No format changes allowed: the music hook writes 44100 Hz stereo s16 as it is.
        opened = Mix_OpenAudioDevice(music_rate, AUDIO_S16SYS, 2, 1024, nullptr, 0) == 0;
        if (!opened) {
            std::fprintf(stderr,
                         "tidegate: no sound device (%s); the game goes on without sound.\n",
                         SDL_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    } else {
        std::fprintf(stderr, "tidegate: no sound device (%s); the game goes on without sound.\n",
                     SDL_GetError());
    }
    sound_library_quiet(false);
    if (!opened) return false;
    // Starts with 32 channels; sdl_voices_reserve can grow the count later.
    Mix_AllocateChannels(32);
    music_fill = fill;
    Mix_HookMusic(music_hook, nullptr);
    return true;
}

void sdl_audio_close() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

device_t::effect_t* sdl_effect_load(const unsigned char* bytes, size_t size, double* length_ms) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    // The 1 tells the mixer to free rw itself, whether or not the load succeeds. On failure
    // length_ms is left untouched.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (chunk == nullptr) return nullptr;
    *length_ms = chunk->alen * 1000.0 / (44100.0 * 4.0);
    return new device_t::effect_t{chunk};
}

void sdl_effect_free(device_t::effect_t* fx) {
    if (fx == nullptr) return;
    Mix_FreeChunk(fx->chunk);
    delete fx;
}

void sdl_voices_reserve(int count) {
    // Only ever grows the channel count, adding 32 spare. For example, asking for 40 while 32
    // exist allocates 72.
    if (count > Mix_AllocateChannels(-1)) Mix_AllocateChannels(count + 32);
}

bool sdl_voice_playing(int voice, const device_t::effect_t* fx) {
    // A null fx asks only whether the channel is busy. Otherwise the channel must also still hold
    // fx's chunk.
    return Mix_Playing(voice) && (fx == nullptr || Mix_GetChunk(voice) == chunk_of(fx));
}

void sdl_voice_play(int voice, const device_t::effect_t* fx, double gain, bool loop) {
    Mix_Volume(voice, mix_volume(gain));
    Mix_PlayChannel(voice, fx->chunk, loop ? -1 : 0);
}

void sdl_voice_gain(int voice, const device_t::effect_t* fx, double gain) {
    // Only acts while the channel still holds fx's chunk, so a voice number that has since been
    // reused by another effect is left alone.
    if (Mix_GetChunk(voice) == chunk_of(fx)) Mix_Volume(voice, mix_volume(gain));
}

void sdl_voice_halt(int voice, const device_t::effect_t* fx) {
    if (Mix_GetChunk(voice) == chunk_of(fx)) Mix_HaltChannel(voice);
}

}  // namespace kit
