// The pause, end-of-play and game-over menus' state, read by the play field and the screen
// transition (cleared at every stage start); the menus themselves are story code.
#pragma once

// game.pause and pause_menu.kind: the menu holding play (kind PAUSE_NONE: closing).
constexpr int PAUSE_NONE = 0;       // play runs
constexpr int PAUSE_MENU = 1;       // the pause menu
constexpr int PAUSE_PLAY_END = 2;   // the end-of-play menu (a replay, practice or Extra ends)
constexpr int PAUSE_GAME_OVER = 3;  // the game-over menu
constexpr int PAUSE_SPELL_RESULT = 4;  // a spell practice card's result: Retry / Back to list

struct pause_menu_t {
    int kind;  // one of the PAUSE_ values
    int cnt;   // frames a menu has been up since the stage began
    int fade;  // 0..5 overlay fade-in
    int sel;
    int leave;  // 1 once a transition away has started
};
extern pause_menu_t pause_menu;

// Holds play under the end-of-play menu, its cursor on the first item and fading in afresh.
void play_end_menu_open();
