// The program record, the current phase and the menu input lock, shared by every subsystem.
#pragma once

#include "core/phase.h"

struct game_t {
    int state;  // 0 title and menus, 1 live game, 2 replay, 3 demo, 4 ending
    int count;  // main-loop frames, never reset
    int mode;   // title cursor; once a game starts: 0 normal, 1 Extra, 2 practice
    int difficult_sel;
    int chara_sel;
    int practice_sel;
    int option_sel;
    int keyconf_sel;
    int replay_sel;
    int replay_stage_sel;
    int data_col, data_row, data_page;
    int pause;  // 0 running, 1 pause menu, 2 end-of-play menu, 3 game-over menu
    int quit;
    int idle;
    int demo_n;
    unsigned int white, black;
    unsigned int talk_color[2];
    int font[2];
    int button[9];    // live hold counts: up, down, left, right, shot, bomb, slow, pause, skip
    int reserved[9];  // keeps the record at 41 words
};
static_assert(sizeof(game_t) == 41 * 4, "game_t is 41 words");

extern game_t game;
extern int phase;      // one of the PHASE_ numbers
extern int menu_lock;  // coming menu frames whose input is ignored
