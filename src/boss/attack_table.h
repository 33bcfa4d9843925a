// The attack tables of the four stages: one row per attack with its type, hit points, time
// limit, spell number and routine. The schedule, spell_no and the play-data screens read them.
#pragma once

struct attack_row_t {
    int type;  // 0 normal, 1 normal sharing its bar with the next card, 2 and 3 spell cards
    int hp;
    int time;           // frames; a limit that is not a multiple of 10 marks a survival card
    int spell;          // spell number, -1 for normal attacks
    void (*routine)();  // called once per frame while the attack runs; null runs nothing
};

extern const attack_row_t attack_rows_stage1[7], attack_rows_stage2[10], attack_rows_stage3[12],
    attack_rows_extra[21];

// Rows of stage 0..3 (3 = Extra); null outside.
const attack_row_t* attack_rows(int stage);
// The routine the boss runs for attack a: difficulty 4 always reads the Extra table, the others
// the tables of stages 0..2; null when there is none.
using attack_routine_t = void (*)();
attack_routine_t attack_routine(int difficult, int stage, int a);
