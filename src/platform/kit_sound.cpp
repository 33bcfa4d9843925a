// Sound effects (chunks, three voices each) and streamed music over SDL_mixer. Without an audio
// device the same handles keep their play state, timed by frames from each sound's real length,
// so code that polls CheckSoundMem behaves the same in headless runs.
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/kit_internal.h"

namespace kit {
namespace {

constexpr int max_sounds = 512;
constexpr int voices_per_effect = 3;
constexpr int volume_full = 10000;
constexpr double frame_ms = 1000.0 / 60.0;

struct sound_t {
    bool used;
    bool is_music;
    Mix_Chunk* chunk;
    int first_channel;  // voices_per_effect channels from here (device only)
    int next_voice;
    Mix_Music* music;
    file_blob_t blob;  // a streamed track reads from here while it lives
    int volume;
    int play_count;
    int loop_pos_ms;
    double length_ms;
    // play state kept by the kit (the only state without a device)
    bool playing;
    bool looping;
    int start_flip;
    double start_pos_ms;   // where the current play started inside the track
    double resume_pos_ms;  // where StopSoundMem left it
};

sound_t sounds[max_sounds];
bool device = false;
int create_type = DX_SOUNDDATATYPE_MEMNOPRESS;
int channels_used = 0;
int current_music = 0;  // handle of the track owning the music stream
std::atomic<bool> music_finished{false};

sound_t* get(int handle) {
    if (handle < 1 || handle > max_sounds) return nullptr;
    sound_t* s = &sounds[handle - 1];
    return s->used ? s : nullptr;
}

int mix_volume(int v) { return static_cast<int>(lround(kit_volume_gain(v) * MIX_MAX_VOLUME)); }

unsigned le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (p[3] << 24); }

// Length of a RIFF WAVE from its fmt and data chunks; 0 when unknown.
double wav_length_ms(const file_blob_t& b) {
    if (b.size < 12 || memcmp(b.data, "RIFF", 4) != 0 || memcmp(b.data + 8, "WAVE", 4) != 0)
        return 0;
    size_t p = 12;
    unsigned byte_rate = 0;
    while (p + 8 <= b.size) {
        unsigned len = le32(b.data + p + 4);
        if (memcmp(b.data + p, "fmt ", 4) == 0 && p + 16 <= b.size && len >= 12)
            byte_rate = le32(b.data + p + 8 + 8);
        if (memcmp(b.data + p, "data", 4) == 0) {
            size_t avail = b.size - (p + 8);
            size_t n = len < avail ? len : avail;
            return byte_rate > 0 ? n * 1000.0 / byte_rate : 0;
        }
        p += 8 + static_cast<size_t>(len) + (len & 1u);
    }
    return 0;
}

// Rough MP3 length from the first frame's bit rate (good enough to time headless plays).
double mp3_length_ms(const file_blob_t& b) {
    static const int kbps[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                 112, 128, 160, 192, 224, 256, 320, 0};
    size_t p = 0;
    if (b.size > 10 && memcmp(b.data, "ID3", 3) == 0)
        p = 10 + ((b.data[6] & 0x7f) << 21 | (b.data[7] & 0x7f) << 14 | (b.data[8] & 0x7f) << 7 |
                  (b.data[9] & 0x7f));
    for (; p + 4 <= b.size; p++) {
        if (b.data[p] != 0xff || (b.data[p + 1] & 0xe0) != 0xe0) continue;
        int rate = kbps[b.data[p + 2] >> 4];
        if (rate == 0) continue;
        return (b.size - p) * 8.0 / rate;
    }
    return 0;
}

double elapsed_ms(const sound_t& s) {
    return s.start_pos_ms + (core.flip_count - s.start_flip) * frame_ms;
}

// Position inside the track from frames played, wrapping to the loop point.
double track_position(const sound_t& s) {
    double pos = elapsed_ms(s);
    if (s.looping && s.length_ms > s.loop_pos_ms && pos >= s.length_ms)
        pos = s.loop_pos_ms + fmod(pos - s.length_ms, s.length_ms - s.loop_pos_ms);
    return pos;
}

// Without a device: a play ends when its length has passed (loops run until stopped).
void headless_update(sound_t& s) {
    if (!s.playing || s.looping || device) return;
    if (elapsed_ms(s) >= s.length_ms) s.playing = false;
}

bool chunk_playing(const sound_t& s) {
    for (int i = 0; i < voices_per_effect; i++) {
        int ch = s.first_channel + i;
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == s.chunk) return true;
    }
    return false;
}

void music_start(int handle, sound_t& s, double pos_ms) {
    current_music = handle;
    music_finished = false;
    if (device && s.music != nullptr) {
        Mix_VolumeMusic(mix_volume(s.volume));
        if (Mix_PlayMusic(s.music, 0) == 0 && pos_ms > 0) Mix_SetMusicPosition(pos_ms / 1000.0);
    }
}

void music_finished_hook() { music_finished = true; }

}  // namespace

void sound_init() {
    for (auto& s : sounds) s = sound_t{};
    create_type = DX_SOUNDDATATYPE_MEMNOPRESS;
    channels_used = 0;
    current_music = 0;
    device = false;
    if (core.backend != KIT_BACKEND_WINDOW) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    device = true;
    Mix_AllocateChannels(32);
    Mix_HookMusicFinished(music_finished_hook);
}

void sound_end() {
    for (int i = 0; i < max_sounds; i++)
        if (sounds[i].used) DeleteSoundMem(i + 1);
    if (device) {
        Mix_HookMusicFinished(nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device = false;
}

void sound_update() {
    for (auto& s : sounds)
        if (s.used) headless_update(s);
    if (!device || current_music == 0) return;
    sound_t* m = get(current_music);
    if (m == nullptr || !m->playing) return;
    if (music_finished.exchange(false) || !Mix_PlayingMusic()) {
        if (m->looping) {
            music_start(current_music, *m, m->loop_pos_ms);
        } else {
            m->playing = false;
        }
    }
}

}  // namespace kit

using namespace kit;

int SetCreateSoundDataType(int type) {
    create_type = type;
    return 0;
}

int LoadSoundMem(const char* file, int, int) {
    if (!core.inited) return -1;
    int slot = -1;
    for (int i = 0; i < max_sounds && slot < 0; i++)
        if (!sounds[i].used) slot = i;
    if (slot < 0) return -1;
    sound_t s{};
    if (!file_load(file, &s.blob)) return -1;
    s.is_music = create_type == DX_SOUNDDATATYPE_FILE;
    s.volume = volume_full;
    s.length_ms = wav_length_ms(s.blob);
    if (s.length_ms <= 0) s.length_ms = mp3_length_ms(s.blob);
    if (device) {
        SDL_RWops* rw = SDL_RWFromConstMem(s.blob.data, static_cast<int>(s.blob.size));
        if (s.is_music) {
            s.music = Mix_LoadMUS_RW(rw, 1);
            if (s.music == nullptr) {
                file_free(&s.blob);
                return -1;
            }
            double d = Mix_MusicDuration(s.music);
            if (d > 0) s.length_ms = d * 1000.0;
        } else {
            s.chunk = Mix_LoadWAV_RW(rw, 1);
            file_free(&s.blob);
            if (s.chunk == nullptr) return -1;
            s.length_ms = s.chunk->alen * 1000.0 / (44100.0 * 4.0);
            s.first_channel = channels_used;
            channels_used += voices_per_effect;
            if (channels_used > Mix_AllocateChannels(-1)) Mix_AllocateChannels(channels_used + 32);
        }
    } else {
        file_free(&s.blob);  // without a device only the length was needed
    }
    s.used = true;
    sounds[slot] = s;
    return slot + 1;
}

int DeleteSoundMem(int handle) {
    sound_t* s = get(handle);
    if (s == nullptr) return -1;
    StopSoundMem(handle);
    if (s->music != nullptr) Mix_FreeMusic(s->music);
    if (s->chunk != nullptr) Mix_FreeChunk(s->chunk);
    file_free(&s->blob);
    if (current_music == handle) current_music = 0;
    *s = sound_t{};
    return 0;
}

int PlaySoundMem(int handle, int play_type, int top_position_flag) {
    sound_t* s = get(handle);
    if (s == nullptr) return -1;
    s->play_count++;
    s->looping = play_type == DX_PLAYTYPE_LOOP;
    double pos = top_position_flag ? 0.0 : s->resume_pos_ms;
    if (s->is_music) {
        if (current_music != 0 && current_music != handle) StopSoundMem(current_music);
        if (s->playing && !top_position_flag) return 0;  // already running: keep going
        music_start(handle, *s, pos);
    } else if (device && s->chunk != nullptr) {
        int ch = -1;
        for (int i = 0; i < voices_per_effect && ch < 0; i++)
            if (!Mix_Playing(s->first_channel + i)) ch = s->first_channel + i;
        if (ch < 0) {  // every voice busy: take the oldest
            ch = s->first_channel + s->next_voice;
            s->next_voice = (s->next_voice + 1) % voices_per_effect;
        }
        Mix_Volume(ch, mix_volume(s->volume));
        Mix_PlayChannel(ch, s->chunk, s->looping ? -1 : 0);
        pos = 0;
    } else {
        pos = s->is_music ? pos : 0;
    }
    s->playing = true;
    s->start_flip = core.flip_count;
    s->start_pos_ms = pos;
    if (play_type == DX_PLAYTYPE_NORMAL && device) {  // wait for the end, as asked
        while (CheckSoundMem(handle) == 1) SDL_Delay(5);
    }
    return 0;
}

int StopSoundMem(int handle) {
    sound_t* s = get(handle);
    if (s == nullptr) return -1;
    if (!s->playing) return 0;
    double pos = track_position(*s);
    s->playing = false;
    if (s->is_music) {
        if (device && current_music == handle && s->music != nullptr) {
            double p = Mix_GetMusicPosition(s->music);
            if (p >= 0) pos = p * 1000.0;
            music_finished = false;
            Mix_HaltMusic();
            music_finished = false;
        }
    } else if (device && s->chunk != nullptr) {
        for (int i = 0; i < voices_per_effect; i++) {
            int ch = s->first_channel + i;
            if (Mix_GetChunk(ch) == s->chunk) Mix_HaltChannel(ch);
        }
        pos = 0;
    }
    s->resume_pos_ms = pos;
    return 0;
}

int CheckSoundMem(int handle) {
    sound_t* s = get(handle);
    if (s == nullptr) return -1;
    if (device && !s->is_music && s->chunk != nullptr) return chunk_playing(*s) ? 1 : 0;
    headless_update(*s);
    return s->playing ? 1 : 0;
}

int SetVolumeSoundMem(int volume, int handle) {
    sound_t* s = get(handle);
    if (s == nullptr) return -1;
    s->volume = volume < 0 ? 0 : volume > volume_full ? volume_full : volume;
    if (!device) return 0;
    if (s->is_music && current_music == handle) Mix_VolumeMusic(mix_volume(s->volume));
    if (!s->is_music && s->chunk != nullptr)
        for (int i = 0; i < voices_per_effect; i++)
            if (Mix_GetChunk(s->first_channel + i) == s->chunk)
                Mix_Volume(s->first_channel + i, mix_volume(s->volume));
    return 0;
}

int SetLoopPosSoundMem(int milliseconds, int handle) {
    sound_t* s = get(handle);
    if (s == nullptr) return -1;
    s->loop_pos_ms = milliseconds < 0 ? 0 : milliseconds;
    return 0;
}

int kit_sound_position(int handle) {
    sound_t* s = get(handle);
    if (s == nullptr) return -1;
    if (!s->playing) return static_cast<int>(s->resume_pos_ms);
    if (device && s->is_music && current_music == handle && s->music != nullptr) {
        double p = Mix_GetMusicPosition(s->music);
        if (p >= 0) return static_cast<int>(p * 1000.0);
    }
    return static_cast<int>(track_position(*s));
}

double kit_volume_gain(int volume) {
    if (volume <= 0) return 0.0;
    if (volume >= volume_full) return 1.0;
    return pow(10.0, (volume - volume_full) / 2000.0);
}

int kit_sound_volume(int handle) {
    sound_t* s = get(handle);
    return s == nullptr ? -1 : s->volume;
}

int kit_sound_play_count(int handle) {
    sound_t* s = get(handle);
    return s == nullptr ? -1 : s->play_count;
}
