// Boss normal attack: rings laid in a turning spiral that halt, swing round by 5pi/4 all at
// once and speed off, the sense alternating from cycle to cycle.
#include "boss/attack.h"
#include "boss/attacks/stage3/volley.h"

namespace {

struct halting_rings_t {
    int period;  // P
    int n;
    double turn;   // rho: spiral turn per frame
    double accel;  // A
};

constexpr halting_rings_t table[4] = {
    {8, 16, PI / 240, 0.07},
    {6, 18, PI / 192, 0.08},
    {5, 20, PI / 160, 0.088},
    {4, 24, PI / 128, 0.1},
};

}  // namespace

static void halting_rings() {
    const halting_rings_t& a = table[difficulty_row()];
    const int c = bshot.cnt;
    const int t = c % 200;
    open_after(120);

    if (t == 0) bshot.var[0] = uniform(-PI, PI);
    if (t >= 0 && t < 120 && t % a.period == 0) {
        const int s = c % 400 < 200 ? 1 : -1;
        stage3::ring(11, 5, s > 0 ? 0 : 2, boss.x, boss.y, a.n, bshot.var[0] + s * a.turn * t, 3.8);
        se_flag[SE_ESHOT] = 1;
    }
    if (t == 60) stage3::move_r(72, 312, 56, 112, 50, 45);

    for (bullet_t& b : bshot.bullet) {
        if (!stage3::steerable(b)) continue;
        if (b.cnt <= 37) b.speed -= 0.1;
        if (b.cnt == 38) {
            if (b.state == 0) b.angle += 5 * PI / 4;
            if (b.state == 2) b.angle -= 5 * PI / 4;
        }
        if (b.cnt >= 39 && b.cnt <= 63) b.speed += a.accel;
    }
}

extern const attack_t atk_halting_rings = {
    .kind = ATTACK_NORMAL_SHARED,
    .hp = 110500,
    .time = 3300,
    .routine = halting_rings,
};
