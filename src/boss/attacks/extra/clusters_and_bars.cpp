// Extra boss, the long spell card: rings that split into counter-rotating spirals, phases by HP and
// time that add falling (later aimed) clusters and seven laser bars dropping in from above.
#include <cmath>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_math.h"
#include "field/laser.h"
#include "field/player.h"

namespace {

constexpr int period[5] = {105, 80, 65, 50, 50};
constexpr int last_phase_time = 1800;  // frames left when the card turns to its last phase
constexpr int long_cycle = 480;
constexpr int cluster_every = 15;
constexpr double cluster_speed = 2.8;
constexpr double bar_a[7] = {1, 3.5, 6.5, 10, 13.5, 16.5, 19};
constexpr double bar_brake = 0.56;

int phase_now() { return static_cast<int>(bshot.var[0]); }

// Phase changes, tested on the frames where the current volley period comes round.
void next_phase(int c) {
    const int p = phase_now();
    int to = p;
    if (boss.hp < 0.75 * boss.hp_max && p == 0)
        to = 1;
    else if (boss.hp < 0.5 * boss.hp_max && p == 1)
        to = 2;
    else if (boss.hp < 0.25 * boss.hp_max && p == 2)
        to = 3;
    if (boss.time < last_phase_time && to != 4) to = 4;
    if (to == p) return;
    bshot.var[0] = to;
    bshot.var[1] = c;
    se_flag[SE_ESHOT] = 1;
}

// Sixty particles rising to the top edge.
void rising_charge() {
    se_flag[SE_CHARGE] = 1;
    for (int i = 0; i < 60; i++) {
        const double x0 = 192 + uniform(-172, 172);
        const double dx = uniform(-50, 50);
        const double dy = uniform(-80, 80);
        spell_charge_effect(x0, 120 + dy, x0 + dx, 20);
    }
}

// A large bullet ringed by twelve small ones, dropped from above the field: falling within 45°
// of straight down, or aimed at the player (small ones then in colour 8).
void cluster(bool aimed) {
    const double x0 = 192 + uniform(-162, 162);
    const double r = uniform(-PI, PI);
    double heading;
    if (aimed)
        heading = pm::atan2(pl.y + 20, pl.x - x0) + uniform(-PI / 16, PI / 16);
    else
        heading = PI / 2 + uniform(-PI / 4, PI / 4);
    bshot_add(3, 0, 0, x0, -20, heading, cluster_speed);
    for (int k = 0; k < 12; k++)
        bshot_add(0, aimed ? 8 : 0, 0, x0 + 20 * pm::cos(r + k * PI / 6),
                  -20 + 20 * pm::sin(r + k * PI / 6), heading, cluster_speed);
    se_flag[SE_SUZU] = 1;
}

void drop_bars() {
    for (int i = 0; i < 7; i++) {
        const int l =
            laser_spawn(0, i, 0, 19.2 * bar_a[i], -380.8, PI / 2, 8.96, 358.4, 10.5, 0.85);
        if (l >= 0) laser[l].no_clip = 1;
    }
    se_flag[SE_LASER] = 1;
}

}  // namespace

static void clusters_and_bars() {
    const int c = bshot.cnt;
    open_after(60);
    if (c < 0) return;
    if (c == 0) bshot.var[0] = bshot.var[1] = 0;
    if ((c - static_cast<int>(bshot.var[1])) % period[phase_now()] == 0) next_phase(c);
    const int p = phase_now();
    const int tau = c - static_cast<int>(bshot.var[1]);
    if (tau % period[p] == 0) {
        const double r = uniform(-PI, PI);
        for (int state = 1; state <= 2; state++)
            for (int k = 0; k < 64; k++) bshot_add(5, 3, state, boss.x, boss.y, r + k * PI / 32, 2);
        se_flag[SE_ESHOT] = 1;
    }
    if (p >= 1 && tau % long_cycle == 0) rising_charge();
    if (tau % cluster_every == 0) {
        const int o = tau % long_cycle, o2 = tau % (2 * long_cycle);
        if (p >= 1 && p <= 3 && o >= 60 && o < 410) cluster(false);
        if (p == 4 && o2 >= 60 && o2 < 410) cluster(true);
        if (p == 4 && o2 >= 540 && o2 < 890) cluster(false);
    }
    if (p >= 2 && tau % long_cycle == 40) drop_bars();
    for (bullet_t& b : bshot.bullet) {
        if (!b.flag || b.cnt <= 30 || b.cnt > 120 || (b.state != 1 && b.state != 2)) continue;
        b.angle += b.state == 1 ? -PI / 180 : PI / 180;
        b.speed -= 1.0 / 75;
    }
    for (laser_t& l : laser) {
        if (l.flag <= 0) continue;
        if (l.cnt > 54 && l.cnt <= 70) {
            l.speed -= bar_brake;
            l.no_clip = 0;
        }
        if (l.cnt > 280 && l.cnt <= 286) l.speed += bar_brake;
    }
}

extern const attack_t atk_clusters_and_bars = {
    .kind = ATTACK_SPELL,
    .hp = 80000,
    .time = 8400,
    .id = 11,
    .name = {"Undertow \"Drowned Moon Tides\""},
    .routine = clusters_and_bars,
    .drop = {.first = 3, .points = 25, .powers = 10},
    .guard = ATTACK_GUARD_SHIELD,
};
