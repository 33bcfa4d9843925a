// Keyboard and joypad hold counts, the nine logical buttons, and the shared menu cursor.
#pragma once

enum { BTN_UP, BTN_DOWN, BTN_LEFT, BTN_RIGHT, BTN_SHOT, BTN_BOMB, BTN_SLOW, BTN_PAUSE, BTN_SKIP };

extern int key_cnt[256];
extern int pad_cnt[16];
extern int switch_cnt[16];
extern int button_bit[9];
extern int menu_dir, menu_dir_cnt, menu_decide, menu_decide_cnt;

int CheckStatePad(int bit);
int CheckStateSwitch(int bit);
void input_keyboard();
void input_pad();
void input_merge();
void input_live();
void input_replay();
void menu_input();
int menu_cursor(int* sel, int n, int horizontal);
void menu_input_reset();
int name_cursor(int* sel);

// The per-frame replay code of the eight recorded buttons (pause is not recorded).
unsigned short input_encode(const int* button9);
// Rebuilds hold counts from a code: counts[9] are updated in place (index 7 untouched).
void input_decode(unsigned short code, int* button9);
