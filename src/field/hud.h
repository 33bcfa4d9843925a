// Play screen: screen shake, messages, side panel and the in-field indicators.
#pragma once

constexpr int MES_MAX = 20;

struct shake_t {
    int flag, cnt, duration, amp;
    int shake_x, shake_y;
};

struct mes_t {
    int flag;
    int kind;  // 1 stage title, 2 extend, 3 caption, 10 name caption, 40 demo sign, 49 photo
    int cnt;
    int alpha;
    int image;
    double x, y, scale;
};

extern shake_t shake;
extern mes_t mes[MES_MAX];

void shake_start(int amp, int duration);
void shake_update();
int mes_add(int kind, int image, int alpha, double x, double y, double scale);  // slot or -1
void mes_update();
void mes_clear();  // empties the list, releasing the images it owns
void graph_mes();
void graph_point();
void graph_board();
void graph_boss_marker();
void graph_spell_banner();
void graph_spell_bonus();
// The last stage's clear bonus, captioned as it is given (the other stages' clears show theirs
// with the dialogue's "Stage Clear" caption).
void graph_clear_bonus();
void graph_play();  // the whole object and HUD pass
