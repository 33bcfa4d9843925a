// The first stage's attack routines, one per file.
#pragma once

void atk_wind_streaks();       // 0: the mid-boss sweeps in behind streaks that shed rising bullets
void atk_turning_rings();      // 1: rings that curl one way, then the other, and slow down
void atk_drifting_rings();     // 2: aimed drifting rings in threes with plain rings
void atk_circling_lanterns();  // 3: five circling lanterns firing fans, turning pairs from the boss
void atk_gapped_fans();        // 4: a wide fan with a gap below, and turning drifting rings
void atk_figure_eight();       // 5: flickering rings while the boss flies a figure of eight
void atk_vortex();             // 6: rings swept round the boss in a vortex
