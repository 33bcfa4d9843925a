// Extra mid-boss, second spell card: streams from the left, right and top edges whose slant sweeps
// over a 600-frame cycle, and a ringed ball aimed at the player every second.
#include <cmath>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_math.h"
#include "core/play_rand.h"

namespace {

constexpr int cycle = 600;
constexpr double curtain_speed = 1.9;
constexpr double ball_speed = 3;

// One curtain bullet: its position is drawn before its state.
void curtain(double x, double y, double heading) {
    const int s = play_rand(5);
    bshot_add(5, 1, s, x, y, heading, curtain_speed);
}

}  // namespace

static void slanting_curtains() {
    const int c = bshot.cnt;
    const int t = c % cycle;
    open_after(60);
    if (t == 150 || t == 450) {
        const int dist = 45 + play_rand(15);
        boss_move_random(48, 56, 336, 140, dist, 75);
    }
    if (t % 3 == 0) {
        const double down = (t - 150) * PI / 300, up = (150 - t) * PI / 300;
        if (t <= 329) {
            const double y = uniform(0, 448);
            curtain(-10, y, t < 150 ? up : down);
        }
        if (t >= 300) {
            const double y = uniform(0, 448);
            curtain(394, y, t < 450 ? down : up);
        }
        const double x = 192 + uniform(-176, 176);
        curtain(x, -10, t >= 150 && t < 450 ? down : up);
    }
    if (c % 60 == 0) {
        const double theta = aim_from(boss.x, boss.y);
        const double r = uniform(-PI, PI);
        bshot_add(3, 0, 0, boss.x, boss.y, theta, ball_speed);
        for (int k = 0; k < 12; k++)
            bshot_add(0, 0, 0, boss.x + 20 * pm::cos(r + k * PI / 6),
                      boss.y + 20 * pm::sin(r + k * PI / 6), theta, ball_speed);
        se_flag[SE_ESHOT] = 1;
        se_flag[SE_SUZU] = 1;
    }
}

extern const attack_t atk_slanting_curtains = {
    .kind = ATTACK_SPELL,
    .hp = 21000,
    .time = 4200,
    .id = 1,
    .name = {"Unbound \"Foxfire Crosswind\""},
    .routine = slanting_curtains,
    .drop = {.first = 3, .points = 15, .powers = 10},
};
