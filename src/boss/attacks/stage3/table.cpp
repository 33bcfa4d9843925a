// The third stage's attacks: the mid-boss (0, 1) and the boss (2 to 11).
#include "boss/attack_table.h"
#include "boss/attacks/stage3/attacks.h"

// Each row pairs an attack's first field code, HP, time and card id (-1 for the normal attacks,
// which set no id) with its routine. The values repeat those in the attack files' own attack_t
// definitions, so a change must be made in both places.
const attack_row_t attack_rows_stage3[12] = {
    {1, 70000, 3000, -1, atk_turning_stars},    {2, 23000, 3600, 10, atk_laser_rays},
    {1, 106000, 2700, -1, atk_splitting_pairs}, {2, 21000, 3600, 11, atk_orb_sprinklers},
    {1, 110500, 3300, -1, atk_halting_rings},   {2, 29500, 3900, 12, atk_swaying_trails},
    {1, 124500, 3900, -1, atk_wing_spirals},    {2, 36500, 4500, 13, atk_folding_lasers},
    {1, 146000, 5400, -1, atk_guarded_phases},  {2, 40000, 5100, 14, atk_top_edge_sweeper},
    {3, 31000, 4500, 15, atk_crossing_lasers},  {3, 100000, 8400, 16, atk_refolding_rings},
};
