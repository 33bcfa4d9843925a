// The second stage's attacks: the mid-boss (0, 1) and the boss (2 to 9).
#include "boss/attack_table.h"

// Routines still to come are null: the attack then runs nothing but its time limit.
const attack_row_t attack_rows_stage2[10] = {
    {1, 106000, 2400, -1, nullptr}, {2, 21000, 2400, 4, nullptr},  {1, 101000, 3600, -1, nullptr},
    {2, 28000, 3600, 5, nullptr},   {1, 99000, 2700, -1, nullptr}, {2, 18000, 3600, 6, nullptr},
    {1, 105500, 2700, -1, nullptr}, {2, 24500, 3000, 7, nullptr},  {3, 26500, 3300, 8, nullptr},
    {3, 22500, 3300, 9, nullptr},
};
