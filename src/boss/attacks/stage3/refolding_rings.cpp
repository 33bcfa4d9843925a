// The last spell card: rings fired in shells brake to a standstill, then a circle growing from
// the boss replaces them bullet by bullet with new ones turned back inward, which drift off.
#include "boss/attack.h"
#include "boss/attacks/stage3/volley.h"

namespace {

struct refolding_rings_t {
    int cycle;  // Y
    int n0, n_max, n_step;
    int period, last;  // P, T1
    bool twin;         // each ring again turned by half a step (Easy and Hard)
    double v0, dv;
    int sound_until;  // rings fired before this frame sound
    int beat_until;   // Hard instead sounds every fourth frame before this one
    int stop;         // T2
    double delta;
    double cap0, dcap;
    int keep_until;  // state-0 bullets keep leaving-field immunity up to this frame
    int charge;      // Q
};

constexpr refolding_rings_t table[4] = {
    {440, 21, 27, 1, 9, 90, true, 8.1, 0.075, 85, 0, 108, 81.2, 1.53, 0.009, 418, 400},
    {420, 23, 29, 1, 4, 84, false, 8.96, 0.0896, 80, 0, 100, 81.2, 1.73, 0.011, 418, 380},
    {400, 26, 32, 1, 7, 77, true, 10.788, 0.116, 0, 68, 93, 70.2, 1.93, 0.013, 398, 360},
    {370, 24, 34, 2, 3, 69, false, 12.04, 0.14, 60, 0, 86, 90.2, 2.28, 0.015, 368, 330},
};

constexpr int refolded = 25;  // a replaced bullet's state is the old one plus this

void fire_rings(const refolding_rings_t& a, int t, int n) {
    const double v = a.v0 - a.dv * t;
    const int state = t / a.period + 1;
    stage3::ring(7, 7, state, boss.x, boss.y, n, bshot.var[0], v, 1);
    if (a.twin) stage3::ring(7, 7, state, boss.x, boss.y, n, bshot.var[0] + PI / n, v, 1);
    if (t < a.sound_until) se_flag[SE_ESHOT] = 1;
}

// A standing ring bullet inside the circle vanishes and leaves a new one facing back inward.
void refold(const refolding_rings_t& a, bullet_t& b) {
    const int s = b.state;
    b.erase_cnt = 1;
    b.state = 0;
    b.work[1] = 0;
    const double sense = s % 2 ? -1 : 1;
    const int i = bshot_add(7, (s - 1) % 7, s + refolded, b.x, b.y,
                            b.angle + PI + sense * PI * s / a.delta, 0);
    if (i >= 0) bshot.bullet[i].work[1] = 1;
    se_flag[SE_SUZU] = 1;
}

}  // namespace

static void refolding_rings() {
    const refolding_rings_t& a = table[difficulty_row()];
    const int c = bshot.cnt;
    const int t = c % a.cycle;
    const int grown = c / a.cycle * a.n_step + a.n0;
    const int n = grown < a.n_max ? grown : a.n_max;
    open_after(90);

    if (t == 0) bshot.var[0] = aim_from(boss.x, boss.y) + PI / n;
    if (t >= 0 && t < a.last && t % a.period == 0) fire_rings(a, t, n);
    if (t >= 0 && t < a.beat_until && t % 4 == 0) se_flag[SE_ESHOT] = 1;

    const double r = 10.0 * t - 1000;  // the replacing circle, growing from t = 100
    for (bullet_t& b : bshot.bullet) {
        if (!stage3::steerable(b)) continue;
        if (b.state > 0 && b.state <= refolded) {
            if (t < a.stop && b.speed > 0) b.speed -= a.dv;
            if (t == a.stop) b.speed = 0;
            if (t > a.stop && r > 0) {
                const double dx = b.x - boss.x, dy = b.y - boss.y;
                if (dx * dx + dy * dy < r * r) refold(a, b);
            }
        } else if (b.state > refolded) {
            const double cap = a.cap0 - (b.state - refolded) * a.dcap;
            if (t > 125) {
                b.speed += 0.05;
                if (b.speed >= cap) {
                    b.speed = cap;
                    b.state = 0;
                }
            }
        }
        if (b.state == 0 && b.work[1] != 0 && t > a.keep_until) b.work[1] = 0;
    }

    if (t == 125) stage3::move_r(108, 276, 98, 140, 40, 40);
    if (t == a.charge) se_flag[SE_CHARGE] = 1;
    if (t >= a.charge && t < a.charge + 20) stage3::charge_to_boss();
}

extern const attack_t atk_refolding_rings = {
    .kind = ATTACK_SPELL,
    .hp = 100000,
    .time = 8400,
    .id = 16,
    .name = {"Last Light \"Dawn at Tidegate\"", "Last Light \"Blood-Red Dawn\"",
             "Last Light \"Blood-Red Dawn\""},
    .routine = refolding_rings,
    .guard = ATTACK_GUARD_SHIELD,
};
