// The second stage: Senba as the mid-boss, Shizune as the boss.
// Each attack is defined beside its routine in its own file; this list gives the fights their
// order.
#include "boss/attack.h"

extern const attack_t atk_breath_bloom;
extern const attack_t atk_breath_sweeps;
extern const attack_t atk_curving_scatter;
extern const attack_t atk_falling_shells;
extern const attack_t atk_lantern_droppers;
extern const attack_t atk_sine_wave_familiars;
extern const attack_t atk_sine_wave_familiars_big_rings;
extern const attack_t atk_slanted_lasers;
extern const attack_t atk_twin_spiral_arms;
extern const attack_t atk_web_fling;

namespace {

const attack_t* const mid[] = {
    &atk_slanted_lasers,   // 0: slanted lasers that grow, send a twin and fly off; turning rings
    &atk_curving_scatter,  // 1: scattered bullets curving six ways; bursts of growing lasers
};
const attack_t* const boss[] = {
    &atk_twin_spiral_arms,     // 2: two arms spiralling out from an aim, each in three speed tiers
    &atk_falling_shells,       // 3: shells fall past the bottom and rise as familiars laying trails
    &atk_sine_wave_familiars,  // 4: side familiars shed swaying pairs; aimed braking rings
    &atk_web_fling,            // 5: a spun web of glows flung upward to rain back down
    &atk_sine_wave_familiars_big_rings,  // 6: the same with faster pairs and big-bullet rings
    &atk_lantern_droppers,  // 7: big bullets drop lanterns and turn on the player at the edges
    &atk_breath_sweeps,     // 8: three sweeps of the breath fan; escaping glows splash back
    &atk_breath_bloom,      // 9: breath fans blooming in more directions, aimed rings between
};

}  // namespace

extern const stage_attacks_t stage2_attacks = {
    .mid = {.kind = 1, .arrival = 5150, .attacks = mid, .post_y = 149},
    .boss = {.kind = 2, .arrival = 9745, .attacks = boss},
};
