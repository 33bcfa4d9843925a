// The contact tests of the play field: circles (swept along a mover's path) and quadrilaterals.
#include "field/geometry.h"

#include <cmath>

#include "core/play.h"
#include "core/play_math.h"

namespace {
// Squared distance, so that contact tests compare against r * r without a square root.
double dist2(double ax, double ay, double bx, double by) {
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}
}  // namespace

// The sweep starts one frame's travel back along the heading and steps forward by r while i <
// speed / r. For speed 10 and r 4 it tests 10, 6 and 2 back. The current position is left to the
// caller.
bool hit_circle_path(double ax, double ay, double bx, double by, double r, double angle,
                     double speed) {
    const double dx = pm::cos(angle), dy = pm::sin(angle);
    double px = ax - speed * dx, py = ay - speed * dy;
    for (int i = 0; i < speed / r; i++) {
        if (dist2(px, py, bx, by) < r * r) return true;
        px += r * dx;
        py += r * dy;
    }
    return false;
}

bool hit_rect(const double c[4][2], double x, double y, double r) {
    for (int k = 0; k < 4; k++)
        if (dist2(c[k][0], c[k][1], x, y) < r * r) return true;
    // Inside test: at each corner v, the law of cosines gives the angle between the edge back to p
    // and the line to the point. Every angle must be at most 90 degrees. A NaN or out-of-range
    // cosine, as when the point sits on a corner, counts as outside.
    bool inside = true;
    for (int k = 0; k < 4 && inside; k++) {
        const double* p = c[k];
        const double* v = c[(k + 1) % 4];
        const double a = pm::sqrt(dist2(v[0], v[1], p[0], p[1]));
        const double b = pm::sqrt(dist2(v[0], v[1], x, y));
        const double d2 = dist2(p[0], p[1], x, y);
        const double cosv = (a * a + b * b - d2) / (2 * a * b);
        if (!(cosv >= -1 && cosv <= 1)) {
            inside = false;
            break;
        }
        const double ang = pm::acos(cosv);
        if (!(ang >= 0 && ang <= PI / 2)) inside = false;
    }
    if (inside) return true;
    // Each edge's nearest point comes from the projection t, clamped to 0..1. A zero-length edge
    // falls back to its corner p.
    for (int k = 0; k < 4; k++) {
        const double* p = c[k];
        const double* q = c[(k + 1) % 4];
        const double ex = q[0] - p[0], ey = q[1] - p[1];
        const double len2 = ex * ex + ey * ey;
        double t = len2 > 0 ? ((x - p[0]) * ex + (y - p[1]) * ey) / len2 : 0;
        if (t < 0) t = 0;
        if (t > 1) t = 1;
        if (dist2(p[0] + ex * t, p[1] + ey * t, x, y) < r * r) return true;
    }
    return false;
}
