// What the screen transition does to the replay list at its darkest point.
#include "records/save_state.h"

#include "records/replay_file.h"

void fade_to_replay_list() {
    for (int slot = 0; slot < rep_slots; slot++) rep_list_load(slot);
}
