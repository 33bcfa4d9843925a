// Boss opener: dense rings of paired bullets that brake to a halt, split apart by 5pi/4 each
// way and race off again.
#include "boss/attack.h"
#include "boss/attacks/stage3/volley.h"

namespace {

struct splitting_pairs_t {
    int last;    // T: last frame of the volleys
    int period;  // P
    int n;
    double v;
    int brake;     // D: frames of braking (v / 0.09, so they halt)
    double accel;  // A
};

constexpr splitting_pairs_t table[4] = {
    {41, 7, 29, 3.87, 43, 0.036},
    {41, 6, 38, 4.23, 47, 0.048},
    {47, 6, 47, 4.59, 51, 0.06},
    {49, 5, 56, 4.95, 55, 0.072},
};

constexpr double split_turn = 5 * PI / 68;  // 17 frames of it split a pair by 5pi/4 each way

}  // namespace

static void splitting_pairs() {
    const splitting_pairs_t& a = table[difficulty_row()];
    const int c = bshot.cnt;
    const int t = c % 216;
    open_after(60);

    if (t == 0) bshot.var[0] = c == 0 ? aim_from(boss.x, boss.y) : uniform(-PI, PI);
    if (t >= 0 && t <= a.last && t % a.period == 0) {
        for (int i = 0; i < a.n; i++) {
            const double angle = bshot.var[0] + i * 2 * PI / a.n;
            for (int state = 0; state <= 2; state += 2) {
                const int s = bshot_add(11, 5, state, boss.x, boss.y, angle, a.v);
                if (s >= 0) bshot.bullet[s].work[1] = 1;
            }
        }
        se_flag[SE_ESHOT] = 1;
    }

    for (bullet_t& b : bshot.bullet) {
        if (!stage3::steerable(b)) continue;
        if (b.cnt < a.brake) b.speed -= 0.09;
        if (b.cnt >= 55 && b.cnt <= 71) {
            if (b.state == 0) b.angle += split_turn;
            if (b.state == 2) b.angle -= split_turn;
        }
        if (b.cnt == 72) se_flag[SE_SUZU] = 1;
        if (b.cnt >= 72 && b.cnt <= 118) b.speed += a.accel;
        if (b.cnt == 124) b.work[1] = 0;
    }

    if (t == 108) stage3::move_r(72, 312, 56, 112, 50, 45);
}

extern const attack_t atk_splitting_pairs = {
    .kind = ATTACK_NORMAL_SHARED,
    .hp = 106000,
    .time = 2700,
    .routine = splitting_pairs,
};
