// The second stage's attack routines, one per file.
#pragma once

void atk_slanted_lasers();    // 0: slanted lasers that grow, send a twin and fly off; turning rings
void atk_curving_scatter();   // 1: scattered bullets curving six ways; bursts of growing lasers
void atk_twin_spiral_arms();  // 2: two arms spiralling out from an aim, each in three speed tiers
void atk_falling_shells();    // 3: shells fall past the bottom and rise as familiars laying trails
void atk_sine_wave_familiars();  // 4: side familiars shed swaying pairs; aimed braking rings
void atk_web_fling();            // 5: a spun web of glows flung upward to rain back down
void atk_sine_wave_familiars_big_rings();  // 6: the same with faster pairs and big-bullet rings
void atk_lantern_droppers();  // 7: big bullets drop lanterns and turn on the player at the edges
void atk_breath_sweeps();     // 8: three sweeps of the breath fan; escaping glows splash back
void atk_breath_bloom();      // 9: breath fans blooming in more directions, aimed rings between
