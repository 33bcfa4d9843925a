// The offline sound output: effects on numbered voices and the music fill, mixed on demand into
// the caller's buffer instead of a sound card, the way the window's mixer mixes them (the music
// first, then each voice in turn scaled to its volume in 128ths, added and clipped). Videos are
// made from it, so what they carry is what a player hears.
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/kit_internal.h"
#include "platform/kit_video.h"
#include "platform/kit_music.h"

namespace kit {
namespace {

constexpr int mix_max_volume = 128;
constexpr size_t max_effect_frames = static_cast<size_t>(music_rate) * 60;

// An effect as the output plays it: 44100 Hz stereo s16.
struct mix_effect_t {
    std::vector<int16_t> pcm;
    size_t frames = 0;
};

struct voice_t {
    const mix_effect_t* fx = nullptr;
    size_t pos = 0;  // the next frame of fx
    int volume = mix_max_volume;
    bool loop = false;
    bool playing = false;
};

music_fill_fn fill = nullptr;
std::vector<voice_t> voices;

unsigned le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
unsigned le32(const unsigned char* p) { return le16(p) | (le16(p + 2) << 16); }

// One sample of channel c at frame i of the data chunk, as a signed 16-bit value.
int16_t sample_at(const unsigned char* data, int channels, int bits, size_t i, int c) {
    const size_t at = (i * channels + c) * (bits / 8);
    if (bits == 8) return static_cast<int16_t>((data[at] - 128) << 8);
    return static_cast<int16_t>(le16(data + at));
}

// Decodes a PCM RIFF WAVE (8 or 16 bit, mono or stereo, any rate) into stereo at the output's
// rate; false when the bytes are anything else. Other rates are resampled linearly.
bool wav_decode(const unsigned char* b, size_t size, mix_effect_t& out) {
    if (size < 12 || memcmp(b, "RIFF", 4) != 0 || memcmp(b + 8, "WAVE", 4) != 0) return false;
    int channels = 0, bits = 0;
    unsigned rate = 0;
    const unsigned char* data = nullptr;
    size_t data_size = 0;
    for (size_t p = 12; p + 8 <= size;) {
        const size_t len = le32(b + p + 4);
        const size_t avail = size - (p + 8);
        if (memcmp(b + p, "fmt ", 4) == 0 && len >= 16 && avail >= 16) {
            if (le16(b + p + 8) != 1) return false;  // PCM only
            channels = static_cast<int>(le16(b + p + 10));
            rate = le32(b + p + 12);
            bits = static_cast<int>(le16(b + p + 22));
        } else if (memcmp(b + p, "data", 4) == 0) {
            data = b + p + 8;
            data_size = len < avail ? len : avail;
            break;
        }
        if (len > avail) break;
        p += 8 + len + (len & 1u);
    }
    if (data == nullptr || channels < 1 || channels > 2 || (bits != 8 && bits != 16) ||
        rate < 1000 || rate > 192000)
        return false;
    const size_t in_frames = data_size / (static_cast<size_t>(channels) * (bits / 8));
    size_t frames = static_cast<size_t>(static_cast<double>(in_frames) * music_rate / rate);
    // An effect is a few seconds: a file claiming a tiny rate cannot make it grow without end.
    if (frames > max_effect_frames) frames = max_effect_frames;
    out.pcm.assign(frames * 2, 0);
    out.frames = frames;
    for (size_t i = 0; i < frames; i++) {
        const double at = static_cast<double>(i) * rate / music_rate;
        const size_t i0 = static_cast<size_t>(at);
        const size_t i1 = i0 + 1 < in_frames ? i0 + 1 : i0;
        const double t = at - static_cast<double>(i0);
        for (int c = 0; c < 2; c++) {
            const int ch = c < channels ? c : 0;  // mono plays on both sides
            const double v = sample_at(data, channels, bits, i0, ch) * (1.0 - t) +
                             sample_at(data, channels, bits, i1, ch) * t;
            out.pcm[i * 2 + c] = static_cast<int16_t>(v);
        }
    }
    return true;
}

const mix_effect_t* effect_of(const device_t::effect_t* fx) {
    return reinterpret_cast<const mix_effect_t*>(fx);
}

voice_t* voice(int v) {
    return v >= 0 && v < static_cast<int>(voices.size()) ? &voices[static_cast<size_t>(v)]
                                                         : nullptr;
}

int volume_of(double gain) {
    const int v = static_cast<int>(gain * mix_max_volume + 0.5);
    return v < 0 ? 0 : v > mix_max_volume ? mix_max_volume : v;
}

}  // namespace

bool mix_open(music_fill_fn music) {
    fill = music;
    voices.clear();
    return true;
}

void mix_close() {
    fill = nullptr;
    voices.clear();
}

device_t::effect_t* mix_effect_load(const unsigned char* bytes, size_t size, double* length_ms) {
    auto* fx = new mix_effect_t;
    if (!wav_decode(bytes, size, *fx)) {
        delete fx;
        return nullptr;
    }
    *length_ms = static_cast<double>(fx->frames) * 1000.0 / music_rate;
    return reinterpret_cast<device_t::effect_t*>(fx);
}

void mix_effect_free(device_t::effect_t* fx) {
    const mix_effect_t* e = effect_of(fx);
    for (voice_t& v : voices)
        if (v.fx == e) v = voice_t{};
    delete e;
}

void mix_voices_reserve(int count) {
    if (count > static_cast<int>(voices.size())) voices.resize(static_cast<size_t>(count));
}

bool mix_voice_playing(int v, const device_t::effect_t* fx) {
    const voice_t* s = voice(v);
    return s != nullptr && s->playing && (fx == nullptr || s->fx == effect_of(fx));
}

void mix_voice_play(int v, const device_t::effect_t* fx, double gain, bool loop) {
    voice_t* s = voice(v);
    if (s == nullptr || fx == nullptr) return;
    *s = voice_t{effect_of(fx), 0, volume_of(gain), loop, effect_of(fx)->frames > 0};
}

void mix_voice_gain(int v, const device_t::effect_t* fx, double gain) {
    voice_t* s = voice(v);
    if (s != nullptr && s->fx == effect_of(fx)) s->volume = volume_of(gain);
}

void mix_voice_halt(int v, const device_t::effect_t* fx) {
    voice_t* s = voice(v);
    if (s != nullptr && s->fx == effect_of(fx)) s->playing = false;
}

void mix_pull(int16_t* out, int frames) {
    if (fill != nullptr)
        fill(out, frames);
    else
        memset(out, 0, static_cast<size_t>(frames) * 4);
    for (voice_t& v : voices) {
        for (int i = 0; i < frames && v.playing; i++) {
            if (v.pos >= v.fx->frames) {
                if (!v.loop) {
                    v.playing = false;
                    break;
                }
                v.pos = 0;
            }
            for (int c = 0; c < 2; c++) {
                // Integer scaling truncates toward zero, as the window's mixer does.
                const int s = v.fx->pcm[v.pos * 2 + c] * v.volume / mix_max_volume;
                const int sum = out[i * 2 + c] + s;
                out[i * 2 + c] = static_cast<int16_t>(sum > 32767 ? 32767 : sum < -32768 ? -32768 : sum);
            }
            v.pos++;
        }
        // A single play ends with its last sample, not one pull later.
        if (v.playing && !v.loop && v.pos >= v.fx->frames) v.playing = false;
    }
}

}  // namespace kit

void kit_set_offline_sound(int on) {
    if (!kit::core.inited) kit::core.offline_sound = on != 0;
}

int kit_sound_mix(short* out, int frames) {
    if (!kit::core.inited || !kit::core.offline_sound || !kit_sound_device() || out == nullptr ||
        frames <= 0)
        return 0;
    kit::mix_pull(out, frames);
    return frames;
}
