// Extra boss, normal attack (twice in the sequence): aimed rings of twenty-four at four speeds,
// flying out as concentric rings.
#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"

namespace {

constexpr double speeds[4] = {2.0, 2.8, 3.6, 4.4};

}  // namespace

static void stacked_rings() {
    const int c = bshot.cnt;
    const int t = c % 90;
    open_after(60);
    if (t == 89) boss_move_random(96, 84, 288, 140, 50, 45);
    if (t % 45 == 0) {
        const double theta = aim_from(boss.x, boss.y);
        for (int i = 0; i < 24; i++)
            for (double v : speeds) bshot_add(3, 5, 0, boss.x, boss.y, theta + i * PI / 12, v);
        se_flag[SE_ESHOT] = 1;
    }
}

extern const attack_t atk_stacked_rings = {
    .kind = ATTACK_NORMAL_SHARED,
    .hp = 115000,
    .time = 3600,
    .routine = stacked_rings,
};

extern const attack_t atk_stacked_rings_again = {
    .kind = ATTACK_NORMAL_SHARED,
    .hp = 120000,
    .time = 3600,
    .routine = stacked_rings,
};
