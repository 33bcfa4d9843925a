// Boss normal attack: two arms of big bullets spiralling out from an aim in opposite senses, each
// stream cycling through three speeds so that it lays three interleaved spirals.
#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"

namespace {

// A volley on every step-th frame of first..last; with u = t / step the arms open at
// a = (u + lag) * spread and fly at s = v0 - slow * u - (u mod 3) * tier.
struct consts_t {
    int cycle, move_at;
    int step, first, last;
    double lag, spread, v0, slow, tier;
    double y1, y2;  // band of the glide
};

constexpr consts_t table[4] = {
    {450, 300, 2, 5, 299, 0, 2 * PI / 50, 2.8, 0.007, 0.28, 56, 120},
    {450, 300, 2, 5, 299, 0, 0.1163552834662889, 3.15, 0.0087, 0.39, 56, 120},
    {320, 160, 1, 3, 159, -0.3, PI / 30, 3.65, 0.009, 0.52, 56, 120},
    {270, 180, 1, 3, 179, 0.6, PI / 33, 4.1, 0.01, 0.65, 70, 134},
};

constexpr int OPENING = 120;

}  // namespace

static void twin_spiral_arms() {
    const consts_t& k = table[difficulty_row()];
    const int c = bshot.cnt;
    if (c < 0) return;
    open_after(OPENING);
    const int t = c % k.cycle;

    if (t == 0) bshot.var[0] = aim_from(boss.x, boss.y);

    if (t >= k.first && t <= k.last && t % k.step == 0) {
        const int u = t / k.step;
        const double a = (u + k.lag) * k.spread;
        const double s = k.v0 - k.slow * u - (u % 3) * k.tier;
        bshot_add(4, 1, 1, boss.x, boss.y, bshot.var[0] + a, s);
        bshot_add(4, 1, 1, boss.x, boss.y, bshot.var[0] - a, s);
        se_flag[SE_ESHOT] = 1;
    }

    if (t == k.move_at) boss_move_random(96, k.y1, 288, k.y2, 50, 45);
}

extern const attack_t atk_twin_spiral_arms = {
    .kind = ATTACK_NORMAL_SHARED,
    .hp = 101000,
    .time = 3600,
    .routine = twin_spiral_arms,
};
