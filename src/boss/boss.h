// The boss attack tables and the schedule they fill at each stage start. Boss behaviour
// (arrival, attacks) lives here; the records it drives are in core/boss.h.
#pragma once

#include "core/boss.h"

// One row of the attack table.
struct boss_attack_t {
    int type, hp, time;
};
// Attack table of a stage: attack_n[stage] entries.
const boss_attack_t* boss_attack_table(int stage);
// Fills boss_sched for a stage (mid-boss count, arrival frames, every attack).
void boss_sched_fill(int stage);
