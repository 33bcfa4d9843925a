// Random rings that the boss sweeps round itself: every bullet recedes while it turns about the
// boss at a fixed rate (the first stage's last card).
#include <cmath>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/bshot.h"
#include "core/play_math.h"
#include "core/play_rand.h"

namespace {

struct consts_t {
    int P;         // ring period
    int n0, g;     // ring size n0 + GetRand(g)
    double v0, k;  // starting speed and its loss per frame
    double t_inf;  // speed away from the boss once settled
    double rho;    // turning: 1 / rho radian per frame
};
constexpr consts_t table[4] = {
    {14, 6, 3, 3.48, 0.135, 0.78, 300},
    {12, 7, 4, 4.15, 0.164, 0.87, 280},
    {10, 9, 5, 4.66, 0.184, 0.98, 240},
    {8, 12, 6, 5.18, 0.205, 1.08, 200},
};

constexpr int opening = 150;
constexpr int settle_after = 19;

}  // namespace

static void vortex() {
    const consts_t& k = table[difficulty_row()];
    const int c = bshot.cnt;
    open_after(opening);
    if (c >= 0 && c % k.P == 0) {
        const double R = uniform(-PI, PI);
        const int n = k.n0 + play_rand(k.g);
        for (int j = 0; j < n; j++) bshot_add(5, 3, 0, boss.x, boss.y, R + j * 2 * PI / n, k.v0);
        se_flag[SE_SUZU] = 1;
        se_flag[SE_ESHOT] = 1;
    }
    for (bullet_t& b : bshot.bullet) {
        if (b.flag <= 0 || b.cnt <= 0 || b.state != 0) continue;
        const double dx = b.x - boss.x, dy = b.y - boss.y;
        const double f = pm::atan2(dy, dx);
        const double m = pm::sqrt(dx * dx + dy * dy);
        const double t = b.cnt <= settle_after ? k.v0 - k.k * b.cnt : k.t_inf;
        const double w = m / k.rho;
        set_heading_speed(b, t * pm::cos(f) - w * pm::sin(f), t * pm::sin(f) + w * pm::cos(f));
    }
}

extern const attack_t atk_vortex = {
    .kind = ATTACK_SPELL,
    .hp = 26000,
    .time = 2400,
    .id = 3,
    .name = {"Festival \"Whirlpool of Wicks\"", "Festival \"Maelstrom of Wicks\"",
             "Festival \"Maelstrom of Wicks\""},
    .routine = vortex,
    .drop = {.first = 3, .points = 10, .powers = 10},
};
