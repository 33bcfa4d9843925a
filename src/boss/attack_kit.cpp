// Helpers shared by the attack routines.
#include "boss/attack_kit.h"

#include <cmath>

#include "boss/bshot.h"
#include "core/play_math.h"
#include "core/play_rand.h"
#include "field/player.h"

// Maps one play_rand(499999) draw linearly onto the range: a draw of 0 gives a and 499999 gives b,
// so each call advances the play random sequence exactly once.
double uniform(double a, double b) { return play_rand(499999) * (b - a) / 499999 + a; }

double aim_from(double x, double y) { return pm::atan2(pl.y - y, pl.x - x); }

// Only ever clears boss.invincible; with T = 60 the boss becomes hurtable from the attack's frame
// 61 on.
void open_after(int T) {
    if (bshot.cnt > T) boss.invincible = 0;
}

void drifting_ring(int kind, int color, int state, double x, double y, int n, double theta,
                   double v1, double v2, int m) {
    for (int k = 0; k < n; k++) {
        const double a = theta + 2 * PI * k / n;
        // The shared drift plus the member's own velocity. With v1 = v2 and n even, member k = n/2
        // has a = theta + pi, so the two cancel and it gets speed 0.
        const double vx = v1 * pm::cos(theta) + v2 * pm::cos(a);
        const double vy = v1 * pm::sin(theta) + v2 * pm::sin(a);
        const double heading = pm::atan2(vy, vx);
        const double speed = pm::sqrt(vx * vx + vy * vy);
        for (int j = 0; j < m; j++)
            bshot_add(kind, color, state, x, y, heading + 2 * PI * j / m, speed);
    }
}

void set_heading_speed(bullet_t& b, double vx, double vy) {
    b.angle = pm::atan2(vy, vx);
    b.speed = pm::sqrt(vx * vx + vy * vy);
}
