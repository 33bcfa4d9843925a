// The menu screens (phases 10-37): the shared frame with its input lock and screen-change
// animation, the title and the screens that lead into a game, options and key configuration.
#pragma once

void menu_update();
void graph_menu();

// Screen-change animation: the phase being left (0 when none runs), frames since it began,
// and 1 when the screen was left by a decision (blink, then fade), 0 after a cancel (fade).
extern int menu_prev;
extern int menu_anim_cnt;
extern int menu_result;

// Key-configuration working copy: joypad bits of shot, bomb, slow, pause and skip.
extern int keyconf_bit[5];

// Screen handlers: given the menu_cursor result (index, -2 cancelled, -1 nothing), return 1
// when the screen was left by a decision.
int title_menu(int r);
int difficulty_menu(int r);
int extra_menu(int r);
int chara_menu(int r);
int practice_menu(int r);
int option_menu(int r);
int keyconf_menu(int r);
int spell_difficulty_menu(int r);
int spell_list_menu(int r);
int music_room_menu(int r);

// Screen drawings; leaving = 1 draws the screen being left (fading, its choice blinking).
void graph_title(int leaving);
void graph_difficulty(int leaving);
void graph_extra(int leaving);
void graph_chara(int leaving);
void graph_practice(int leaving);
void practice_art_release();  // frees the practice screen's images once it is left
void graph_option_menu(int leaving);
void graph_keyconf_menu(int leaving);
void graph_spell_difficulty(int leaving);
void graph_spell_list(int leaving);
void graph_music_room(int leaving);
// The title's own pictures, the spell list's and the music room's, loaded while their screen
// shows and freed once it is gone: play records hold image handles, so images loaded later
// must keep their numbers.
void title_art_release();
void spell_list_art_release();
void music_room_art_release();
// Entering the card list (the cursor kept within the difficulty's cards) and the music room.
void spell_list_enter();
void music_room_enter();
// Cards the list offers for the chosen difficulty (the cursor's range).
int spell_list_entries();

// Where a practice section starts (a retry of a practice game starts there again).
struct practice_start_t {
    int stage, stage_cnt, power;
};
const practice_start_t& practice_start_of(int sel);

// Moves from this menu screen to another: the next screen slides in over this one.
void menu_leave_screen(int next);
// X on a menu screen: the cancel sound, and back to the screen before it.
void menu_cancel_to(int next);

// Starts the standard transition away from the current screen (to the title when next is the
// title, else to the replay list); used by the start phase, the ending and the pause menus.
void leave_to(int next);

// Links to the records code, set at start-up; each may stay null. The replay list, replay
// stage and play-data screens and the post-game screen have no handler of their own here:
// the menu frame dispatches them through these.
struct menu_links_t {
    int (*menu_records_handler)(int phase, int r);       // returns as a screen handler does
    void (*graph_menu_records)(int phase, int leaving);  // draws one of those screens
    int (*rep_demo_load)(int n);      // reads demo n into rep; -1 when it cannot (tried again)
    void (*rep_list_load)(int slot);  // reads one replay slot's header for the list
};
extern menu_links_t menu_links;
