// Boss spell card: the boss breathes three sweeps of glowing fans from three posts (down-right,
// down-left, then a turn through straight up); glows that leave the field splash back in.
#include <cmath>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/attacks/stage2/breath_fan.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_math.h"

namespace {

struct consts_t {
    int cycle;
    int glide2, glide3;  // frames of the glides to the second and third posts
    int roar2, roar3;    // roars of the second and third sweeps (the first is at 63)
    int start[3];        // first frame of each sweep
    int length[3];       // frames of each sweep
    int centre[3];       // frame of each sweep's full breath
    int turn_up;         // the third sweep points straight up here
    double v;
    double accel, brake;
    double splash_speed, splash_spread;
};

// clang-format off
constexpr consts_t table[4] = {
    {960, 305, 655, 411, 717, {61, 411, 716}, {165, 164, 164}, {144, 492, 798}, 795, 1.8, 0.06, 0.045, 2.97, 0.32},
    {960, 305, 655, 411, 717, {61, 411, 716}, {165, 165, 165}, {144, 492, 798}, 795, 2.0, 0.065, 0.048, 3.17, 0.36},
    {885, 280, 605, 386, 667, {61, 386, 666}, {165, 165, 165}, {144, 468, 747}, 745, 2.3, 0.07, 0.054, 3.57, 0.4},
    {825, 260, 565, 366, 627, {61, 366, 626}, {165, 165, 165}, {144, 447, 708}, 705, 2.7, 0.075, 0.06, 3.97, 0.45},
};
// clang-format on

constexpr int OPENING = 60;
constexpr double SPACING = PI / 54;
constexpr double TURN_RATE = 0.026114488932965214;
constexpr int BREATH = 1, SPENT = 0, SPLASH = 3;

double sweep_angle(const consts_t& k, int sweep, int t) {
    switch (sweep) {
        case 0:
            return PI / 8 + (PI / 12) * pm::sin(t * PI / 50);
        case 1:
            return 7 * PI / 8 + (PI / 12) * pm::sin(t * PI / 50);
        default:
            return 3 * PI / 2 - (t - k.turn_up) * TURN_RATE;
    }
}

}  // namespace

static void breath_sweeps() {
    const consts_t& k = table[difficulty_row()];
    open_after(OPENING);
    const int t = bshot.cnt % k.cycle;

    if (t == 0) boss_move_to(45, 48, 96);
    if (t == k.glide2) boss_move_to(90, 336, 96);
    if (t == k.glide3) boss_move_to(45, 192, 268);
    if (t == 63 || t == k.roar2 || t == k.roar3) se_flag[SE_BOMB] = 1;

    for (int s = 0; s < 3; s++) {
        if (t < k.start[s] || t >= k.start[s] + k.length[s]) continue;
        // The fan fires on the frames three apart counted from the sweep's centre.
        if ((t - k.centre[s]) % 3 != 0) continue;
        breath_fan(boss.x, boss.y, sweep_angle(k, s, t), SPACING, breath_m(t, k.centre[s]), k.v);
    }

    for (int i = 0; i < BSHOT_BULLET_MAX; i++) {
        bullet_t& b = bshot.bullet[i];
        if (b.flag == 0 || b.cnt < 0) continue;
        if (b.state == BREATH) {
            if (b.cnt < 40) b.speed += k.accel;
            if (b.x < -20 || b.x > FIELD_W + 20 || b.y < -20 || b.y > FIELD_H + 20) {
                const double speed = k.splash_speed + uniform(-k.splash_spread, k.splash_spread);
                const double angle = uniform(-PI, PI);
                bshot_add(8, 0, SPLASH, b.x, b.y, angle, speed);
                b.state = SPENT;
                se_flag[SE_SUZU] = 1;
            }
        } else if (b.state == SPLASH && b.cnt < 50) {
            b.speed -= k.brake;
        }
    }
}

extern const attack_t atk_breath_sweeps = {
    .kind = ATTACK_SPELL,
    .hp = 26500,
    .time = 3300,
    .id = 8,
    .name = {"Drowned Sign \"Bell's Breath\"", "Drowned Sign \"Last Breath\"",
             "Drowned Sign \"Last Breath\""},
    .routine = breath_sweeps,
    .drop = {.first = 3, .points = 12, .powers = 14},
};
