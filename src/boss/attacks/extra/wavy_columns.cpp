// Extra boss, fourth spell card: pairs fly in from both sides and brake to rest in three pairs of
// wavy columns; every bullet later turns on the player.
#include <cmath>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/bshot.h"
#include "core/play_math.h"

namespace {

constexpr int cycle = 1800, half = 900, wave = 300;
constexpr int drive_frames = 60, aim_at = 250;
constexpr double slope = 0.390625;
constexpr double aimed_speed = 1.6;

// Start x of the pairs' two sides, and where each of the six columns lies at height y with
// wave offset m.
constexpr double start_x[2] = {-20, 404};
double target_x(int o, double y, double m) {
    switch (o) {
        case 0:
            return 250 - slope * y - m;
        case 1:
            return 355 - slope * y - m;
        case 2:
            return 125 + m;
        case 3:
            return 259 + m;
        case 4:
            return 29 + slope * y - m;
        default:
            return 134 + slope * y - m;
    }
}

}  // namespace

static void wavy_columns() {
    const int c = bshot.cnt;
    const int b = c % cycle, e = b % half, h = b / half;
    const double y = 2 * (b % wave);
    open_after(60);
    if (b % 4 == 0) {
        int pair = -1;
        if (e < 232)
            pair = 0;
        else if (e >= 300 && e < 532)
            pair = 1;
        else if (e >= 600 && e < 832)
            pair = 2;
        if (pair >= 0) {
            bshot_add(5, 3, 6 * h + 2 * pair, start_x[0], y, 0, 0);
            bshot_add(5, 3, 6 * h + 2 * pair + 1, start_x[1], y, PI, 0);
            se_flag[SE_ESHOT] = 1;
        }
    }
    for (bullet_t& u : bshot.bullet) {
        if (!u.flag || u.cnt < 0) continue;
        if (u.cnt < drive_frames) {
            const int o = u.state % 6, q = u.state / 6;
            const double m = 54 * (2 * q - 1) * pm::sin(((b - u.cnt) % wave) * 2 * PI / 224);
            const double from = start_x[o % 2];
            u.speed = std::fabs((59 - u.cnt) * (target_x(o, u.y, m) - from) / 1800);
        }
        if (u.cnt == aim_at) {
            u.angle = aim_from(u.x, u.y);
            u.speed = aimed_speed;
            se_flag[SE_SUZU] = 1;
        }
    }
}

extern const attack_t atk_wavy_columns = {
    .kind = ATTACK_SPELL_SHARED,
    .hp = 36000,
    .time = 6300,
    .id = 6,
    .name = {"Current \"Kelp in the Swell\""},
    .routine = wavy_columns,
    .drop = {.first = 3, .points = 12, .powers = 30},
    .guard = ATTACK_GUARD_SHIELD,
};
