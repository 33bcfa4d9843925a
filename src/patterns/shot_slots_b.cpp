// Shot slots 10 to 20 of Easy to Lunatic, including the child spawners 14 and 19.

#include "assets/sound.h"
#include "core/play_math.h"
#include "core/play_rand.h"
#include "core/slot_pool.h"
#include "patterns/shot_util.h"

using namespace shot;

namespace {

struct slot10_t {
    int period, phase_base;
    double speed, brake;
};
// The Easy row is all zero and is never instantiated, which keeps cnt % period from meeting a zero
// period.
constexpr slot10_t slot10_k[4] = {
    {0, 0, 0, 0}, {35, 14, 2.9, 0.03}, {25, 14, 3.9, 0.05}, {15, 7, 4.9, 0.07}};

struct flower_t {
    int period, n;
    double r, o, va, vb, t1, t2, t3, loss;
};
// r turns each volley, o offsets the first flower, va and vb are the two flowers' speeds, t1 to t3
// are turn rates, and loss is the per-frame slowdown.
constexpr flower_t slot11_k[4] = {
    {22, 6, PI / 22, PI / 6, 2.1, 1.7, PI / 160, PI / 220, PI / 300, 0.007},
    {20, 8, PI / 25, PI / 8, 2.4, 2.0, PI / 150, PI / 210, PI / 300, 0.008},
    {18, 10, PI / 27, PI / 10, 2.7, 2.3, PI / 136, PI / 196, PI / 272, 0.009},
    {15, 13, PI / 30, PI / 13, 3.0, 2.6, PI / 120, PI / 180, PI / 270, 0.01},
};

struct seeder_t {
    double speed, turn;
    int turn_until;  // group cnt below which the balls turn
    int every;       // seeding when ball cnt mod every == 0
    double spread, accel;
};
constexpr seeder_t slot12_k[4] = {
    {2.5, PI / 400, 150, 4, PI / 45, 0.017},
    {3.0, PI / 340, 107, 3, PI / 45, 0.017},
    {3.5, PI / 280, 90, 5, PI / 37, 0.0185},
    {4.0, PI / 240, 80, 2, PI / 30, 0.02},
};

struct ring_t {
    int n;
    double speed, brake;
};
constexpr ring_t slot13_k[4] = {
    {9, 2.27, 0.02}, {12, 2.77, 0.025}, {20, 3.73, 0.038}, {30, 4.7, 0.05}};

struct trail_t {
    int n;
    double speed, brake;
};
constexpr trail_t slot15_k[4] = {{3, 3.1, 0.07}, {5, 3.5, 0.08}, {7, 3.9, 0.09}, {9, 4.3, 0.1}};

struct swing_t {
    int period, n;
    double offset, amp, speed;
    double loss, q, m;  // q, m only for the curving volleys of Hard and Lunatic
};
constexpr swing_t slot16_k[4] = {
    {51, 10, 3 * PI / 5, PI / 20, 3.3, 0.027, 0, 0},
    {45, 12, 7 * PI / 12, PI / 24, 3.7, 0.03, 0, 0},
    {40, 14, 4 * PI / 7, PI / 28, 4.2, 0.034, 264, 4.4},
    {36, 16, 9 * PI / 16, PI / 32, 4.8, 0.04, 210, 3.5},
};

struct fountain_t {
    int period, phase;
    double speed, g, k, j;
};
// g is the gravity per frame; k and j set the fall speed (k * state + j) at which a shot is let
// go.
constexpr fountain_t slot17_k[4] = {
    {70, 59, 2.2, 0.058, 0.29, 0.9},
    {55, 44, 2.4, 0.063, 0.33, 1},
    {42, 31, 2.7, 0.07, 0.39, 1.2},
    {30, 19, 3.1, 0.08, 0.45, 1.4},
};

struct random_shot_t {
    int period, n;
    double speed, brake;
    int fan;  // bullets of the death fan, PI/72 apart, centred on the aim
    double fan_speed;
};
constexpr random_shot_t slot18_k[4] = {
    {18, 1, 2.28, 0.025, 2, 1.7},
    {12, 1, 2.7, 0.032, 3, 2.5},
    {21, 3, 3.2, 0.04, 4, 3.0},
    {15, 3, 3.85, 0.05, 5, 3.5},
};
// Offsets of the death fans in steps of PI/72: Easy -1, 0; the others centred.
constexpr double fan_first[4] = {-1, -1, -1.5, -2};

struct cross_t {
    int period;
    double a, b, brake;
};
// Speed is b + (cnt % 60) * a / 3, and brake slows each cross for its first 15 frames.
constexpr cross_t slot20_k[4] = {
    {6, 0.06, 1.6, 0.07}, {5, 0.08, 1.9, 0.08}, {4, 0.1, 2.2, 0.09}, {3, 0.12, 2.5, 0.1}};

// Children of slots 14 and 19: flames that spiral out of the parent and fire a trail.
void spawn_children(int g, int n, double spread, double speed, int shot_kind) {
    eshot_t& s = eshot[g];
    // Runs only at cnt 0 and 120 while the group is live, so there are at most two waves.
    if (s.flag != 1 || (s.cnt != 0 && s.cnt != 120)) return;
    const enemy_t& parent = owner(g);
    for (int i = 0; i < n; i++) {
        const int c = slot_take(enemy);
        // A negative slot means none was free; that child is dropped and the rest still spawn.
        if (c < 0) continue;
        enemy_t& e = enemy[c];
        e.flag = 1;
        e.kind = 10;
        e.pattern = 10;
        e.hp = 1500;
        e.muteki_cnt = 75;
        e.shot_time = 30;
        e.shot_kind = shot_kind;
        e.x = parent.x;
        e.y = parent.y;
        // Children fan out from 3 * PI / 2 by spread: three 120° apart for slot 14, six 60° apart
        // for slot 19.
        e.angle = 3 * PI / 2 + i * spread;
        e.speed = speed;
        // Marks the wave: -1 for the first and +1 for the second. Easy slot 15 reads this to skew
        // its trail.
        e.param[0] = s.cnt == 0 ? -1 : 1;
        e.item_n[0] = 0;
        for (int k = 1; k < ENEMY_ITEM_N; k++) e.item_n[k] = -1;
    }
    // Set once per wave after the loop, even if every slot_take failed.
    se_flag[SE_SUZU] = 1;
}

}  // namespace

// Slot 10: aimed shots on a random phase, braking at first.
template <int D>
void shot_slot10(int g) {
    constexpr slot10_t k = slot10_k[D];
    eshot_t& s = eshot[g];
    // Phase is phase_base plus a random draw, and one aimed shot fires per period. Normal shots
    // brake from 2.9 to 2.9 - 25 * 0.03 = 2.15.
    if (s.cnt == 0) s.var[0] = play_rand(7) + k.phase_base;
    if (s.cnt % k.period == s.var[0]) fire(g, 2, 0, 0, aim(g), k.speed);
    speed_window(g, 0, 0, 25, -k.brake);
}

// Slot 11: two flowers that curve against each other.
template <int D>
void shot_slot11(int g) {
    constexpr flower_t k = slot11_k[D];
    eshot_t& s = eshot[g];
    if (s.cnt % k.period == 0 && s.cnt < 180) {
        // v counts volleys. Flower 1 (state 1) turns forward by v * r plus o, and flower 2 (state
        // 2) turns back by v * r.
        const int v = s.cnt / k.period;
        for (int i = 0; i < k.n; i++) {
            fire(g, 6, 5, 1, i * 2 * PI / k.n + v * k.r + k.o, k.va);
            fire(g, 6, 5, 2, i * 2 * PI / k.n - v * k.r, k.vb);
        }
    }
    // State 1 turns one way and state 2 the other, slower after 60 frames. Both lose loss per
    // frame for 120 frames, so Lunatic va falls from 3.0 to 1.8.
    for (auto& b : eshot_bullets(g)) {
        if (b.flag <= 0 || b.cnt < 0 || b.cnt >= 120) continue;
        if (b.state == 1)
            b.angle -= b.cnt < 60 ? k.t1 : k.t2;
        else if (b.state == 2)
            b.angle += b.cnt < 60 ? k.t2 : k.t3;
        else
            continue;
        b.speed -= k.loss;
    }
}

// Slot 12: big balls that leave seeds behind; the seeds wake after a second.
template <int D>
void shot_slot12(int g) {
    constexpr seeder_t k = slot12_k[D];
    eshot_t& s = eshot[g];
    if (s.cnt == 0) {
        // persist is held at 1 from cnt 0 until it is cleared at cnt 200.
        s.persist = 1;
        // Each pair is one state-1 ball and one state-2 ball: three pairs below Hard, five on
        // Hard, six on Lunatic.
        for (int i = 0; i < (D == 2 ? 5 : D == 3 ? 6 : 3); i++) {
            double a1, a2;
            if (D == 2) {
                a1 = i * 2 * PI / 5 + 2 * PI / 3;
                a2 = PI / 3 - i * 2 * PI / 5;
            } else if (D == 3) {
                // On Lunatic both balls of a pair start on one angle and part only by turning
                // opposite ways.
                a1 = a2 = i * PI / 3;
            } else {
                a1 = i * 2 * PI / 3;
                a2 = a1 + PI / 3;
            }
            fire(g, 4, 3, 1, a1, k.speed);
            fire(g, 4, 3, 2, a2, k.speed);
        }
    }
    if (s.cnt == 200) s.persist = 0;
    const bool turning = D == 2 ? s.cnt <= 89 : s.cnt < k.turn_until;
    for (auto& b : s.bullet) {  // adds seeds on the way: the whole group
        if (b.flag <= 0 || b.cnt < 0) continue;
        if (b.state == 3) {
            // Seeds start still and gain accel per frame from cnt 60 to 119. Easy seeds reach 60 *
            // 0.017 = 1.02.
            if (b.cnt >= 60 && b.cnt < 120) b.speed += k.accel;
            continue;
        }
        if (b.state != 1 && b.state != 2) continue;
        const double sgn = b.state == 1 ? 1 : -1;
        const double f = turning ? -sgn * k.turn : 0;
        b.angle += f;
        // Turning still applies here, but no seeds are laid once y reaches 458.
        if (b.y >= 458) continue;
        if (b.cnt % k.every == 0)
            add_bullet(g, 5, 2, 3, b.x, b.y, PI + b.angle + sgn * b.cnt * k.spread, 0);
        if (D == 2 && b.cnt % 5 == 2) {
            const double a = b.angle + f / 2;
            // Hard adds a seed 1.75 ahead along half the turn, at a half-step spread.
            add_bullet(g, 5, 2, 3, b.x + pm::cos(a) * 1.75, b.y + pm::sin(a) * 1.75,
                       PI + a + sgn * (b.cnt + 0.5) * k.spread, 0);
        }
    }
    enemy_t& e = owner(g);
    // Caps the owner's hp at 2500 once the owner's cnt passes 60.
    if (s.flag == 1 && e.hp >= 2501 && e.cnt > 60) e.hp = 2500;
}

// Slot 13: one ring at a random moment, braking at first.
template <int D>
void shot_slot13(int g) {
    constexpr ring_t k = slot13_k[D];
    eshot_t& s = eshot[g];
    if (s.cnt == 0) s.var[0] = play_rand(19);
    // The ring fires once, 20 or more frames in; Lunatic brakes it from 4.7 to 4.7 - 40 * 0.05 =
    // 2.7.
    if (s.cnt == s.var[0] + 20) {
        const double base = rand_range(PI);
        for (int i = 0; i < k.n; i++) fire(g, 5, 4, 0, base + i * 2 * PI / k.n, k.speed);
    }
    speed_window(g, 0, 0, 40, -k.brake);
}

// Children carry shot_kind 15, the trail below.
void shot_slot14(int g) { spawn_children(g, 3, 2 * PI / 3, 3, 15); }
void shot_slot19(int g) { spawn_children(g, 6, PI / 3, 2, 20); }

// Slot 15: the trail of a slot-14 child, in directions fixed by its heading at the start.
template <int D>
void shot_slot15(int g) {
    constexpr trail_t k = slot15_k[D];
    eshot_t& s = eshot[g];
    if (s.cnt == 0) {
        // Heading and, on Easy, the wave sign are latched at cnt 0, so later turns of the child do
        // not move the trail.
        s.var[0] = owner(g).angle;
        if (D == 0) s.var[1] = owner(g).param[0];
    }
    if (s.cnt % 3 == 0 && s.cnt < 180) {
        for (int i = 0; i < k.n; i++) {
            // Easy fires three directions 120° apart, turned ±7 * PI / 20 by wave. The others fire
            // n directions, shifted half a step (PI / n). Easy brakes from 3.1 to 2.05.
            const double a = D == 0 ? s.var[1] * 7 * PI / 20 + s.var[0] + i * 2 * PI / 3
                                    : s.var[0] + PI / k.n + i * 2 * PI / k.n;
            fire(g, 5, 3, 0, a, k.speed);
        }
    }
    speed_window(g, 0, 0, 15, -k.brake);
}

// Slot 16: a ring that swings; Hard and Lunatic curve alternate volleys both ways.
template <int D>
void shot_slot16(int g) {
    constexpr swing_t k = slot16_k[D];
    eshot_t& s = eshot[g];
    // -1 when the owner starts right of x = 192, otherwise 1; this sets the curl direction.
    if (s.cnt == 0) s.var[0] = owner(g).x > 192 ? -1 : 1;
    if (s.cnt % k.period == 0 && s.cnt < 360) {
        // Since cnt is a multiple of period here, w = sin(volley * PI / 2), which cycles 0, 1, 0,
        // -1.
        const double w = pm::sin(s.cnt * (PI / 2) / k.period);
        const int state = D >= 2 ? (s.cnt / k.period) % 2 + 1 : 0;
        for (int i = 0; i < k.n; i++)
            fire(g, 3, 2, state, k.offset + w * k.amp + i * 2 * PI / k.n, k.speed);
    }
    // Halves the owner's hp once, at cnt 180, while the group is live.
    if (s.cnt == 180 && s.flag == 1) owner(g).hp /= 2;
    for (auto& b : eshot_bullets(g)) {
        if (b.flag <= 0 || b.cnt < 0) continue;
        if (D < 2) {
            // Easy and Normal only brake, for 60 frames: Easy goes from 3.3 to 3.3 - 60 * 0.027 =
            // 1.68.
            if (b.cnt < 60) b.speed -= k.loss;
            continue;
        }
        if (b.state != 1 && b.state != 2) continue;
        // f is ±PI * var[0]. Hard turns PI / 264 per frame for 60 frames, then f / (cnt * m),
        // which shrinks with age.
        const double f = (b.state - 1.5) * s.var[0] * 2 * PI;
        if (b.cnt < 60) {
            b.angle += f / k.q;
            b.speed -= k.loss;
        } else {
            b.angle += f / (b.cnt * k.m);
        }
    }
}

// Slot 17: a fountain of shots that fall back under gravity.
template <int D>
void shot_slot17(int g) {
    constexpr fountain_t k = slot17_k[D];
    eshot_t& s = eshot[g];
    // A fresh phase is drawn each period before the check, so a draw of 0 fires on the same frame.
    if (s.cnt % k.period == 0) s.var[0] = play_rand(k.phase);
    if (s.cnt % k.period == s.var[0]) {
        const double v = rand_range(0.2);
        const double a = rand_range(PI / 32);
        const int r = play_rand(3);
        fire(g, 1, 7, r + 1, -PI / 2 + a, k.speed + v);
    }
    gravity(g, k.g, k.k, k.j);
}

// Slot 18: random shots from inside the field; an aimed fan on death.
template <int D>
void shot_slot18(int g) {
    constexpr random_shot_t k = slot18_k[D];
    eshot_t& s = eshot[g];
    if (s.cnt == 0) s.var[0] = play_rand(9);
    const enemy_t& e = owner(g);
    // No shot while the owner is outside the field.
    if (s.cnt % k.period == s.var[0] && !out_of_field(0, e.x, e.y)) {
        const double base = rand_range(PI);
        for (int i = 0; i < k.n; i++) {
            const double v = rand_range(0.2);
            fire(g, 1, 7, 1, base + i * 2 * PI / k.n, k.speed + v);
        }
    }
    if (death_due(g)) {
        const double a = aim(g);
        for (int i = 0; i < k.fan; i++)
            fire(g, 7, 8, 0, a + (fan_first[D] + i) * PI / 72, k.fan_speed);
        kill_owner(g);
    }
    // Only state-1 shots brake, so the death fan (state 0) keeps its speed. Lunatic goes from 3.85
    // to 1.35.
    speed_window(g, 1, 0, 50, -k.brake);
}

// Slot 20: crosses along the enemy's heading, faster within each second.
template <int D>
void shot_slot20(int g) {
    constexpr cross_t k = slot20_k[D];
    eshot_t& s = eshot[g];
    // Fires in the first 40 frames of each 60. Example on Easy at cnt % 60 = 36: speed 1.6 + 36 *
    // 0.06 / 3 = 2.32.
    if (s.cnt % k.period == 0 && s.cnt % 60 < 40 && s.cnt < 360) {
        const double a = owner(g).angle;
        for (int i = 0; i < 4; i++) fire(g, 5, 3, 0, a + i * PI / 2, k.b + (s.cnt % 60) * k.a / 3);
    }
    speed_window(g, 0, 0, 15, -k.brake);
}

#define SHOT_INSTANTIATE(f)  \
    template void f<0>(int); \
    template void f<1>(int); \
    template void f<2>(int); \
    template void f<3>(int);

// Easy fills slot 10 with none, so only D = 1 to 3 exist.
template void shot_slot10<1>(int);
template void shot_slot10<2>(int);
template void shot_slot10<3>(int);
SHOT_INSTANTIATE(shot_slot11)
SHOT_INSTANTIATE(shot_slot12)
SHOT_INSTANTIATE(shot_slot13)
SHOT_INSTANTIATE(shot_slot15)
SHOT_INSTANTIATE(shot_slot16)
SHOT_INSTANTIATE(shot_slot17)
SHOT_INSTANTIATE(shot_slot18)
SHOT_INSTANTIATE(shot_slot20)
