// Small synthesis toolkit shared by the effects and the music: oscillators, envelopes,
// filters, reverb and delay, and the WAV/MP3 writers. Everything is deterministic.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "rng.h"

namespace audio {

constexpr int rate = 44100;
constexpr double pi = 3.14159265358979323846;
constexpr double two_pi = 2.0 * pi;


inline double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Table sine, phase in turns (any real value).
float sin_turn(double phase);

// Band-limited saw and square from a phase in turns with increment dt (PolyBLEP).
float saw_blep(double phase, double dt);
float square_blep(double phase, double dt, double width = 0.5);

// Attack-decay-sustain-release envelope at time t (seconds) of a note held for len seconds.
float adsr(double t, double len, double a, double d, double s, double r);
// Short linear fades that keep a one-shot free of clicks at both ends.
void fade_edges(std::vector<float>& x, double in_s, double out_s);

// Zero-delay state-variable filter (low, band and high outputs).
struct svf_t {
    float ic1 = 0, ic2 = 0;
    float g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;
    void set(double fc, double q);
    // Returns {low, band, high} through the out parameters.
    void run(float x, float& lo, float& bp, float& hi);
    float lp(float x) {
        float l, b, h;
        run(x, l, b, h);
        return l;
    }
    float hp(float x) {
        float l, b, h;
        run(x, l, b, h);
        return h;
    }
    float band(float x) {
        float l, b, h;
        run(x, l, b, h);
        return b;
    }
};

// DC blocker.
struct dc_block_t {
    float x1 = 0, y1 = 0;
    float run(float x) {
        const float y = x - x1 + 0.995f * y1;
        x1 = x;
        y1 = y;
        return y;
    }
};

// Stereo plate-like reverb (parallel combs into series all-passes, per channel).
struct reverb_t {
    explicit reverb_t(double room = 0.82, double damp = 0.35, double width = 1.0);
    void run(float in_l, float in_r, float& out_l, float& out_r);

  private:
    struct comb_t {
        std::vector<float> buf;
        size_t i = 0;
        float store = 0;
    };
    struct allpass_t {
        std::vector<float> buf;
        size_t i = 0;
    };
    comb_t comb[2][8];
    allpass_t ap[2][4];
    float feedback, damp1, damp2, wet1, wet2;
};

// Ping-pong delay with a damped feedback path.
struct delay_t {
    delay_t(int samples_l, int samples_r, double feedback, double damp);
    void run(float in_l, float in_r, float& out_l, float& out_r);

  private:
    std::vector<float> bl, br;
    size_t il = 0, ir = 0;
    float fb, lp_l = 0, lp_r = 0, d;
};

struct stereo_t {
    std::vector<float> l, r;
    void resize(size_t n) {
        l.assign(n, 0.0f);
        r.assign(n, 0.0f);
    }
    size_t size() const { return l.size(); }
};

// 16-bit PCM WAV, mono, peak-normalised to peak_db dBFS. Returns false on a write error.
bool write_wav(const std::string& path, std::vector<float> mono, double peak_db);
// MP3 (CBR, with the gapless info frame) of a stereo buffer already in [-1, 1].
bool write_mp3(const std::string& path, const stereo_t& pcm, int kbps, int quality);

double peak_of(const std::vector<float>& x);
double rms_of(const std::vector<float>& x);

}  // namespace audio
