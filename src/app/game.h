// The program record, the phase machine and the screen transition.
#pragma once

struct game_t {
    int state;       // 0 title and menus, 1 live game, 2 replay, 3 demo, 4 ending
    int count;       // main-loop frames, never reset
    int mode;        // title cursor; once a game starts: 0 normal, 1 Extra, 2 practice
    int difficult_sel;
    int chara_sel;
    int practice_sel;
    int option_sel;
    int keyconf_sel;
    int replay_sel;
    int replay_stage_sel;
    int data_col, data_row, data_page;
    int pause;       // 0 running, 1 pause menu, 2 end-of-play menu, 3 game-over menu
    int quit;
    int idle;
    int demo_n;
    unsigned int white, black;
    unsigned int talk_color[2];
    int font[2];
    int button[9];   // live hold counts: up, down, left, right, shot, bomb, slow, pause, skip
    int reserved[9]; // keeps the record at 41 words
};
static_assert(sizeof(game_t) == 41 * 4, "game_t is 41 words");

struct fade_t {
    int flag, cnt, out, hold, in, target;
};

extern game_t game;
extern fade_t fade;
extern int phase;
extern int menu_lock;

void fade_start(int in, int out, int target, int hold);
void fade_update();
void graph_fade();
void leave_to(int next);
void fps_wait();
void graph_fps();

// Overlay alpha of the running transition this frame, or -1 when nothing is drawn.
int fade_alpha();
