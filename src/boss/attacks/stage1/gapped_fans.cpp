// A wide fan that leaves a gap straight below the boss, and drifting rings whose base turns a
// little with every volley while each member is turned by a random amount.
#include <cmath>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_math.h"

namespace {

struct consts_t {
    int P1;         // fan period
    double v;       // fan speed
    int P2;         // drifting-ring period
    int n;          // ring members
    double v1, w1;  // drift and ring speed
    int m;          // copies of the ring
};
constexpr consts_t table[4] = {
    {60, 3.2, 30, 7, 1.3, 0.3, 3},
    {48, 4.0, 24, 8, 1.5, 0.35, 3},
    {36, 5.0, 18, 9, 2.0, 0.4, 3},
    {24, 6.0, 12, 11, 2.5, 0.5, 4},
};

constexpr int fan_from = 6, fan_to = 34;  // of 40 twentieths of a turn: a 108-degree gap below
constexpr int move_period = 80;

void turned_ring(const consts_t& k, double d, double R) {
    for (int j = 0; j < k.n; j++) {
        const double a = d + R + 2 * PI * j / k.n;
        const double vx = k.v1 * pm::cos(d) + k.w1 * pm::cos(a);
        const double vy = k.v1 * pm::sin(d) + k.w1 * pm::sin(a);
        const double heading = pm::atan2(vy, vx);
        const double speed = pm::sqrt(vx * vx + vy * vy);
        for (int i = 0; i < k.m; i++)
            bshot_add(2, 0, 0, boss.x, boss.y, heading + PI / 6 + 2 * PI * i / k.m, speed);
    }
}

}  // namespace

static void gapped_fans() {
    const consts_t& k = table[difficulty_row()];
    const int c = bshot.cnt;
    open_after(0);
    if (c >= 0 && c % k.P1 == 0) {
        for (int i = fan_from; i <= fan_to; i++)
            bshot_add(1, 2, 0, boss.x, boss.y, PI / 2 + i * PI / 20, k.v);
    }
    if (c >= 0 && c % k.P2 == 0) {
        const double d = (c / k.P2) * PI / 12;
        const double R = uniform(-PI, PI);
        turned_ring(k, d, R);
        se_flag[SE_ESHOT] = 1;
    }
    if (c % move_period == move_period - 1) boss_move_random(48, 56, 336, 168, 50, 45);
}

extern const attack_t atk_gapped_fans = {
    .kind = ATTACK_NORMAL_SHARED,
    .hp = 98000,
    .time = 2100,
    .routine = gapped_fans,
};
