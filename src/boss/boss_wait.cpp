// The transition before an attack: the bar fills, a spell card is declared and charges up.
#include <cmath>

#include "assets/sound.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "boss/catalogue.h"
#include "core/game.h"
#include "core/play_math.h"
#include "core/play_rand.h"
#include "field/effect.h"
#include "field/play.h"
#include "platform/kit.h"

namespace {

// Wait lengths indexed by shottype 0 to 3; an out-of-range type falls back to index 0.
constexpr int wait_len[4] = {150, 150, 150, 180};
constexpr int charge_from = 5, charge_to = 44;
constexpr double charge_dx = 180, charge_dy = 250;
constexpr int charge_effect_kind = 4;

}  // namespace

void boss_wait_update() {
    boss.wait_cnt += 1;
    int type = boss.shottype;
    if (type < 0 || type > 3) {
        printfDx("boss.shottype違反\n");
        type = 0;
    }
    const int len = wait_len[type];
    // The bar fills in a straight line. For example, hp_max 10000 and len 150 give 5000 at
    // wait_cnt 75. A shared card keeps the hp it was set up with.
    if (type != ATTACK_SPELL_SHARED) boss.hp = boss.hp_max * boss.wait_cnt / len;
    if (attack_is_spell(type)) {
        // The card is announced once, at spell_cnt 1, and only in the game phase, not in a demo or
        // replay.
        if (boss.spell_cnt == 1 && phase == PHASE_GAME) {
            se_flag[SE_SPELL] = 1;
            if (boss_links.spell_challenge)
                boss_links.spell_challenge(spell_id(play.stage, boss.shotkind));
        }
        if (boss.spell_cnt >= charge_from && boss.spell_cnt <= charge_to) {
            // From spell_cnt 5 to 44 one particle spawns each frame, at a random point within ±180
            // across and ±250 down of the boss, aimed at the boss.
            const double dy = play_rand(499999) * (2 * charge_dy) / 499999 - charge_dy;
            const double dx = play_rand(499999) * (2 * charge_dx) / 499999 - charge_dx;
            spell_charge_effect(boss.x + dx, boss.y + dy, boss.x, boss.y);
        }
        if (boss.spell_cnt == charge_from) se_flag[SE_SPELL] = 1;
    }
    if (boss.wait_cnt >= len) {
        if (type != 2) boss.hp = boss.hp_max;
        boss.wait = 0;
        boss.wait_cnt = 0;
        // bshot.cnt starts from -1 so that the first count in bshot_update makes the attack's
        // first frame 0.
        bshot.cnt = -1;
        bshot.draw_mode = 0;
    }
}

void spell_charge_effect(double x, double y, double tx, double ty) {
    const int e = play_rand(153);
    const double angle = play_rand(499999) * 2 * PI / 499999 - PI;
    const int i = effect_spawn(charge_effect_kind, 0, 222 - e, 0, x, y, angle, 0.5 + 0.02 * e);
    // When effect_spawn returns a negative index, nothing more is set.
    if (i < 0) return;
    const double d = pm::sqrt((tx - x) * (tx - x) + (ty - y) * (ty - y));
    effect[i].aux[0] = tx;
    effect[i].aux[1] = ty;
    // For example, a spawn 500 away from the target stores √(0.2·500) = 10.
    effect[i].aux[2] = pm::sqrt(0.2 * d);
    effect[i].aux[3] = 222 - e;
}
