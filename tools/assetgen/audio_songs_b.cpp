// Stage 2's boss, stage 3 and its boss, and the Extra stage. Tracks that loop from (almost) their
// first sample end on a short break, so that only reverb rings across the wrap.
#include "audio_songs.h"

namespace audio {

namespace {

// Every row is empty, so it stands for no drums or no separate fill. It has internal linkage, so
// it does not clash with the none in audio_songs_a.cpp.
const drums_t none{};

// Stage 2 boss: D minor, hard-driving, loops from 1 ms.
song_t stage2_boss() {
    // Stage 2 boss. There is no intro, so the 4 + 8 + 8 + 8 = 28-bar body is the whole track.
    // delay_steps is not assigned here, so the song_t default of 3 applies.
    song_t s;
    s.file = "2_1.mp3";
    s.loop_ms = 1;
    s.bpm = 165;
    s.lead = make_inst(INST_LEAD, 0.32f, -0.05f, 0.22f, 0.16f, 0.6f, 0.1f, 0);
    s.lead2 = make_inst(INST_SQUARE, 0.13f, 0.3f, 0.25f, 0.1f, 0.4f, 0.1f, -1);
    s.pad = make_inst(INST_PAD, 0.07f, 0.0f, 0.4f, 0.0f, 0.45f, 0.3f, 0);
    s.bass = make_inst(INST_SAWBASS, 0.3f, 0.0f, 0.02f, 0.0f, 0.55f, 0.05f, 0);
    s.arp = make_inst(INST_PLUCK, 0.09f, 0.35f, 0.2f, 0.15f, 0.7f, 0.08f, 0);
    s.drum_gain = 0.25f;
    s.reverb = 0.25f;
    s.room = 0.78;

    const drums_t drive =
        kit("x.......x.x.....", "....x.......x...", "xoxoxoxoxoxoxoxo", "t.........t.....");
    const drums_t four =
        kit("x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", "t.....t.t...T.T.");
    // Break fill for the last bar. Kick (steps 0, 4, 8, 10), snare (4, 8-11) and hats (0-6) all
    // stop by step 11. Steps 12-15 are silent in every row, so little more than reverb crosses the
    // wrap.
    const drums_t brk = kit("x...x...x.x.....", "....x...xxxx....", "x.x.x.x.........", "");
    const std::string bass = "R.R.R.R.R.R.R.RO";
    const std::string arp = "0121012101210121";
    // In the third section, lead and lead2 share one string, so the square voice at octave -1
    // doubles the saw. The last section's chords end "A:12 .:4" (12 + 4 = 16) and its lead ends
    // "a5:8 .:8", so the final bar quiets down together with the brk fill.
    s.body = {
        sec(4, "Dm:16 Bb:16 C:16 A:16", "", "", bass, "0.1.2.0.1.2.0.1.", true, four, none),
        sec(8, "Dm:16 Bb:16 C:16 Am:16 Dm:16 Bb:16 Gm:16 A:16",
            "d6:2 f6:2 a6:4 g6:2 f6:2 e6:4 | f6:4 d6:2 bb5:2 d6:8 | e6:2 g6:2 c7:4 bb6:2 a6:2 g6:4 "
            "|"
            " a6:12 .:4 | a6:4 f6:4 d6:4 f6:4 | g6:4 f6:2 d6:2 f6:8 | g6:4 bb6:4 d7:4 bb6:4 |"
            " c#7:8 a6:8",
            "", bass, arp, true, drive, none),
        sec(8, "Gm:16 A:16 Dm:16 Dm:16 Bb:16 C:16 A:16 A:16",
            "bb6:6 a6:2 g6:4 d6:4 | e6:6 f6:2 g6:4 e6:4 | f6:4 a6:4 d7:8 | d7:2 c7:2 a6:2 f6:2 "
            "a6:8 |"
            " f6:6 g6:2 bb6:4 d7:4 | e7:6 d7:2 c7:4 g6:4 | a6:16 | c#7:8 e7:8",
            "bb6:6 a6:2 g6:4 d6:4 | e6:6 f6:2 g6:4 e6:4 | f6:4 a6:4 d7:8 | d7:2 c7:2 a6:2 f6:2 "
            "a6:8 |"
            " f6:6 g6:2 bb6:4 d7:4 | e7:6 d7:2 c7:4 g6:4 | a6:16 | c#7:8 e7:8",
            bass, arp, true, drive, none),
        sec(8, "Bb:16 C:16 Dm:16 Dm:16 Bb:16 C:16 A:16 A:12 .:4",
            "d6:8 f6:8 | e6:8 g6:8 | a6:16 | -:16 | bb6:8 a6:8 | g6:8 e6:8 | c#6:16 | a5:8 .:8", "",
            "R---R---R.R.R.RO", "0123432101234321", true, four, brk),
    };
    return s;
}

// Stage 3, driving: B minor, octave bass and four-on-the-floor; loops from the start.
song_t stage3() {
    // Stage 3 track. There is no intro and loop_ms is 0, so the 4 + 8 + 8 + 8 + 4 = 32-bar body
    // repeats from its start at a fixed 150 bpm.
    song_t s;
    s.file = "3_0.mp3";
    s.loop_ms = 0;
    s.bpm = 150;
    s.lead = make_inst(INST_LEAD, 0.32f, -0.05f, 0.25f, 0.2f, 0.5f, 0.12f, 0);
    s.lead2 = make_inst(INST_SQUARE, 0.2f, 0.25f, 0.25f, 0.2f, 0.45f, 0.1f, 0);
    s.pad = make_inst(INST_PAD, 0.07f, 0.0f, 0.4f, 0.0f, 0.4f, 0.4f, 0);
    s.bass = make_inst(INST_SAWBASS, 0.3f, 0.0f, 0.02f, 0.0f, 0.5f, 0.05f, 0);
    s.arp = make_inst(INST_PLUCK, 0.09f, 0.35f, 0.2f, 0.18f, 0.7f, 0.08f, 0);
    s.drum_gain = 0.25f;
    s.reverb = 0.26f;
    s.room = 0.8;

    const drums_t four = kit("x...x...x...x...", "....x.......x...", "..x...x...x...x.", "");
    const drums_t drive =
        kit("x...x...x...x...", "....x.......x...", "xoxoxoxoxoxoxoxo", "t.....t.........");
    // Kick on steps 0, 4, 8 and 10, snare on 4 and 8-11, and hats on even steps up to 8. Steps
    // 12-15 carry no hits before the wrap.
    const drums_t brk = kit("x...x...x.x.....", "....x...xxxx....", "x.x.x.x.x.......", "");
    // Alternates root and octave on the even steps and rests on the odd ones, so there are eight
    // hits per bar.
    const std::string bass = "R.O.R.O.R.O.R.O.";
    const std::string arp = "0102010201020102";
    // In the fourth section the lead string is empty and lead2 carries the line, which thins the
    // texture. The closing section's chords end "F#:12 .:4" and its lead ends "a#6:8 .:8", so the
    // final quarter bar is left to the brk fill and the reverb.
    s.body = {
        sec(4, "Bm:16 G:16 A:16 F#m:16", "", "", bass, arp, true, four, none),
        sec(8, "Bm:16 G:16 A:16 F#m:16 Bm:16 G:16 Em:16 F#:16",
            "f#5:4 b5:4 d6:4 c#6:2 b5:2 | d6:4 b5:2 g5:2 b5:8 | c#6:4 e6:4 a6:4 g6:2 e6:2 |"
            " f#6:12 .:4 | b6:4 a6:2 f#6:2 d6:4 f#6:4 | g6:4 f#6:2 d6:2 b5:8 |"
            " e6:4 g6:4 b6:4 a6:2 g6:2 | a#6:8 f#6:8",
            "", bass, arp, true, drive, none),
        sec(8, "G:16 A:16 Bm:16 Bm:16 G:16 A:16 F#:16 F#:16",
            "d6:6 b5:2 g5:4 b5:4 | c#6:6 e6:2 a6:8 | b6:4 a6:4 f#6:4 d6:4 | f#6:16 |"
            " g6:4 b6:4 d7:4 b6:4 | a6:4 c#7:4 e7:4 c#7:4 | a#6:8 c#7:8 | f#7:12 .:4",
            "", bass, arp, true, drive, none),
        sec(8, "Em:16 F#m:16 G:16 A:16 Em:16 F#m:16 G:16 A:16", "",
            "e6:4 g6:4 b6:8 | f#6:4 a6:4 c#7:8 | g6:4 b6:4 d7:8 | e7:8 c#7:8 | b6:4 g6:4 e6:8 |"
            " c#7:4 a6:4 f#6:8 | d7:4 b6:4 g6:8 | a6:8 .:8",
            "R.R.R.R.R.R.R.RO", "0123432101234321", true, four, none),
        sec(4, "Bm:16 G:16 A:16 F#:12 .:4", "f#6:16 | g6:16 | a6:16 | a#6:8 .:8", "", bass, arp,
            true, drive, brk),
    };
    return s;
}

// Stage 3 boss: C minor, the most urgent of the main game; bell counter-line in the breakdown.
song_t stage3_boss() {
    // Stage 3 boss. The intro is just the 2-bar turnaround before loop_ms = 3001, and the body is
    // four 8-bar sections, 32 bars in all.
    song_t s;
    s.file = "3_1.mp3";
    s.loop_ms = 3001;
    s.lead = make_inst(INST_LEAD, 0.32f, -0.05f, 0.22f, 0.15f, 0.65f, 0.1f, 0);
    s.lead2 = make_inst(INST_BELL, 0.2f, 0.3f, 0.35f, 0.2f, 0.45f, 0.4f, 0);
    s.pad = make_inst(INST_PAD, 0.075f, 0.0f, 0.4f, 0.0f, 0.5f, 0.3f, 0);
    s.bass = make_inst(INST_SAWBASS, 0.3f, 0.0f, 0.02f, 0.0f, 0.6f, 0.05f, 0);
    s.arp = make_inst(INST_PLUCK, 0.09f, 0.35f, 0.2f, 0.15f, 0.75f, 0.08f, 0);
    s.drum_gain = 0.26f;
    s.reverb = 0.24f;
    s.room = 0.78;

    const drums_t drive =
        kit("x.x.....x.x.....", "....x.......x...", "xoxoxoxoxoxoxoxo", "t.......t...T...");
    const drums_t half =
        kit("x.........x.....", "........x.......", "x.x.x.x.x.x.x.x.", "t.....t.....t...");
    const drums_t roll = kit("x...x...x...x...", "....x...x.x.xxxx", "xoxoxoxo........", "");
    const std::string bass = "R.RR.RR.R.RR.R.O";
    // Sixteen steps with no rests or holds, built from two 8-step halves that move up and down
    // among chord tones 0-3.
    const std::string arp = "0121312101213121";
    const std::string turn_ch = "Ab:16 G:16";
    // Two bars of four 4-sixteenth notes each, 16 + 16, which line up with the two chords of
    // turn_ch.
    const std::string turn_lead = "ab6:4 c7:4 eb7:4 c7:4 | b6:4 d7:4 f7:4 g7:4";
    // Four bars that open both the first and last body sections. Each bar sums to 16 (2+2+4+2+2+4,
    // 4+2+2+8, 2+2+4+2+2+4, 12+4). Callers append " | " and further bars to reach 8.
    const std::string a1 =
        "c6:2 eb6:2 g6:4 f6:2 eb6:2 d6:4 | eb6:4 c6:2 ab5:2 c6:8 | d6:2 f6:2 bb6:4 ab6:2 g6:2 f6:4 "
        "|"
        " g6:12 .:4";

    // One 2-bar section with the turnaround chords and lead, the usual bass and arp, the drive kit
    // and the roll fill.
    s.intro = {sec(2, turn_ch, turn_lead, "", bass, arp, true, drive, roll)};
    // The last section ends on chords "Ab:16 G:16" and on turn_lead, with the same bass, arp,
    // drive kit and roll fill as the intro. Its final two bars therefore repeat the intro, except
    // that its lead2 adds a bell line. The third section leaves lead empty and gives the line to
    // the bell lead2.
    s.body = {
        sec(8, "Cm:16 Ab:16 Bb:16 G:16 Cm:16 Ab:16 Fm:16 G:16",
            a1 + " | c7:4 bb6:2 g6:2 eb6:4 g6:4 | ab6:4 g6:2 eb6:2 c6:8 | f6:4 ab6:4 c7:4 ab6:4 |"
                 " b6:8 d7:8",
            "", bass, arp, true, drive, none),
        sec(8, "Ab:16 Bb:16 Cm:16 Cm:16 Ab:16 Bb:16 G:16 G:16",
            "c7:6 bb6:2 ab6:4 eb6:4 | d6:6 eb6:2 f6:4 bb6:4 | g6:4 eb6:4 c6:8 |"
            " c6:2 eb6:2 g6:2 c7:2 eb7:8 | eb7:6 d7:2 c7:4 ab6:4 | bb6:6 ab6:2 g6:4 f6:4 | g6:16 |"
            " b6:8 d7:8",
            "", bass, arp, true, drive, none),
        sec(8, "Fm:16 G:16 Cm:16 Cm:16 Fm:16 G:16 Ab:16 Bb:16", "",
            "c6:4 f6:4 ab6:8 | b5:4 d6:4 g6:8 | eb6:4 g6:4 c7:8 | g6:16 | f6:4 ab6:4 c7:8 |"
            " d7:8 b6:8 | c7:8 ab6:8 | bb6:16",
            "R---R---R.R.R.RO", "0123432101234321", true, half, none),
        sec(8, "Cm:16 Ab:16 Bb:16 G:16 Cm:16 Ab:16 Ab:16 G:16",
            a1 + " | c7:4 bb6:2 g6:2 eb6:4 g6:4 | ab6:4 g6:2 eb6:2 c6:8 | " + turn_lead,
            "g5:16 | ab5:16 | bb5:16 | b5:16 | c6:16 | c6:16 | eb6:16 | d6:16", bass, arp, true,
            drive, roll),
    };
    return s;
}

// Extra stage: strange and intense. E Phrygian with tritones, clangy FM lead, lopsided drums.
song_t extra() {
    // Extra stage. The intro is a single bar before loop_ms = 1500, and the body is four 8-bar
    // sections. delay_fb is raised from the default 0.35 to 0.45, so the ping-pong repeats die
    // away more slowly.
    song_t s;
    s.file = "4_0.mp3";
    s.loop_ms = 1500;
    s.lead = make_inst(INST_METAL, 0.3f, -0.1f, 0.35f, 0.25f, 0.5f, 0.25f, 0);
    s.lead2 = make_inst(INST_LEAD, 0.2f, 0.2f, 0.3f, 0.15f, 0.4f, 0.15f, -1);
    s.pad = make_inst(INST_PAD, 0.08f, 0.0f, 0.5f, 0.0f, 0.35f, 0.5f, 0);
    s.bass = make_inst(INST_SAWBASS, 0.3f, 0.0f, 0.02f, 0.0f, 0.5f, 0.05f, 0);
    s.arp = make_inst(INST_METAL, 0.09f, 0.4f, 0.35f, 0.2f, 0.3f, 0.1f, 0);
    s.drum_gain = 0.27f;
    s.reverb = 0.32f;
    s.room = 0.85;
    s.delay_steps = 3;
    s.delay_fb = 0.45;

    // Kick on steps 0, 3, 6, 10 and 13, which groups the bar as 3+3+4+3+3 instead of even
    // quarters.
    const drums_t odd =
        kit("x..x..x...x..x..", "....x..o....x...", "x.xxx.xxx.xxx.xx", "T.........t.....");
    const drums_t eerie =
        kit("x.........x.....", "........x.......", "..x...x...x...x.", "t.....T.....t...");
    const drums_t roll = kit("x..x..x...x..x..", "....x..ox.x.xxxx", "x.xxx.xxx.......", "");
    const std::string bass = "R..R..R.R..R..O.";
    // Eight bars. It is used as lead in the first and last sections, and as lead2 in the last one
    // too, where the saw voice at octave -1 doubles it.
    const std::string x1 =
        "e5:2 f5:2 b5:4 a#5:2 b5:2 e6:4 | f6:4 e6:2 c6:2 a5:8 | b5:2 c6:2 e6:2 f6:2 e6:4 b5:4 |"
        " a5:12 .:4 | g5:4 b5:4 e6:4 f#6:4 | g6:8 e6:8 | f6:4 d6:2 b5:2 a5:4 f5:4 | d6:8 e6:8";
    const std::string x1_ch = "Em:16 F:16 Em:16 F:16 Cmaj7:16 C#m7b5:16 Dm6:16 Bb:16";

    // The intro bar matches the body's closing bar in every respect. The chord is Bb:16, the last
    // entry of x1_ch, and lead and lead2 both play "d6:8 e6:8", the last bar of x1. Bass, arp, kit
    // and the roll fill are the same, so entering the loop sounds like the wrap.
    s.intro = {
        sec(1, "Bb:16", "d6:8 e6:8", "d6:8 e6:8", bass, "0213021302130213", true, odd, roll)};
    // The third section leaves lead empty and gives a held line to lead2, over the sparse eerie
    // kit and a bass that only strikes on steps 0 and 8.
    s.body = {
        sec(8, x1_ch, x1, "", bass, "0...2...1...3...", true, odd, none),
        sec(8, "Em:16 F:16 G:16 F#:16 Em:16 F:16 Bb:16 B:16",
            "e6:4 b5:2 e6:2 f6:4 e6:4 | c6:6 a5:2 f5:8 | g5:2 b5:2 d6:2 f6:2 e6:4 d6:4 |"
            " c#6:4 a#5:4 f#5:8 | g6:4 f6:4 e6:4 b5:4 | c6:4 a5:4 f5:4 a5:4 | bb5:4 d6:4 f6:4 e6:4 "
            "|"
            " d#6:8 f#6:8",
            "", bass, "0213021302130213", true, odd, none),
        sec(8, "Em:16 Em:16 F:16 F:16 Db:16 Db:16 C:16 B:16", "",
            "b5:16 | a#5:16 | c6:16 | a5:16 | ab5:16 | f5:16 | g5:8 e5:8 | d#5:8 f#5:8",
            "R-------R-------", "0123012301230123", true, eerie, none),
        sec(8, x1_ch, x1, x1, bass, "0213021302130213", true, odd, roll),
    };
    return s;
}

// Extra boss: F# minor with a Phrygian G, fast and relentless.
song_t extra_boss() {
    // Extra boss. The intro is 2 + 4 = 6 bars before loop_ms = 8250, and the body is four 8-bar
    // sections.
    song_t s;
    s.file = "4_1.mp3";
    s.loop_ms = 8250;
    s.lead = make_inst(INST_LEAD, 0.33f, -0.05f, 0.22f, 0.15f, 0.7f, 0.1f, 0);
    s.lead2 = make_inst(INST_METAL, 0.22f, 0.3f, 0.35f, 0.2f, 0.5f, 0.25f, 0);
    s.pad = make_inst(INST_PAD, 0.075f, 0.0f, 0.4f, 0.0f, 0.5f, 0.3f, 0);
    s.bass = make_inst(INST_SAWBASS, 0.3f, 0.0f, 0.02f, 0.0f, 0.6f, 0.05f, 0);
    s.arp = make_inst(INST_SQUARE, 0.1f, 0.35f, 0.2f, 0.15f, 0.5f, 0.05f, 0);
    s.drum_gain = 0.26f;
    s.reverb = 0.24f;
    s.room = 0.8;

    const drums_t blast =
        kit("x.x.x.x.x.x.x.x.", "....x.......x...", "xoxoxoxoxoxoxoxo", "t.......t.......");
    const drums_t drive = kit("x..x..x.x..x..x.", "....x.......x...", "xoxoxoxoxoxoxoxo", "");
    const drums_t roll =
        kit("x...x...x...x...", "....x...x.x.xxxx", "xoxoxoxo........", "........t.t.T.T.");
    // Every step plays: root (R) or octave (O), with no holds or rests, which gives a constant
    // sixteenth-note drive.
    const std::string bass16 = "RRORRRORRRORRROR";
    const std::string arp = "0123012301230123";
    const std::string turn_ch = "D:16 E:16 C#:16 C#:16";
    const std::string turn_lead =
        "a6:4 f#6:4 d6:4 a6:4 | b6:4 g#6:4 e6:4 b6:4 | c#7:8 g#6:8 | f6:4 g#6:4 c#7:4 f7:4";
    // Four bars that open the first and last body sections. Each bar sums to 16 (2+2+2+2+4+4,
    // 4+2+2+8, 2+2+4+2+2+4, 12+4).
    const std::string y1 =
        "f#5:2 a5:2 c#6:2 f#6:2 e6:4 c#6:4 | d6:4 f#6:2 a6:2 f#6:8 | e6:2 g#6:2 b6:4 a6:2 g#6:2 "
        "e6:4 |"
        " f6:12 .:4";

    // The first intro section has an empty lead, arp "" and pad false, so the metal lead2 stabs,
    // bass16 and the drive kit play alone. The second section is the turnaround that also closes
    // the body.
    s.intro = {
        sec(2, "F#m:16 G:16", "", "f#6:2 .:6 g6:2 .:6 | f#6:2 .:6 g6:2 .:6", bass16, "", false,
            drive, none),
        sec(4, turn_ch, turn_lead, "", bass16, arp, true, blast, roll),
    };
    // The last section builds its 8 chords by appending turn_ch to four chords, and its 8 bars by
    // joining y1 and turn_lead with " | ". It uses bass16, arp, blast and roll as the intro's
    // turnaround does.
    s.body = {
        sec(8, "F#m:16 D:16 E:16 C#:16 F#m:16 D:16 Bm:16 C#:16",
            y1 + " | c#7:4 b6:2 a6:2 f#6:4 a6:4 | a6:4 f#6:2 d6:2 a5:8 | b5:2 d6:2 f#6:2 b6:2 a6:4 "
                 "f#6:4 |"
                 " g#6:8 f6:8",
            "", bass16, arp, true, drive, none),
        sec(8, "D:16 E:16 F#m:16 F#m:16 G:16 A:16 C#:16 C#:16",
            "a6:6 f#6:2 d6:4 f#6:4 | g#6:6 e6:2 b5:4 e6:4 | f#6:4 a6:4 c#7:8 | c#7:2 b6:2 a6:2 "
            "f#6:2 a6:8 |"
            " b6:6 a6:2 g6:4 d6:4 | c#7:6 b6:2 a6:4 e6:4 | f6:16 | g#6:8 c#7:8",
            "", bass16, arp, true, blast, none),
        sec(8, "Bm:16 C#:16 F#m:16 F#m:16 Bm:16 C#:16 D:16 E:16", "",
            "b5:4 d6:4 f#6:8 | c#6:4 f6:4 g#6:8 | a6:4 f#6:4 c#6:8 | f#6:16 | d6:4 f#6:4 b6:8 |"
            " g#6:8 f6:8 | f#6:8 a6:8 | g#6:8 b6:8",
            "R---R---R.R.R.RO", "0123432101234321", true, drive, none),
        sec(8, "F#m:16 D:16 E:16 C#:16 " + turn_ch, y1 + " | " + turn_lead, "", bass16, arp, true,
            blast, roll),
    };
    return s;
}

}  // namespace

// Starts from an empty vector, appends the five tracks from add_songs_a and then these five, in
// this order, for ten entries.
std::vector<song_t> all_songs() {
    std::vector<song_t> out;
    add_songs_a(out);
    out.push_back(stage2_boss());
    out.push_back(stage3());
    out.push_back(stage3_boss());
    out.push_back(extra());
    out.push_back(extra_boss());
    return out;
}

}  // namespace audio
