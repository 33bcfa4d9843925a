// The boss schedule of a stage: arrival frames, the mid-boss's attack count and each attack's
// data from the stage's attack table.
#include "boss/boss.h"

#include <cstring>

#include "boss/attack_table.h"

namespace {

constexpr int mid_attacks[4] = {2, 2, 2, 4};
constexpr int mid_frames[4] = {3210, 5150, 5520, 6100};
constexpr int boss_frames[4] = {7430, 9745, 5820, 10490};

}  // namespace

void boss_sched_fill(int stage) {
    std::memset(&boss_sched, 0, sizeof boss_sched);
    const attack_row_t* rows = attack_rows(stage);
    if (!rows) return;
    boss_sched.mid_frame = mid_frames[stage];
    boss_sched.boss_frame = boss_frames[stage];
    boss_sched.first[0] = 0;
    boss_sched.first[1] = mid_attacks[stage];
    for (int i = 0; i < attack_n[stage]; i++) {
        boss_sched.hp[i] = rows[i].hp;
        boss_sched.time[i] = rows[i].time;
        boss_sched.type[i] = rows[i].type;
    }
}
