// The first stage: Hozuki as the mid-boss and as the boss.
// Each attack is defined beside its routine in its own file; this list gives the fights their
// order.
#include "boss/attack.h"

extern const attack_t atk_circling_lanterns;
extern const attack_t atk_drifting_rings;
extern const attack_t atk_figure_eight;
extern const attack_t atk_gapped_fans;
extern const attack_t atk_turning_rings;
extern const attack_t atk_vortex;
extern const attack_t atk_wind_streaks;

namespace {

const attack_t* const mid[] = {
    &atk_wind_streaks,   // 0: the mid-boss sweeps in behind streaks that shed rising bullets
    &atk_turning_rings,  // 1: rings that curl one way, then the other, and slow down
};
const attack_t* const boss[] = {
    &atk_drifting_rings,     // 2: aimed drifting rings in threes with plain rings
    &atk_circling_lanterns,  // 3: five circling lanterns firing fans, turning pairs from the boss
    &atk_gapped_fans,        // 4: a wide fan with a gap below, and turning drifting rings
    &atk_figure_eight,       // 5: flickering rings while the boss flies a figure of eight
    &atk_vortex,             // 6: rings swept round the boss in a vortex
};

}  // namespace

extern const stage_attacks_t stage1_attacks = {
    .mid = {.kind = 0, .arrival = 3210, .attacks = mid, .from_right = true, .talk_after = false},
    .boss = {.kind = 0, .arrival = 7430, .attacks = boss},
};
