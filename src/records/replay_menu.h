// The title's replay screens: the list of the 25 slots (phase 26) and the stage to watch (27).
#pragma once

// Screen handlers, given the menu cursor result; they return 1 when left by a decision.
int replay_list_menu(int r);
int replay_stage_menu(int r);
void graph_replay_list(int leaving);
void graph_replay_stage(int leaving);
// Starts watching the loaded replay from stage 0..3 (phase 59 follows).
void replay_watch(int stage);
