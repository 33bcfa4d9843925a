// The Extra stage's attack routines (mid-boss 0..3, boss 4..20) and the small helpers they share.
#pragma once

struct bullet_t;

void atk_turning_clusters();   // 0: ten twelve-bullet clusters that curl, then fly straight
void atk_laser_wheel();        // 1: thirty-six lasers round the boss, a stream sweeping between
void atk_slanting_curtains();  // 2: three edge streams whose slant sweeps, ringed balls aimed
void atk_scattered_cross();    // 3: a cross of standing bullets that slowly dissolves
void atk_unwinding_arms();     // 4, 10: two arms unwinding, large bullets and braking rosettes
void atk_flowing_rings();      // 5: dense rings stop, then flow toward the player
void atk_bouncing_clusters();  // 6, 12: twelve-point clusters bouncing once off the edges
void atk_rain_star_lasers();   // 7: braking rain at the sides, turning five-point lasers above
void atk_stacked_rings();      // 8, 14: aimed rings at four speeds
void atk_outward_spirals();    // 9: sets of thirteen placed on spirals turning both ways
void atk_wavy_columns();       // 11: bullets driven into wavy columns, then aimed
void atk_flower_familiars();   // 13: a turning flower stream, familiars firing from a fan
void atk_fountain();           // 15: a swinging upward fan and a falling fountain
void atk_aimed_rings();        // 16: quick aimed rings of thirty-six
void atk_charging_flight();    // 17 (survival): crossings with a rising trail, then streaks
void atk_clearing_rain();      // 18 (survival): rain in stages, large balls clearing their way
void atk_clusters_and_bars();  // 19: split rings, falling clusters, descending laser bars
void atk_photograph_finale();  // 20 (survival): the scripted last card with the camera

// Helpers shared by several of the routines above.
// One charge particle from a random point of the ellipse-ish cloud around (qx, qy) to (tx, ty):
// draws the angle, then the y radius, then the x radius.
void ring_charge(double qx, double qy, double tx, double ty);
// Adds g to the downward component of a bullet's velocity.
void fall_by(bullet_t& b, double g);
