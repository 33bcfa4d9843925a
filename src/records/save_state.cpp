#include "records/save_state.h"

// The replay list and the post-game flow arrive with the replay and score files; until then
// the transition only changes the phase.
void fade_to_replay_list() {}
void fade_to_post_game() {}
