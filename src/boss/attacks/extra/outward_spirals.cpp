// Extra boss, third spell card: sets of thirteen standing bullets placed on outward spirals round
// the boss, the two colours turning in opposite senses.
#include <cmath>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/attacks/extra/shared_steps.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_math.h"

namespace {

constexpr int cycle = 300;
constexpr int charge_frames = 40, fire_from = 60;
constexpr double spread_speed = 1.9;

void set_of_thirteen(int color, int state0) {
    for (int i = 0; i < 13; i++)
        bshot_add(3, color, state0 + i, boss.x, boss.y, bshot.var[0] + i * 2 * PI / 13, 0);
    se_flag[SE_ESHOT] = 1;
}

}  // namespace

static void outward_spirals() {
    const int c = bshot.cnt;
    const int t = c % cycle;
    open_after(60);
    if (t == 0) se_flag[SE_CHARGE] = 1;
    if (t < charge_frames) ring_charge(boss.x, boss.y, boss.x, boss.y);
    if (t == fire_from) bshot.var[0] = aim_from(boss.x, boss.y);
    if (t >= fire_from) {
        if (c % 24 == 0) set_of_thirteen(0, t / 24 * 26);
        if (c % 24 == 12) set_of_thirteen(2, t / 24 * 26 + 13);
    }
    // The bullets never move on their own: each is placed on its spiral every frame.
    for (bullet_t& b : bshot.bullet) {
        if (!b.flag) continue;
        const double r = spread_speed * (b.cnt + 0.5 * (b.state / 13));
        const double a = b.state % 26 < 13 ? b.angle + c * PI / 400 : b.angle - c * PI / 320;
        b.x = boss.x + r * pm::cos(a);
        b.y = boss.y + r * pm::sin(a);
    }
}

extern const attack_t atk_outward_spirals = {
    .kind = ATTACK_SPELL_SHARED,
    .hp = 34000,
    .time = 6300,
    .id = 5,
    .name = {"Oracle Sign \"Spiral of Stars\""},
    .routine = outward_spirals,
    .drop = {.first = 3, .points = 12, .powers = 7},
    .guard = ATTACK_GUARD_SHIELD,
};
