// Small helpers the attack routines share: counted uniform draws, aiming, the opening, the
// drifting ring, and heading and speed from a velocity.
#pragma once

#include "boss/boss.h"
#include "core/play.h"  // PI

// U(a, b): one counted draw spread over [a, b].
double uniform(double a, double b);
// Heading from (x, y) to the player.
double aim_from(double x, double y);
// Ends the opening: once the attack's clock passes T the boss can be hurt.
void open_after(int T);
// n ring members whose velocity is a common drift v1 along theta plus their own v2 along
// theta + 2 pi k / n; each is fired m times, turned by 2 pi j / m, so m rings drift apart.
void drifting_ring(int kind, int color, int state, double x, double y, int n, double theta,
                   double v1, double v2, int m);
void set_heading_speed(bullet_t& b, double vx, double vy);
// Row of a routine's per-difficulty table: Easy, Normal, Hard, Lunatic (anything else reads
// Easy's row so a stray difficulty cannot index past the table).
inline int difficulty_row() {
    return play.difficult >= 0 && play.difficult < 4 ? play.difficult : 0;
}
