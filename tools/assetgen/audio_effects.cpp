// The twenty sound effects. Each is a short mono one-shot, built from sweeps, noise bands, FM
// bells and a little reverb; levels are set by peak so frequent sounds stay quiet.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "audio_synth.h"

namespace audio {

namespace {

using wave = std::vector<float>;

// The buffer length sets the effect's duration. Every add_ helper writes from its start sample to
// the buffer's end, so longer tails are cut off there.
wave silence(double seconds) { return wave(static_cast<size_t>(seconds * rate), 0.0f); }

double t_of(size_t i) { return static_cast<double>(i) / rate; }

// Exponential glide from f0 to f1 over len seconds, then held.
double glide(double t, double f0, double f1, double len) {
    // u is clamped at 1, so the frequency holds at f1 after len. With f0 1500, f1 620 and u 0.5,
    // the result is 1500·sqrt(620/1500) ≈ 964. When f0 equals f1 the tone is steady, which is how
    // the fixed-pitch sounds use it.
    const double u = std::min(t / len, 1.0);
    return f0 * std::pow(f1 / f0, u);
}

// Adds an FM bell (carrier f, modulator f*ratio) starting at t0.
void add_bell(wave& w, double t0, double f, double amp, double decay, double ratio = 3.5,
              double index = 2.0) {
    // Both phases advance by frequency/rate per sample. The index decays at 0.4 of the amplitude's
    // decay time, so the tone starts bright and mellows. A start past the buffer's end adds
    // nothing.
    const size_t s0 = static_cast<size_t>(t0 * rate);
    double pc = 0, pm = 0;
    for (size_t i = s0; i < w.size(); i++) {
        const double t = t_of(i - s0);
        const double env = std::exp(-t / decay) * std::min(1.0, t / 0.002);
        const double idx = index * std::exp(-t / (decay * 0.4));
        w[i] += static_cast<float>(amp * env * sin_turn(pc + idx * sin_turn(pm) / two_pi));
        pc += f / rate;
        pm += f * ratio / rate;
    }
}

// Adds a swept sine (f0 -> f1 over sweep seconds) with an attack and exponential decay.
void add_sweep(wave& w, double t0, double f0, double f1, double sweep, double amp, double decay,
               double attack = 0.002) {
    // The phase accumulates the glided frequency sample by sample, so the pitch moves continuously
    // without jumps.
    const size_t s0 = static_cast<size_t>(t0 * rate);
    double p = 0;
    for (size_t i = s0; i < w.size(); i++) {
        const double t = t_of(i - s0);
        const double env = std::exp(-t / decay) * std::min(1.0, t / attack);
        w[i] += static_cast<float>(amp * env * sin_turn(p));
        p += glide(t, f0, f1, sweep) / rate;
    }
}

// Adds filtered noise: band centre glides c0 -> c1 over sweep seconds.
void add_noise(wave& w, double t0, uint32_t seed, double c0, double c1, double sweep, double q,
               double amp, double decay, double attack = 0.001, int mode = 1) {
    // Each call seeds its own generator, so the same seed always gives the same noise. Mode 0
    // takes the lo output, 1 bp and 2 hi.
    const size_t s0 = static_cast<size_t>(t0 * rate);
    rng_t rng(seed);
    svf_t f;
    for (size_t i = s0; i < w.size(); i++) {
        const double t = t_of(i - s0);
        // The filter is retuned only every 32 samples, and its centre holds between retunes.
        if ((i - s0) % 32 == 0) f.set(glide(t, c0, c1, sweep), q);
        float lo, bp, hi;
        f.run(rng.bi(), lo, bp, hi);
        const float v = mode == 0 ? lo : mode == 1 ? bp : hi;
        const double env = std::exp(-t / decay) * std::min(1.0, t / attack);
        w[i] += static_cast<float>(amp * env * v);
    }
}

// The same mono sample feeds both reverb inputs and only the left output is used. The dry signal
// is scaled by 1 − mix/2, so mix 0.5 keeps 75% dry and adds half the wet.
void add_reverb(wave& w, double mix, double room) {
    reverb_t rv(room, 0.4, 0.0);
    for (float& v : w) {
        float l, r;
        rv.run(v, v, l, r);
        v = static_cast<float>(v * (1.0 - mix * 0.5) + l * mix);
    }
}

wave fx_eshot() {
    wave w = silence(0.16);
    add_sweep(w, 0, 1500, 620, 0.07, 0.8, 0.045, 0.003);
    add_sweep(w, 0, 3000, 1240, 0.07, 0.15, 0.02, 0.003);
    add_noise(w, 0, 11, 5000, 2000, 0.02, 1.0, 0.4, 0.008);
    return w;
}

wave fx_pshot() {
    wave w = silence(0.13);
    add_noise(w, 0, 21, 3800, 2600, 0.05, 1.4, 1.0, 0.028);
    add_sweep(w, 0, 1100, 700, 0.05, 0.35, 0.02, 0.001);
    return w;
}

wave fx_pdeath() {
    wave w = silence(1.2);
    // A bright ping falling into a wobbling whistle, with a puff of noise.
    add_bell(w, 0, 2093, 0.5, 0.12, 1.41, 1.5);
    // The whistle's frequency glides 1900→180 over 0.6 s, with a ±3% wobble at 28 Hz.
    double p = 0;
    for (size_t i = 0; i < w.size(); i++) {
        const double t = t_of(i);
        const double f = glide(t, 1900, 180, 0.6) * (1.0 + 0.03 * std::sin(two_pi * 28 * t));
        const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.35);
        w[i] += static_cast<float>(0.45 * env * square_blep(p, f / rate));
        p += f / rate;
    }
    add_noise(w, 0, 31, 2500, 400, 0.4, 0.8, 0.6, 0.15);
    svf_t lp;
    lp.set(5000, 0.7);
    for (float& v : w) v = lp.lp(v);
    return w;
}

wave fx_bomb() {
    wave w = silence(1.8);
    // Mode 0 takes the filter's lo output for the falling rumble. A second noise band enters 50 ms
    // later.
    add_noise(w, 0, 41, 3500, 120, 1.2, 0.7, 1.0, 0.45, 0.003, 0);
    add_sweep(w, 0, 130, 32, 0.5, 0.9, 0.5, 0.002);
    add_noise(w, 0.05, 42, 180, 60, 1.0, 1.5, 0.7, 0.6, 0.05, 1);
    add_reverb(w, 0.25, 0.8);
    return w;
}

wave fx_graze() {
    wave w = silence(0.08);
    add_noise(w, 0, 51, 7000, 5000, 0.04, 1.0, 1.0, 0.014, 0.001, 2);
    add_sweep(w, 0, 3500, 4200, 0.04, 0.25, 0.015);
    return w;
}

wave fx_spell() {
    wave w = silence(1.6);
    // Rising air, then a shimmering open fifth that rings out.
    add_noise(w, 0, 61, 300, 4500, 0.45, 2.5, 0.8, 0.35, 0.25, 1);
    // From 0.55 s the rising noise is cut to 60%, after the bells enter at 0.32 s, so the chord
    // rings over it.
    for (size_t i = static_cast<size_t>(0.55 * rate); i < w.size(); i++) w[i] *= 0.6f;
    add_bell(w, 0.32, 880, 0.5, 0.5, 3.0, 1.6);
    add_bell(w, 0.32, 1318.5, 0.4, 0.45, 3.0, 1.4);
    add_bell(w, 0.34, 1760, 0.35, 0.4, 3.5, 1.2);
    add_sweep(w, 0.3, 220, 440, 0.05, 0.35, 0.3, 0.01);
    add_reverb(w, 0.45, 0.84);
    return w;
}

wave fx_extend() {
    wave w = silence(1.5);
    const double notes[] = {72, 74, 76, 79, 81, 84, 88};
    for (int i = 0; i < 7; i++) {
        // The seven bells are 55 ms apart, and only the last rings long.
        const double decay = i == 6 ? 0.45 : 0.12;
        add_bell(w, 0.055 * i, midi_hz(notes[i]), 0.5, decay, 2.0, 1.2);
    }
    add_reverb(w, 0.3, 0.78);
    return w;
}

wave fx_suzu() {
    wave w = silence(1.4);
    // A cluster of small bells shaken a few times: inharmonic partials, short and bright.
    const double strikes[] = {0.0, 0.045, 0.11, 0.16, 0.24};
    const double base[] = {2630, 3110, 2870, 3390, 2750};
    rng_t rng(81);
    for (int s = 0; s < 5; s++) {
        // Each strike is 12% quieter than the one before: 0.5, 0.44, 0.38, 0.32, 0.26.
        const double amp = 0.5 * (1.0 - 0.12 * s);
        const double partials[] = {1.0, 2.32, 4.25, 6.63};
        for (int p = 0; p < 4; p++) {
            const double f = base[s] * partials[p] * (1.0 + 0.004 * rng.bi());
            // Higher partials are quieter and shorter. Partial 3 gets amp/5.5 and a decay of
            // 0.35/3.4 ≈ 0.10 s. Equal f0 and f1 make each partial a steady tone.
            add_sweep(w, strikes[s], f, f, 1, amp / (1 + p * 1.5), 0.35 / (1 + p * 0.8), 0.001);
        }
    }
    // Mode 2 takes the filter's hi output for a short hiss on the first strike.
    add_noise(w, 0, 82, 8000, 8000, 1, 1.5, 0.2, 0.01, 0.001, 2);
    add_reverb(w, 0.25, 0.7);
    return w;
}

wave fx_scrash() {
    wave w = silence(1.6);
    add_noise(w, 0, 91, 6000, 3000, 1.0, 0.6, 0.9, 0.45, 0.002, 2);
    // Metallic ring: clangy FM partials.
    add_bell(w, 0, 523, 0.3, 0.6, 1.414, 6.0);
    add_bell(w, 0.01, 781, 0.25, 0.5, 2.71, 5.0);
    add_sweep(w, 0, 110, 50, 0.2, 0.7, 0.18, 0.002);
    add_reverb(w, 0.3, 0.8);
    return w;
}

wave fx_gon() {
    wave w = silence(0.4);
    add_sweep(w, 0, 190, 62, 0.14, 1.0, 0.12, 0.002);
    add_sweep(w, 0, 420, 160, 0.08, 0.35, 0.05, 0.001);
    add_noise(w, 0, 101, 1400, 300, 0.1, 0.9, 0.6, 0.05, 0.001, 0);
    return w;
}

wave fx_damage() {
    wave w = silence(0.16);
    add_noise(w, 0, 111, 2200, 1400, 0.06, 1.6, 1.0, 0.03, 0.001, 1);
    double p = 0;
    for (size_t i = 0; i < w.size(); i++) {
        const double t = t_of(i);
        const double f = glide(t, 700, 450, 0.05);
        w[i] += static_cast<float>(0.25 * std::exp(-t / 0.025) * square_blep(p, f / rate));
        p += f / rate;
    }
    svf_t lp;
    lp.set(4000, 0.7);
    for (float& v : w) v = lp.lp(v);
    return w;
}

wave fx_bdeath() {
    wave w = silence(3.2);
    add_noise(w, 0, 131, 5000, 90, 2.0, 0.7, 1.0, 0.9, 0.003, 0);
    add_sweep(w, 0, 110, 28, 1.0, 1.0, 0.9, 0.003);
    add_noise(w, 0.25, 132, 2500, 150, 1.5, 0.8, 0.6, 0.7, 0.01, 0);
    add_bell(w, 0.05, 1046, 0.3, 1.0, 1.5, 3.0);
    add_sweep(w, 0.05, 1800, 300, 1.5, 0.2, 0.8, 0.01);
    add_reverb(w, 0.45, 0.86);
    return w;
}

wave fx_laser() {
    wave w = silence(1.0);
    svf_t lp;
    double p1 = 0, p2 = 0, p3 = 0;
    for (size_t i = 0; i < w.size(); i++) {
        const double t = t_of(i);
        if (i % 32 == 0) {
            // The cutoff rises 300→3500 over the first 0.15 s, then falls to 900 over 0.8 s, with
            // q 3.
            const double fc =
                t < 0.15 ? glide(t, 300, 3500, 0.15) : glide(t - 0.15, 3500, 900, 0.8);
            lp.set(fc, 3.0);
        }
        // Two saws 0.7% apart beat against each other, and the shared pitch carries a 1% vibrato
        // at 7 Hz.
        const double f = 110 * (1.0 + 0.01 * std::sin(two_pi * 7 * t));
        float v = saw_blep(p1, f / rate) + 0.6f * saw_blep(p2, f * 1.007 / rate);
        v = lp.lp(v * 0.5f);
        const double whine = glide(t, 1900, 850, 0.8);
        v += 0.18f * sin_turn(p3);
        p1 += f / rate;
        p2 += f * 1.007 / rate;
        p3 += whine / rate;
        w[i] = static_cast<float>(v * adsr(t, 0.7, 0.02, 0.2, 0.7, 0.28));
    }
    return w;
}

wave fx_count() {
    wave w = silence(0.13);
    add_sweep(w, 0, 1600, 1600, 1, 0.7, 0.03, 0.0008);
    add_sweep(w, 0, 2450, 2450, 1, 0.35, 0.018, 0.0008);
    add_noise(w, 0, 151, 3000, 3000, 1, 1.0, 0.3, 0.004);
    return w;
}

wave fx_charge() {
    wave w = silence(1.1);
    double p = 0;
    for (size_t i = 0; i < w.size(); i++) {
        const double t = t_of(i);
        const double f = glide(t, 180, 1500, 0.95);
        // The tremolo phase 14t+10t² has a rate of 14+20t, so it speeds up from 14 Hz at the start
        // to 36 Hz at 1.1 s.
        const double trem = 0.6 + 0.4 * std::sin(two_pi * (14 * t + 10 * t * t));
        const double env =
            std::min(1.0, t / 0.2) * (t > 0.95 ? std::max(0.0, 1 - (t - 0.95) / 0.15) : 1.0);
        w[i] = static_cast<float>(0.6 * env * trem * (sin_turn(p) + 0.3 * sin_turn(2 * p)));
        p += f / rate;
    }
    // The noise is rendered in its own buffer so the same end fade can be applied to it alone. Its
    // 10 s decay barely falls within 1.1 s, and it swells in over 0.6 s.
    wave n = silence(1.1);
    add_noise(n, 0, 161, 500, 6000, 0.95, 4.0, 0.5, 10.0, 0.6, 1);
    for (size_t i = 0; i < w.size(); i++) {
        const double t = t_of(i);
        const double fade = t > 0.95 ? std::max(0.0, 1 - (t - 0.95) / 0.15) : 1.0;
        w[i] += static_cast<float>(n[i] * fade);
    }
    return w;
}

wave fx_powerup() {
    wave w = silence(0.7);
    const double notes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; k++) {
        const double f = midi_hz(notes[k]);
        // The four notes start 50 ms apart, and only the last gets the longer 0.12 s decay.
        const size_t s0 = static_cast<size_t>(0.05 * k * rate);
        double p = 0;
        for (size_t i = s0; i < w.size(); i++) {
            const double t = t_of(i - s0);
            const double env = std::min(1.0, t / 0.003) * std::exp(-t / (k == 3 ? 0.12 : 0.05));
            w[i] += static_cast<float>(0.4 * env * square_blep(p, f / rate, 0.25));
            p += f / rate;
        }
    }
    svf_t lp;
    lp.set(6000, 0.7);
    for (float& v : w) v = lp.lp(v);
    return w;
}

wave fx_cursor() {
    wave w = silence(0.08);
    add_sweep(w, 0, 1320, 1320, 1, 0.7, 0.022, 0.001);
    add_sweep(w, 0, 2640, 2640, 1, 0.2, 0.012, 0.001);
    return w;
}

wave fx_yes() {
    wave w = silence(0.6);
    add_bell(w, 0, midi_hz(88), 0.5, 0.08, 2.0, 1.0);
    add_bell(w, 0.07, midi_hz(95), 0.55, 0.16, 2.0, 1.0);
    return w;
}

wave fx_no() {
    wave w = silence(0.4);
    const double notes[] = {69, 64};
    for (int k = 0; k < 2; k++) {
        const double f = midi_hz(notes[k]);
        // The second, lower note starts 75 ms after the first and decays more slowly.
        const size_t s0 = static_cast<size_t>(0.075 * k * rate);
        double p = 0;
        for (size_t i = s0; i < w.size(); i++) {
            const double t = t_of(i - s0);
            const double env = std::min(1.0, t / 0.003) * std::exp(-t / (k ? 0.07 : 0.04));
            w[i] += static_cast<float>(0.5 * env * square_blep(p, f / rate, 0.5));
            p += f / rate;
        }
    }
    svf_t lp;
    lp.set(2200, 0.7);
    for (float& v : w) v = lp.lp(v);
    return w;
}

wave fx_pi() {
    wave w = silence(0.13);
    for (size_t i = 0; i < w.size(); i++) {
        const double t = t_of(i);
        const double env = adsr(t, 0.1, 0.004, 0.05, 0.85, 0.025);
        // The phase is taken straight from t rather than accumulated, which works here because
        // both frequencies are fixed.
        w[i] = static_cast<float>(env * (sin_turn(2000 * t) + 0.12 * sin_turn(4000 * t)));
    }
    return w;
}

// Each entry names a file under data_dir/se, a generator run once per write, and the peak level
// handed to write_wav.
struct effect_t {
    const char* file;
    std::function<wave()> make;
    double peak_db;  // frequent sounds sit lower
};

}  // namespace

// Writes every effect even after one fails, and returns how many writes failed: 0 means all
// succeeded.
int gen_effects(const std::string& data_dir) {
    const effect_t effects[] = {
        {"eshot.wav", fx_eshot, -7},     {"pshot.wav", fx_pshot, -7},
        {"pdeath.wav", fx_pdeath, -1.5}, {"bomb.wav", fx_bomb, -1},
        {"graze.wav", fx_graze, -9},     {"spell.wav", fx_spell, -2},
        {"extend.wav", fx_extend, -2},   {"suzu.wav", fx_suzu, -3},
        {"scrash.wav", fx_scrash, -1.5}, {"gon.wav", fx_gon, -3},
        {"damage.wav", fx_damage, -9},   {"bdeath.wav", fx_bdeath, -1},
        {"laser.wav", fx_laser, -4},     {"count.wav", fx_count, -4},
        {"charge.wav", fx_charge, -4},   {"powerup.wav", fx_powerup, -4},
        {"cursor.wav", fx_cursor, -7},   {"yes.wav", fx_yes, -4},
        {"no.wav", fx_no, -5},           {"pi.wav", fx_pi, -7},
    };
    int failures = 0;
    for (const effect_t& e : effects) {
        const std::string path = data_dir + "/se/" + e.file;
        if (!write_wav(path, e.make(), e.peak_db)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            failures++;
        }
    }
    return failures;
}

}  // namespace audio
