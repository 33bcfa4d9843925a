// The Extra stage's attacks: the mid-boss (0 to 3) and the boss (4 to 20).
#include "boss/attack_table.h"

// Routines still to come are null: the attack then runs nothing but its time limit.
// Limits 1381, 3121 and 4921 (not multiples of 10) are the survival cards.
const attack_row_t attack_rows_extra[21] = {
    {1, 125000, 3900, -1, nullptr}, {2, 25000, 4200, 0, nullptr},   {3, 21000, 4200, 1, nullptr},
    {3, 17500, 4200, 2, nullptr},   {1, 95000, 3600, -1, nullptr},  {2, 15000, 6300, 3, nullptr},
    {1, 104000, 3600, -1, nullptr}, {2, 24000, 6300, 4, nullptr},   {1, 115000, 3600, -1, nullptr},
    {2, 34000, 6300, 5, nullptr},   {1, 116000, 3600, -1, nullptr}, {2, 36000, 6300, 6, nullptr},
    {1, 108000, 3600, -1, nullptr}, {2, 28000, 6300, 7, nullptr},   {1, 120000, 3600, -1, nullptr},
    {2, 40000, 6300, 8, nullptr},   {1, 100000, 3600, -1, nullptr}, {2, 20000, 1381, 9, nullptr},
    {3, 20000, 3121, 10, nullptr},  {3, 80000, 8400, 11, nullptr},  {3, 20000, 4921, 12, nullptr},
};
