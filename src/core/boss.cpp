// Storage of the boss records and their reset.
#include "core/boss.h"

#include <cstring>

boss_t boss;
boss_sched_t boss_sched;
bshot_t bshot;
familiar_t familiar[FAMILIAR_MAX];
int bshot_end;
int bshot_free;

void bshot_slots_rescan() {
    // Walks down from the top to the last live slot, so bshot_end becomes one past it; bshot_free
    // drops to 0 so the next bshot_add searches from the start.
    int e = BSHOT_BULLET_MAX;
    while (e > 0 && bshot.bullet[e - 1].flag == 0) e--;
    bshot_end = e;
    bshot_free = 0;
}

bool bshot_bounds_hold() {
    for (int i = bshot_end; i < BSHOT_BULLET_MAX; i++)
        if (bshot.bullet[i].flag != 0) return false;
    return true;
}

void boss_reset() {
    std::memset(&boss, 0, sizeof boss);
    // Zeroing bshot frees every slot, which is why both bounds can go back to 0 below.
    std::memset(&bshot, 0, sizeof bshot);
    bshot_end = 0;
    bshot_free = 0;
    std::memset(familiar, 0, sizeof familiar);
}
