// The attack tables of the four stages and the boss schedule they fill.
#include "boss/boss.h"

#include <cstring>

namespace {

constexpr boss_attack_t stage0[] = {{0, 27000, 1800}, {3, 18000, 2400}, {1, 94000, 2100},
                                    {2, 20000, 2400}, {1, 98000, 2100}, {2, 18500, 2400},
                                    {3, 26000, 2400}};
constexpr boss_attack_t stage1[] = {
    {1, 106000, 2400}, {2, 21000, 2400},  {1, 101000, 3600}, {2, 28000, 3600}, {1, 99000, 2700},
    {2, 18000, 3600},  {1, 105500, 2700}, {2, 24500, 3000},  {3, 26500, 3300}, {3, 22500, 3300}};
constexpr boss_attack_t stage2[] = {{1, 70000, 3000},  {2, 23000, 3600},  {1, 106000, 2700},
                                    {2, 21000, 3600},  {1, 110500, 3300}, {2, 29500, 3900},
                                    {1, 124500, 3900}, {2, 36500, 4500},  {1, 146000, 5400},
                                    {2, 40000, 5100},  {3, 31000, 4500},  {3, 100000, 8400}};
constexpr boss_attack_t stage3[] = {
    {1, 125000, 3900}, {2, 25000, 4200},  {3, 21000, 4200},  {3, 17500, 4200},  {1, 95000, 3600},
    {2, 15000, 6300},  {1, 104000, 3600}, {2, 24000, 6300},  {1, 115000, 3600}, {2, 34000, 6300},
    {1, 116000, 3600}, {2, 36000, 6300},  {1, 108000, 3600}, {2, 28000, 6300},  {1, 120000, 3600},
    {2, 40000, 6300},  {1, 100000, 3600}, {2, 20000, 1381},  {3, 20000, 3121},  {3, 80000, 8400},
    {3, 20000, 4921}};
static_assert(sizeof(stage0) / sizeof(stage0[0]) == attack_n[0]);
static_assert(sizeof(stage1) / sizeof(stage1[0]) == attack_n[1]);
static_assert(sizeof(stage2) / sizeof(stage2[0]) == attack_n[2]);
static_assert(sizeof(stage3) / sizeof(stage3[0]) == attack_n[3]);

constexpr const boss_attack_t* tables[4] = {stage0, stage1, stage2, stage3};
constexpr int mid_attacks[4] = {2, 2, 2, 4};
constexpr int mid_frames[4] = {3210, 5150, 5520, 6100};
constexpr int boss_frames[4] = {7430, 9745, 5820, 10490};

}  // namespace

const boss_attack_t* boss_attack_table(int stage) {
    return stage >= 0 && stage < 4 ? tables[stage] : nullptr;
}

void boss_sched_fill(int stage) {
    std::memset(&boss_sched, 0, sizeof boss_sched);
    if (stage < 0 || stage > 3) return;
    boss_sched.mid_frame = mid_frames[stage];
    boss_sched.boss_frame = boss_frames[stage];
    boss_sched.first[0] = 0;
    boss_sched.first[1] = mid_attacks[stage];
    for (int i = 0; i < attack_n[stage]; i++) {
        boss_sched.hp[i] = tables[stage][i].hp;
        boss_sched.time[i] = tables[stage][i].time;
        boss_sched.type[i] = tables[stage][i].type;
    }
}
