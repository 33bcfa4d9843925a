// Small steps several of the Extra stage's routines share.
#pragma once

struct bullet_t;

// One charge particle from a random point of the ellipse-ish cloud around (qx, qy) to (tx, ty):
// draws the angle, then the y radius, then the x radius.
void ring_charge(double qx, double qy, double tx, double ty);
// Adds g to the downward component of a bullet's velocity.
void fall_by(bullet_t& b, double g);
