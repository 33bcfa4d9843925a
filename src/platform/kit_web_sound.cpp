// The page's sound: music decoded by the browser (its MP3 decoder, asked for 44100 Hz stereo)
// and played from memory by the kit's own music fill; effects decoded here from their WAV bytes
// and mixed on numbered voices; the mix pulled by the page's audio node (web/page.js).
#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/kit_music.h"
#include "platform/kit_web.h"

namespace kit {

// ---- music ----

namespace {

// Decodes still running: the browser's answer finds its stream by id, so a stream closed (and
// its slot reused) meanwhile is never written to.
struct pending_t {
    music_stream_t* m;
    unsigned id;
};
constexpr int max_pending = 64;
pending_t pending[max_pending];
unsigned next_id = 1;

void forget(music_stream_t* m) {
    for (pending_t& p : pending)
        if (p.m == m) p = pending_t{};
}

}  // namespace

// clang-format off
EM_JS(void, web_decode_music, (const unsigned char* data, int size, unsigned id), {
    if (Module.tgDecodeMusic) Module.tgDecodeMusic(HEAPU8.slice(data, data + size), id);
});
// clang-format on

int64_t music_loop_sample(int loop_ms) {
    return loop_ms <= 0 ? 0 : static_cast<int64_t>(loop_ms) * music_rate / 1000;
}

bool music_stream_open(music_stream_t* m, const unsigned char* data, size_t size) {
    *m = music_stream_t{};
    m->gain = 1.0f;
    if (data == nullptr || size == 0 || size > 0x7fffffff) return false;
    int slot = -1;
    for (int i = 0; i < max_pending && slot < 0; i++)
        if (pending[i].m == nullptr) slot = i;
    if (slot < 0) return false;
    m->data = data;
    m->size = size;
    pending[slot] = pending_t{m, next_id++};
    // Until the browser answers the track is silent and has no length.
    web_decode_music(data, static_cast<int>(size), pending[slot].id);
    return true;
}

void music_stream_close(music_stream_t* m) {
    forget(m);
    free(const_cast<int16_t*>(m->pcm));
    *m = music_stream_t{};
}

bool music_stream_seek(music_stream_t* m, int64_t sample) {
    if (sample < 0 || sample >= m->length) sample = 0;
    m->position = sample;
    return true;
}

int music_stream_fill(music_stream_t* m, int16_t* out, int frames) {
    int done = 0;
    while (done < frames && m->playing && m->pcm != nullptr && m->length > 0) {
        if (m->position >= m->length) {
            if (!m->looping) {
                m->playing = false;
                m->ended = true;
                break;
            }
            m->position = m->loop_sample < m->length ? m->loop_sample : 0;
        }
        int64_t n = m->length - m->position;
        if (n > frames - done) n = frames - done;
        memcpy(out + done * 2, m->pcm + m->position * 2, static_cast<size_t>(n) * 4);
        done += static_cast<int>(n);
        m->position += n;
    }
    if (m->gain != 1.0f)
        for (int i = 0; i < done * 2; i++)
            out[i] = static_cast<int16_t>(static_cast<float>(out[i]) * m->gain);
    memset(out + done * 2, 0, static_cast<size_t>(frames - done) * 4);
    return done;
}

// ---- effects and voices ----

struct device_t::effect_t {
    float* lr;  // stereo frames at 44100 Hz
    int frames;
};

namespace {

constexpr int max_voices = 64;
struct voice_t {
    const device_t::effect_t* fx;
    int pos;
    float gain;
    bool loop;
};
voice_t voices[max_voices];
int voice_count;
music_fill_fn music_fill_cb;
int16_t music_buf[4096 * 2];

uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

// A RIFF WAVE of 8- or 16-bit PCM, mono or stereo, any rate (resampled to 44100 Hz, linearly).
device_t::effect_t* web_effect_load(const unsigned char* b, size_t size, double* length_ms) {
    if (size < 12 || memcmp(b, "RIFF", 4) != 0 || memcmp(b + 8, "WAVE", 4) != 0) return nullptr;
    int channels = 0, bits = 0, rate = 0;
    const unsigned char* data = nullptr;
    size_t data_size = 0;
    for (size_t at = 12; at + 8 <= size;) {
        const size_t len = le32(b + at + 4);
        const unsigned char* body = b + at + 8;
        const size_t have = size - at - 8;
        if (memcmp(b + at, "fmt ", 4) == 0 && len >= 16 && have >= 16) {
            if (le16(body) != 1) return nullptr;  // PCM only
            channels = le16(body + 2);
            rate = static_cast<int>(le32(body + 4));
            bits = le16(body + 14);
        } else if (memcmp(b + at, "data", 4) == 0) {
            data = body;
            data_size = len < have ? len : have;
        }
        if (len > size) break;
        at += 8 + len + (len & 1);
    }
    if (data == nullptr || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
        rate < 1000 || rate > 192000)
        return nullptr;
    const int in_frames = static_cast<int>(data_size / (channels * bits / 8));
    const int frames =
        static_cast<int>(static_cast<int64_t>(in_frames) * music_rate / rate);
    auto* fx = new device_t::effect_t{static_cast<float*>(calloc(frames * 2 + 2, sizeof(float))),
                                      frames};
    if (fx->lr == nullptr) {
        delete fx;
        return nullptr;
    }
    auto sample = [&](int f, int c) -> float {
        if (f >= in_frames) f = in_frames - 1;
        const int ch = channels == 2 ? c : 0;
        if (bits == 8) return (data[f * channels + ch] - 128) / 128.0f;
        return static_cast<int16_t>(le16(data + (f * channels + ch) * 2)) / 32768.0f;
    };
    for (int i = 0; i < frames; i++) {
        const double t = static_cast<double>(i) * rate / music_rate;
        const int f = static_cast<int>(t);
        const float k = static_cast<float>(t - f);
        for (int c = 0; c < 2; c++)
            fx->lr[i * 2 + c] = sample(f, c) * (1 - k) + sample(f + 1, c) * k;
    }
    *length_ms = frames * 1000.0 / music_rate;
    return fx;
}

void web_effect_free(device_t::effect_t* fx) {
    if (fx == nullptr) return;
    for (voice_t& v : voices)
        if (v.fx == fx) v = voice_t{};
    free(fx->lr);
    delete fx;
}

void web_voices_reserve(int count) { voice_count = count < max_voices ? count : max_voices; }

bool web_voice_playing(int voice, const device_t::effect_t* fx) {
    if (voice < 0 || voice >= voice_count || voices[voice].fx == nullptr) return false;
    return fx == nullptr || voices[voice].fx == fx;
}

void web_voice_play(int voice, const device_t::effect_t* fx, double gain, bool loop) {
    if (voice < 0 || voice >= voice_count || fx == nullptr) return;
    voices[voice] = voice_t{fx, 0, static_cast<float>(gain), loop};
}

void web_voice_gain(int voice, const device_t::effect_t* fx, double gain) {
    if (web_voice_playing(voice, fx)) voices[voice].gain = static_cast<float>(gain);
}

void web_voice_halt(int voice, const device_t::effect_t* fx) {
    if (web_voice_playing(voice, fx)) voices[voice] = voice_t{};
}

void web_audio_start(music_fill_fn fill) { music_fill_cb = fill; }
void web_audio_stop() {
    music_fill_cb = nullptr;
    for (voice_t& v : voices) v = voice_t{};
}

}  // namespace kit

using namespace kit;

extern "C" {

// The browser's answer to web_decode_music: pcm (from malloc, handed over) holds frames stereo
// s16 frames; null when the bytes could not be decoded.
EMSCRIPTEN_KEEPALIVE void tg_music_decoded(unsigned id, int16_t* pcm, int frames) {
    for (pending_t& p : pending) {
        if (p.m == nullptr || p.id != id) continue;
        music_stream_t* m = p.m;
        p = pending_t{};
        if (pcm == nullptr || frames <= 0) break;
        // The page has one thread: the mix never runs while this does.
        m->pcm = pcm;
        m->length = frames;
        if (m->position >= frames) m->position = 0;
        if (m->loop_sample >= frames) m->loop_sample = 0;
        return;
    }
    free(pcm);  // nobody waits for it any more
}

// Fills frames of the page's output (left then right planes, floats) with the music and the
// voices.
EMSCRIPTEN_KEEPALIVE void tg_audio_fill(float* left, float* right, int frames) {
    if (frames > 4096) frames = 4096;
    if (music_fill_cb != nullptr)
        music_fill_cb(music_buf, frames);
    else
        memset(music_buf, 0, sizeof music_buf);
    for (int i = 0; i < frames; i++) {
        left[i] = music_buf[i * 2] / 32768.0f;
        right[i] = music_buf[i * 2 + 1] / 32768.0f;
    }
    for (int n = 0; n < voice_count; n++) {
        voice_t& v = voices[n];
        if (v.fx == nullptr) continue;
        for (int i = 0; i < frames; i++) {
            if (v.pos >= v.fx->frames) {
                if (!v.loop) {
                    v = voice_t{};
                    break;
                }
                v.pos = 0;
            }
            left[i] += v.fx->lr[v.pos * 2] * v.gain;
            right[i] += v.fx->lr[v.pos * 2 + 1] * v.gain;
            v.pos++;
        }
    }
    for (int i = 0; i < frames; i++) {
        left[i] = left[i] > 1 ? 1 : left[i] < -1 ? -1 : left[i];
        right[i] = right[i] > 1 ? 1 : right[i] < -1 ? -1 : right[i];
    }
}

}  // extern "C"
