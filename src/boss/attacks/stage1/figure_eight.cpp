// The boss flies a figure of eight while flickering rings rise from it and aimed shots and rings
// follow; its sense alternates from cycle to cycle, and it charges up before each return.
#include <cmath>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_math.h"

namespace {

struct consts_t {
    int P;      // flickering ring period
    int n;      // its size
    double v;   // its speed
    int Q;      // closing ring period
    int r;      // its size
    double v2;  // its speed
    double A;   // acceleration of the aimed bullets
};
constexpr consts_t table[4] = {
    {20, 14, 1.4, 8, 12, 1.5, 0.03},
    {18, 14, 1.4, 8, 9, 1.7, 0.03},
    {15, 18, 1.6, 6, 13, 2.0, 0.042},
    {12, 22, 1.8, 4, 20, 2.5, 0.06},
};

constexpr int cycle = 570;
constexpr int ring_until = 408;
constexpr int aimed_from = 121, aimed_to = 299;
constexpr int close_from = 450, close_to = 509;
constexpr int accel_until = 60;
constexpr int flight_until = 420;
constexpr double centre_x = 192, centre_y = 120, reach_x = 120, reach_y = 90;
constexpr int charge_from = 410, charge_to = 429;

void aimed(double speed) { bshot_add(4, 3, 1, boss.x, boss.y, aim_from(boss.x, boss.y), speed); }

// The aimed shots of the middle of the cycle, by difficulty.
void middle_shots(int t) {
    const int u = t % 30;
    switch (difficulty_row()) {
        case 0:
            if (t % 45 == 36) {
                aimed(1.75);
                se_flag[SE_SUZU] = 1;
            }
            break;
        case 1:
            if (u == 6) {
                aimed(1.9);
                se_flag[SE_SUZU] = 1;
            }
            break;
        case 2:
            if (u > 5 && u < 17 && t % 4 == 2) {
                aimed(1 + 0.12 * u);
                se_flag[SE_SUZU] = 1;
            }
            break;
        default:
            if (u > 5 && u < 17 && t % 2 == 0) {
                aimed(1 + 0.15 * u);
                if (t % 4 == 2) se_flag[SE_SUZU] = 1;
            }
            break;
    }
}

// Degrees along the figure of eight: easing in over 60 frames and out over the last 60.
double flight_angle(int t) {
    if (t < 60) return t * t / 120.0;
    if (t < 360) return t - 30;
    return 360 - (420 - t) * (420 - t) / 120.0;
}

}  // namespace

static void figure_eight() {
    const consts_t& k = table[difficulty_row()];
    const int c = bshot.cnt;
    const int t = c % cycle;
    open_after(0);
    if (t < ring_until && t % k.P == 0) {
        for (int j = 0; j < k.n; j++)
            bshot_add(9, 5, 0, boss.x, boss.y, 3 * PI / 2 + j * 2 * PI / k.n, k.v);
        se_flag[SE_ESHOT] = 1;
    }
    if (t >= aimed_from && t <= aimed_to) middle_shots(t);
    if (t >= close_from && t <= close_to && t % k.Q == 0) {
        const double aim = aim_from(boss.x, boss.y);
        for (int j = 0; j < k.r; j++)
            bshot_add(4, 3, 1, boss.x, boss.y, aim + j * 2 * PI / k.r, k.v2);
        se_flag[SE_SUZU] = 1;
    }
    for (bullet_t& b : bshot.bullet) {
        if (b.flag <= 0 || b.cnt < 0 || b.state != 1 || b.cnt >= accel_until) continue;
        b.speed += k.A;
    }
    if (t <= flight_until) {
        const double a = flight_angle(t);
        const double s = c % (2 * cycle) < cycle ? -reach_x : reach_x;
        boss.x = centre_x - pm::sin(a * PI / 180) * s;
        boss.y = centre_y + reach_y * pm::sin(a * PI / 90);
    }
    if (t == charge_from) se_flag[SE_CHARGE] = 1;
    if (t >= charge_from && t <= charge_to) {
        for (int j = 0; j < 2; j++) {
            const double g = uniform(-PI, PI);
            const double ry = uniform(-180, 180);
            const double rx = uniform(-180, 180);
            spell_charge_effect(centre_x + pm::cos(g) * rx, centre_y + pm::sin(g) * ry, centre_x,
                                centre_y);
        }
    }
}

extern const attack_t atk_figure_eight = {
    .kind = ATTACK_SPELL_SHARED,
    .hp = 18500,
    .time = 2400,
    .id = 2,
    .name = {"Wisp Sign \"Wandering Eights\"", "Wisp Sign \"Endless Eights\"",
             "Wisp Sign \"Endless Eights\""},
    .routine = figure_eight,
    .drop = {.first = 3, .points = 8, .powers = 8},
};
