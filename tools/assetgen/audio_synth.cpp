// The synthesis toolkit: oscillators, envelopes, filters, reverb and delay, WAV and MP3 output.
#include "audio_synth.h"

#include <algorithm>
#include <cstdio>

namespace audio {

namespace {

// Supplies per-sample building blocks: a table sine, PolyBLEP saw and pulse oscillators, an ADSR
// envelope, edge fades, a state-variable filter, a comb/all-pass reverb, a ping-pong delay, level
// meters and a 16-bit mono WAV writer. The oscillators take phase in turns and wrap it themselves,
// so callers can let phase grow freely. The filter, reverb and delay keep state between run calls,
// so each instance must be fed one stream, one sample at a time, in order. write_wav works on its
// own copy: it DC-blocks, fades and normalises it, then writes the header and the samples.
constexpr int sin_table_bits = 12;
constexpr int sin_table_n = 1 << sin_table_bits;

struct sin_table_t {
    // The extra entry holds sin(2π), so sin_turn can read v[i+1] when i is sin_table_n - 1 without
    // wrapping.
    float v[sin_table_n + 1];
    sin_table_t() {
        for (int i = 0; i <= sin_table_n; i++)
            v[i] = static_cast<float>(std::sin(two_pi * i / sin_table_n));
    }
};
const sin_table_t sin_table;

float poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

void put_le16(FILE* f, int v) {
    std::fputc(v & 0xff, f);
    std::fputc((v >> 8) & 0xff, f);
}
void put_le32(FILE* f, uint32_t v) {
    for (int i = 0; i < 4; i++) std::fputc((v >> (8 * i)) & 0xff, f);
}

}  // namespace

float sin_turn(double phase) {
    // Wraps negative phases too: -0.25 becomes 0.75.
    double f = phase - std::floor(phase);
    const double x = f * sin_table_n;
    const int i = static_cast<int>(x);
    const float frac = static_cast<float>(x - i);
    return sin_table.v[i] + (sin_table.v[i + 1] - sin_table.v[i]) * frac;
}

float saw_blep(double phase, double dt) {
    const double t = phase - std::floor(phase);
    // The naive saw drops from +1 to -1 at the wrap; subtracting the blep rounds off that step.
    return static_cast<float>(2.0 * t - 1.0) - poly_blep(t, dt);
}

float square_blep(double phase, double dt, double width) {
    const double t = phase - std::floor(phase);
    // With width 0.25 the raw pulse averages 0.25 - 0.75 = -0.5, which equals 2 * width - 1, so
    // the final subtraction brings the mean back to zero.
    float v = t < width ? 1.0f : -1.0f;
    v += poly_blep(t, dt);
    // Shifting the phase by 1 - width moves the falling edge at t = width onto the wrap, where
    // poly_blep can correct it.
    double t2 = t + (1.0 - width);
    t2 -= std::floor(t2);
    v -= poly_blep(t2, dt);
    return v - static_cast<float>(2.0 * width - 1.0);  // a narrow pulse carries DC otherwise
}

// A zero attack or decay is skipped without dividing by zero. Example: a 0.01, d 0.1, s 0.5, len
// 0.05 gives held 0.8 at release; halfway through r the output is 0.8 * 0.25 = 0.2.
float adsr(double t, double len, double a, double d, double s, double r) {
    if (t < 0) return 0.0f;
    auto held = [&](double u) -> double {
        if (u < a) return u / a;
        u -= a;
        if (u < d) return 1.0 - (1.0 - s) * (u / d);
        return s;
    };
    if (t < len) return static_cast<float>(held(t));
    const double level = held(len);
    const double u = t - len;
    if (u >= r) return 0.0f;
    // Exponential-looking release that still reaches zero.
    const double k = 1.0 - u / r;
    return static_cast<float>(level * k * k);
}

void fade_edges(std::vector<float>& x, double in_s, double out_s) {
    const size_t n = x.size();
    const size_t ni = std::min(n, static_cast<size_t>(in_s * rate));
    const size_t no = std::min(n, static_cast<size_t>(out_s * rate));
    // The first sample becomes 0. An empty buffer runs neither loop, and overlapping fades
    // multiply.
    for (size_t i = 0; i < ni; i++) x[i] *= static_cast<float>(i) / ni;
    for (size_t i = 0; i < no; i++) x[n - 1 - i] *= static_cast<float>(i) / no;
}

void svf_t::set(double fc, double q) {
    // The cap of 0.45 * rate keeps the tan argument below π/2, so g stays finite.
    fc = std::clamp(fc, 10.0, rate * 0.45);
    g = static_cast<float>(std::tan(pi * fc / rate));
    k = static_cast<float>(1.0 / q);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

// ic1 and ic2 are the two integrator states carried between calls. The high output is the input
// minus the damped band and the low.
void svf_t::run(float x, float& lo, float& bp, float& hi) {
    const float v3 = x - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    lo = v2;
    bp = v1;
    hi = x - k * v1 - v2;
}

// The right channel's delay lines are 23 samples longer than the left's, which decorrelates the
// two sides. Width 1 gives wet1 1 and wet2 0, so there is no cross-feed; width 0 gives 0.5 each,
// which is mono.
reverb_t::reverb_t(double room, double damp, double width) {
    static const int comb_len[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int ap_len[4] = {556, 441, 341, 225};
    constexpr int spread = 23;
    for (int c = 0; c < 2; c++) {
        for (int i = 0; i < 8; i++) comb[c][i].buf.assign(comb_len[i] + c * spread, 0.0f);
        for (int i = 0; i < 4; i++) ap[c][i].buf.assign(ap_len[i] + c * spread, 0.0f);
    }
    feedback = static_cast<float>(room);
    damp1 = static_cast<float>(damp);
    damp2 = 1.0f - damp1;
    wet1 = static_cast<float>(width / 2 + 0.5);
    wet2 = static_cast<float>((1 - width) / 2);
}

void reverb_t::run(float in_l, float in_r, float& out_l, float& out_r) {
    // Both inputs are summed to one signal and scaled down before entering the combs.
    const float in = (in_l + in_r) * 0.015f;
    float o[2] = {0, 0};
    for (int c = 0; c < 2; c++) {
        for (comb_t& cb : comb[c]) {
            const float y = cb.buf[cb.i];
            // A one-pole low-pass inside each comb's feedback, so higher damp darkens the tail.
            cb.store = y * damp2 + cb.store * damp1;
            cb.buf[cb.i] = in + cb.store * feedback;
            if (++cb.i == cb.buf.size()) cb.i = 0;
            o[c] += y;
        }
        for (allpass_t& a : ap[c]) {
            const float b = a.buf[a.i];
            // An all-pass with fixed gain 0.5.
            a.buf[a.i] = o[c] + b * 0.5f;
            o[c] = b - o[c];
            if (++a.i == a.buf.size()) a.i = 0;
        }
    }
    out_l = o[0] * wet1 + o[1] * wet2;
    out_r = o[1] * wet1 + o[0] * wet2;
}

delay_t::delay_t(int samples_l, int samples_r, double feedback, double damp)
    : bl(samples_l, 0.0f),
      br(samples_r, 0.0f),
      fb(static_cast<float>(feedback)),
      d(static_cast<float>(damp)) {}

void delay_t::run(float in_l, float in_r, float& out_l, float& out_r) {
    const float yl = bl[il];
    const float yr = br[ir];
    // With d at 1 the echo passes undamped; smaller values darken each repeat.
    lp_l += (yl - lp_l) * d;
    lp_r += (yr - lp_r) * d;
    // Ping-pong: each side feeds the other.
    bl[il] = in_l + lp_r * fb;
    br[ir] = in_r + lp_l * fb;
    if (++il == bl.size()) il = 0;
    if (++ir == br.size()) ir = 0;
    // Only the delayed signal is returned; the dry input is not mixed in.
    out_l = yl;
    out_r = yr;
}

double peak_of(const std::vector<float>& x) {
    double p = 0;
    for (float v : x) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

double rms_of(const std::vector<float>& x) {
    if (x.empty()) return 0;
    double s = 0;
    for (float v : x) s += static_cast<double>(v) * v;
    return std::sqrt(s / x.size());
}

bool write_wav(const std::string& path, std::vector<float> mono, double peak_db) {
    // Block any DC (a sub-audible high-pass) so the sound settles back to rest.
    dc_block_t dc;
    for (float& v : mono) v = dc.run(v);
    fade_edges(mono, 0.001, 0.0);
    // A raised-cosine tail so whatever still rings at the end dies away instead of stopping.
    const size_t tail = std::min(mono.size() * 3 / 10, static_cast<size_t>(0.06 * rate));
    for (size_t i = 0; i < tail; i++) {
        // The weight falls to exactly 0 at the last sample, where cos(π) = -1.
        const double w = 0.5 + 0.5 * std::cos(pi * (i + 1) / tail);
        mono[mono.size() - tail + i] *= static_cast<float>(w);
    }
    const double p = peak_of(mono);
    // A silent buffer gets gain 0 instead of a division by zero.
    const double gain = p > 0 ? std::pow(10.0, peak_db / 20.0) / p : 0.0;

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const uint32_t data_bytes = static_cast<uint32_t>(mono.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts the 36 header bytes after this field plus the sample data.
    put_le32(f, 36 + data_bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put_le32(f, 16);
    put_le16(f, 1);  // PCM
    put_le16(f, 1);  // mono
    put_le32(f, rate);
    // The byte rate and block align assume 2 bytes per mono sample.
    put_le32(f, rate * 2);
    put_le16(f, 2);
    put_le16(f, 16);
    std::fwrite("data", 1, 4, f);
    put_le32(f, data_bytes);
    for (float v : mono) {
        const double s = std::clamp(v * gain, -1.0, 1.0);
        put_le16(f, static_cast<int>(std::lround(s * 32767.0)));
    }
    // Checks the stream error before fclose, so a failed write is still reported.
    const bool ok = std::ferror(f) == 0;
    return std::fclose(f) == 0 && ok;
}

}  // namespace audio
