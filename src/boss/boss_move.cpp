// Boss glides: an evenly slowing glide to a point, and a glide of a set length in a random
// direction that stays inside a rectangle.
#include <cmath>

#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_math.h"
#include "core/play_rand.h"
#include "field/play.h"
#include "field/player.h"

namespace {

constexpr int random_tries = 100;
// Half-width of the first loop's cone of directions: 59/120 of pi on either side.
constexpr double cone_width = 3.08923277602997;
constexpr double cone_half = 1.544616388014985;

}  // namespace

void boss_move_to(int frames, double x, double y) {
    if (frames <= 0) frames = 1;
    const double f = frames;
    boss.move_time = frames;
    boss.move_flag = 1;
    boss.move_cnt = 0;
    boss.move_x0 = boss.x;
    boss.move_y0 = boss.y;
    boss.move_vx = 2 * (boss.x - x) / f;
    boss.move_ax = 2 * (boss.x - x) / (f * f);
    boss.move_vy = 2 * (boss.y - y) / f;
    boss.move_ay = 2 * (boss.y - y) / (f * f);
}

void boss_move_update() {
    const double t = boss.move_cnt;
    const double nx = boss.move_x0 - (boss.move_vx * t - 0.5 * boss.move_ax * t * t);
    const double ny = boss.move_y0 - (boss.move_vy * t - 0.5 * boss.move_ay * t * t);
    const double dx = nx - boss.x, dy = ny - boss.y;
    boss.x = nx;
    boss.y = ny;
    for (familiar_t& f : familiar) {
        if (f.flag <= 0 || f.follow != 1) continue;
        f.x += dx;
        f.y += dy;
    }
    boss.move_cnt += 1;
    if (boss.move_cnt >= boss.move_time) boss.move_flag = 0;
}

int boss_move_random(double x_min, double y_min, double x_max, double y_max, double dist,
                     int frames) {
    for (int i = 0; i < random_tries; i++) {
        double u = play_rand(499999) * cone_width / 499999 - cone_half;
        if (boss.x > pl.x) u += PI;  // head toward the player's side
        const double cx = boss.x + pm::cos(u) * dist;
        double cy = boss.y + pm::sin(u) * dist;
        if (cx < x_min || cx > x_max) continue;
        if (cy < y_min) cy = y_min;
        if (cy > y_max) cy = y_max;
        boss_move_to(frames, cx, cy);
        return 0;
    }
    for (int i = 0; i < random_tries; i++) {
        const double u = play_rand(499999) * 2 * PI / 499999 - PI;
        const double cx = boss.x + pm::cos(u) * dist;
        const double cy = boss.y + pm::sin(u) * dist;
        if (cx < x_min || cx > x_max || cy < y_min || cy > y_max) continue;
        boss_move_to(frames, cx, cy);
        return 0;
    }
    return -1;
}
