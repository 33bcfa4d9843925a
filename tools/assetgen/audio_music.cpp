// The music renderer: songs played through the synth voices into looping tracks.
#include "audio_music.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace audio {

namespace {

// Buses are sized this many seconds past the intro and past the body, so notes that start near the
// end still ring out in full; voice caps each note at 4.5 seconds, which fits inside this margin.
constexpr double tail_seconds = 5.0;     // longest ring-out of a note plus room for the reverb
// In render_song, this bounds how far before the body's second pass the effects start running, and
// it is capped at one body length.
constexpr double warmup_seconds = 12.0;  // reverb and delay settle to silence well within this

// One parsed melody note. It holds a start step and a length on the section's 16-per-bar grid, a
// MIDI note number, and a velocity: 0.8 normally, 1.0 when the token began with '!'.
struct note_ev_t {
    int step, len, midi;
    float vel;
};

// One chord span on the step grid. none marks a '.' rest. iv holds semitone offsets above root,
// and some reach past the octave (14). bass equals root unless a slash bass was given.
struct chord_ev_t {
    int step, len;
    bool none;
    int root, bass;  // pitch classes
    std::vector<int> iv;
};

// Three stereo buses that add_mono fills in parallel: the dry mix, the reverb send and the delay
// send. resize keeps all three the same length, so one index addresses each of them.
struct buses_t {
    stereo_t dry, rev, dly;
    void resize(size_t n) {
        dry.resize(n);
        rev.resize(n);
        dly.resize(n);
    }
};

// Returns a MIDI number built from a letter, an optional '#' or 'b', and an octave, and sets *ok
// only on success. "a4" gives 12 * 5 + 9 = 69, and "bb3" gives 12 * 4 + 10 = 58.
int parse_pitch(const std::string& s, bool* ok) {
    static const int pcs[7] = {9, 11, 0, 2, 4, 5, 7};  // a..g
    *ok = false;
    if (s.empty() || s[0] < 'a' || s[0] > 'g') return 0;
    int pc = pcs[s[0] - 'a'];
    size_t i = 1;
    // A 'b' after the letter counts as a flat only when more characters follow. So "bb3" is B-flat
    // 3, while a lone "bb" fails the octave check below.
    if (i < s.size() && s[i] == '#')
        pc++, i++;
    else if (i < s.size() && s[i] == 'b' && i + 1 < s.size())
        pc--, i++;
    // If the octave digit is missing, parsing fails; with *ok false, the caller warns and drops
    // the note.
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return 0;
    const int oct = std::atoi(s.c_str() + i);
    *ok = true;
    // The pitch class is not wrapped, so "cb4" yields 59, one below c4's 60.
    return 12 * (oct + 1) + pc;
}

void warn(const char* what, const std::string& msg) {
    std::fprintf(stderr, "assetgen: music %s: %s\n", what, msg.c_str());
}

// "e5:4 g5:2 . - |" -> notes; lengths persist until changed; '-' extends the previous note.
std::vector<note_ev_t> parse_line(const std::string& text, int total, const char* what) {
    std::vector<note_ev_t> out;
    std::istringstream in(text);
    std::string tok;
    // The cursor starts at step 0 and the length defaults to 4 steps. A ":n" suffix sets the
    // length for this token and every later one until the next suffix. For example, "e5:4 g5:2 .
    // -" puts e5 at 0 for 4 steps and g5 at 4 for 2; the rest then covers 6..7, and '-' grows g5
    // to 4 steps, leaving the cursor at 10.
    int pos = 0, len = 4;
    while (in >> tok) {
        if (tok == "|") {
            // Bar lines only check alignment to 16-step bars; they never move the cursor.
            if (pos % 16 != 0) warn(what, "bar line at step " + std::to_string(pos));
            continue;
        }
        float vel = 0.8f;
        if (tok[0] == '!') {
            vel = 1.0f;
            tok.erase(0, 1);
        }
        const size_t colon = tok.find(':');
        std::string base = tok.substr(0, colon);
        if (colon != std::string::npos) len = std::atoi(tok.c_str() + colon + 1);
        if (base == ".") {
        } else if (base == "-") {
            // A '-' before any note has nothing to extend, so it only advances the cursor.
            if (!out.empty()) out.back().len += len;
        } else {
            bool ok;
            const int m = parse_pitch(base, &ok);
            if (!ok)
                warn(what, "bad note '" + tok + "'");
            else
                out.push_back({pos, len, m, vel});
        }
        pos += len;
    }
    // Empty text skips the length check, so a section may leave a melody line out entirely.
    if (!text.empty() && pos != total) {
        warn(what,
             "length " + std::to_string(pos) + " steps, section has " + std::to_string(total));
    }
    return out;
}

// Parses chord tokens such as "Am7/G:8". It follows the same persistent-length and '.' rest rules
// as parse_line, but the length defaults to 16 steps, one bar.
std::vector<chord_ev_t> parse_chords(const std::string& text, int total, const char* what) {
    // Qualities are matched by exact string, so table order does not matter. The empty name makes
    // a bare root a major triad.
    static const struct {
        const char* name;
        std::vector<int> iv;
    } qualities[] = {
        {"maj7", {0, 4, 7, 11}},
        {"m7b5", {0, 3, 6, 10}},
        {"madd9", {0, 3, 7, 14}},
        {"7sus4", {0, 5, 7, 10}},
        {"add9", {0, 4, 7, 14}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},
        {"m7", {0, 3, 7, 10}},
        {"m9", {0, 3, 7, 10, 14}},
        {"m6", {0, 3, 7, 9}},
        {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},
        {"9", {0, 4, 7, 10, 14}},
        {"6", {0, 4, 7, 9}},
        {"5", {0, 7}},
        {"", {0, 4, 7}},
    };
    static const int pcs[7] = {9, 11, 0, 2, 4, 5, 7};
    std::vector<chord_ev_t> out;
    std::istringstream in(text);
    std::string tok;
    int pos = 0, len = 16;
    while (in >> tok) {
        if (tok == "|") continue;
        const size_t colon = tok.find(':');
        std::string base = tok.substr(0, colon);
        if (colon != std::string::npos) len = std::atoi(tok.c_str() + colon + 1);
        chord_ev_t c{pos, len, base == ".", 0, 0, {}};
        if (!c.none) {
            std::string bass;
            const size_t slash = base.find('/');
            if (slash != std::string::npos) {
                bass = base.substr(slash + 1);
                base = base.substr(0, slash);
            }
            // pc_of consumes the letter and accidental from its argument, leaving only the quality
            // suffix in base. For "Am7/G" this gives root 9, base "m7" and bass 7. A bad letter
            // warns and yields 0 without consuming anything, so the quality lookup then warns as
            // well.
            auto pc_of = [&](std::string& s) {
                if (s.empty() || s[0] < 'A' || s[0] > 'G') {
                    warn(what, "bad chord '" + tok + "'");
                    return 0;
                }
                int pc = pcs[s[0] - 'A'];
                s.erase(0, 1);
                if (!s.empty() && s[0] == '#')
                    pc++, s.erase(0, 1);
                else if (!s.empty() && s[0] == 'b')
                    pc--, s.erase(0, 1);
                // Wrapping keeps flats in 0..11: "Cb" gives (-1 + 12) % 12 = 11.
                return (pc + 12) % 12;
            };
            c.root = pc_of(base);
            c.bass = bass.empty() ? c.root : pc_of(bass);
            bool found = false;
            for (const auto& q : qualities) {
                if (base == q.name) {
                    c.iv = q.iv;
                    found = true;
                    break;
                }
            }
            if (!found) warn(what, "unknown chord quality '" + tok + "'");
            // An unknown quality falls back to a major triad, so the chord still sounds.
            if (c.iv.empty()) c.iv = {0, 4, 7};
        }
        out.push_back(c);
        pos += len;
    }
    // Unlike parse_line, this check also runs on empty text, which spans 0 steps.
    if (pos != total) {
        warn(what,
             "chords span " + std::to_string(pos) + " steps, section has " + std::to_string(total));
    }
    return out;
}

// Does a linear search for the span that contains step. A '.' span, or a step past the last span,
// returns null, so pattern notes at that step are skipped.
const chord_ev_t* chord_at(const std::vector<chord_ev_t>& chords, int step) {
    for (const chord_ev_t& c : chords) {
        if (step >= c.step && step < c.step + c.len) return c.none ? nullptr : &c;
    }
    return nullptr;
}

// Chord tones placed upward from a floor note, sorted.
std::vector<int> voicing(const chord_ev_t& c, int floor_note) {
    std::vector<int> v;
    for (int iv : c.iv) {
        // Each tone becomes the first note at or above floor_note with its pitch class. With root
        // C (0) and floor 55, iv 0 gives 55 + 5 = 60, iv 4 gives 64 and iv 7 gives 55, which sort
        // to {55, 60, 64}. An offset of 14 folds into the octave and sounds as 2.
        int n = floor_note + ((c.root + iv - floor_note) % 12 + 12) % 12;
        v.push_back(n);
    }
    std::sort(v.begin(), v.end());
    // Removes tones that landed on the same note after folding.
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// ---- voices: each renders one note into a mono buffer ----

// Cheap tanh-like saturation (exact at 0, flattens to 1 at |x| = 3).
double soft_sat(double x) {
    // At |x| = 3 the rational form already equals 1 (3 * 36 / 108), so clamping beyond it keeps
    // the curve continuous. At x = 1 it gives 28 / 36, about 0.78.
    if (x > 3) return 1;
    if (x < -3) return -1;
    return x * (27 + x * x) / (27 + 9 * x * x);
}

// Renders into a per-thread scratch buffer (reused, so long notes do not fault in fresh pages).
const std::vector<float>& voice(const inst_t& in, int midi, double dur, float vel, uint32_t seed) {
    // The returned reference points into this buffer, so it stays valid only until the next voice
    // call on the same thread. Each caller here mixes it in with add_mono before rendering another
    // note.
    thread_local std::vector<float> out;
    const double f = midi_hz(midi + 12 * in.octave);
    const double rel = in.release;
    double len = dur + rel;
    // Note plus release is capped at 4.5 seconds, which tail_seconds leaves room for.
    len = std::min(len, 4.5);
    out.assign(static_cast<size_t>(len * rate), 0.0f);
    const size_t n = out.size();
    const double dt = f / rate;
    rng_t rng(seed);
    switch (in.kind) {
        case INST_PLUCK: {
            // Karplus-Strong string with a fractional delay; brightness shapes the pluck.
            const double delay = rate / f - 0.5;
            const size_t size = static_cast<size_t>(delay) + 4;
            std::vector<float> line(size, 0.0f);
            float lp = 0;
            // The line starts as noise through a one-pole lowpass whose coefficient runs from 0.25
            // (bright 0) to 0.95 (bright 1). Brighter instruments therefore begin with more high
            // content.
            const float a = 0.25f + 0.7f * in.bright;
            for (size_t i = 0; i < size; i++) {
                lp += (rng.bi() - lp) * a;
                line[i] = lp;
            }
            const double t60 = 1.6 * std::pow(330.0 / f, 0.35);
            // rho is the loss per pass that brings the string down to 0.001 after t60 seconds,
            // which is f * t60 passes. At 330 Hz, t60 is 1.6 s, so rho = 0.001^(1/528); lower
            // notes get a longer t60.
            const float rho = static_cast<float>(std::pow(0.001, 1.0 / (f * t60)));
            size_t w = 0;
            const double di = std::floor(delay);
            const float frac = static_cast<float>(delay - di);
            float prev = 0;
            for (size_t i = 0; i < n; i++) {
                // Read delay samples back (with interpolation), average with the previous read.
                size_t r0 = w + size - static_cast<size_t>(di);
                if (r0 >= size) r0 -= size;
                const size_t r1 = r0 == 0 ? size - 1 : r0 - 1;
                const float y = line[r0] * (1 - frac) + line[r1] * frac;
                const float nv = rho * 0.5f * (y + prev);
                prev = y;
                line[w] = nv;
                if (++w == size) w = 0;
                const double t = static_cast<double>(i) / rate;
                // The note holds at full level for dur, then fades linearly to zero over the
                // release time.
                const double env = t < dur ? 1.0 : std::max(0.0, 1.0 - (t - dur) / rel);
                // The string's output sits well below the other voices; bring it level.
                out[i] = static_cast<float>(3.5 * y * env * std::min(1.0, t / 0.001));
            }
            break;
        }
        case INST_BELL:
        case INST_METAL: {
            // The modulator runs at 3.5 times the carrier for bell and 1.414 times for metal.
            // Metal also gets a higher starting index, so it is harsher.
            const double ratio = in.kind == INST_BELL ? 3.5 : 1.414;
            const double idx0 =
                in.kind == INST_BELL ? 1.0 + 2.0 * in.bright : 2.5 + 4.0 * in.bright;
            const double decay = 1.4 * std::pow(440.0 / f, 0.3);
            double pc = 0, pm = 0, amp = 1.0, idx = idx0;
            // These are per-sample multipliers. Amplitude decays with time constant decay, while
            // the modulation index decays three times faster, so the attack is bright and the tail
            // close to a pure tone. At 440 Hz, decay is 1.4 s.
            const double amp_k = std::exp(-1.0 / (decay * rate)),
                         idx_k = std::exp(-1.0 / (decay * 0.3 * rate));
            for (size_t i = 0; i < n; i++) {
                const double t = static_cast<double>(i) / rate;
                const double env = amp * std::min(1.0, t / 0.002) *
                                   (t < dur ? 1.0 : std::max(0.0, 1.0 - (t - dur) / rel));
                out[i] = static_cast<float>(env * sin_turn(pc + idx * sin_turn(pm) / two_pi));
                pc += dt;
                pm += dt * ratio;
                amp *= amp_k;
                idx *= idx_k;
            }
            break;
        }
        case INST_EPIANO: {
            // The carrier modulates itself with an index that fades over about 0.5 s. A tine
            // partial at 13 times the pitch starts at 0.12 and dies away in about 80 ms, shaping
            // the attack.
            double pc = 0, pt = 0, idx = 0.6 + 1.4 * in.bright, amp = 1.0, tine = 0.12;
            const double idx_k = std::exp(-1.0 / (0.5 * rate)),
                         amp_k = std::exp(-1.0 / (2.2 * rate));
            const double tine_k = std::exp(-1.0 / (0.08 * rate));
            for (size_t i = 0; i < n; i++) {
                const double t = static_cast<double>(i) / rate;
                const double env = amp * adsr(t, dur, 0.003, 0.1, 1.0, rel);
                out[i] = static_cast<float>(
                    env * (sin_turn(pc + idx * sin_turn(pc) / two_pi) + tine * sin_turn(pt)));
                pc += dt;
                pt += dt * 13.0;
                idx *= idx_k;
                amp *= amp_k;
                tine *= tine_k;
            }
            break;
        }
        case INST_FLUTE: {
            svf_t breath;
            // Breath noise is bandpassed around 2.2 times the pitch, with the centre capped at
            // 9000 Hz.
            breath.set(std::min(2.2 * f, 9000.0), 2.0);
            double p = 0, chiff_env = 1.0;
            const double chiff_k = std::exp(-1.0 / (0.05 * rate));
            for (size_t i = 0; i < n; i++) {
                const double t = static_cast<double>(i) / rate;
                // Vibrato of ±0.4 % at 5.2 Hz fades in between 0.25 s and 0.55 s into the note.
                const double vib =
                    1.0 + 0.004 * std::min(1.0, std::max(0.0, t - 0.25) / 0.3) * sin_turn(5.2 * t);
                const double env = adsr(t, dur, 0.07, 0.15, 0.85, rel);
                // The chiff starts at 0.31 and decays toward a constant breath level of 0.06.
                const double chiff = 0.25 * chiff_env + 0.06;
                chiff_env *= chiff_k;
                const float b = breath.band(rng.bi());
                out[i] = static_cast<float>(env * (sin_turn(p) + 0.18 * sin_turn(2 * p) +
                                                   0.05 * sin_turn(3 * p) + chiff * b));
                p += dt * vib;
            }
            break;
        }
        case INST_LEAD:
        case INST_SQUARE: {
            svf_t lp;
            double p1 = 0, p2 = 0, p3 = 0;
            // det is 7 cents. The lead stacks two saws, one 7 cents sharp and one 7 cents flat,
            // over a square an octave below. The square kind mixes square_blep on p1 with a sine
            // on p2.
            const double det = std::pow(2.0, 7.0 / 1200.0);
            for (size_t i = 0; i < n; i++) {
                const double t = static_cast<double>(i) / rate;
                // Filter coefficients are recomputed only every 32 samples. The cutoff falls from
                // 300 + f * (1.5 + 5 * bright) toward 300 + f * (1.5 + 2 * bright) with a 0.25 s
                // time constant.
                if (i % 32 == 0) {
                    const double fe = std::exp(-t / 0.25);
                    lp.set(300 + f * (1.5 + 5.0 * in.bright * (0.4 + 0.6 * fe)), 0.9);
                }
                const double vib =
                    1.0 + 0.005 * std::min(1.0, std::max(0.0, t - 0.3) / 0.3) * sin_turn(5.5 * t);
                float v;
                if (in.kind == INST_LEAD) {
                    v = 0.5f * (saw_blep(p1, dt * det) + saw_blep(p2, dt / det)) +
                        0.3f * square_blep(p3, dt * 0.5);
                } else {
                    v = square_blep(p1, dt, 0.3) * 0.8f + 0.2f * sin_turn(p2);
                }
                out[i] = static_cast<float>(lp.lp(v) * adsr(t, dur, 0.006, 0.3, 0.7, rel));
                p1 += dt * det * vib;
                p2 += dt / det * vib;
                p3 += dt * 0.5 * vib;
            }
            break;
        }
        case INST_PAD: {
            svf_t lp;
            lp.set(500 + 2200 * in.bright, 0.7);
            // Random start phases from the seeded rng keep the three detuned saws (-9, 0 and +8
            // cents) of stacked pad notes from lining up.
            double p[3] = {rng.uni(), rng.uni(), rng.uni()};
            const double det[3] = {std::pow(2.0, -9.0 / 1200.0), 1.0, std::pow(2.0, 8.0 / 1200.0)};
            for (size_t i = 0; i < n; i++) {
                const double t = static_cast<double>(i) / rate;
                float v = 0;
                for (int k = 0; k < 3; k++) {
                    v += saw_blep(p[k], dt * det[k]);
                    p[k] += dt * det[k];
                }
                out[i] = static_cast<float>(lp.lp(v * 0.4f) * adsr(t, dur, 0.35, 0.6, 0.8, rel));
            }
            break;
        }
        case INST_BASS: {
            double p = 0;
            for (size_t i = 0; i < n; i++) {
                const double t = static_cast<double>(i) / rate;
                // The second harmonic grows with bright, and soft_sat at drive 1.4 rounds the
                // peaks.
                const double x = sin_turn(p) + 0.2 * sin_turn(2 * p) * (0.3 + in.bright);
                out[i] =
                    static_cast<float>(soft_sat(1.4 * x) * adsr(t, dur, 0.004, 0.25, 0.75, rel));
                p += dt;
            }
            break;
        }
        case INST_SAWBASS: {
            svf_t lp;
            double p1 = 0, p2 = 0;
            for (size_t i = 0; i < n; i++) {
                const double t = static_cast<double>(i) / rate;
                if (i % 32 == 0)
                    lp.set(120 + f * 1.5 + 1600 * in.bright * std::exp(-t / 0.09), 1.3);
                const float v = saw_blep(p1, dt) * 0.7f + 0.5f * sin_turn(p2);
                out[i] = static_cast<float>(lp.lp(v) * adsr(t, dur, 0.003, 0.2, 0.7, rel));
                p1 += dt;
                p2 += dt;
            }
            break;
        }
        // Any other kind renders silence for the full length.
        default:
            break;
    }
    // Velocity is applied last, after each voice's own envelope.
    for (float& v : out) v *= vel;
    return out;
}

// ---- drums, rendered once per song ----

enum drum_t {
    D_KICK,
    D_SNARE,
    D_HAT,
    D_OHAT,
    D_TOM_LO,
    D_TOM_HI,
    D_CRASH,
    D_CLAP,
    D_SHAKER,
    D_RIM,
    // D_N counts the drums and sizes every per-drum array in drum_kit_t, whose entries must follow
    // this enum order.
    D_N
};

struct drum_kit_t {
    std::vector<float> s[D_N];
    // Each drum has a pan (-1 is left and 1 is right in add_mono), a reverb send and a level.
    float pan[D_N] = {0, 0.05f, 0.3f, 0.3f, -0.25f, 0.25f, -0.2f, 0.1f, -0.4f, 0.15f};
    float rev[D_N] = {0.03f, 0.18f, 0.05f, 0.08f, 0.25f, 0.22f, 0.25f, 0.2f, 0.1f, 0.15f};
    float level[D_N] = {1.0f, 0.75f, 0.28f, 0.24f, 0.8f, 0.7f, 0.35f, 0.55f, 0.2f, 0.4f};
};

// Renders one drum as a mono one-shot. The seed fixes its noise, so the same seed rebuilds an
// identical kit.
std::vector<float> drum_hit(int d, uint32_t seed) {
    rng_t rng(seed);
    auto make = [](double s) { return std::vector<float>(static_cast<size_t>(s * rate), 0.0f); };
    std::vector<float> w;
    svf_t f1, f2;
    switch (d) {
        case D_KICK: {
            w = make(0.45);
            double p = 0;
            for (size_t i = 0; i < w.size(); i++) {
                const double t = static_cast<double>(i) / rate;
                // Pitch sweeps from 155 Hz down to 45 Hz with a 35 ms time constant, and a 4 ms
                // noise burst adds the click.
                const double fr = 45 + 110 * std::exp(-t / 0.035);
                const double env = std::exp(-t / 0.16) * std::min(1.0, t / 0.0015);
                w[i] =
                    static_cast<float>(env * sin_turn(p) + 0.3 * std::exp(-t / 0.004) * rng.bi());
                p += fr / rate;
            }
            break;
        }
        case D_SNARE:
        case D_CLAP:
        case D_RIM: {
            w = make(d == D_RIM ? 0.12 : 0.35);
            f1.set(d == D_CLAP ? 1300 : 3500, d == D_CLAP ? 2.0 : 0.8);
            double p = 0;
            for (size_t i = 0; i < w.size(); i++) {
                const double t = static_cast<double>(i) / rate;
                float nz = f1.band(rng.bi());
                double env;
                if (d == D_CLAP) {
                    // During its first 30 ms, the clap restarts its envelope every 10 ms, giving
                    // bursts at 0, 10 and 20 ms. After that, one 90 ms decay runs, measured from
                    // 20 ms.
                    const double tt = t < 0.03 ? std::fmod(t, 0.01) : t - 0.02;
                    env = std::exp(-tt / (t < 0.03 ? 0.004 : 0.09));
                } else {
                    env = std::exp(-t / (d == D_RIM ? 0.015 : 0.09));
                }
                const double tone =
                    d == D_CLAP ? 0.0
                                : std::exp(-t / 0.05) * sin_turn(p) * (d == D_RIM ? 0.8 : 0.6);
                w[i] = static_cast<float>(env * nz * 1.4 + tone) *
                       static_cast<float>(std::min(1.0, t / 0.001));
                // The snare body rings at 185 Hz and the rim at 820 Hz; the clap gets no tone.
                p += (d == D_RIM ? 820.0 : 185.0) / rate;
            }
            break;
        }
        case D_HAT:
        case D_OHAT:
        case D_SHAKER: {
            w = make(d == D_OHAT ? 0.45 : 0.12);
            f1.set(d == D_SHAKER ? 6500 : 8000, 0.7);
            f2.set(d == D_SHAKER ? 5000 : 10500, 1.2);
            for (size_t i = 0; i < w.size(); i++) {
                const double t = static_cast<double>(i) / rate;
                // Noise is highpassed and then bandpassed. The shaker uses lower bands and a 12 ms
                // swell instead of an instant attack.
                const float nz = f2.band(f1.hp(rng.bi()));
                const double env = d == D_SHAKER ? std::min(1.0, t / 0.012) * std::exp(-t / 0.035)
                                                 : std::exp(-t / (d == D_OHAT ? 0.16 : 0.028)) *
                                                       std::min(1.0, t / 0.0005);
                w[i] = static_cast<float>(env * nz * 2.0);
            }
            break;
        }
        case D_TOM_LO:
        case D_TOM_HI: {
            // Taiko-like: deep pitched skin with a soft thump.
            w = make(0.8);
            const double base = d == D_TOM_LO ? 72 : 118;
            f1.set(600, 0.7);
            double p = 0;
            for (size_t i = 0; i < w.size(); i++) {
                const double t = static_cast<double>(i) / rate;
                // The skin starts 1.5 times above its base pitch (108 Hz for the low tom) and
                // falls to the base within a few tens of milliseconds.
                const double fr = base * (1 + 0.5 * std::exp(-t / 0.03));
                const double env =
                    std::exp(-t / (d == D_TOM_LO ? 0.3 : 0.2)) * std::min(1.0, t / 0.002);
                w[i] = static_cast<float>(
                    env * (sin_turn(p) + 0.4 * std::exp(-t / 0.02) * f1.lp(rng.bi())));
                p += fr / rate;
            }
            break;
        }
        case D_CRASH: {
            w = make(2.2);
            f1.set(4500, 0.7);
            double pm = 0, pc = 0;
            for (size_t i = 0; i < w.size(); i++) {
                const double t = static_cast<double>(i) / rate;
                const double env = std::exp(-t / 0.6) * std::min(1.0, t / 0.002);
                // A fixed FM tone at 1480 Hz with ratio 1.73 adds a metallic ring under the
                // highpassed noise.
                const double metal = sin_turn(pc + 3.0 * sin_turn(pm) / two_pi);
                w[i] = static_cast<float>(env * (f1.hp(rng.bi()) * 1.2 + 0.15 * metal));
                pc += 1480.0 / rate;
                pm += 1480.0 * 1.73 / rate;
            }
            break;
        }
        default:
            break;
    }
    return w;
}

void add_mono(buses_t& b, const std::vector<float>& x, size_t at, float gain, float pan, float rev,
              float dly) {
    // Pans at equal power. pan -1 gives angle 0, which sends the whole gain times √2 to the left.
    // pan 0 gives π/4, where each side gets exactly gain (cos π/4 · √2 = 1). pan 1 sends
    // everything right.
    const float a = static_cast<float>((pan + 1.0) * pi / 4);
    const float gl = gain * std::cos(a) * 1.41421356f, gr = gain * std::sin(a) * 1.41421356f;
    // Samples past the bus end are dropped, and a start at or beyond the end writes nothing.
    const size_t n = std::min(x.size(), b.dry.size() > at ? b.dry.size() - at : 0);
    for (size_t i = 0; i < n; i++) {
        const float l = x[i] * gl, r = x[i] * gr;
        b.dry.l[at + i] += l;
        b.dry.r[at + i] += r;
        // Sends are taken after panning, so reverb and delay keep the source's stereo position.
        if (rev > 0) {
            b.rev.l[at + i] += l * rev;
            b.rev.r[at + i] += r * rev;
        }
        if (dly > 0) {
            b.dly.l[at + i] += l * dly;
            b.dly.r[at + i] += r * dly;
        }
    }
}

// Plays a list of sections into the buses from sample 0; positions are rounded per event from
// the section's step grid so that the same material always lands on the same samples.
void render_sections(const song_t& song, const std::vector<section_t>& secs, double step_len,
                     const drum_kit_t& kit, uint32_t seed, buses_t& b) {
    // base is the current section's step offset from sample 0. ev_seed advances once per note, so
    // every note gets its own repeatable noise and phases.
    int base = 0;
    uint32_t ev_seed = seed;
    // Positions are rounded from the absolute step each time, so errors never build up. With
    // step_len 5512.5, step 3 lands on llround(16537.5) = 16538, however many sections came
    // before.
    auto at = [&](int step) { return static_cast<size_t>(std::llround((base + step) * step_len)); };
    // Converts a step count to seconds, for note durations.
    auto sec_of = [&](double steps) { return steps * step_len / rate; };
    for (const section_t& s : secs) {
        const int total = s.bars * 16;
        // The song's file name labels any warnings from the parsers.
        const std::string tag = song.file;
        const auto chords = parse_chords(s.chords, total, tag.c_str());
        struct line_t {
            const std::string* text;
            const inst_t* inst;
        };
        // Both melody lines share this loop. An empty line, or an instrument of kind INST_NONE, is
        // skipped.
        for (const line_t& ln : {line_t{&s.lead, &song.lead}, line_t{&s.lead2, &song.lead2}}) {
            if (ln.text->empty() || ln.inst->kind == INST_NONE) continue;
            for (const note_ev_t& e : parse_line(*ln.text, total, tag.c_str())) {
                const auto& v = voice(*ln.inst, e.midi, sec_of(e.len), e.vel, ++ev_seed);
                add_mono(b, v, at(e.step), ln.inst->gain, ln.inst->pan, ln.inst->rev, ln.inst->dly);
            }
        }
        if (s.pad && song.pad.kind != INST_NONE) {
            for (const chord_ev_t& c : chords) {
                if (c.none) continue;
                // Pad chords are voiced upward from note 55. Their tones alternate 0.35 either
                // side of the pad's pan, with the lowest tone to the left.
                const auto notes = voicing(c, 55);
                for (size_t k = 0; k < notes.size(); k++) {
                    const auto& v = voice(song.pad, notes[k], sec_of(c.len), 0.6f, ++ev_seed);
                    const float pan = song.pad.pan + (k % 2 ? 0.35f : -0.35f);
                    add_mono(b, v, at(c.step), song.pad.gain, pan, song.pad.rev, song.pad.dly);
                }
            }
        }
        // Bass and arpeggio: 16-step patterns read against the chord of each step.
        auto pattern_notes = [&](const std::string& pat, bool is_bass) {
            if (pat.empty()) return;
            const inst_t& in = is_bass ? song.bass : song.arp;
            if (in.kind == INST_NONE) return;
            // The pattern repeats through the section by indexing modulo its length, so a
            // 16-character pattern plays in every bar.
            const int plen = static_cast<int>(pat.size());
            for (int st = 0; st < total; st++) {
                const char c = pat[st % plen];
                if (c == '-' || c == '.' || c == ' ') continue;
                // A note lasts one step plus one for each following '-', stopping at the section
                // end, so "x---" gives 4 steps.
                int len = 1;
                while (st + len < total && pat[(st + len) % plen] == '-') len++;
                // The chord is looked up only at the note's start, even if the note outlasts that
                // chord.
                const chord_ev_t* ch = chord_at(chords, st);
                if (!ch) continue;
                int midi;
                float vel = 0.8f;
                if (is_bass) {
                    // Bass pitches are folded into 36..47, so bass pitch class 7 gives 43. 'F'
                    // plays the fifth of the chord root and 'O' the bass an octave up. 'T' plays
                    // the chord's second interval above the root, or 4 if the chord has only one.
                    // 'r' plays the bass softer; any other letter plays the bass.
                    const int root = 36 + ((ch->bass - 36) % 12 + 12) % 12;
                    const int real_root = 36 + ((ch->root - 36) % 12 + 12) % 12;
                    switch (c) {
                        case 'F':
                            midi = real_root + 7;
                            break;
                        case 'O':
                            midi = root + 12;
                            break;
                        case 'T':
                            midi = real_root + (ch->iv.size() > 1 ? ch->iv[1] : 4);
                            break;
                        case 'r':
                            midi = root;
                            vel = 0.55f;
                            break;
                        default:
                            midi = root;
                            break;
                    }
                    // Anything from 52 up drops an octave, so real root 47 with 'F' (54) plays 42.
                    if (midi >= 52) midi -= 12;
                } else {
                    if (c < '0' || c > '9') continue;
                    const auto tones = voicing(*ch, 62);
                    const int k = c - '0';
                    // Digits index the chord tones voiced from 62 and climb an octave for each
                    // full pass through them. With three tones, '4' plays tones[1] + 12.
                    midi = tones[k % tones.size()] + 12 * static_cast<int>(k / tones.size());
                    // Steps falling on each beat (every fourth step) are accented.
                    vel = (st % 4 == 0) ? 0.85f : 0.65f;
                }
                const auto& v = voice(in, midi, sec_of(len), vel, ++ev_seed);
                add_mono(b, v, at(st), in.gain, in.pan, in.rev, in.dly);
            }
        };
        pattern_notes(s.bass, true);
        pattern_notes(s.arp, false);
        // Drums.
        const bool has_fill = !s.fill.kick.empty() || !s.fill.snare.empty() ||
                              !s.fill.hat.empty() || !s.fill.perc.empty();
        for (int st = 0; st < total; st++) {
            const bool in_fill = has_fill && st >= total - 16;
            const drums_t& d = in_fill ? s.fill : s.drums;
            const int row_st = in_fill ? st - (total - 16) : st;
            auto cell = [&](const std::string& row) -> char {
                // Rows cycle by their own length, and an empty row reads as a rest.
                return row.empty() ? '.' : row[row_st % row.size()];
            };
            auto hit = [&](int drum, float vel) {
                // Drum hits never feed the delay bus.
                add_mono(b, kit.s[drum], at(st), song.drum_gain * kit.level[drum] * vel,
                         kit.pan[drum], kit.rev[drum], 0.0f);
            };
            const char k = cell(d.kick), sn = cell(d.snare), h = cell(d.hat), p = cell(d.perc);
            // 'x' plays a full hit and 'o' a softer one; on the hat row, 'O' plays the open hat.
            if (k == 'x' || k == 'o') hit(D_KICK, k == 'x' ? 1.0f : 0.65f);
            if (sn == 'x' || sn == 'o') hit(D_SNARE, sn == 'x' ? 1.0f : 0.45f);
            if (h == 'x' || h == 'o') hit(D_HAT, h == 'x' ? 1.0f : 0.6f);
            if (h == 'O') hit(D_OHAT, 1.0f);
            switch (p) {
                case 't':
                    hit(D_TOM_LO, 1.0f);
                    break;
                case 'T':
                    hit(D_TOM_HI, 1.0f);
                    break;
                case 'c':
                    hit(D_CRASH, 1.0f);
                    break;
                case 'k':
                    hit(D_CLAP, 1.0f);
                    break;
                case 's':
                    hit(D_SHAKER, 1.0f);
                    break;
                case 'r':
                    hit(D_RIM, 1.0f);
                    break;
                default:
                    break;
            }
        }
        // Each section starts right where the previous one ended.
        base += total;
    }
}

int bars_of(const std::vector<section_t>& secs) {
    int n = 0;
    for (const section_t& s : secs) n += s.bars;
    return n;
}

float soft_clip(float x) {
    // Below 0.55 the signal passes unchanged. Above it, a tanh knee approaches 0.89, so an input
    // of 0.89 maps to 0.55 + 0.34 * tanh(1), about 0.81.
    constexpr float th = 0.55f, ceil = 0.89f;  // MP3 decoding can overshoot a little
    const float a = std::fabs(x);
    if (a <= th) return x;
    const float y = th + (ceil - th) * std::tanh((a - th) / (ceil - th));
    return x < 0 ? -y : y;
}

}  // namespace

// Builds the file as the intro followed by one steady-state pass of the body, with the loop point
// where the intro ends. It also fills the optional outputs: the seam mismatch, the total and loop
// lengths in seconds, and the gain applied.
stereo_t render_song(const song_t& song, double* wrap_error, double* seconds, double* loop_s,
                     double* master_gain) {
    const int intro_bars = bars_of(song.intro);
    const int body_bars = bars_of(song.body);
    // The intro exactly fills the time before the loop point.
    const double bpm = intro_bars > 0 ? intro_bars * 240000.0 / song.loop_ms : song.bpm;
    const double bar_len = rate * 240.0 / bpm;
    const double step_len = bar_len / 16.0;
    // Sample the decoder seeks to for the loop point (truncated, as a seek in seconds does).
    const size_t ls = static_cast<size_t>(song.loop_ms / 1000.0 * rate);
    const size_t body = static_cast<size_t>(std::llround(body_bars * bar_len));
    const size_t tail = static_cast<size_t>(tail_seconds * rate);
    const size_t check = 4096;

    uint32_t seed = 0;
    // Hashes the file name into a seed, so a song renders the same on every run.
    for (char c : song.file) seed = seed * 131 + static_cast<unsigned char>(c);
    drum_kit_t kit;
    for (int d = 0; d < D_N; d++) kit.s[d] = drum_hit(d, seed + 1000 + d);

    // Intro as played once; the body folded so its own ring-out wraps onto its start, which is
    // what it sounds like in steady looping.
    buses_t intro, period;
    // The intro buffers run tail samples past the loop point, so notes started late in the intro
    // keep ringing over the body's start; bus adds the two together.
    intro.resize(ls + tail);
    render_sections(song, song.intro, step_len, kit, seed, intro);
    period.resize(body + tail);
    // The body gets a different seed from the intro, so its notes do not reuse the intro's noise.
    render_sections(song, song.body, step_len, kit, seed + 7777, period);
    auto fold = [&](std::vector<float>& x) {
        // Everything past body wraps onto the start of the buffer, and i % body also handles a
        // tail longer than the body. For example, sample body + 5 lands on 5.
        for (size_t i = body; i < x.size(); i++) x[i % body] += x[i];
        x.resize(body);
    };
    for (stereo_t* s : {&period.dry, &period.rev, &period.dly}) {
        fold(s->l);
        fold(s->r);
    }

    // Timeline: intro, then the body repeating. A bus sample at any time of it:
    auto bus = [&](int k, int ch, size_t i) -> float {
        // k picks the bus (0 dry, 1 reverb, 2 delay) and ch picks the side (0 is left). The intro
        // contributes while its buffer lasts, and the folded body repeats from ls on.
        const stereo_t& a = k == 0 ? intro.dry : k == 1 ? intro.rev : intro.dly;
        const stereo_t& p = k == 0 ? period.dry : k == 1 ? period.rev : period.dly;
        float v = i < a.size() ? (ch ? a.r[i] : a.l[i]) : 0.0f;
        if (i >= ls) v += ch ? p.r[(i - ls) % body] : p.l[(i - ls) % body];
        return v;
    };
    // Effects: the intro as it plays, then the body's second pass after a warm-up window (the
    // reverb and delay forget their input well within it), which is the steady state.
    const int dly_samples = static_cast<int>(step_len * song.delay_steps);
    // The effects start warm samples before the second body pass, which begins at ls + body, so
    // their state there matches steady looping. steady also runs check samples past ls + 2 * body,
    // the start of the third pass, for the seam test.
    const size_t warm = std::min(body, static_cast<size_t>(warmup_seconds * rate));
    const size_t steady_from = ls + body - warm;
    stereo_t head, steady;
    head.resize(ls);
    steady.resize(ls + 2 * body + check - steady_from);
    auto run_effects = [&](size_t from, size_t to, stereo_t& dst) {
        // Each call builds a fresh delay, reverb and DC blockers, so head and steady share no
        // effect state.
        delay_t dl(dly_samples, dly_samples * 2, song.delay_fb, 0.5);
        reverb_t rv(song.room, 0.3, 1.0);
        dc_block_t dcl, dcr;
        for (size_t i = from; i < to; i++) {
            float dl_l, dl_r, rv_l, rv_r;
            dl.run(bus(2, 0, i), bus(2, 1, i), dl_l, dl_r);
            // The delay output also feeds the reverb at 0.3, and it reaches the mix at 0.7.
            rv.run(bus(1, 0, i) + 0.3f * dl_l, bus(1, 1, i) + 0.3f * dl_r, rv_l, rv_r);
            dst.l[i - from] = dcl.run(bus(0, 0, i) + dl_l * 0.7f + rv_l * song.reverb);
            dst.r[i - from] = dcr.run(bus(0, 1, i) + dl_r * 0.7f + rv_r * song.reverb);
        }
    };
    run_effects(0, ls, head);
    run_effects(steady_from, steady_from + steady.size(), steady);
    // Sample i of the second body pass onwards (i >= steady_from).
    auto at_l = [&](size_t i) { return steady.l[i - steady_from]; };
    auto at_r = [&](size_t i) { return steady.r[i - steady_from]; };

    // The file: the intro, its last beat cross-faded into the body's ending so that it runs on
    // into the body exactly as the wrap from the end does; then the steady-state body.
    stereo_t out;
    out.resize(ls + body);
    // xf is one beat (four steps), or less when the intro is shorter than that.
    const size_t xf = std::min(ls, static_cast<size_t>(step_len * 4));
    for (size_t i = 0; i < ls + body; i++) {
        float l, r;
        if (i >= ls) {
            // After the loop point, the file holds the second body pass, which is timeline sample
            // i + body.
            l = at_l(i + body);
            r = at_r(i + body);
        } else if (i + xf >= ls) {
            // Over the last xf intro samples, the weight ramps from 1/(xf + 1) up to xf/(xf + 1).
            // It blends toward the end of the first body pass, which matches what precedes the
            // wrap from the file's end.
            const float w = static_cast<float>(i + xf - ls + 1) / static_cast<float>(xf + 1);
            l = head.l[i] * (1 - w) + at_l(i + body) * w;
            r = head.r[i] * (1 - w) + at_r(i + body) * w;
        } else {
            l = head.l[i];
            r = head.r[i];
        }
        out.l[i] = l;
        out.r[i] = r;
    }

    // Level: aim at a steady loudness, let a soft knee catch the peaks.
    double sum = 0, peak = 0;
    for (size_t i = 0; i < out.size(); i++) {
        sum += out.l[i] * out.l[i] + out.r[i] * out.r[i];
        peak = std::max({peak, static_cast<double>(std::fabs(out.l[i])),
                         static_cast<double>(std::fabs(out.r[i]))});
    }
    // RMS is taken over both channels together.
    const double rms = std::sqrt(sum / (2.0 * out.size()));
    constexpr double target_rms = 0.16;
    double gain = rms > 0 ? target_rms / rms : 1.0;
    // The gain brings RMS to 0.16, but never pushes the peak past 1.15; soft_clip then pulls peaks
    // under 0.89. For example, rms 0.08 with peak 0.7 gives min(2, 1.64) = 1.64.
    gain = std::min(gain, 1.15 / std::max(peak, 1e-9));
    for (size_t i = 0; i < out.size(); i++) {
        out.l[i] = soft_clip(static_cast<float>(out.l[i] * gain));
        out.r[i] = soft_clip(static_cast<float>(out.r[i] * gain));
    }

    // A soft start when the loop point lies past it (the loop never comes back here).
    const size_t fade_in = rate / 100;
    // The ramp covers the first hundredth of a second, and applies only when the intro is at least
    // twice that long. Playback after looping resumes at ls, so these samples are never heard
    // again.
    if (ls >= 2 * fade_in) {
        for (size_t i = 0; i < fade_in; i++) {
            const float w = static_cast<float>(i) / fade_in;
            out.l[i] *= w;
            out.r[i] *= w;
        }
    }

    // What would follow the last sample if the track simply went on, against the loop point.
    double err = 0;
    // Compares the third pass's first samples, put through the same gain and clip, with the file's
    // samples right after the loop point. The largest difference is the jump heard when playback
    // wraps from the last sample back to ls.
    for (size_t k = 0; k < check; k++) {
        const size_t next = ls + 2 * body + k;
        err = std::max<double>(
            err, std::fabs(soft_clip(static_cast<float>(at_l(next) * gain)) - out.l[ls + k]));
        err = std::max<double>(
            err, std::fabs(soft_clip(static_cast<float>(at_r(next) * gain)) - out.r[ls + k]));
    }
    // Each output pointer is optional and may be null.
    if (wrap_error) *wrap_error = err;
    if (master_gain) *master_gain = gain;
    if (seconds) *seconds = static_cast<double>(out.size()) / rate;
    if (loop_s) *loop_s = static_cast<double>(ls) / rate;
    return out;
}

}  // namespace audio
