// Scores candidate moves against the predicted paths of everything that hurts.
#include "bot/bot_plan.h"

#include <algorithm>
#include <cmath>

#include "core/play_math.h"
#include "field/geometry.h"
#include "field/laser.h"
#include "field/player.h"

namespace {

constexpr double margin = 3.0;       // kept clear of every contact distance
constexpr double near_band = 14.0;   // closer than this beyond the margin costs a little
constexpr double hit_cost = 1000.0;  // per touching frame, weighted by how soon
constexpr double home_y = 400.0;     // low on the field, with room to back off
constexpr int short_hold = 3;        // frames of a short step before standing still
constexpr double camera_gain = 2.0;    // pixels a frame she gains on the chasing camera frame
constexpr double camera_weight = 4.0;  // cost per pixel still to go to leave its rectangle

struct candidate_t {
    int dx, dy, slow, hold;
};

// Every direction focused and not, held throughout or for a short step; staying last.
constexpr int candidate_n = 8 * 2 * 2 + 2;
constexpr candidate_t candidates[candidate_n] = {
    {-1, 0, 0, 99}, {1, 0, 0, 99}, {0, -1, 0, 99}, {0, 1, 0, 99},
    {-1, -1, 0, 99}, {1, -1, 0, 99}, {-1, 1, 0, 99}, {1, 1, 0, 99},
    {-1, 0, 1, 99}, {1, 0, 1, 99}, {0, -1, 1, 99}, {0, 1, 1, 99},
    {-1, -1, 1, 99}, {1, -1, 1, 99}, {-1, 1, 1, 99}, {1, 1, 1, 99},
    {-1, 0, 0, short_hold}, {1, 0, 0, short_hold}, {0, -1, 0, short_hold}, {0, 1, 0, short_hold},
    {-1, -1, 0, short_hold}, {1, -1, 0, short_hold}, {-1, 1, 0, short_hold}, {1, 1, 0, short_hold},
    {-1, 0, 1, short_hold}, {1, 0, 1, short_hold}, {0, -1, 1, short_hold}, {0, 1, 1, short_hold},
    {-1, -1, 1, short_hold}, {1, -1, 1, short_hold}, {-1, 1, 1, short_hold}, {1, 1, 1, short_hold},
    {0, 0, 0, 0}, {0, 0, 1, 0},
};

double clamp(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

// The hurting cores of the lasers in view on each look-ahead frame, as they go on moving.
double laser_core_at[BOT_LOOK_FRAMES + 1][BOT_LASER_MAX][4][2];

void predict_lasers(const bot_view_t& v) {
    for (int i = 0; i < v.laser_n; i++) {
        const bot_laser_t& m = v.laser[i];
        laser_t l = laser[m.slot];
        for (int k = 1; k <= BOT_LOOK_FRAMES; k++) {
            l.x += m.vx;
            l.y += m.vy;
            l.angle += m.turn;
            l.length += m.grow;
            laser_core(l, laser_core_at[k][i]);
        }
    }
}

// Where the camera frame will be after `steps` more chasing steps toward a player at (x, y),
// and how far inside its rectangle (plus the margin) she is then: >0 inside, by the shorter way
// out.
double camera_inside(const bot_view_t& v, double x, double y, int steps) {
    double fx = v.camera_x, fy = v.camera_y;
    const double dx = x - fx, dy = y - fy;
    const double d = pm::sqrt(dx * dx + dy * dy);
    const double go = steps * BOT_CAMERA_STEP;
    if (d > 0) {
        const double t = go < d ? go / d : 1.0;
        fx += dx * t;
        fy += dy * t;
    }
    const double r = v.hit_r + margin;
    return std::min(BOT_CAMERA_HALF_W + r - std::fabs(x - fx), BOT_CAMERA_HALF_H + r - std::fabs(y - fy));
}

// Danger of being at (x, y) on look-ahead frame k; sets *hit when something touches.
double danger_at(const bot_view_t& v, double x, double y, int k, bool* hit) {
    if (k < v.safe_frames) return 0;  // nothing hurts her yet
    const double soon = static_cast<double>(BOT_LOOK_FRAMES + 1 - k) / BOT_LOOK_FRAMES;
    double d = 0;
    for (int i = 0; i < v.threat_n; i++) {
        const bot_threat_t& t = v.threat[i];
        const double bx = t.x + t.vx * k, by = t.y + t.vy * k;
        const double ex = bx - x, ey = by - y;
        // A fast mover is checked between samples too: widen its reach by half a step.
        const double step = 0.5 * pm::sqrt(t.vx * t.vx + t.vy * t.vy);
        const double rr = t.r + margin + step;
        const double far = rr + near_band;
        const double dd = ex * ex + ey * ey;
        if (dd >= far * far) continue;
        if (dd < rr * rr) {
            *hit = true;
            d += hit_cost * soon;
        } else {
            d += (far - pm::sqrt(dd)) * soon;
        }
    }
    for (int i = 0; i < v.laser_n; i++) {
        if (hit_rect(laser_core_at[k][i], x, y, v.hit_r + margin)) {
            *hit = true;
            d += hit_cost * soon;
        }
    }
    if (v.camera_steps >= 0 && k == v.camera_fire && camera_inside(v, x, y, v.camera_steps) > 0) {
        *hit = true;
        d += hit_cost * soon;
    }
    return d;
}

// Where the move leaves her: low, under the target, near an item, away from the walls.
double place_cost(const bot_view_t& v, double x, double y, bool calm) {
    double c = std::fabs(y - home_y) * 0.04;
    if (v.has_target) {
        c += std::fabs(x - v.target_x) * 0.08;
    } else {
        c += std::fabs(x - 192) * 0.02;
    }
    // Power she lost is worth fetching even with bullets about (the danger still rules).
    if ((calm || v.item_power) && v.has_item)
        c += (std::fabs(x - v.item_x) + std::fabs(y - v.item_y)) * 0.1;
    if (x < 40) c += (40 - x) * 0.3;
    if (x > 344) c += (x - 344) * 0.3;
    // A camera frame firing beyond the look-ahead: the way out still to go, less what she can
    // gain on it (she outruns its chase by a few pixels a frame) before it fires.
    if (v.camera_steps >= 0 && v.camera_fire > BOT_LOOK_FRAMES) {
        const int left = v.camera_fire - BOT_LOOK_FRAMES;
        const int moved = std::min(v.camera_steps, BOT_LOOK_FRAMES);
        const double inside = camera_inside(v, x, y, moved) - camera_gain * left;
        if (inside > 0) c += inside * camera_weight;
    }
    return c;
}

}  // namespace

bot_move_t bot_plan(const bot_view_t& v, const bot_move_t& last) {
    bot_move_t best{};
    best.cost = 1e300;
    // Calm: nothing that hurts is close (or can hurt her yet), so items are worth a detour.
    const bool calm = (v.threat_n == 0 && v.laser_n == 0) || v.safe_frames > BOT_LOOK_FRAMES;
    predict_lasers(v);
    for (const candidate_t& c : candidates) {
        const double speed = c.slow ? v.slow : v.fast;
        const int dy = v.no_vertical ? 0 : c.dy;
        const double s = c.dx && dy ? speed / pm::sqrt(2.0) : speed;
        double x = v.px, y = v.py, danger = 0;
        int first_hit = 0;
        for (int k = 1; k <= BOT_LOOK_FRAMES; k++) {
            if (k <= c.hold) {
                x = clamp(x + c.dx * s, PL_X_MIN, PL_X_MAX);
                y = clamp(y + dy * s, PL_Y_MIN, PL_Y_MAX);
            }
            bool hit = false;
            danger += danger_at(v, x, y, k, &hit);
            if (hit && !first_hit) first_hit = k;
        }
        double cost = danger + place_cost(v, x, y, calm);
        // Spread shot for the small fry, focus on the boss.
        if (c.slow != v.boss) cost += 0.5;
        if (c.dx == last.dx && c.dy == last.dy && c.slow == last.slow) cost -= 0.3;
        if (cost < best.cost) {
            best.dx = c.dx;
            best.dy = c.dy;
            best.slow = c.slow;
            best.first_hit = first_hit;
            best.cost = cost;
        }
    }
    return best;
}
