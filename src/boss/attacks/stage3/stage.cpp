// The third stage: Shizune as the mid-boss, Aurelle as the boss.
// Each attack is defined beside its routine in its own file; this list gives the fights their
// order.
#include "boss/attack.h"

extern const attack_t atk_crossing_lasers;
extern const attack_t atk_folding_lasers;
extern const attack_t atk_guarded_phases;
extern const attack_t atk_halting_rings;
extern const attack_t atk_laser_rays;
extern const attack_t atk_orb_sprinklers;
extern const attack_t atk_refolding_rings;
extern const attack_t atk_splitting_pairs;
extern const attack_t atk_swaying_trails;
extern const attack_t atk_top_edge_sweeper;
extern const attack_t atk_turning_stars;
extern const attack_t atk_wing_spirals;

namespace {

const attack_t* const mid[] = {
    &atk_turning_stars,  // 0: a turning star of big bullets under fans drawn on top
    &atk_laser_rays,     // 1: sweeping sets of lasers that grow and fly off, braking rings
};
const attack_t* const boss[] = {
    &atk_splitting_pairs,   // 2: paired rings that halt, split by 5pi/4 and race off
    &atk_orb_sprinklers,    // 3: slow orbs that sprinkle turning rings as they cross the field
    &atk_halting_rings,     // 4: spiral rings that halt, swing round and speed off
    &atk_swaying_trails,    // 5: unseen emitters lay trails of standing glow bullets
    &atk_wing_spirals,      // 6: the wings spread and pour spirals in turn over slow rings
    &atk_folding_lasers,    // 7: laser stars that shrink into their tips and turn on the player
    &atk_guarded_phases,    // 8: three alternating phases; hittable only in short windows
    &atk_top_edge_sweeper,  // 9: columns from the top edge; phases by life and by time
    &atk_crossing_lasers,   // 10: an orbit of emitters and lasers crossing the field; no bombs
    &atk_refolding_rings,   // 11: standing rings replaced bullet by bullet inside a growing circle
};

}  // namespace

extern const stage_attacks_t stage3_attacks = {
    .mid = {.kind = 2, .arrival = 5520, .attacks = mid},
    .boss = {.kind = 4, .arrival = 5820, .attacks = boss, .talk_after = false},
};
