// Extra boss, survival card: the boss charges back and forth across the field trailing rising
// bullets under warning lines, then leaves it while streaks sweep the screen and shed bullets.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/attacks/extra/shared_steps.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_math.h"
#include "core/play_rand.h"
#include "field/laser.h"

namespace {

// One step of the flight plan: at frame c a glide of `frames` to (x, y); `dir` (±1) starts a
// crossing in that direction (0: none); `state` sets boss.state (−1: unchanged).
struct leg_t {
    int c, frames;
    double x, y;
    int dir, state;
};
constexpr leg_t flight[] = {
    {0, 32, -192, 224, 0, -1},    {32, 60, -192, 44.8, 0, -1},   {92, 40, 576, 224, 1, -1},
    {132, 20, 576, 140, 0, -1},   {152, 36, -192, 28, -1, -1},   {188, 18, -192, 78.4, 0, -1},
    {206, 32, 576, 123.2, 1, -1}, {238, 16, 576, 123.2, 0, -1},  {254, 28, -192, 168, -1, -1},
    {282, 14, -192, 168, 0, -1},  {296, 26, 576, 56, 1, -1},     {322, 12, 576, 44.8, 0, -1},
    {334, 22, -192, 224, -1, -1}, {356, 10, -192, 212.8, 0, -1}, {366, 16, 576, 78.4, 1, -1},
    {382, 10, 576, 67.2, 0, -1},  {392, 10, -192, 22.4, -1, -1}, {402, 10, -192, 173.6, 0, -1},
    {412, 10, 576, 16.8, 1, 1},   {1260, 90, 192, 134.4, 0, 0},
};
constexpr int warning_at[] = {112, 170, 222, 268, 309, 345, 374, 397, 417};

constexpr int trail_from = 92, trail_to = 422;
constexpr double trail_speed = 2.5, shed_speed = 2.1;
constexpr double gravity = 0.072;
constexpr int fall_frames = 45;
constexpr int streak_period = 18;

// A rising bullet near (x, y), tilted by s toward the direction of travel.
void rising(double x, double y, double s, double speed) {
    const double n = uniform(-PI / 24, PI / 24);
    const double dy = uniform(-50, 50);
    const double dx = uniform(-50, 50);
    bshot_add(5, 3, 0, x + dx, y + dy, 3 * PI / 2 + s * PI / 18 + n, speed);
}

// A thin harmless line hanging from (sx, sy) toward (tx, 500), pinned.
void warning_line(double sx, double sy, double from_x, double from_y, double tx) {
    const int i = laser_spawn(0, 2, 0, sx, sy, pm::atan2(500 - from_y, tx - from_x), 0, 300, 1, 0);
    if (i >= 0) laser[i].no_clip = 1;
}

// A streak crossing the field at 45 pixels a frame, from the left (side 1) or right (side −1).
void streak(int side) {
    const int a = play_rand(280) - 50;
    const int b = play_rand(300) - 50;
    const int k = play_rand(2);
    const double v = pm::atan2(b - a, side > 0 ? 504 : -464);
    const double x0 = side > 0 ? -60 : 404;
    const int i = laser_spawn(0, 0, side * (k + 1), x0 - 720 * pm::cos(v), a - 720 * pm::sin(v),
                              v, 45, 720, 16, 0.8);
    if (i >= 0) laser[i].no_clip = 1;
}

// A warning line by its own age: lengthens, widens and hurts from 43, fades from 66, gone at 75.
void steer_warning(laser_t& l) {
    const int n = l.cnt;
    if (n < 20) l.length += 40;
    if (n >= 41 && n <= 45) l.width = 1 + 1.7 * (n - 40);
    if (n == 43) l.hit_width = 0.7;
    if (n >= 66 && n <= 75) {
        l.width = (75 - n) / 2.0;
        l.hit_width = 0;
    }
    if (n == 75) std::memset(&l, 0, sizeof l);
}

void steer_streak(laser_t& l, int c) {
    const double mx = l.x + 360 * pm::cos(l.angle), my = l.y + 360 * pm::sin(l.angle);
    if (c > trail_to && mx > 0 && mx < 384) rising(mx, my, l.tag > 0 ? 1 : -1, shed_speed);
    if (l.cnt == std::abs(l.tag) + 8) {
        const double u = uniform(-192, 192);
        const double dx = uniform(-50, 50);
        warning_line(mx + dx, my - 300, mx, my, 192 - u);
    }
    if (l.cnt > 19) l.no_clip = 0;
}

}  // namespace

static void charging_flight() {
    const int c = bshot.cnt;
    for (const leg_t& s : flight) {
        if (s.c != c) continue;
        boss_move_to(s.frames, s.x, s.y);
        if (s.dir != 0) {
            bshot.var[0] = s.dir;
            se_flag[SE_ESHOT] = 1;
        }
        if (s.state >= 0) boss.state = s.state;
    }
    if (c >= trail_from && c % 3 == 0) se_flag[SE_SUZU] = 1;
    if (c == 430 || c == 446 || c == 460 || (c > 460 && c % 12 == 4)) se_flag[SE_ESHOT] = 1;
    if (c >= trail_from && c <= trail_to && boss.x > 0 && boss.x < 384)
        for (int k = 0; k < 2; k++) rising(boss.x, boss.y, bshot.var[0], trail_speed);
    for (bullet_t& b : bshot.bullet)
        if (b.flag && b.cnt >= 0 && b.state == 0 && b.cnt < fall_frames) fall_by(b, gravity);
    for (int w : warning_at) {
        if (w != c) continue;
        const double dx = uniform(-50, 50);
        const double u = uniform(-192, 192);
        const double sx = boss.x + dx, sy = boss.y - 300;
        warning_line(sx, sy, sx, sy, 192 - u);
    }
    if (c > trail_to && c % streak_period == 0) streak(1);
    if (c > trail_to && c % streak_period == streak_period / 2) streak(-1);
    for (laser_t& l : laser) {
        if (l.flag <= 0) continue;
        if (l.tag != 0)
            steer_streak(l, c);
        else
            steer_warning(l);
    }
}

extern const attack_t atk_charging_flight = {
    .kind = ATTACK_SPELL_SHARED,
    .hp = 20000,
    .time = 1381,  // not a multiple of 10: a survival card
    .id = 9,
    .name = {"Dragon Sign \"Breaker Rider\""},
    .routine = charging_flight,
    .drop = {.first = 3, .points = 15, .powers = 12},
    .guard = ATTACK_GUARD_SHIELD,
};
