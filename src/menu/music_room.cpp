// The music room (phase 32): pick a piece, Z plays it with its loop point, X leaves; a strip of
// the playing music's recent levels moves under the notes.
#include "menu/music_room.h"

#include <cstdio>

#include "assets/assets.h"
#include "assets/sound.h"
#include "boss/catalogue.h"
#include "core/game.h"
#include "menu/menu.h"
#include "menu/menu_draw.h"
#include "platform/kit.h"

namespace {

// A piece's title, where it plays, and two lines of description.
struct piece_t {
    const char* title;
    const char* where;
    const char* lines[2];
};

// Our own words on each piece: where it plays and what it is meant to feel like.
constexpr piece_t pieces[BGM_PIECES] = {
    {"Lanterns on the Night Tide", "Title",
     {"A flute over koto arpeggios while the menus wait: the harbour at dusk,",
      "wistful and inviting, before anyone has set out."}},
    {"Harbour of Drifting Lights", "Stage 1",
     {"The first crossing, through the lantern harbour. An easy koto groove with",
      "chimes in E minor: curious, not yet afraid."}},
    {"Foxfire Festival", "Stage 1 boss",
     {"The harbour tune turns bold with taiko, a saw lead and a pushing bass:",
      "a festival that has forgotten when to stop."}},
    {"Bells Beneath the Breakwater", "Stage 2",
     {"Out past the breakwater. A running koto ostinato under a tense pulse lead,",
      "A minor with a flattened second: something below is listening."}},
    {"The Drowned Bell Tolls", "Stage 2 boss",
     {"Hard-driving D minor at full tilt. It should feel like being chased by an",
      "echo you cannot out-swim."}},
    {"Fog over the Lamp Road", "Stage 3",
     {"The road to the lighthouse: octave bass and a steady four-on-the-floor",
      "in B minor. The goal is in sight and the fog closes in."}},
    {"Keeper of the Last Light", "Stage 3 boss",
     {"The most urgent piece of the main game, C minor with a bell line in the",
      "breakdown: all the sea's light gathered in one lamp."}},
    {"Beyond the Sleeping Gate", "Extra stage",
     {"Past the gate where the lanterns sleep. Phrygian turns, tritones, a clangy",
      "lead and lopsided drums: a shore that should not be there."}},
    {"Moon-Fallen Fox", "Extra boss",
     {"Fast and relentless, F sharp minor with a Phrygian edge. Every time it",
      "loops should feel like one more chance."}},
    {"Dawn at Tidegate", "Ending",
     {"Electric piano and flute in F major: the tide goes out, the lanterns are",
      "gathered in, and it is morning."}},
};

// Layout in pixels; the 64 strip bars get 528 / 64 = 8 px each.
constexpr int panel_x = 32, panel_y = 88;
constexpr int row_x = 82, row_y0 = 104, row_h = 21;
constexpr int where_x = 420;
constexpr int about_y = 326;
constexpr int strip_x = 56, strip_y = 372, strip_w = 528, strip_h = 44;
constexpr int strip_bars = 64;

int playing = -1;  // the piece started here, -1 while the title theme plays on from the title

// Handles stay 0 until the first draw loads them; 0 means not loaded.
struct room_art_t {
    int heading;
    int panel;
};
room_art_t art;

// Passing the string through "%s" means a % inside it is printed as it is, not read as a format.
void text(int x, int y, const char* s) {
    DrawFormatStringToHandle(x, y, game.white, game.font[0], "%s", s);
}

bool heard(int piece) { return music_heard(score_data, piece); }

// A card the pick accepts met by any heroine: on Easy to Lunatic (extra false) or on Extra.
template <class Pick>
bool card_met(const score_data_t& s, bool extra, Pick pick) {
    const int d0 = extra ? 4 : 0, d1 = extra ? 4 : 3;
    for (int n = 0; n < spell_card_count(d0); n++) {
        const spell_card_t& k = *spell_card_at(d0, n);
        if (!pick(k)) continue;
        for (int d = d0; d <= d1; d++)
            for (int c = 0; c < SCORE_CHARA_N; c++)
                if (s.spell_challenge[c][d][k.card->id] > 0) return true;
    }
    return false;
}

// A ranking entry of a main difficulty that reached the stage (a cleared game reached all).
bool ranked_at(const score_data_t& s, int stage) {
    for (int c = 0; c < SCORE_CHARA_N; c++)
        for (int d = 0; d < 4; d++)
            for (const rank_t& e : s.rank[c][d])
                if (e.year != RANK_YEAR_EMPTY && e.stage >= stage) return true;
    return false;
}

// Any filled Extra (difficulty 4) entry, whatever its stage.
bool extra_ranked(const score_data_t& s) {
    for (int c = 0; c < SCORE_CHARA_N; c++)
        for (const rank_t& e : s.rank[c][4])
            if (e.year != RANK_YEAR_EMPTY) return true;
    return false;
}

}  // namespace

// Odd pieces 2k+1 are stage k and even pieces 2k+2 are its boss. For example, piece 5 is stage 2
// and piece 4 is the boss of stage 1. Boss pieces open only through cards, while stage pieces also
// open through rankings. Piece 1 needs only one play.
bool music_heard(const score_data_t& s, int piece) {
    switch (piece) {
        case 0: return true;
        case 1: return s.play_count > 0;
        case 3:
        case 5: {
            const int stage = (piece - 1) / 2;
            return card_met(s, false,
                            [stage](const spell_card_t& k) { return k.stage >= stage; }) ||
                   ranked_at(s, stage);
        }
        case 2:
        case 4:
        case 6: {
            const int stage = (piece - 1) / 2;
            return card_met(s, false,
                            [stage](const spell_card_t& k) { return k.stage == stage && k.boss; });
        }
        case 7:
            return card_met(s, true, [](const spell_card_t&) { return true; }) || extra_ranked(s);
        case 8:
            return card_met(s, true, [](const spell_card_t& k) { return k.boss; });
        case 9: return s.clear_count > 0 || ranked_at(s, RANK_STAGE_CLEAR);
        default: return false;
    }
}

// Marks the title theme as what plays (see the note drawn in graph_music_room).
void music_room_enter() { playing = -1; }

// Always returns 0, so leaving uses the cancel animation: a fade with no blink. A locked piece
// gets only the refusal sound.
int music_room_menu(int r) {
    if (r >= 0 && r < BGM_PIECES) {
        if (!heard(r)) {
            se_flag[SE_NO] = 1;
            return 0;
        }
        bgm_play_piece(r);
        playing = r;
        return 0;
    }
    if (r == -2) {
        // The title theme takes over again, from its start, unless it is what plays.
        if (playing > 0) bgm_state = 0;
        menu_cancel_to(PHASE_TITLE);
    }
    return 0;
}

// Art is loaded on the first draw and kept until music_room_art_release.
void graph_music_room(int leaving) {
    if (art.heading == 0) {
        art.heading = LoadGraph("./data/img/other/titlesub06.png");
        art.panel = LoadGraph("./data/img/other/list_card.png");
    }
    // The heading fades through menu_draw_begin. The panel takes an explicit alpha, and then the
    // fade blend, or no blending, is restored for the rows.
    menu_draw_begin(leaving);
    menu_draw_back(false);
    DrawGraph(37, 20, art.heading, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, menu_fade_alpha(255, leaving));
    DrawGraph(panel_x, panel_y, art.panel, TRUE);
    menu_draw_begin(leaving);
    if (!leaving) SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    char s[96];
    for (int i = 0; i < BGM_PIECES; i++) {
        const int y = row_y0 + row_h * i;
        const bool open = heard(i);
        const bool selected = i == game.music_sel;
        // The cursor's row is lit as in the spell list, so it shows on a locked row as well.
        if (selected) {
            SetDrawBright(255, 255, 255);
            SetDrawBlendMode(DX_BLENDMODE_ALPHA, menu_fade_alpha(48, leaving));
            DrawBox(panel_x + 12, y - 3, panel_x + 564, y + row_h - 3, GetColor(255, 230, 170),
                    TRUE);
            menu_draw_begin(leaving);
            if (!leaving) SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        }
        // Locked rows use a blue-grey tint instead of the entry tint, brighter when the cursor is
        // on them.
        if (open)
            menu_tint_entry(selected, leaving);
        else if (selected)
            SetDrawBright(200, 200, 220);
        else
            SetDrawBright(90, 90, 110);
        std::snprintf(s, sizeof s, "%2d.", i + 1);
        text(row_x - 28, y, s);
        text(row_x, y, open ? pieces[i].title : "??????");
        if (open) text(where_x, y, pieces[i].where);
        // The note marks the piece started here, or piece 0 while the title theme carries on from
        // the title.
        if (i == playing || (playing < 0 && i == 0)) {
            SetDrawBright(255, 210, 120);
            text(row_x - 46, y, "\xe2\x99\xaa");
        }
    }
    // The two description lines of the cursor's piece, or a hint while it is locked.
    const int k = game.music_sel;
    if (k >= 0 && k < BGM_PIECES) {
        SetDrawBright(200, 220, 255);
        if (heard(k)) {
            text(row_x - 28, about_y, pieces[k].lines[0]);
            text(row_x - 28, about_y + 19, pieces[k].lines[1]);
        } else {
            text(row_x - 28, about_y, "Not heard yet: it is listed once it has played in a game.");
        }
    }
    // The strip: the music's level over its last second, newest at the right.
    int level[strip_bars];
    // Bars past the n levels returned are drawn at level 0, which is 1 px high.
    const int n = kit_music_levels(level, strip_bars);
    const int bar_w = strip_w / strip_bars;
    for (int i = 0; i < strip_bars; i++) {
        const int v = i < n ? level[i] : 0;
        // Heights run from 1 to 44 and are centred on the strip: a level of 16384 gives 1 +
        // 16384×43/32767 = 22.
        const int h = 1 + v * (strip_h - 1) / 32767;
        const int x = strip_x + i * bar_w;
        SetDrawBright(255, 255, 255);
        // Bars grow more opaque from left to right, from alpha 60 up to 60 + 150×63/64 = 207.
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, menu_fade_alpha(60 + 150 * i / strip_bars, leaving));
        DrawBox(x, strip_y + (strip_h - h) / 2, x + bar_w - 1, strip_y + (strip_h + h) / 2,
                GetColor(120 + 135 * v / 32767, 200, 255), TRUE);
    }
    // Blending is cleared and then begun again, so the fade of the leaving screen still applies to
    // whatever is drawn next.
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    menu_draw_begin(leaving);
}

// Guarded by heading, so a second call does nothing. Clearing art makes the next draw load the
// images again.
void music_room_art_release() {
    if (art.heading == 0) return;
    DeleteGraph(art.heading);
    DeleteGraph(art.panel);
    art = {};
}
