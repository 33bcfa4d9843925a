// The title's replay screens: pick a slot from the list, then a stage of it to watch.
#include "records/replay_menu.h"

#include <cstdio>
#include <cstring>

#include "assets/assets.h"
#include "assets/sound.h"
#include "core/game.h"
#include "core/pause_menu.h"
#include "core/play.h"
#include "field/player.h"
#include "menu/menu.h"
#include "menu/menu_draw.h"
#include "platform/kit.h"
#include "records/replay.h"
#include "records/replay_file.h"
#include "records/replay_save.h"

namespace {
// The three main stages and the Extra stage, which are the stage menu's rows 0..3 and the four
// records in rep.st.
constexpr int stages = 4;
// A score of this size or more needs ten digits. It is printed as two parts, because "%09u" pads
// to nine: 1234567890 gives "1" and "234567890".
constexpr uint32_t ten_digits = 1000000000u;
}  // namespace

// Switches the game into playback. pl and play are cleared here because rep_ini expects its caller
// to clear them. The chosen stage is stored both in play and as the stage menu's cursor.
void replay_watch(int stage) {
    game.state = GAME_REPLAY;
    game.pause = PAUSE_NONE;  // a command-line start may come from a game's end menu
    pause_menu.kind = PAUSE_NONE;
    pause_menu.fade = 0;
    std::memset(&pl, 0, sizeof pl);
    std::memset(&play, 0, sizeof play);
    play.stage = stage;
    game.replay_stage_sel = stage;
    phase = PHASE_REPLAY_START;
}

// r is the list cursor's result: 0..24 picks a slot and -2 cancels to the title. rep_load reads
// the whole file again, so the button codes are checked only now. This function always returns 0.
int replay_list_menu(int r) {
    if (r >= 0 && r < rep_slots) {
        // An empty or damaged slot, or a file that fails its checks now, is refused.
        if (rep_list[r].year == -1 || rep_load(r) == -1) {
            se_flag[SE_NO] = 1;
            return 0;
        }
        se_flag[SE_YES] = 1;
        phase = PHASE_REPLAY_STAGE;
        return 0;
    }
    if (r == -2) menu_cancel_to(PHASE_TITLE);
    return 0;
}

// r 0..3 picks a stage, and -2 goes back to the slot list. A stage is refused unless
// rep_stage_playable passes, meaning it was reached with a score of 10 or more.
int replay_stage_menu(int r) {
    if (r >= 0 && r < stages) {
        if (!rep_stage_playable(r)) {
            se_flag[SE_NO] = 1;
            return 0;
        }
        se_flag[SE_YES] = 1;
        replay_watch(r);
        return 0;
    }
    if (r == -2) {
        se_flag[SE_NO] = 1;
        phase = PHASE_REPLAY_LIST;
    }
    return 0;
}

void graph_replay_list(int leaving) { graph_rep_list_full(game.replay_sel, leaving); }

void graph_replay_stage(int leaving) {
    graph_rep_list_full(game.replay_sel, leaving);
    bool wide = false;
    // If any stage score has ten digits, the box widens from 359 to 368 and every row uses
    // ten-character fields, so the columns stay aligned.
    for (const rep_stage_t& s : rep.st) wide = wide || s.end_score >= ten_digits;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, menu_fade_alpha(180, leaving));
    DrawBox(156, 200, wide ? 368 : 359, 316, game.black, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    menu_draw_begin(leaving);
    for (int i = 0; i < stages; i++) {
        const uint32_t score = rep.st[i].end_score;
        char label[16], text[40];
        if (i < 3)
            std::snprintf(label, sizeof label, "Stage %d", i + 1);
        else
            std::snprintf(label, sizeof label, "Extra  ");
        // Scores under 10 are unplayed stages, the same threshold rep_stage_playable uses. A wide
        // row pads small scores as well: 5 prints as "0" followed by "000000005".
        if (score < 10)
            std::snprintf(text, sizeof text, "%s %s", label, wide ? "----------" : "---------");
        else if (wide)
            std::snprintf(text, sizeof text, "%s %u%09u", label, score / ten_digits,
                          score % ten_digits);
        else
            std::snprintf(text, sizeof text, "%s %09u", label, score);
        menu_tint_entry(i == game.replay_stage_sel, leaving);
        draw_text(179, 225 + 18 * i, text);
    }
    menu_draw_end();
}
