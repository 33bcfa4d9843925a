// Extra mid-boss, first spell card: thirty-six thin lines round the boss that warn, burn and fade,
// while a stream of eight-bullet lines sweeps around between them.
#include <cstring>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/bshot.h"
#include "field/laser.h"

namespace {

constexpr int cycle = 250;
constexpr int spokes = 36;
constexpr int stream_from = 51, stream_to = 200;
constexpr double stream_turn = 0.781 * PI;

// A spoke by its own age: grows for 15 frames, widens to 12 and hurts from 49, narrows from
// 175 (harmless again) and is gone at 200.
void steer_spoke(laser_t& l) {
    const int n = l.cnt;
    if (n < 15) l.length = 50 + 400.0 * n / 15;
    if (n >= 25 && n <= 49) l.width = (11.0 * n - 264) / 25 + 1;
    if (n == 49) l.hit_width = 0.8;
    if (n >= 175 && n <= 200) l.width = (2400.0 - 12 * n) / 25;
    if (n == 175) l.hit_width = 0;
    if (n == 200) std::memset(&l, 0, sizeof l);
}

}  // namespace

static void laser_wheel() {
    const int c = bshot.cnt;
    const int t = c % cycle;
    open_after(60);
    if (t == 0) {
        const double g = aim_from(boss.x, boss.y);
        bshot.var[0] = uniform(-PI, PI);
        for (int k = 0; k < spokes; k++)
            laser_spawn(0, 2, 0, boss.x, boss.y, g + k * PI / 18, 0, 50, 1, 0);
        se_flag[SE_LASER] = 1;
    }
    if (t >= stream_from && t <= stream_to) {
        for (int i = 0; i < 8; i++)
            bshot_add(5, 5, 0, boss.x, boss.y, bshot.var[0], 1.6 + 0.28 * i);
        se_flag[SE_ESHOT] = 1;
        se_flag[SE_SUZU] = 1;
        bshot.var[0] += stream_turn;
    }
    for (laser_t& l : laser)
        if (l.flag > 0) steer_spoke(l);
}

extern const attack_t atk_laser_wheel = {
    .kind = ATTACK_SPELL_SHARED,
    .hp = 25000,
    .time = 4200,
    .id = 0,
    .name = {"Nine Tails \"Foxfire Wheel\""},
    .routine = laser_wheel,
    .drop = {.first = 3, .points = 10, .powers = 9},
};
