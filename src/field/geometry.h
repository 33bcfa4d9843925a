// The contact tests of the play field, shared by hit judgement, bombs and lasers.
#pragma once

// Circles of radius ra at a and rb at b touch (strictly closer than ra + rb). A mover faster
// than ra + rb is also tested along the path it came by (angle, speed) in steps of that size.
bool hit_circle(double ax, double ay, double bx, double by, double ra, double rb, double angle,
                double speed);
// A circle of radius r at (x, y) touches the quadrilateral of the four corners.
bool hit_rect(const double corner[4][2], double x, double y, double r);

constexpr double BOSS_RADIUS = 32;  // the boss's body in every contact test
