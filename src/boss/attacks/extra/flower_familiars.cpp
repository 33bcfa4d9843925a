// Extra boss, fifth spell card: a turning five-way flower stream from the boss, and five ring
// familiars that leave upward in a fan, stop and keep firing at the player.
#include <cmath>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"

namespace {

constexpr double familiar_speed = 2, flower_speed = 2, aimed_speed = 3.6;
constexpr int brake_from = 55, brake_to = 75;
constexpr int fire_every = 40, fire_from = 85;

}  // namespace

static void flower_familiars() {
    const int c = bshot.cnt;
    open_after(60);
    if (c % 90 == 89) boss_move_random(96, 84, 288, 140, 60, 45);
    if (c >= 0 && c <= 16 && c % 4 == 0)
        familiar_add(1, 0, boss.x - 40 + 5 * c, boss.y, (c / 4 - 2) * PI / 5 + 3 * PI / 2,
                     familiar_speed);
    if (c % 5 == 0) {
        for (int k = 0; k < 5; k++)
            bshot_add(8, 0, 0, boss.x, boss.y, k * 2 * PI / 5 + (c % 360) * PI / 90, flower_speed);
        se_flag[SE_ESHOT] = 1;
    }
    for (familiar_t& f : familiar) {
        if (f.flag <= 0) continue;
        if (f.cnt >= brake_from && f.cnt < brake_to) f.speed -= 0.1;
        if (f.cnt % fire_every == 0 && f.cnt >= fire_from)
            bshot_add(4, 1, 1, f.x, f.y, aim_from(f.x, f.y), aimed_speed);
    }
}

extern const attack_t atk_flower_familiars = {
    .kind = ATTACK_SPELL_SHARED,
    .hp = 28000,
    .time = 6300,
    .id = 7,
    .name = {"Coral Sign \"Five-Petal Bloom\""},
    .routine = flower_familiars,
    .drop = {.first = 3, .points = 12, .powers = 7},
    .guard = ATTACK_GUARD_SHIELD,
};
