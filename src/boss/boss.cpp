// The boss schedule of a stage: arrival frames, the mid-boss's attack count and each attack's
// data from the stage's attack list.
#include "boss/boss.h"

#include <cstring>

#include "boss/catalogue.h"

void boss_sched_fill(int stage) {
    std::memset(&boss_sched, 0, sizeof boss_sched);
    const stage_attacks_t* fights = stage_attacks(stage);
    if (!fights) return;
    boss_sched.mid_frame = fights->mid.arrival;
    boss_sched.boss_frame = fights->boss.arrival;
    boss_sched.first[0] = 0;
    boss_sched.first[1] = boss_first_attack(stage);
    for (int i = 0; i < attack_count(stage); i++) {
        const attack_t* a = stage_attack(stage, i);
        boss_sched.hp[i] = a->hp;
        boss_sched.time[i] = a->time;
        boss_sched.type[i] = a->kind;
    }
}
