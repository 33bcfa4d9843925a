// The third stage's attacks: the mid-boss (0, 1) and the boss (2 to 11).
#include "boss/attack_table.h"

// Routines still to come are null: the attack then runs nothing but its time limit.
const attack_row_t attack_rows_stage3[12] = {
    {1, 70000, 3000, -1, nullptr},  {2, 23000, 3600, 10, nullptr},  {1, 106000, 2700, -1, nullptr},
    {2, 21000, 3600, 11, nullptr},  {1, 110500, 3300, -1, nullptr}, {2, 29500, 3900, 12, nullptr},
    {1, 124500, 3900, -1, nullptr}, {2, 36500, 4500, 13, nullptr},  {1, 146000, 5400, -1, nullptr},
    {2, 40000, 5100, 14, nullptr},  {3, 31000, 4500, 15, nullptr},  {3, 100000, 8400, 16, nullptr},
};
