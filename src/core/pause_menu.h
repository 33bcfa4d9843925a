// The pause, end-of-play and game-over menus' state, read by the play field and the screen
// transition (cleared at every stage start); the menus themselves are story code.
#pragma once

struct pause_menu_t {
    int kind;  // 0 closing, 1 pause, 2 end of play, 3 game over
    int cnt;   // frames a menu has been up since the stage began
    int fade;  // 0..5 overlay fade-in
    int sel;
    int leave;  // 1 once a transition away has started
};
extern pause_menu_t pause_menu;
