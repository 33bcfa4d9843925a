// The post-game screen (phase 95): the ranking entry, then the replay-save flow, on one
// full-screen background; and how it fades out over the title.
#include "records/post_game.h"

#include "core/save.h"
#include "input/input.h"
#include "menu/menu_draw.h"
#include "records/ranking.h"
#include "records/replay_save.h"
#include "records/save_state.h"

void fade_to_post_game() { save.state = SAVE_REGISTER; }

void post_game_frame() {
    input_live();
    result_update();
    rep_save_menu();
    graph_result();
}

void graph_result() {
    switch (save.state) {
        case SAVE_RANK_NAME:
        case SAVE_NOT_RANKED:
            graph_rank_entry_full();
            menu_draw_end();
            break;
        case 3:
        case 4: graph_rep_saving_full(); break;  // the row being saved, then its name
        default: graph_rep_list_full(save.select[0], 0); break;
    }
}

void graph_post_game_leaving() { graph_rep_list_full(save.select[0], 1); }
