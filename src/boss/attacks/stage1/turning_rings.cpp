// Rings that curl one way in one half of each period and the other way in the next, slowing as
// they curl (the first mid-boss's spell card).
#include <cmath>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/bshot.h"

namespace {

// Per-difficulty ring settings, picked each frame by difficulty_row().
struct consts_t {
    int n;         // ring size
    double v;      // ring speed
    double delta;  // spread of the per-volley twist
};
constexpr consts_t table[4] = {
    {12, 5.85, PI / 360},
    {16, 6.0, PI / 480},
    {20, 6.2, PI / 480},
    {24, 6.5, PI / 480},
};

constexpr int opening = 210;
// With fire_until and fire_period, each 210-frame cycle fires thirty rings (t = 0, 4, ..., 116),
// then pauses for 90 frames.
constexpr int cycle = 210;
constexpr int fire_until = 120, fire_period = 4;
constexpr int steer_until = 120;
constexpr double turn = PI / 60;
constexpr double brake = 0.035416666666666666;  // 4.25 over 120 frames

}  // namespace

static void turning_rings() {
    const consts_t& k = table[difficulty_row()];
    const int c = bshot.cnt;
    const int t = c % cycle;
    open_after(opening);
    if (t == 0) {
        // Both bases are redrawn every cycle, though a cycle reads only the one its half selects.
        bshot.var[0] = uniform(-PI, PI);
        bshot.var[1] = uniform(-PI, PI);
    }
    if (t < fire_until && t % fire_period == 0) {
        // The twists are drawn per volley and multiplied by the volley index q, so volley 29 can
        // sit up to 29 * delta off its base.
        const double r0 = uniform(-k.delta, k.delta);
        const double r1 = uniform(-k.delta, k.delta);
        const int q = t / fire_period;
        // Cycles alternate every 420 frames: state 0 rings in colour 3 from var[0], then state 1
        // rings in colour 5 from var[1].
        const bool first_half = c % (2 * cycle) < cycle;
        for (int j = 0; j < k.n; j++) {
            const int i = first_half ? bshot_add(5, 3, 0, boss.x, boss.y,
                                                 bshot.var[0] + j * 2 * PI / k.n + r0 * q, k.v)
                                     : bshot_add(5, 5, 1, boss.x, boss.y,
                                                 bshot.var[1] + j * 2 * PI / k.n + r1 * q, k.v);
            if (i >= 0) bshot.bullet[i].work[1] = 1;
        }
        se_flag[SE_ESHOT] = 1;
        se_flag[SE_SUZU] = 1;
    }
    for (bullet_t& b : bshot.bullet) {
        if (b.flag <= 0 || b.cnt < 0) continue;
        // Past age 120 a bullet keeps its heading and speed, and its work[1] mark is cleared.
        if (b.cnt >= steer_until) {
            b.work[1] = 0;
            continue;
        }
        // PI/60 per frame over 120 frames is one full turn; state 0 turns opposite to state 1.
        if (b.state == 0) b.angle += turn;
        if (b.state == 1) b.angle -= turn;
        // Every young bullet brakes, whatever its state: on Easy, 5.85 falls to 1.6 by age 120.
        b.speed -= brake;
    }
}

extern const attack_t atk_turning_rings = {
    .kind = ATTACK_SPELL,
    .hp = 18000,
    .time = 2400,
    .id = 0,
    .name = {"Lantern Sign \"Ebbing Lanterns\"", "Lantern Sign \"Ebb-Tide Drift\"",
             "Lantern Sign \"Ebb-Tide Drift\""},
    .routine = turning_rings,
    .drop = {.first = 3, .second = 5, .points = 10, .powers = 4},
};
