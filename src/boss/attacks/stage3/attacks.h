// The third stage's attack routines, one per file.
#pragma once

void atk_turning_stars();     // 0: a turning star of big bullets under fans drawn on top
void atk_laser_rays();        // 1: sweeping sets of lasers that grow and fly off, braking rings
void atk_splitting_pairs();   // 2: paired rings that halt, split by 5pi/4 and race off
void atk_orb_sprinklers();    // 3: slow orbs that sprinkle turning rings as they cross the field
void atk_halting_rings();     // 4: spiral rings that halt, swing round and speed off
void atk_swaying_trails();    // 5: unseen emitters lay trails of standing glow bullets
void atk_wing_spirals();      // 6: the wings spread and pour spirals in turn over slow rings
void atk_folding_lasers();    // 7: laser stars that shrink into their tips and turn on the player
void atk_guarded_phases();    // 8: three alternating phases; hittable only in short windows
void atk_top_edge_sweeper();  // 9: columns from the top edge; phases by life and by time
void atk_crossing_lasers();   // 10: an orbit of emitters and lasers crossing the field; no bombs
void atk_refolding_rings();  // 11: standing rings replaced bullet by bullet inside a growing circle
