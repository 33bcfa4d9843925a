// A small sequencer for the music tracks: songs are sections of bars with chords, written-out
// melodies, and pattern strings for bass, arpeggio and drums; the renderer plays them through
// simple synth voices and makes the part after the loop point wrap seamlessly.
#pragma once

#include <string>
#include <vector>

#include "audio_synth.h"

namespace audio {

enum inst_kind_t {
    INST_NONE,
    INST_PLUCK,    // plucked string (koto-like), Karplus-Strong
    INST_BELL,     // FM bell / celesta
    INST_EPIANO,   // soft FM electric piano
    INST_FLUTE,    // breathy sine flute (shakuhachi-like)
    INST_LEAD,     // detuned saw lead through a low-pass filter
    INST_SQUARE,   // hollow pulse lead
    INST_PAD,      // slow detuned saw pad
    INST_BASS,     // round sine bass
    INST_SAWBASS,  // filtered saw bass
    INST_METAL,    // clangy inharmonic FM (the Extra stage)
};

struct inst_t {
    int kind = INST_NONE;
    float gain = 0.5f;
    float pan = 0.0f;       // -1 left .. 1 right
    float rev = 0.2f;       // reverb send
    float dly = 0.0f;       // delay send
    float bright = 0.5f;    // 0..1: filter opening / modulation depth
    float release = 0.15f;  // seconds after note-off
    int octave = 0;         // transposition of the written notes, in octaves
};

// Drum rows, 16 steps per bar (pattern repeats; a 32-char string spans two bars).
// kick/snare: 'x' accent, 'o' soft. hat: 'x' closed, 'o' soft, 'O' open.
// perc: 't' low drum, 'T' high drum, 'c' crash, 'k' clap, 's' shaker, 'r' rim.
struct drums_t {
    std::string kick, snare, hat, perc;
};

struct section_t {
    int bars = 4;
    std::string chords;  // "Am:16 F:8 G:8" (lengths in sixteenths, "." = no chord)
    std::string lead;    // melody for the lead instrument ("e5:4 g5:2 . - |")
    std::string lead2;   // counter-melody
    std::string bass;    // 16-step pattern: R root, F fifth, O octave, T third, '-' hold, '.' rest
    std::string arp;     // 16-step pattern: 0-7 chord tone index, '-' hold, '.' rest
    bool pad = false;
    drums_t drums;
    drums_t fill;  // drums for the last bar of the section (empty = same as drums)
};

struct song_t {
    std::string file;
    int loop_ms = 0;
    double bpm = 120;  // used when there is no intro; otherwise the intro fills the loop point
    std::vector<section_t> intro, body;
    inst_t lead, lead2, pad, bass, arp;
    float drum_gain = 0.5f;
    float reverb = 0.3f;  // reverb return level
    double room = 0.82;   // reverb size
    int delay_steps = 3;  // ping-pong delay time in sixteenths
    double delay_fb = 0.35;
};

// Builds the ten tracks.
std::vector<song_t> all_songs();

// Renders a song: exactly loop point + body length samples, stereo, mastered to [-1, 1].
// wrap_error receives the largest sample difference between the continuation after the end
// and the loop point material (0 for a perfect wrap).
stereo_t render_song(const song_t& song, double* wrap_error, double* seconds, double* loop_s,
                     double* master_gain = nullptr);

}  // namespace audio
