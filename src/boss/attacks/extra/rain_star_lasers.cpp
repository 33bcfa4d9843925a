// Extra boss, second spell card: fast rain down both sides that brakes hard, aimed rings of
// sixteen, and five-point stars of lasers from above the field that turn and grow.
#include <cstring>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "field/laser.h"
#include "field/player.h"

namespace {

constexpr int cycle = 600;
constexpr double rain_x[2] = {38, 346};
constexpr double rain_speed = 8.25, ring_speed = 1.25;
constexpr double laser_turn = PI / 120, laser_growth = 2.5;
constexpr int laser_life = 300;

}  // namespace

static void rain_star_lasers() {
    const int c = bshot.cnt;
    const int t = c % cycle;
    open_after(60);
    if (t % 75 == 74) boss_move_random(144, 84, 240, 140, 50, 45);
    if (t % 3 == 0) {
        // Two drops every third frame, one per side, each within ±38 of its column (x 0–76 and
        // 308–384), in state 2 so the braking loop can find them.
        for (double x : rain_x) bshot_add(9, 5, 2, x + uniform(-38, 38), -20, PI / 2, rain_speed);
        se_flag[SE_ESHOT] = 1;
    }
    if (t % 50 == 0) {
        // q is 0 on frames 0, 100, 200 … and 5 on 50, 150 …, so successive rings alternate colour.
        const int q = (t % 100) / 50 * 5;
        const double a = aim_from(boss.x, boss.y);
        for (int k = 0; k < 16; k++) bshot_add(7, q, 0, boss.x, boss.y, a + k * PI / 8, ring_speed);
    }
    for (bullet_t& b : bshot.bullet) {
        if (!b.flag || b.cnt < 0 || b.state != 2) continue;
        // Both tests pass above 1.75, so a drop loses 0.1 a frame down to 1.75 (65 frames from
        // 8.25), then 0.05 a frame down to 1.25.
        if (b.speed > 1.75) b.speed -= 0.05;
        if (b.speed > 1.25) b.speed -= 0.05;
    }
    if (t % 75 == 0) {
        const double turn = uniform(-PI, PI);
        const double p = 192 + uniform(-116, 116);
        // u is 0 or 75, so stars over the player's x and over a random x in 76–308 take turns;
        // each is five lasers 72° apart, 90 above the top.
        const int u = t % 150;
        const double x = u == 0 ? pl.x : p;
        for (int k = 0; k < 5; k++)
            laser_spawn(0, u / 15, u / 75, x, -90, k * 2 * PI / 5 + turn, 0, 100, 10, 0.85);
    }
    for (laser_t& l : laser) {
        if (l.flag <= 0) continue;
        // Grows 2.5 a frame, from 100 to 850 by frame 300, when the slot is zeroed.
        l.angle += l.tag == 0 ? -laser_turn : laser_turn;
        if (l.cnt < laser_life) l.length += laser_growth;
        if (l.cnt >= laser_life) std::memset(&l, 0, sizeof l);
    }
}

extern const attack_t atk_rain_star_lasers = {
    .kind = ATTACK_SPELL_SHARED,
    .hp = 24000,
    .time = 6300,
    .id = 4,
    .name = {"Squall Sign \"Black-Water Rain\""},
    .routine = rain_star_lasers,
    .drop = {.first = 3, .points = 12, .powers = 7},
    .guard = ATTACK_GUARD_SHIELD,
};
