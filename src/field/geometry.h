// The contact tests of the play field, shared by hit judgement, bombs and lasers.
#pragma once

// Circles of radius ra at a and rb at b touch (strictly closer than ra + rb). A mover faster
// than ra + rb is also tested along the path it came by (angle, speed) in steps of that size.
// Inline: every bullet meets it several times a frame; the swept part stays out of line.
bool hit_circle_path(double ax, double ay, double bx, double by, double r, double angle,
                     double speed);  // the steps along the path, for speed > r
inline bool hit_circle(double ax, double ay, double bx, double by, double ra, double rb,
                       double angle, double speed) {
    const double r = ra + rb;
    // Nothing is strictly closer than 0; this also keeps the sweep from dividing by zero
    // (radius-0 bullets against character 0's radius-0 hit point).
    if (r <= 0) return false;
    if (speed > r && hit_circle_path(ax, ay, bx, by, r, angle, speed)) return true;
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by) < r * r;
}
// A circle of radius r at (x, y) touches the quadrilateral of the four corners.
bool hit_rect(const double corner[4][2], double x, double y, double r);

constexpr double BOSS_RADIUS = 32;  // the boss's body in every contact test
