// Extra boss, the normal attack before the survival cards: quick aimed rings of thirty-six.
#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"

static void aimed_rings() {
    const int c = bshot.cnt;
    open_after(60);
    if (c % 48 == 47) boss_move_random(96, 84, 288, 140, 45, 30);
    if (c % 12 == 0) {
        const double a = aim_from(boss.x, boss.y);
        for (int k = 0; k < 36; k++) bshot_add(3, 3, 0, boss.x, boss.y, a + k * PI / 18, 4);
        se_flag[SE_ESHOT] = 1;
    }
}

extern const attack_t atk_aimed_rings = {
    .kind = ATTACK_NORMAL_SHARED,
    .hp = 100000,
    .time = 3600,
    .routine = aimed_rings,
};
