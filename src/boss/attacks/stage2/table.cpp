// The second stage's attack table: type, hit points, time limit, spell number and routine.
#include "boss/attack_table.h"
#include "boss/attacks/stage2/attacks.h"

const attack_row_t attack_rows_stage2[10] = {
    {1, 106000, 2400, -1, atk_slanted_lasers},
    {2, 21000, 2400, 4, atk_curving_scatter},
    {1, 101000, 3600, -1, atk_twin_spiral_arms},
    {2, 28000, 3600, 5, atk_falling_shells},
    {1, 99000, 2700, -1, atk_sine_wave_familiars},
    {2, 18000, 3600, 6, atk_web_fling},
    {1, 105500, 2700, -1, atk_sine_wave_familiars_big_rings},
    {2, 24500, 3000, 7, atk_lantern_droppers},
    {3, 26500, 3300, 8, atk_breath_sweeps},
    {3, 22500, 3300, 9, atk_breath_bloom},
};
