// Storage of the boss records and their reset.
#include "core/boss.h"

#include <cstring>

boss_t boss;
boss_sched_t boss_sched;
bshot_t bshot;
familiar_t familiar[FAMILIAR_MAX];

void boss_reset() {
    std::memset(&boss, 0, sizeof boss);
    std::memset(&bshot, 0, sizeof bshot);
    std::memset(familiar, 0, sizeof familiar);
}
