// The Extra stage's attack table: mid-boss attacks 0..3, boss attacks 4..20. The normal attacks
// between the boss's spell cards repeat (4 and 10, 6 and 12, 8 and 14 run one routine each).
#include "boss/attack_table.h"
#include "boss/attacks/extra/attacks.h"

const attack_row_t attack_rows_extra[21] = {
    {1, 125000, 3900, -1, atk_turning_clusters},
    {2, 25000, 4200, 0, atk_laser_wheel},
    {3, 21000, 4200, 1, atk_slanting_curtains},
    {3, 17500, 4200, 2, atk_scattered_cross},
    {1, 95000, 3600, -1, atk_unwinding_arms},
    {2, 15000, 6300, 3, atk_flowing_rings},
    {1, 104000, 3600, -1, atk_bouncing_clusters},
    {2, 24000, 6300, 4, atk_rain_star_lasers},
    {1, 115000, 3600, -1, atk_stacked_rings},
    {2, 34000, 6300, 5, atk_outward_spirals},
    {1, 116000, 3600, -1, atk_unwinding_arms},
    {2, 36000, 6300, 6, atk_wavy_columns},
    {1, 108000, 3600, -1, atk_bouncing_clusters},
    {2, 28000, 6300, 7, atk_flower_familiars},
    {1, 120000, 3600, -1, atk_stacked_rings},
    {2, 40000, 6300, 8, atk_fountain},
    {1, 100000, 3600, -1, atk_aimed_rings},
    {2, 20000, 1381, 9, atk_charging_flight},  // survival
    {3, 20000, 3121, 10, atk_clearing_rain},   // survival
    {3, 80000, 8400, 11, atk_clusters_and_bars},
    {3, 20000, 4921, 12, atk_photograph_finale},  // survival, the last
};
