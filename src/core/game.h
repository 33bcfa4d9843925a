// The program record, the current phase and the menu input lock, shared by every subsystem.
#pragma once

#include "core/pause_menu.h"
#include "core/phase.h"

// game.state: what the play field is running.
constexpr int GAME_MENUS = 0;   // title and menus
constexpr int GAME_LIVE = 1;    // a live game
constexpr int GAME_REPLAY = 2;  // a replay being watched
constexpr int GAME_DEMO = 3;    // a title demo
constexpr int GAME_ENDING = 4;  // the ending and what follows it

struct game_t {
    int state;  // one of the GAME_ values
    int count;  // main-loop frames, never reset
    int mode;   // title cursor; once a game starts: 0 normal, 1 Extra, 2 practice, 3 spell practice
    int difficult_sel;
    int chara_sel;
    int practice_sel;
    int option_sel;
    int keyconf_sel;
    int replay_sel;
    int replay_stage_sel;
    int data_col, data_row, data_page;
    int pause;  // one of the PAUSE_ values: the menu holding play
    int quit;
    int idle;
    int demo_n;
    unsigned int white, black;
    unsigned int talk_color[2];
    int font[2];
    int button[9];    // live hold counts: up, down, left, right, shot, bomb, slow, pause, skip
    int spell_difficult_sel;  // spell practice: difficulty 0..4 (4 Extra)
    int spell_sel;            // spell practice: the card chosen in the list (its spell number)
    int music_sel;            // music room: the piece under the cursor
    int reserved[6];          // keeps the record at 41 words
};
static_assert(sizeof(game_t) == 41 * 4, "game_t is 41 words");

extern game_t game;

// game.mode of a spell practice fight (the title cursor's Spell Practice entry).
constexpr int MODE_SPELL = 3;
// A live fight of spell practice: one card, its own record, score.dat left alone.
inline bool spell_practice_live() { return game.state == GAME_LIVE && game.mode == MODE_SPELL; }
extern int phase;      // one of the PHASE_ numbers
extern int menu_lock;  // coming menu frames whose input is ignored
