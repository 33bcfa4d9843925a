// The records screens the menu frame dispatches to: the replay list and stage choice, play
// data, and the post-game screen as it fades out over the title.
#include "records/screens.h"

#include "core/phase.h"
#include "records/play_data.h"
#include "records/post_game.h"
#include "records/replay_menu.h"

int records_menu_handler(int phase, int r) {
    switch (phase) {
        case PHASE_REPLAY_LIST: return replay_list_menu(r);
        case PHASE_REPLAY_STAGE: return replay_stage_menu(r);
        case PHASE_PLAY_DATA: return play_data_menu(r);
        default: return 0;
    }
}

void graph_records_menu(int phase, int leaving) {
    switch (phase) {
        case PHASE_REPLAY_LIST: graph_replay_list(leaving); break;
        case PHASE_REPLAY_STAGE: graph_replay_stage(leaving); break;
        case PHASE_PLAY_DATA: graph_data(leaving); break;
        case PHASE_POST_GAME: graph_post_game_leaving(); break;
        default: break;
    }
}
