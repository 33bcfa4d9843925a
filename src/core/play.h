// The running game's record (counters, lives, bombs, power, score), its limits, the play
// field's geometry and the value of pi the play rules are written with.
#pragma once

#include <cstdint>

constexpr int SCORE_RING_N = 32;  // frames a score gain is rolled in over
constexpr uint32_t SCORE_CAP = 4200000000u;
constexpr int LIFE_CAP = 9;
constexpr int BOMB_CAP = 16;  // half-bombs
constexpr int POWER_CAP = 400;
constexpr int GRAZE_CAP = 999999;
constexpr int POINT_CAP = 9999990;
constexpr int POINT_START = 50000;
constexpr int EXTEND_N = 6;

// Field geometry: a 384x448 area drawn with its top-left at screen (32, 16).
constexpr int FIELD_W = 384;
constexpr int FIELD_H = 448;
constexpr int FIELD_X = 32;
constexpr int FIELD_Y = 16;

struct play_t {
    int frame;       // play frames since the game began
    int stage_cnt;   // frames since the stage began (stops while a boss is present)
    int rand_count;  // counted random draws (replays rebuild a stage start from it)
    int seed;
    int back_bright;       // 0..255 background brightness
    int back_bright_step;  // added per frame until back at 255
    int life;              // lives in stock, counting the one in play
    int bomb;              // half-bombs
    int power;             // 0..400
    int graze;
    int point;      // value of a point item collected above the line
    int point_sub;  // slows point growth in extra-life games
    int stage;      // 0..2, 3 Extra
    int difficult;  // 0..3, 4 Extra
    int extend_n;
    int clear_flag;
    int clear_cnt;
    int hit_flag;   // a shot or bomb damaged something this frame
    int score_add;  // score waiting to be rolled in
    int score_ring[SCORE_RING_N];
    uint32_t hiscore;
    uint32_t score;
    int button[9];  // hold counts the game logic sees (live or decoded from a replay)
    // dialogue
    int talk_flag;  // 0 idle, 1 a dialogue fired, 99 the stage's last dialogue fired
    int talk_n;
    int talk_cnt;
    int talk_frame;
    char text[2][128];
    int ending_cnt;
    int rank;  // place in the ranking table, -1 none
};

extern play_t play;

// Every score gain but the star items' goes through here, so it rolls in over 32 frames.
inline void score_add(int v) { play.score_add += v; }

// The value of pi every angle in the play rules is written with.
constexpr double PI = 3.1415926535898;
