// Boss normal attack: familiars fly out to both sides shedding swaying pairs of glowing bullets,
// while the boss fires aimed rings of round bullets that brake after leaving it.
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/attacks/stage2/sine_wave_familiars_scheme.h"

namespace {

constexpr sine_wave_familiars_t table[4] = {
    {15, 4, 16, 14, 0.01653469817678842, 0.36530147134765123, 1.65, 0.4, 95, 3, 0, 5, 3.02, 0.036,
     40},
    {15, 4, 15, 13, PI / 180, PI / 8, 1.65, 0.4, 90, 3, 0, 7, 3.43, 0.04, 40},
    {12, 4, 14, 12, 0.018479956785822354, 0.43035515802600005, 1.8, 0.4, 85, 3, 0, 10, 3.87, 0.044,
     45},
    {12, 4, 12, 11, 0.019634954084936252, 0.4759988869075455, 1.95, 0.4, 80, 3, 0, 14, 4.45, 0.05,
     50},
};

}  // namespace

static void sine_wave_familiars() {
    open_after(0);
    sine_wave_familiars_step(table[difficulty_row()]);
}

extern const attack_t atk_sine_wave_familiars = {
    .kind = ATTACK_NORMAL_SHARED,
    .hp = 99000,
    .time = 2700,
    .routine = sine_wave_familiars,
};
