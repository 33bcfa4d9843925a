// Boss normal attack: slower familiars fly out to both sides shedding faster swaying pairs, while
// the boss fires aimed rings of big bullets that brake after leaving it.
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/attacks/stage2/sine_wave_familiars_scheme.h"

namespace {

constexpr sine_wave_familiars_t table[4] = {
    {20, 2.6, 19, 15, 0.01163552834662889, 0.4363323129985833, 2.95, 0.3, 135, 4, 1, 3, 2.94, 0.02,
     50},
    {18, 3.0, 18, 14, 0.0130899693899575, 0.4759988869075455, 3.05, 0.4, 120, 4, 1, 3, 3.88, 0.04,
     50},
    {15, 3.5, 17, 13, PI / 180, PI / 6, 3.15, 0.6, 90, 4, 1, 5, 4.82, 0.06, 50},
    {12, 4.0, 15, 13, PI / 150, 0.5817764173314445, 3.45, 0.6, 75, 4, 1, 7, 5.76, 0.08, 50},
};

}  // namespace

static void sine_wave_familiars_big_rings() {
    open_after(0);
    sine_wave_familiars_step(table[difficulty_row()]);
}

extern const attack_t atk_sine_wave_familiars_big_rings = {
    .kind = ATTACK_NORMAL_SHARED,
    .hp = 105500,
    .time = 2700,
    .routine = sine_wave_familiars_big_rings,
};
