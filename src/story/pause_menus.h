// The pause, end-of-play and game-over menus over the frozen play field, in a game and in a
// replay: opening the pause menu, one frame of the open menu, its drawing, and the restart.
#pragma once

// Closing step of the play phases: the pause button opens the pause menu.
void pause_check();
// One frame of the open menu (while game.pause is non-zero).
void pause_update();
// The darkened field and the menu, with the overlay's fade-in 0..5.
void graph_pause(int fade);
// A heading and three items, as cells of the menu sheet (-1 = no item).
void graph_timeoutG(const int set[4]);
// Starts the current game over with the settings chosen in the menus (phase 49 follows).
void game_restart();

// What a menu does with the cursor result r (index, -2 cancelled, -1 nothing), by menu kind
// (1 pause, 2 end of play, 3 game over) and by game.state (1 live, 2 replay).
using pause_handler_t = void (*)(int r);
pause_handler_t pause_handler(int kind, int state);
// Number of items of that menu (the cursor wraps over them).
int pause_items(int kind, int state);
