// The boss schedule of a stage, filled from the attack tables at each stage start. Boss
// behaviour lives in boss_control.h, bshot.h and the attack folders; the records it drives are
// in core/boss.h.
#pragma once

#include "core/boss.h"

// Fills boss_sched for a stage (mid-boss count, arrival frames, every attack's type, HP, time).
void boss_sched_fill(int stage);
