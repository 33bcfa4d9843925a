// Title, ending and the first two stages. Every track's last bars (before the wrap) are also the
// last bars of its intro, so the intro hands over to the loop exactly as the loop hands over to
// itself.
#include "audio_songs.h"

namespace audio {

// Copies the four rows into a drums_t in the order kick, snare, hat, perc. Every argument must be
// a non-null C string, because each one is used to construct a std::string; "" gives an empty row.
drums_t kit(const char* kick, const char* snare, const char* hat, const char* perc) {
    return drums_t{kick, snare, hat, perc};
}

// Positional builder, so that a section fits on a few lines at the call sites. The argument order
// is bars, chords, lead, lead2, bass, arp, pad, drums, fill. Every string and both kits are copied
// into the returned section.
section_t sec(int bars, const std::string& chords, const std::string& lead,
              const std::string& lead2, const std::string& bass, const std::string& arp, bool pad,
              const drums_t& drums, const drums_t& fill) {
    section_t s;
    s.bars = bars;
    s.chords = chords;
    s.lead = lead;
    s.lead2 = lead2;
    s.bass = bass;
    s.arp = arp;
    s.pad = pad;
    s.drums = drums;
    s.fill = fill;
    return s;
}

// Sets all eight inst_t fields in their declared order, so the member defaults of inst_t never
// survive into an instrument built here.
inst_t make_inst(int kind, float gain, float pan, float rev, float dly, float bright, float release,
                 int octave) {
    inst_t i;
    i.kind = kind;
    i.gain = gain;
    i.pan = pan;
    i.rev = rev;
    i.dly = dly;
    i.bright = bright;
    i.release = release;
    i.octave = octave;
    return i;
}

namespace {

// All four rows are empty. It is passed as drums for sections without percussion, and as fill
// where the last bar needs no separate pattern. The anonymous namespace gives it internal linkage,
// so audio_songs_b.cpp can define its own none without a clash.
const drums_t none{};

// Wistful and inviting: flute over koto arpeggios, D major / B minor.
song_t title() {
    // Title track. The intro is 4 + 8 + 4 = 16 bars ahead of the loop point given by loop_ms. The
    // body is 8 + 4 + 4 = 16 bars, and every section of both lists has pad set to true.
    song_t s;
    s.file = "title.mp3";
    s.loop_ms = 37000;
    s.lead = make_inst(INST_FLUTE, 0.42f, -0.05f, 0.35f, 0.12f, 0.5f, 0.25f, 0);
    s.lead2 = make_inst(INST_BELL, 0.2f, 0.35f, 0.45f, 0.2f, 0.3f, 0.9f, 0);
    s.pad = make_inst(INST_PAD, 0.085f, 0.0f, 0.5f, 0.0f, 0.3f, 0.9f, 0);
    s.bass = make_inst(INST_BASS, 0.22f, 0.0f, 0.05f, 0.0f, 0.3f, 0.12f, 0);
    s.arp = make_inst(INST_PLUCK, 0.2f, 0.3f, 0.3f, 0.25f, 0.55f, 0.2f, 0);
    s.drum_gain = 0.3f;
    s.reverb = 0.35f;
    s.room = 0.86;
    s.delay_steps = 3;

    // One arpeggio pattern is shared by all six sections: sixteen steps, with a chord-tone index
    // on each even step and a rest on each odd step.
    const std::string arp = "0.2.1.3.2.4.3.1.";
    const drums_t soft = kit("x.......x.x.....", "....o.......o...", "..o...o...o...o.", "");
    const drums_t body = kit("x.......x.x.....", "....o.......x...", "x.o.x.o.x.o.x.o.", "");
    // Last-bar fill for the turnaround sections. The snare runs "xxxx" over steps 12-15, and the
    // hats stop after step 8 (0-based), which clears room for the snare run.
    const drums_t roll = kit("x.......x.x.....", "....o...o.o.xxxx", "x.o.x.o.x.......", "");
    // Last four bars of the loop, shared by the end of the intro.
    const std::string turn_ch = "G:16 D/F#:16 Em7:16 Asus4:8 A:8";
    // Each bar-separated group adds up to 16 sixteenths (4+4+4+4, 8+4+4, 4+4+4+4, 8+4+4). So the
    // four bars line up with turn_ch, whose lengths are 16+16+16+8+8 = 64 = 4 × 16.
    const std::string turn_lead =
        "g5:4 b5:4 d6:4 b5:4 | a5:8 f#5:4 d5:4 | e5:4 g5:4 f#5:4 e5:4 | e5:8 .:4 a5:4";
    // One 8-sixteenth note and 8 sixteenths of rest per bar. It is passed as lead2, so the bell
    // voice plays it.
    const std::string turn_bell = "d6:8 .:8 | f#6:8 .:8 | e6:8 .:8 | c#6:8 .:8";
    const std::string bass = "R-------R---F---";

    // The intro opens with 4 bars of bell notes over arpeggio and pad, with no bass string and no
    // drums. Next come 8 bars where the flute lead enters over a lone kick and a shaker. It ends
    // with the same turnaround section that closes the body. Because of that, the handover into
    // the loop point matches each later wrap from the body's end back to the loop point.
    s.intro = {
        sec(4, "Bm7:16 Gmaj7:16 D:16 Asus4:8 A:8", "",
            "f#6:4 .:12 | d6:4 .:12 | a5:4 .:12 | e6:4 .:12", "", arp, true, none, none),
        sec(8, "Bm7:16 Gmaj7:16 D:16 A:16 Bm7:16 G:16 Em7:16 A:16",
            "f#5:4 e5:2 d5:2 b4:8 | d5:4 e5:4 f#5:4 a5:4 | a5:6 f#5:2 e5:4 d5:4 | e5:12 .:4 |"
            " f#5:4 a5:2 b5:2 a5:4 f#5:4 | e5:4 d5:2 e5:2 f#5:8 | b4:4 d5:4 e5:4 d5:2 b4:2 |"
            " a4:8 c#5:4 e5:4",
            "", "R---------------", arp, true, kit("x...............", "", "", "..s...s...s...s."),
            none),
        sec(4, turn_ch, turn_lead, turn_bell, bass, arp, true, body, roll),
    };
    // The first body section plays over the soft kit with no fill. The second adds the bell line
    // over the busier body kit. The third is the turnaround, identical to the last intro section.
    // Its fill, roll, is what precedes every wrap.
    s.body = {
        sec(8, "G:16 A:16 F#m:16 Bm:16 Em7:16 A:16 D:16 Bm7:16",
            "b5:6 a5:2 g5:4 f#5:4 | e5:4 f#5:4 a5:8 | c#6:6 b5:2 a5:4 f#5:4 | b5:12 .:4 |"
            " g5:4 f#5:4 e5:4 d5:4 | e5:6 f#5:2 e5:4 c#5:4 | d5:12 a4:4 | b4:8 d5:4 f#5:4",
            "", bass, arp, true, soft, none),
        sec(4, "G:16 A:16 F#m:16 Bm:16",
            "b5:6 a5:2 g5:4 f#5:4 | e5:4 f#5:4 a5:4 c#6:4 | c#6:6 b5:2 a5:4 f#5:4 | b5:8 a5:4 "
            "f#5:4",
            "d6:8 .:8 | c#6:8 .:8 | a5:8 .:8 | f#5:8 .:8", bass, arp, true, body, none),
        sec(4, turn_ch, turn_lead, turn_bell, bass, arp, true, body, roll),
    };
    return s;
}

// Gentle: electric piano and flute in F major; loops from the start, so the last bar thins out.
song_t ending() {
    // Ending track. It has no intro and loop_ms is 0, so only the body exists and it repeats from
    // its first sample at a fixed 80 bpm.
    song_t s;
    s.file = "ending.mp3";
    s.loop_ms = 0;
    s.bpm = 80;
    s.lead = make_inst(INST_EPIANO, 0.38f, -0.1f, 0.35f, 0.1f, 0.4f, 0.5f, 0);
    s.lead2 = make_inst(INST_FLUTE, 0.26f, 0.25f, 0.45f, 0.15f, 0.5f, 0.4f, 0);
    s.pad = make_inst(INST_PAD, 0.075f, 0.0f, 0.5f, 0.0f, 0.2f, 1.0f, 0);
    s.bass = make_inst(INST_BASS, 0.2f, 0.0f, 0.05f, 0.0f, 0.2f, 0.2f, 0);
    // The arp voice is a quiet bell with octave 1, so its chord tones sit one octave above the
    // written pitch.
    s.arp = make_inst(INST_BELL, 0.09f, 0.35f, 0.5f, 0.25f, 0.2f, 0.6f, 1);
    s.drum_gain = 0.22f;
    s.reverb = 0.4f;
    s.room = 0.87;
    // Delay of 6 sixteenths, twice the 3 used by the other tracks in this file, which suits the
    // slower tempo.
    s.delay_steps = 6;

    const drums_t shaker = kit("o.......o.......", "", "", "..s...s...s...s.");
    // Kick on step 0 and shaker on steps 2 and 6 only. The second half of the final bar is empty
    // before the wrap into the first section, which has no drums.
    const drums_t last = kit("o...............", "", "", "..s...s.........");
    // Sections of 4, 8 and 8 bars. In the last one the chords end "Csus4:8 C:4 .:4" (8+4+4 = 16),
    // so the final four sixteenths carry no chord. The lead ends "g5:8 .:8" and the fill is last,
    // so the texture thins out before playback restarts at the drumless opening.
    s.body = {
        sec(4, "F:16 C/E:16 Dm7:16 Bbmaj7:16",
            "a4:8 c5:4 f5:4 | e5:8 d5:4 c5:4 | d5:8 f5:4 a5:4 | f5:12 .:4", "", "R---------------",
            "0...1...2...1...", true, none, none),
        sec(8, "F:16 C/E:16 Dm7:16 Bbmaj7:16 Gm7:16 C:16 F:16 Bb:16",
            "c6:6 a5:2 g5:4 f5:4 | e5:8 g5:4 c6:4 | a5:6 g5:2 f5:4 a5:4 | f5:12 .:4 |"
            " g5:4 a5:2 bb5:2 a5:4 g5:4 | e5:4 f5:4 g5:8 | a5:6 g5:2 f5:4 c5:4 | d5:12 .:4",
            "", "R-------R---F---", "0...1...2...3...", true, shaker, none),
        sec(8, "Dm7:16 Am7:16 Bbmaj7:16 F:16 Gm7:16 Am7:16 Bbmaj7:16 Csus4:8 C:4 .:4",
            "a5:8 f5:4 d5:4 | e5:8 c5:4 a4:4 | d5:4 f5:4 a5:4 c6:4 | a5:12 .:4 |"
            " bb5:6 a5:2 g5:4 d5:4 | c5:4 e5:4 a5:8 | f5:8 d5:4 f5:4 | g5:8 .:8",
            "f5:16 | e5:16 | f5:16 | c5:16 | d5:16 | e5:16 | d5:16 | c5:8 .:8", "R-------R---F---",
            "0...1...2...3...", true, shaker, last),
    };
    return s;
}

// Stage 1, a night harbour: koto melody, lantern chimes, an easy groove in E minor.
song_t stage1() {
    // Stage 1 track. The intro is 4 + 4 + 4 = 12 bars ahead of loop_ms = 28000, and the body is 8
    // + 4 + 4 = 16 bars. The intro's middle section repeats the body's first four chords, lead
    // bars, bass, arp and kit.
    song_t s;
    s.file = "1_0.mp3";
    s.loop_ms = 28000;
    s.lead = make_inst(INST_PLUCK, 0.6f, -0.1f, 0.3f, 0.22f, 0.6f, 0.25f, 0);
    s.lead2 = make_inst(INST_FLUTE, 0.24f, 0.25f, 0.4f, 0.1f, 0.5f, 0.3f, 0);
    s.pad = make_inst(INST_PAD, 0.07f, 0.0f, 0.5f, 0.0f, 0.35f, 0.8f, 0);
    s.bass = make_inst(INST_BASS, 0.2f, 0.0f, 0.04f, 0.0f, 0.4f, 0.1f, 0);
    s.arp = make_inst(INST_BELL, 0.1f, 0.4f, 0.4f, 0.25f, 0.3f, 0.5f, 0);
    s.drum_gain = 0.28f;
    s.reverb = 0.32f;
    s.room = 0.84;
    s.delay_steps = 3;

    const drums_t light = kit("x.......x..x....", "", "..o...o...o...o.", "....r.......r...");
    const drums_t full = kit("x.......x..x....", "", "x.o.x.o.x.o.x.o.", "....r.......r...");
    // Fill kit. The hats stop after step 10 (0-based), and the rim row "....r.......r.rr" adds
    // hits on steps 14 and 15 on top of the usual 4 and 12.
    const drums_t fill = kit("x.......x..x....", "", "x.o.x.o.x.o.....", "....r.......r.rr");
    const std::string bass = "R-----R-R---F---";
    const std::string turn_ch = "C:16 D:16 Em:16 D:16";
    // Every bar sums to 16, for example 3+3+2+4+4 and 8+4+4, which matches the four 16-sixteenth
    // chords of turn_ch.
    const std::string turn_lead =
        "e6:3 d6:3 b5:2 g5:4 e5:4 | f#5:3 a5:3 d6:2 a5:8 | b5:3 a5:3 g5:2 e5:4 g5:4 | a5:8 f#5:4 "
        "d5:4";
    // The flute counter-line holds one note per bar, except in bar three, which splits into 8 + 8.
    const std::string turn_flute = "g5:16 | a5:16 | g5:8 b5:8 | a5:16";

    // The first intro section has empty lead, lead2 and bass strings. Only the arpeggio, the pad
    // and a shaker-only kit sound in it.
    s.intro = {
        sec(4, "Em9:16 Cmaj7:16 Em9:16 Cmaj7:16", "", "", "", "0.2.4.2.1.3.5.3.", true,
            kit("", "", "", "..s...s...s...s."), none),
        sec(4, "Em:16 C:16 G:16 D:16",
            "e5:3 g5:3 a5:2 b5:4 a5:4 | g5:6 e5:2 d5:8 | e5:3 g5:3 a5:2 b5:4 d6:4 | b5:8 a5:8", "",
            bass, "0...2...1...3...", true, light, none),
        sec(4, turn_ch, turn_lead, turn_flute, bass, "0.2.1.3.0.2.1.3.", true, full, fill),
    };
    s.body = {
        sec(8, "Em:16 C:16 G:16 D:16 Em:16 C:16 Am7:16 D:16",
            "e5:3 g5:3 a5:2 b5:4 a5:4 | g5:6 e5:2 d5:8 | e5:3 g5:3 a5:2 b5:4 d6:4 | b5:8 a5:8 |"
            " e6:4 d6:4 b5:4 a5:4 | g5:6 a5:2 g5:4 e5:4 | e5:4 g5:4 a5:4 c6:4 | b5:6 a5:2 f#5:8",
            "", bass, "0...2...1...3...", true, light, none),
        sec(4, "C:16 D:16 Bm7:16 Em:16",
            "g5:4 e5:2 g5:2 a5:4 g5:4 | f#5:4 d5:2 f#5:2 a5:8 | b5:3 a5:3 f#5:2 d5:4 f#5:4 | e5:12 "
            ".:4",
            "e5:16 | f#5:16 | d5:16 | b4:16", bass, "0.2.1.3.0.2.1.3.", true, full, none),
        sec(4, turn_ch, turn_lead, turn_flute, bass, "0.2.1.3.0.2.1.3.", true, full, fill),
    };
    return s;
}

// Stage 1 boss: the harbour theme's mood with a saw lead, taiko and a pushing bass.
song_t stage1_boss() {
    // Stage 1 boss. delay_steps and delay_fb are not assigned here, so the song_t defaults of 3
    // and 0.35 apply. The intro is 4 + 4 = 8 bars and the body is 8 + 8 + 4 + 4 = 24 bars.
    song_t s;
    s.file = "1_1.mp3";
    s.loop_ms = 14000;
    s.lead = make_inst(INST_LEAD, 0.32f, -0.05f, 0.25f, 0.18f, 0.55f, 0.12f, 0);
    // The square lead2 has octave -1, so it sounds one octave below the written notes.
    s.lead2 = make_inst(INST_SQUARE, 0.14f, 0.3f, 0.25f, 0.1f, 0.4f, 0.1f, -1);
    s.pad = make_inst(INST_PAD, 0.07f, 0.0f, 0.4f, 0.0f, 0.45f, 0.5f, 0);
    s.bass = make_inst(INST_SAWBASS, 0.3f, 0.0f, 0.02f, 0.0f, 0.5f, 0.06f, 0);
    s.arp = make_inst(INST_PLUCK, 0.1f, 0.35f, 0.2f, 0.2f, 0.7f, 0.1f, 0);
    s.drum_gain = 0.26f;
    s.reverb = 0.28f;
    s.room = 0.8;

    const drums_t riff = kit("x.......x.......", "", "x.x.x.x.x.x.x.x.", "t.....t.t...t.T.");
    const drums_t rock =
        kit("x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "t...............");
    const drums_t drive =
        kit("x.......x.x.....", "....x.......x...", "xoxoxoxoxoxoxoxo", "t.......t.......");
    const drums_t roll =
        kit("x.......x.......", "....x...x.x.xxxx", "x.x.x.x.........", "........t.t.T.T.");
    // Root hits in a syncopated pattern. The last step plays the octave (O), which leads into the
    // next bar.
    const std::string bass = "R.RR.RR.R.RR.R.O";
    const std::string arp = "0.2.1.3.4.3.2.1.";
    const std::string turn_ch = "C:16 D:16 B7:16 B7:16";
    const std::string turn_lead =
        "e6:4 d6:4 c6:4 b5:4 | a5:4 b5:4 d6:4 f#6:4 | f#6:8 d#6:4 b5:4 | b5:8 .:8";

    // The first intro section has pad set to false and no melody, so only the riff kit, bass and
    // arp play. The second is the turnaround that also ends the body.
    s.intro = {
        sec(4, "Em:16 Em:16 C:16 D:16", "", "", bass, "0.1.2.1.0.1.2.3.", false, riff, none),
        sec(4, turn_ch, turn_lead, "", bass, arp, true, drive, roll),
    };
    // In the second section, lead and lead2 get the same string, so the square voice at octave -1
    // doubles the saw line. The third section changes to a held bass "R---R---R---R-R-" and an arp
    // that plays on every step.
    s.body = {
        sec(8, "Em:16 C:16 D:16 Bm:16 Em:16 C:16 Am:16 B:16",
            "e5:2 g5:2 b5:4 a5:2 g5:2 e5:4 | g5:2 a5:2 c6:4 b5:2 a5:2 g5:4 |"
            " f#5:2 a5:2 d6:4 c6:2 b5:2 a5:4 | b5:12 .:4 | e6:4 d6:2 b5:2 d6:4 e6:4 |"
            " g6:4 e6:2 d6:2 e6:8 | c6:4 b5:2 a5:2 c6:4 e6:4 | d#6:8 f#6:8",
            "", bass, arp, true, rock, none),
        sec(8, "C:16 D:16 Em:16 Em:16 C:16 D:16 B:16 B:16",
            "e6:6 d6:2 c6:4 b5:4 | a5:6 b5:2 c6:4 d6:4 | b5:4 g5:4 e5:4 g5:4 | b5:16 |"
            " c6:6 b5:2 a5:4 g5:4 | f#5:4 a5:4 d6:4 f#6:4 | f#6:12 e6:2 d#6:2 | b5:16",
            "e6:6 d6:2 c6:4 b5:4 | a5:6 b5:2 c6:4 d6:4 | b5:4 g5:4 e5:4 g5:4 | b5:16 |"
            " c6:6 b5:2 a5:4 g5:4 | f#5:4 a5:4 d6:4 f#6:4 | f#6:12 e6:2 d#6:2 | b5:16",
            bass, arp, true, drive, none),
        sec(4, "Am:16 C:16 D:16 Em:16",
            "a5:8 c6:4 e6:4 | g6:8 e6:4 c6:4 | f#6:6 e6:2 d6:4 a5:4 | b5:12 .:4", "",
            "R---R---R---R-R-", "0123432101234321", true, riff, none),
        sec(4, turn_ch, turn_lead, "", bass, arp, true, drive, roll),
    };
    return s;
}

// Stage 2, faster and tense: pulse lead over a running koto ostinato, A minor with a flat second.
song_t stage2() {
    // Stage 2 track. The intro is 2 + 4 + 4 + 4 = 14 bars and builds up one layer at a time. The
    // first 2 bars have bass and kit only, with arp "" and pad false. Then the ostinato and pad
    // come in, then the lead, and finally the turnaround that also ends the body.
    song_t s;
    s.file = "2_0.mp3";
    s.loop_ms = 21000;
    s.lead = make_inst(INST_SQUARE, 0.3f, -0.1f, 0.25f, 0.2f, 0.5f, 0.1f, 0);
    s.lead2 = make_inst(INST_LEAD, 0.2f, 0.2f, 0.35f, 0.15f, 0.35f, 0.3f, 0);
    s.pad = make_inst(INST_PAD, 0.07f, 0.0f, 0.4f, 0.0f, 0.3f, 0.5f, 0);
    s.bass = make_inst(INST_SAWBASS, 0.3f, 0.0f, 0.02f, 0.0f, 0.45f, 0.05f, 0);
    s.arp = make_inst(INST_PLUCK, 0.09f, 0.35f, 0.2f, 0.15f, 0.65f, 0.08f, 0);
    s.drum_gain = 0.25f;
    s.reverb = 0.26f;
    s.room = 0.8;
    s.delay_steps = 3;

    const drums_t pulse = kit("x...x...x...x...", "", "..x...x...x...x.", "");
    const drums_t run = kit("x...x...x...x...", "....x.......x...", "xoxoxoxoxoxoxoxo", "");
    const drums_t half =
        kit("x.........x.....", "........x.......", "x.x.x.x.x.x.x.x.", "t.....t.....T...");
    const drums_t roll = kit("x...x...x...x...", "....x...x.x.xxxx", "xoxoxoxox.......", "");
    const std::string bass = "R.R.R.R.R.R.R.RO";
    // Ostinato with no rests or holds. Every one of the sixteen steps plays a chord-tone index
    // from the cycle 0 1 2 1.
    const std::string ost = "0121012101210121";
    const std::string turn_ch = "F:16 G:16 E:16 E:16";
    // Bar three is a single g#6 held for all 16 sixteenths, and bar four ends with 8 sixteenths of
    // rest.
    const std::string turn_lead = "c6:8 a5:8 | b5:8 d6:8 | g#6:16 | e6:8 .:8";
    const std::string turn_lead2 = "a5:16 | b5:16 | g#5:16 | b5:16";

    s.intro = {
        sec(2, "Am:16 Bb:16", "", "", bass, "", false, pulse, none),
        sec(4, "Am:16 Bb:16 Am:16 G:16", "", "", bass, ost, true, pulse, none),
        sec(4, "Am:16 Bb:16 Am:16 G:16",
            "a5:4 c6:4 e6:4 d6:2 c6:2 | bb5:8 a5:4 g5:4 | a5:4 e6:4 a6:4 g6:2 e6:2 | d6:12 .:4", "",
            bass, ost, true, run, none),
        sec(4, turn_ch, turn_lead, turn_lead2, "R---R---R.R.R.RO", ost, true, half, roll),
    };
    // The body is 8 + 8 + 4 + 4 = 24 bars. Its last section repeats the intro's final section
    // argument for argument, so both hand over the same way.
    s.body = {
        sec(8, "Am:16 F:16 G:16 Em:16 Am:16 F:16 Dm:16 E:16",
            "a5:2 c6:2 e6:2 a6:2 g6:4 e6:4 | f6:4 e6:2 c6:2 a5:8 | g5:2 b5:2 d6:2 g6:2 f6:4 d6:4 |"
            " e6:12 .:4 | a6:4 g6:2 e6:2 c6:4 e6:4 | f6:6 e6:2 c6:4 a5:4 | d6:4 f6:4 a6:4 f6:4 |"
            " g#6:8 e6:8",
            "", bass, ost, true, run, none),
        sec(8, "F:16 G:16 Am:16 Am:16 Bb:16 C:16 Dm:16 E:16",
            "c6:6 a5:2 f5:4 a5:4 | b5:6 g5:2 d6:4 b5:4 | c6:4 e6:4 a6:8 | a6:2 g6:2 e6:2 c6:2 e6:8 "
            "|"
            " d6:6 f6:2 bb6:4 a6:4 | g6:6 e6:2 c6:4 e6:4 | f6:4 e6:4 d6:4 a5:4 | b5:8 g#5:8",
            "a5:16 | b5:16 | c6:16 | e6:16 | f6:16 | e6:16 | d6:16 | b5:16", bass, ost, true, run,
            none),
        sec(4, "Am:16 Bb:16 Am:16 Bb:16", "e6:16 | f6:16 | e6:8 c6:8 | d6:16",
            "c6:16 | d6:16 | c6:16 | bb5:16", "R---R---R.R.R.RO", ost, true, half, none),
        sec(4, turn_ch, turn_lead, turn_lead2, "R---R---R.R.R.RO", ost, true, half, roll),
    };
    return s;
}

}  // namespace

// Appends title, ending, stage1, stage1_boss and stage2 in that order. It does not clear out, so
// anything already in the vector stays in front.
void add_songs_a(std::vector<song_t>& out) {
    out.push_back(title());
    out.push_back(ending());
    out.push_back(stage1());
    out.push_back(stage1_boss());
    out.push_back(stage2());
}

}  // namespace audio
