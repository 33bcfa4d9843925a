// Sound effects (three voices each) on the device's sound output, and music streamed through
// our own decoder into the device's music fill so a loop wraps without a gap. Without a sound
// device the same handles keep their play state, timed by frames from each sound's real length,
// so code that polls CheckSoundMem behaves the same in headless runs.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/kit_internal.h"
#include "platform/kit_music.h"

namespace kit {
namespace {

constexpr int max_sounds = 512;
constexpr int voices_per_effect = 3;
constexpr int volume_full = 10000;
constexpr double frame_ms = 1000.0 / 60.0;

struct sound_t {
    bool used;
    bool is_music;
    device_t::effect_t* fx;  // decoded by the device (device only)
    int first_channel;       // voices_per_effect channels from here (device only)
    int next_voice;
    bool streamed;     // the track decodes from blob through streams[its slot]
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
int sounds_end = 0;  // no slot from here on has ever been used since the kit started
bool device = false;
int create_type = DX_SOUNDDATATYPE_MEMNOPRESS;
int channels_used = 0;
int current_music = 0;  // handle of the track owning the music stream
bool decode_headless = false;
// Decoder state per handle; the audio callback reads the active one, the game thread changes
// any of them only under music_lock.
music_stream_t streams[max_sounds];
music_stream_t* active_stream = nullptr;
// Our own lock between the sound output's thread and the game.
std::mutex music_mutex;

void music_lock() { music_mutex.lock(); }

void music_unlock() { music_mutex.unlock(); }

sound_t* get(int handle) {
    if (handle < 1 || handle > max_sounds) return nullptr;
    sound_t* s = &sounds[handle - 1];
    return s->used ? s : nullptr;
}

// The most a sound file may be: ours are under 300 KB (effects) and under 1.2 MB (music).
// The decoders look at the bytes themselves; the size alone keeps a gigabyte from being read.
constexpr data_kind_t effect_kind = {"a sound effect", 16ll << 20, nullptr};
constexpr data_kind_t music_kind = {"a piece of music", 64ll << 20, nullptr};

unsigned le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (p[3] << 24); }

// Length of a RIFF WAVE from its fmt and data chunks; 0 when unknown.
double wav_length_ms(const file_blob_t& b) {
    if (b.size < 12 || memcmp(b.data, "RIFF", 4) != 0 || memcmp(b.data + 8, "WAVE", 4) != 0)
        return 0;
    size_t p = 12;
    unsigned byte_rate = 0;
    while (p + 8 <= b.size) {
        unsigned len = le32(b.data + p + 4);
        // The byte rate is the fmt chunk's bytes 8..11: all four must lie inside the file.
        if (memcmp(b.data + p, "fmt ", 4) == 0 && p + 8 + 12 <= b.size && len >= 12)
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

bool effect_playing(const sound_t& s) {
    for (int i = 0; i < voices_per_effect; i++)
        if (core.device->voice_playing(s.first_channel + i, s.fx)) return true;
    return false;
}

music_stream_t* stream_of(int handle) {
    sound_t* s = get(handle);
    return s != nullptr && s->streamed ? &streams[handle - 1] : nullptr;
}

// Peaks of the music output, one per 512 stereo frames (about 12 ms), newest last in a ring;
// the music room draws them. Written and read under the music lock.
constexpr int level_ring_n = 128;
constexpr int level_span = 512;
int level_ring[level_ring_n];
int level_head;  // the slot the next peak goes to
int level_peak, level_count;

void levels_add(const int16_t* pcm, int frames) {
    for (int i = 0; i < frames * 2; i++) {
        const int v = pcm[i] < 0 ? -pcm[i] : pcm[i];
        if (v > level_peak) level_peak = v;
        if (++level_count == level_span * 2) {
            level_ring[level_head] = level_peak > 32767 ? 32767 : level_peak;
            level_head = (level_head + 1) % level_ring_n;
            level_peak = 0;
            level_count = 0;
        }
    }
}

void music_fill(int16_t* pcm, int frames) {
    music_lock();
    if (active_stream != nullptr)
        music_stream_fill(active_stream, pcm, frames);
    else
        memset(pcm, 0, static_cast<size_t>(frames) * 4);
    levels_add(pcm, frames);
    music_unlock();
}

// From the top, or on from where the decoder stands (where the last stop left it).
void music_start(int handle, sound_t& s, bool from_top) {
    current_music = handle;
    music_stream_t* m = stream_of(handle);
    if (m == nullptr) return;
    music_lock();
    if (from_top || m->ended) music_stream_seek(m, 0);
    m->looping = s.looping;
    m->loop_sample = music_loop_sample(s.loop_pos_ms);
    m->gain = static_cast<float>(kit_volume_gain(s.volume));
    m->playing = true;
    m->ended = false;
    active_stream = m;
    music_unlock();
}

// Halts the decoder, keeping its place; returns that place in milliseconds.
double music_halt(int handle) {
    music_stream_t* m = stream_of(handle);
    music_lock();
    m->playing = false;
    if (active_stream == m) active_stream = nullptr;
    double pos = m->position * 1000.0 / music_rate;
    music_unlock();
    return pos;
}

// The decoder ran off the end of a single play.
bool music_ended(int handle) {
    music_stream_t* m = stream_of(handle);
    if (m == nullptr) return false;
    music_lock();
    bool ended = m->ended;
    music_unlock();
    return ended;
}

}  // namespace

void sound_init() {
    for (auto& s : sounds) s = sound_t{};
    sounds_end = 0;
    create_type = DX_SOUNDDATATYPE_MEMNOPRESS;
    channels_used = 0;
    current_music = 0;
    active_stream = nullptr;
    // Without a device the sounds keep their timers (headless_update), so play is the same.
    device = core.device->audio_open(music_fill);
}

void sound_end() {
    for (int i = 0; i < max_sounds; i++)
        if (sounds[i].used) DeleteSoundMem(i + 1);
    if (device) core.device->audio_close();
    device = false;
}

void sound_update() {
    for (int i = 0; i < sounds_end; i++)
        if (sounds[i].used) headless_update(sounds[i]);
    sound_t* m = get(current_music);
    if (m != nullptr && m->playing && music_ended(current_music)) m->playing = false;
}

}  // namespace kit

using namespace kit;

int kit_sound_device() { return device ? 1 : 0; }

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
    s.is_music = create_type == DX_SOUNDDATATYPE_FILE;
    if (!file_load(file, &s.blob, s.is_music ? music_kind : effect_kind)) return -1;
    s.volume = volume_full;
    s.length_ms = wav_length_ms(s.blob);
    if (s.length_ms <= 0) s.length_ms = mp3_length_ms(s.blob);
    if (s.is_music && (device || decode_headless)) {
        music_stream_t* m = &streams[slot];  // a free slot: the audio thread never reads it
        if (!music_stream_open(m, s.blob.data, s.blob.size)) {
            file_free(&s.blob);
            return -1;
        }
        s.streamed = true;
        s.length_ms = m->length * 1000.0 / music_rate;
    } else if (device && !s.is_music) {
        s.fx = core.device->effect_load(s.blob.data, s.blob.size, &s.length_ms);
        file_free(&s.blob);
        if (s.fx == nullptr) return -1;
        s.first_channel = channels_used;
        channels_used += voices_per_effect;
        core.device->voices_reserve(channels_used);
    } else {
        file_free(&s.blob);  // without a device only the length was needed
    }
    s.used = true;
    sounds[slot] = s;
    if (sounds_end < slot + 1) sounds_end = slot + 1;
    return slot + 1;
}

int DeleteSoundMem(int handle) {
    sound_t* s = get(handle);
    if (s == nullptr) return -1;
    StopSoundMem(handle);
    if (s->streamed) {
        music_lock();
        music_stream_close(&streams[handle - 1]);
        music_unlock();
    }
    if (s->fx != nullptr) core.device->effect_free(s->fx);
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
        music_start(handle, *s, top_position_flag != 0);
    } else if (device && s->fx != nullptr) {
        int ch = -1;
        for (int i = 0; i < voices_per_effect && ch < 0; i++)
            if (!core.device->voice_playing(s->first_channel + i, nullptr))
                ch = s->first_channel + i;
        if (ch < 0) {  // every voice busy: take the oldest
            ch = s->first_channel + s->next_voice;
            s->next_voice = (s->next_voice + 1) % voices_per_effect;
        }
        core.device->voice_play(ch, s->fx, kit_volume_gain(s->volume), s->looping);
        pos = 0;
    } else {
        pos = s->is_music ? pos : 0;
    }
    s->playing = true;
    s->start_flip = core.flip_count;
    s->start_pos_ms = pos;
    if (play_type == DX_PLAYTYPE_NORMAL && device) {  // wait for the end, as asked
        while (CheckSoundMem(handle) == 1) clock_sleep(5);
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
        if (s->streamed) pos = music_halt(handle);
    } else if (device && s->fx != nullptr) {
        for (int i = 0; i < voices_per_effect; i++)
            core.device->voice_halt(s->first_channel + i, s->fx);
        pos = 0;
    }
    s->resume_pos_ms = pos;
    return 0;
}

int CheckSoundMem(int handle) {
    sound_t* s = get(handle);
    if (s == nullptr) return -1;
    if (device && !s->is_music && s->fx != nullptr) return effect_playing(*s) ? 1 : 0;
    headless_update(*s);
    if (s->playing && s->streamed && music_ended(handle)) s->playing = false;
    return s->playing ? 1 : 0;
}

int SetVolumeSoundMem(int volume, int handle) {
    sound_t* s = get(handle);
    if (s == nullptr) return -1;
    s->volume = volume < 0 ? 0 : volume > volume_full ? volume_full : volume;
    if (s->streamed) {
        music_lock();
        streams[handle - 1].gain = static_cast<float>(kit_volume_gain(s->volume));
        music_unlock();
    }
    if (!device) return 0;
    if (!s->is_music && s->fx != nullptr)
        for (int i = 0; i < voices_per_effect; i++)
            core.device->voice_gain(s->first_channel + i, s->fx, kit_volume_gain(s->volume));
    return 0;
}

int SetLoopPosSoundMem(int milliseconds, int handle) {
    sound_t* s = get(handle);
    if (s == nullptr) return -1;
    s->loop_pos_ms = milliseconds < 0 ? 0 : milliseconds;
    if (s->streamed) {
        music_lock();
        streams[handle - 1].loop_sample = music_loop_sample(s->loop_pos_ms);
        music_unlock();
    }
    return 0;
}

int kit_sound_position(int handle) {
    sound_t* s = get(handle);
    if (s == nullptr) return -1;
    if (!s->playing) return static_cast<int>(s->resume_pos_ms);
    if (s->streamed) {
        music_lock();
        double p = streams[handle - 1].position * 1000.0 / music_rate;
        music_unlock();
        return static_cast<int>(p);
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

void kit::kit_music_decode_headless(bool on) { decode_headless = on; }

int kit_music_levels(int* out, int n) {
    if (out == nullptr || n <= 0) return 0;
    if (n > level_ring_n) n = level_ring_n;
    music_lock();
    for (int i = 0; i < n; i++) out[i] = level_ring[(level_head - n + i + level_ring_n) % level_ring_n];
    music_unlock();
    return n;
}

void kit::kit_music_pull(int16_t* out, int frames) { music_fill(out, frames); }
