// Five lanterns leave the boss and circle, each firing growing stacks of aimed fans and slowing
// rings that re-aim; the boss adds pairs of arms that open as the card goes on.
#include <algorithm>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"

namespace {

struct consts_t {
    int P;             // a lantern's volley period
    int e0, e_cap, f;  // stacked fans: min(a / P + e0, e_cap) + f + 1
    double s0, ds;     // speed of the first fan, and the step down to the next
    double fan;        // spacing inside a fan
    double v6;         // speed of the six-way ring
    int Q, pairs;      // period and number of the boss's pairs
    double spacing, v7, omega;
    int T1;  // the six-way ring slows until this age, then re-aims
    double D1, v_re;
    double D2;  // braking of the pairs
};
constexpr consts_t table[4] = {
    {200, 2, 4, 1, 2.4, 0.1125, PI / 5.5, 1.8, 50, 6, PI / 3, 4.5, 0.0020943951023932, 45, 0.04,
     2.8, 0.11},
    {200, 3, 5, 1, 2.5, 0.1125, PI / 6, 2.0, 40, 7, 2 * PI / 7, 4.9, 0.002243994752564143, 40, 0.05,
     3.1, 0.12},
    {180, 3, 6, 4, 3.5, 0.1575, PI / 6.5, 2.25, 40, 7, 2 * PI / 7, 5.9, 0.002243994752564143, 35,
     0.06428571428571428, 3.9, 0.144},
    {150, 3, 7, 7, 5.0, 0.225, PI / 7, 2.5, 25, 7, 2 * PI / 7, 7.4, 0.0026179938779915, 30,
     0.08333333333333333, 5.1, 0.18},
};

constexpr int opening = 120;
constexpr int lanterns = 5;
constexpr double lantern_speed = 1.8;
constexpr int tight_turn_until = 120;
constexpr int pair_brake_until = 30;
constexpr int move_period = 150, move_at = 50;

void lantern_volleys(const consts_t& k, const familiar_t& m) {
    const int a = m.cnt;
    const int e = std::min(a / k.P + k.e0, k.e_cap);
    const int t = a % k.P;
    if (t == 0) {
        const double aim = aim_from(m.x, m.y);
        for (int i = 0; i <= e + k.f; i++) {
            for (int j = -2; j <= 2; j++)
                bshot_add(7, 0, 0, m.x, m.y, aim + j * k.fan, k.s0 - i * k.ds);
        }
    }
    if (t < 5 * e && a % 5 == 0) {
        const double aim = aim_from(m.x, m.y);
        for (int j = 0; j < 6; j++) bshot_add(7, 0, 1, m.x, m.y, aim + j * PI / 3, k.v6);
        se_flag[SE_ESHOT] = 1;
    }
}

}  // namespace

static void circling_lanterns() {
    const consts_t& k = table[difficulty_row()];
    const int c = bshot.cnt;
    open_after(opening);
    if (c == 0) {
        for (int j = 0; j < lanterns; j++) {
            const int i = familiar_add(1, 0, boss.x, boss.y, 3 * PI / 2 + j * 2 * PI / lanterns,
                                       lantern_speed);
            if (i >= 0) familiar[i].follow = 1;
        }
    }
    for (familiar_t& m : familiar) {
        if (m.flag <= 0) continue;
        m.angle += m.cnt < tight_turn_until ? PI / 120 : PI / 180;
        lantern_volleys(k, m);
    }
    if (c >= 0 && c % k.Q == 0) {
        for (int j = 0; j < k.pairs; j++) {
            const double base = 3 * PI / 2 + j * k.spacing;
            bshot_add(1, 2, 2, boss.x, boss.y, base + c * k.omega, k.v7);
            bshot_add(1, 2, 2, boss.x, boss.y, base - c * k.omega, k.v7);
        }
        se_flag[SE_ESHOT] = 1;
    }
    for (bullet_t& b : bshot.bullet) {
        if (b.flag <= 0 || b.cnt < 0) continue;
        if (b.state == 1) {
            if (b.cnt < k.T1) {
                b.speed -= k.D1;
            } else if (b.cnt == k.T1) {
                b.angle = aim_from(b.x, b.y);
                b.speed = k.v_re;
                se_flag[SE_SUZU] = 1;
            }
        } else if (b.state == 2 && b.cnt < pair_brake_until) {
            b.speed -= k.D2;
        }
    }
    if (c % move_period == move_at) boss_move_random(64, 56, 320, 140, 50, 45);
}

extern const attack_t atk_circling_lanterns = {
    .kind = ATTACK_SPELL_SHARED,
    .hp = 20000,
    .time = 2400,
    .id = 1,
    .name = {"Foxfire \"Five Shrine Lights\"", "Foxfire \"Shrine Procession\"",
             "Foxfire \"Kitsune Procession\""},
    .routine = circling_lanterns,
    .drop = {.first = 3, .points = 8, .powers = 6},
};
