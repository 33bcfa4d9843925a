// Saving a replay after a game: choosing a slot, typing a name, writing the file; and the
// slot lists drawn over the play field and on the full-screen record screens.
#pragma once

// One frame of the replay-save flow (acts while save.state is 1..4).
void rep_save_menu();
// One frame of the replay name entry for the slot.
void rep_name_entry(int slot);
// The flow's windows over the play field (while the game is paused at its end).
void graph_save_windows();
// The full-screen slot list (replay menu and post-game screen) with the highlighted row;
// leaving = 1 draws it fading out as a screen being left.
void graph_rep_list_full(int highlight, int leaving);
// The full-screen form of the slot being saved (moving row, then the name grid).
void graph_rep_saving_full();
