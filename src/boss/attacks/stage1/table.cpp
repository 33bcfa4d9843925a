// The first stage's attacks: the mid-boss (0, 1) and the boss (2 to 6).
#include "boss/attack_table.h"
#include "boss/attacks/stage1/attacks.h"

const attack_row_t attack_rows_stage1[7] = {
    {0, 27000, 1800, -1, atk_wind_streaks},   {3, 18000, 2400, 0, atk_turning_rings},
    {1, 94000, 2100, -1, atk_drifting_rings}, {2, 20000, 2400, 1, atk_circling_lanterns},
    {1, 98000, 2100, -1, atk_gapped_fans},    {2, 18500, 2400, 2, atk_figure_eight},
    {3, 26000, 2400, 3, atk_vortex},
};
