// Registering a finished game in the ranking, the name entry and the registration flow.
#include "records/ranking.h"

#include <cstring>

#include "assets/sound.h"
#include "core/config.h"
#include "core/game.h"
#include "core/pause_menu.h"
#include "core/play.h"
#include "core/save.h"
#include "field/player.h"
#include "input/input.h"
#include "menu/menu.h"
#include "platform/kit.h"
#include "records/name_grid.h"

namespace {

bool tables_ok() {
    if (pl.kind < 0 || pl.kind > 2) {
        printfDx("pl.kind違反\n");
        return false;
    }
    if (play.difficult < 0 || play.difficult > 4) {
        printfDx("play.difficult違反\n");
        return false;
    }
    return true;
}

// The stage a ranking entry records: 99 for a game that reached the ending or cleared the
// Extra stage (never in practice).
int rank_stage() {
    if (game.mode != 2 && ((play.stage == 2 && game.state == GAME_ENDING) ||
                           (play.stage == 3 && pause_menu.kind == PAUSE_PLAY_END)))
        return RANK_STAGE_CLEAR;
    return play.stage;
}


// Registration on the ranking's first frame: the entry, the play time and, when cleared, the
// clear count, all saved at once.
void register_game(bool after_ending) {
    rank_insert();
    score_play_time_count(play.frame);
    if (after_ending || (play.stage == 3 && play.clear_flag)) score_bump(score_data.clear_count);
    score_save();
}

void open_name_entry() {
    menu_input_reset();
    save.select[1] = name_cell_end;
    save.state = SAVE_RANK_NAME;
}

void result_in_play() {
    if (save.state == SAVE_REGISTER) {
        if (!tables_ok()) return;
        // Replays and title demos never register; only a live game does.
        if (game.state != GAME_LIVE) {
            save.state = SAVE_IDLE;
            return;
        }
        register_game(false);
        if (play.rank < 0)
            save.state = SAVE_IDLE;
        else
            open_name_entry();
        return;
    }
    if (save.state == SAVE_RANK_NAME) rank_name_entry(play.rank);
}

void result_post_game() {
    switch (save.state) {
        case SAVE_REGISTER:
            if (!tables_ok()) return;
            register_game(true);
            menu_input_reset();
            if (play.rank < 0)
                save.state = SAVE_NOT_RANKED;
            else
                open_name_entry();
            break;
        case SAVE_RANK_NAME:
            rank_name_entry(play.rank);
            break;
        case SAVE_NOT_RANKED:
            menu_input();
            if (menu_decide != 0 && menu_decide_cnt == 1) {
                se_flag[menu_decide == 1 ? SE_YES : SE_NO] = 1;
                save.state = SAVE_REPLAY_OPEN;
            }
            break;
        case SAVE_IDLE:
            // Back to the title, which fades in over this screen.
            menu_prev = PHASE_POST_GAME;
            menu_anim_cnt = 0;
            menu_result = 0;
            game.state = GAME_MENUS;
            bgm_state = 0;
            phase = PHASE_TITLE;
            break;
        default:
            break;
    }
}

}  // namespace

int rank_place(rank_t* table, uint32_t score) {
    int place = -1;
    for (int k = SCORE_RANK_N - 1; k >= 0; k--) {
        if (table[k].score >= score) break;
        place = k;
        if (k < SCORE_RANK_N - 1) table[k + 1] = table[k];
    }
    return place;
}

uint32_t rank_final_score() {
    uint64_t final = play.score;
    for (int v : play.score_ring)
        if (v > 0) final += static_cast<uint64_t>(v);
    return final > SCORE_CAP ? SCORE_CAP : static_cast<uint32_t>(final);
}

void rank_insert() {
    play.rank = -1;
    if (pl.kind < 0 || pl.kind > 2 || play.difficult < 0 || play.difficult > 4) return;
    rank_t* table = score_data.rank[pl.kind][play.difficult];
    const uint32_t final = rank_final_score();
    play.rank = rank_place(table, final);
    if (play.rank < 0) return;
    rank_t& e = table[play.rank];
    DATEDATA now{};
    GetDateTime(&now);
    e.score = final;
    e.year = now.Year % 100;
    e.month = now.Mon;
    e.day = now.Day;
    e.hour = now.Hour;
    e.minute = now.Min;
    e.stage = rank_stage();
    e.extra_life = (game.mode == 0 || game.mode == 1) && config.life > 3 ? 1 : 0;
    // The name stays that of the entry that was here until the name entry ends.
}

void rank_name_entry(int k) {
    if (k < 0 || k >= SCORE_RANK_N || !tables_ok()) return;
    char* name = score_data.last_name;
    const int len = name_entry_len(name);
    menu_input();
    const int r = name_cursor(&save.select[1]);
    if (r >= 0 && r <= name_cell_space) {
        if (name_type(name, len, r)) save.select[1] = name_cell_end;  // the eighth character
        se_flag[SE_YES] = 1;
    } else if (r == name_cell_end) {
        rank_t& e = score_data.rank[pl.kind][play.difficult][k];
        std::memset(e.name, 0, sizeof e.name);
        std::memcpy(e.name, name, SCORE_LAST_NAME_SIZE);
        score_save();
        if (game.state == GAME_LIVE) save.state = SAVE_IDLE;
        if (game.state == GAME_ENDING)
            save.state = SAVE_REPLAY_OPEN;  // the replay-save flow follows
        se_flag[SE_YES] = 1;
    } else if (r == name_cell_delete || r == -2) {
        // With nothing left to delete, cancel takes the cursor to the end cell.
        if (!name_delete(name, len) && r == -2) save.select[1] = name_cell_end;
        se_flag[SE_NO] = 1;
    }
}

void result_update() {
    if (phase == PHASE_POST_GAME)
        result_post_game();
    else
        result_in_play();
}

void result_start() { save.state = SAVE_REGISTER; }
