// Which table a stage and difficulty read, and the spell numbers of the attacks.
#include "boss/attack_table.h"

#include "boss/boss.h"

// Stages 0..2 are the three normal stages and 3 the Extra stage; any other stage gives null.
const attack_row_t* attack_rows(int stage) {
    switch (stage) {
        case 0:
            return attack_rows_stage1;
        case 1:
            return attack_rows_stage2;
        case 2:
            return attack_rows_stage3;
        case 3:
            return attack_rows_extra;
        default:
            return nullptr;
    }
}

attack_routine_t attack_routine(int difficult, int stage, int a) {
    // attack_n[stage] bounds a before any table is read, so an attack index past its stage gives
    // null.
    if (stage < 0 || stage > 3 || a < 0 || a >= attack_n[stage]) return nullptr;
    const attack_row_t* rows = nullptr;
    // Difficulty 4 reads the Extra rows at any stage; stage 3 with difficulty 0..3 finds no table
    // and gives null.
    if (difficult == 4) {
        rows = attack_rows_extra;
    } else if (difficult >= 0 && difficult < 4 && stage < 3) {
        rows = attack_rows(stage);
    }
    return rows ? rows[a].routine : nullptr;
}

// Most attacks share a number in pairs through h = a / 2. For example, stage 1 with a = 5 gives 6
// and a = 8 gives 8, stage 2 with a = 11 gives 16, and stage 3 with a = 2 gives 1.
int spell_no(int a, int stage) {
    const int h = a / 2;
    switch (stage) {
        case 0:
            return h;
        case 1:
            return a > 6 ? a : h + 4;
        case 2:
            return a > 10 ? a + 5 : h + 10;
        case 3:
            if (a < 4) return a - 1;
            if (a > 17) return a - 8;
            return h + 1;
        default:
            return -1;
    }
}
