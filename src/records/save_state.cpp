// What the screen transition does to the record screens at its darkest point.
#include "records/save_state.h"

#include "records/replay_file.h"

void fade_to_replay_list() {
    for (int slot = 0; slot < rep_slots; slot++) rep_list_load(slot);
}

// The post-game flow arrives with the score file; until then the transition only changes
// the phase.
void fade_to_post_game() {}
