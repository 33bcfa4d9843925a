// Boss spell card: a spinning web of standing glows is spun out around the boss, which then
// glides aside, charges and flings the whole web upward to rain back down under gravity.
#include <cmath>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_math.h"
#include "core/play_rand.h"
#include "field/hud.h"
#include "field/player.h"

namespace {

struct consts_t {
    int cycle;
    int spin_until;
    int every;     // web volley period
    double grow;   // radius grow * t + 18 at cycle frame t
    double spin;   // turn of the web per cycle frame
    double fling;  // spread of the upward fling
    double fling_speed, fling_spread;
    double settle;  // gravity goes on until the speed reaches this
    double gravity;
};

constexpr consts_t table[4] = {
    {310, 23, 3, 10.1, 4 * PI / 45, 0.11219973762820715, 2.3, 0.3, 0.85, 0.082},
    {300, 29, 3, 8, 4 * PI / 45, PI / 24, 2.43, 0.4, 0.9, 0.088},
    {290, 23, 2, 10.1, PI / 30, PI / 18, 2.56, 0.6, 0.95, 0.095},
    {270, 29, 2, 8, PI / 30, PI / 12, 2.69, 0.8, 1.0, 0.103},
};

constexpr int OPENING = 120;
constexpr int FLING_AT = 120;
constexpr int GRAVITY_UNTIL = 161;   // cycle frame from which gravity waits for the speed floor
constexpr double SPARE_RADIUS = 32;  // no web bullet is placed this close to the player

}  // namespace

static void web_fling() {
    const consts_t& k = table[difficulty_row()];
    open_after(OPENING);
    const int c = bshot.cnt;
    const int t = c % k.cycle;

    if (t == 0) {
        bshot.var[0] = boss.x;
        bshot.var[1] = boss.y;
    }

    if (t >= 0 && t <= k.spin_until && t % k.every == 0) {
        const double r = k.grow * t + 18;
        for (int i = 0; i < 12; i++) {
            const double a = i * PI / 6 - t * k.spin;
            const double x = bshot.var[0] + pm::cos(a) * r;
            const double y = bshot.var[1] + pm::sin(a) * r;
            const double dx = x - pl.x, dy = y - pl.y;
            if (dx * dx + dy * dy <= SPARE_RADIUS * SPARE_RADIUS) continue;
            const int s = bshot_add(8, 0, 0, x, y, 0, 0);
            if (s >= 0) bshot.bullet[s].work[1] = 1;
        }
        se_flag[SE_ESHOT] = 1;
    }

    if (t == 1) {
        const int d = play_rand(10);
        const int e = play_rand(56);
        const bool even_cycle = c % (2 * k.cycle) == 1;
        boss_move_to(64, even_cycle ? d + 75 : d + 299, e + 56);
    }

    if (t == 65) se_flag[SE_CHARGE] = 1;
    if (t >= 65 && t <= 84) {
        for (int i = 0; i < 2; i++) {
            const double g = uniform(-PI, PI);
            const double ry = uniform(-180, 180);
            const double rx = uniform(-180, 180);
            spell_charge_effect(boss.x + pm::cos(g) * rx, boss.y + pm::sin(g) * ry, boss.x,
                                boss.y);
        }
    }

    if (t == FLING_AT) {
        se_flag[SE_ESHOT] = 1;
        shake_start(12, 12);
    }
    for (int i = 0; i < BSHOT_BULLET_MAX; i++) {
        bullet_t& b = bshot.bullet[i];
        if (b.flag == 0 || b.cnt < 0 || b.state != 0 || b.y >= FIELD_H) continue;
        if (t == FLING_AT) {
            b.angle = 3 * PI / 2 + uniform(-k.fling, k.fling);
            b.speed = k.fling_speed + uniform(-k.fling_spread, k.fling_spread);
        }
        if (t > FLING_AT && (t < GRAVITY_UNTIL || b.speed < k.settle))
            set_heading_speed(b, pm::cos(b.angle) * b.speed,
                              pm::sin(b.angle) * b.speed + k.gravity);
        // Kept while above the top edge, so that a flung glow can come back down.
        if (b.y > 0) b.work[1] = 0;
    }
}

extern const attack_t atk_web_fling = {
    .kind = ATTACK_SPELL_SHARED,
    .hp = 18000,
    .time = 3600,
    .id = 6,
    .name = {"Tide Sign \"Net Under the Moon\"", "Tide Sign \"Full-Moon Dragnet\"",
             "Tide Sign \"Full-Moon Dragnet\""},
    .routine = web_fling,
    .drop = {.first = 3, .points = 8, .powers = 16},
};
