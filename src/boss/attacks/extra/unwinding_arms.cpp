// Extra boss, normal attack (twice in the sequence): two arms unwind from the boss in opposite
// directions, one laying slow large bullets, the other spraying rosettes that brake into a spiral.
#include <cmath>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_math.h"

namespace {

constexpr int cycle = 280, half = 140, arm_frames = 80;
constexpr double large_speed = 1.15, rosette_speed = 5.25;
constexpr double large_turn_first = 6.185010536754919;    // 2π − π/32
constexpr double large_turn_second = 3.2397674240144814;  // π + π/32

// Braking of the rosette bullets by state 1..4: speed lost per frame and for how many frames.
constexpr double brake_step[5] = {0, 0.6, 0.3, 0.2, 0.15};
constexpr int brake_frames[5] = {0, 6, 12, 18, 24};

void arms(int t, int u, double large_base) {
    const double a = t * PI / 22.5;
    const double d = 1.5 * u;
    const double dx = pm::cos(a + bshot.var[0]) * d, dy = pm::sin(a + bshot.var[0]) * d;
    for (int k = 0; k < 3; k++)
        bshot_add(3, 5, 0, boss.x + dx, boss.y + dy, k * 2 * PI / 3 + large_base, large_speed);
    for (int k = 0; k < 5; k++) {
        const int i = bshot_add(5, 5, u / 20 + 1, boss.x - dx, boss.y - dy,
                                a + bshot.var[0] + k * 2 * PI / 5, rosette_speed);
        if (i >= 0) bshot.bullet[i].work[2] = 1;
    }
    se_flag[SE_ESHOT] = 1;
}

}  // namespace

static void unwinding_arms() {
    const int c = bshot.cnt;
    if (c < 0) return;
    open_after(60);
    if (c == 0) bshot.draw_mode = 1;
    const int t = c % cycle;
    if (t == 0 || t == half) bshot.var[0] = uniform(-PI, PI);
    if (t == 90 || t == 230) boss_move_random(96, 84, 288, 140, 50, 45);
    if (t < arm_frames) arms(t, t, large_turn_first);
    if (t >= half && t < half + arm_frames) arms(t, t - half, large_turn_second);
    for (bullet_t& b : bshot.bullet) {
        if (!b.flag || b.cnt < 0 || b.state < 1 || b.state > 4) continue;
        if (b.cnt < brake_frames[b.state]) b.speed -= brake_step[b.state];
    }
}

extern const attack_t atk_unwinding_arms = {
    .kind = ATTACK_NORMAL_SHARED,
    .hp = 95000,
    .time = 3600,
    .routine = unwinding_arms,
};

extern const attack_t atk_unwinding_arms_again = {
    .kind = ATTACK_NORMAL_SHARED,
    .hp = 116000,
    .time = 3600,
    .routine = unwinding_arms,
};
