// The player: movement, focus, options, being hit, losing a life, flying back in, drawing.
#pragma once

constexpr int PL_OPTION_MAX = 4;
constexpr double PL_X_MIN = 10, PL_X_MAX = 374, PL_Y_MIN = 32, PL_Y_MAX = 433;

struct pl_t {
    int state;  // 0 in control, 1 hit (rescue window), 2 flying back in
    int kind;   // character 0..2
    int cnt;    // frames since the last hit
    int shot_cnt, shot_state;
    int bomb_flag, bomb_cnt, bomb_kind;
    int slow;
    int slow_cnt;  // 0..6
    int drc;       // 0 none, 1 left, 2 right
    int invincible;
    int invincible_cnt;
    int opt_flag[PL_OPTION_MAX];
    int img_cnt;
    int bank;  // -12..12, tilt of character 1's formation
    int respawn_cnt;
    int top_fade;
    int corner_fade;
    double x, y;
    double hit_x, hit_y;
    double hist_x[2], hist_y[2];
    double opt_x[PL_OPTION_MAX], opt_y[PL_OPTION_MAX];
    double bomb_angle;
};

extern pl_t pl;

// Per-character constants.
struct pl_chara_t {
    double speed;       // unfocused
    double hit_radius;  // added to a bullet's radius
    double graze_radius;
    double attract_radius;  // items drawn in while focused
    double collect_line;    // above this y every item flies in
    int rescue;             // frames after a hit in which a bomb still saves
};
extern const pl_chara_t pl_chara[3];
constexpr double PL_SLOW_SPEED = 2.0;

void pl_update();
int pl_hit();  // 1 when the hit was taken, 0 when ignored
void graph_pl();
void graph_pl_marker();
void graph_option();
