// Lasers: construction, rectangle geometry, the per-frame update, erasing and drawing.
#include "field/laser.h"

#include <cassert>
#include <cmath>
#include <cstdint>

#include "assets/assets.h"
#include "core/play_math.h"
#include "core/slot_pool.h"
#include "core/trig_cache.h"
#include "field/eshot.h"
#include "field/geometry.h"
#include "field/hud.h"
#include "field/item.h"
#include "field/play.h"
#include "platform/kit.h"

// Laser pool; a record stays in use while its laser is alive or any of its sparks are.
laser_t laser[LASER_MAX];

namespace {

// Pixels cut from a laser's tip per erase step.
constexpr double erase_step = 16;

// One past the last record that may be in use or hold a spark: the records after it are free
// and need not be walked. Only laser_spawn brings a record to life; the update shrinks it.
int laser_top = 0;

#ifndef NDEBUG
// Debug check that no record from laser_top on holds a laser or a live spark.
bool free_after_top() {
    for (int i = laser_top; i < LASER_MAX; i++) {
        if (laser[i].flag != 0) return false;
        for (const laser_spark_t& s : laser[i].spark)
            if (s.flag > 0) return false;
    }
    return true;
}
#endif
// The hit core covers 14% to 86% of the length, so a 200-pixel laser hits only between 28 and 172.
constexpr double core_from = 0.14, core_to = 0.86;

// Each laser's direction and its normal, kept while its angle stays: a laser's rectangle and
// core are worked out several times a frame.
trig_cache_t along[LASER_MAX], across[LASER_MAX];

// Unit vector along the laser and its normal, turned 90 degrees.
struct laser_dir_t {
    double dx, dy, nx, ny;
};

// The subtraction is unsigned, so an address below the array wraps to a huge value and one
// comparison rejects both sides. The byte offset then gives the slot whose cache entry is used.
laser_dir_t laser_dir(const laser_t& l) {
    const auto at = reinterpret_cast<std::uintptr_t>(&l);
    const auto first = reinterpret_cast<std::uintptr_t>(laser);
    if (at - first < sizeof laser) {
        const std::size_t i = (at - first) / sizeof(laser_t);
        const trig_cache_t& a = trig_of(along[i], l.angle);
        const trig_cache_t& n = trig_of(across[i], l.angle + PI / 2);
        return {a.c, a.s, n.c, n.s};
    }
    // A copy outside the pool (the autopilot's look ahead).
    return {pm::cos(l.angle), pm::sin(l.angle), pm::cos(l.angle + PI / 2),
            pm::sin(l.angle + PI / 2)};
}

// Takes the first free spark of the laser, or leaves none when all are busy. The spark sits 8
// pixels past the tip, at scale width/12 (2 for width 24).
void add_spark(laser_t& l) {
    for (laser_spark_t& s : l.spark) {
        if (s.flag != 0) continue;
        s.flag = 1;
        s.cnt = 0;
        s.color = l.color;
        const laser_dir_t d = laser_dir(l);
        s.x = l.x + d.dx * (l.length + 8);
        s.y = l.y + d.dy * (l.length + 8);
        s.scale = l.width / 12;
        return;
    }
}

// Shortens the laser by one step from its tip, leaving a spark (and a star).
void erase_step_once(laser_t& l, int with_star) {
    l.length -= erase_step;
    add_spark(l);
    // A star appears at the same point as the spark, only when asked for and when the tag is below
    // LASER_NO_STAR_TAG.
    if (with_star && l.tag < LASER_NO_STAR_TAG) {
        const laser_dir_t d = laser_dir(l);
        star_add(l.x + d.dx * (l.length + 8), l.y + d.dy * (l.length + 8));
    }
}

}  // namespace

// Corners 0 and 1 sit at the base, 2 and 3 at the tip, going round the rectangle, so graph_laser
// can pass them in that order.
void laser_corners(laser_t& l) {
    const auto [dx, dy, nx, ny] = laser_dir(l);
    const double hw = l.width / 2;
    l.corner[0][0] = l.x + nx * hw;
    l.corner[0][1] = l.y + ny * hw;
    l.corner[1][0] = l.x - nx * hw;
    l.corner[1][1] = l.y - ny * hw;
    l.corner[2][0] = l.x + dx * l.length - nx * hw;
    l.corner[2][1] = l.y + dy * l.length - ny * hw;
    l.corner[3][0] = l.x + dx * l.length + nx * hw;
    l.corner[3][1] = l.y + dy * l.length + ny * hw;
}

// The same corner order as laser_corners, but narrowed to width * hit_width and trimmed to the
// core span. Width 20 with hit_width 0.5 gives a half-width of 5.
void laser_core(const laser_t& l, double out[4][2]) {
    const auto [dx, dy, nx, ny] = laser_dir(l);
    const double hw = l.width * l.hit_width / 2;
    const double a = l.length * core_from, b = l.length * core_to;
    out[0][0] = l.x + dx * a + nx * hw;
    out[0][1] = l.y + dy * a + ny * hw;
    out[1][0] = l.x + dx * a - nx * hw;
    out[1][1] = l.y + dy * a - ny * hw;
    out[2][0] = l.x + dx * b - nx * hw;
    out[2][1] = l.y + dy * b - ny * hw;
    out[3][0] = l.x + dx * b + nx * hw;
    out[3][1] = l.y + dy * b + ny * hw;
}

// Returns the slot, or -1 when the pool is full. Corners are set at once so hits and drawing work
// before the first update. laser_top is raised to cover the new record.
int laser_spawn(int kind, int color, int tag, double x, double y, double angle, double speed,
                double length, double width, double hit_width) {
    const int i = slot_take(laser);
    if (i < 0) return -1;
    laser_t& l = laser[i];
    l.flag = 1;
    l.kind = kind;
    l.color = color;
    l.tag = tag;
    l.x = x;
    l.y = y;
    l.angle = angle;
    l.speed = speed;
    l.length = length;
    l.width = width;
    l.hit_width = hit_width;
    laser_corners(l);
    if (laser_top < i + 1) laser_top = i + 1;
    return i;
}

bool hit_laser(const laser_t& l, double x, double y, double r) {
    double c[4][2];
    laser_core(l, c);
    return hit_rect(c, x, y, r);
}

// The laser is outside the band only when all four core corners lie strictly left of x1 or all lie
// strictly right of x2. Any overlap of the core's x-extent with [x1, x2] counts as inside.
bool laser_band(const laser_t& l, double x1, double x2) {
    double c[4][2];
    laser_core(l, c);
    bool all_left = true, all_right = true;
    for (auto& p : c) {
        if (!(p[0] < x1)) all_left = false;
        if (!(p[0] > x2)) all_right = false;
    }
    return !(all_left || all_right);
}

// Ignores dead or already dying lasers. It trims 16 pixels at a time while the circle still
// touches the shrinking core. Example: length 40 still hit becomes 24, then 8, then -8. A negative
// length marks the laser dying, and laser_update frees it once its sparks are gone.
void laser_erase(double x, double y, double r, int star, laser_t& l) {
    if (!l.flag || l.dying) return;
    while (l.length >= 0) {
        if (!hit_laser(l, x, y, r)) break;
        erase_step_once(l, star);
    }
    if (l.length < 0) l.dying = 1;
    laser_corners(l);
}

// Unlike laser_erase, a laser cut below zero length is freed at once. Stars are always requested
// here, subject to the tag.
void laser_erase_band(double x1, double x2, laser_t& l) {
    if (!l.flag) return;
    if (l.length < 0) {
        l.flag = 0;
        return;
    }
    while (l.length >= 0 && laser_band(l, x1, x2)) erase_step_once(l, 1);
    if (l.length < 0) {
        l.flag = 0;
        return;
    }
    laser_corners(l);
}

// A record counts as used if its laser or any of its sparks is live, matching what laser_update
// keeps below laser_top.
void laser_slots_rescan() {
    laser_top = LASER_MAX;
    while (laser_top > 0) {
        const laser_t& l = laser[laser_top - 1];
        bool used = l.flag != 0;
        for (const laser_spark_t& s : l.spark) used = used || s.flag > 0;
        if (used) break;
        laser_top -= 1;
    }
}

// Moves each live laser along its angle by speed, then refreshes its corners. A laser is removed
// outside -150..534 by -150..598 unless no_clip is set.
void laser_update() {
    assert(free_after_top());
    int top = 0;
    for (int i = 0; i < laser_top; i++) {
        laser_t& l = laser[i];
        if (l.flag > 0) {
            const laser_dir_t d = laser_dir(l);
            l.x += d.dx * l.speed;
            l.y += d.dy * l.speed;
            laser_corners(l);
            if (l.graze_cnt > 0) l.graze_cnt -= 1;
            l.cnt += 1;
            if (l.no_clip == 0 && (l.x < -150 || l.x > 534 || l.y < -150 || l.y > 598)) l.flag = 0;
        }
        bool spark_left = false;
        for (laser_spark_t& s : l.spark) {
            if (s.flag <= 0) continue;
            // A spark counts up from 0 to 9 over nine updates and is cleared on the tenth; one
            // cleared in this pass no longer keeps the record.
            if (s.cnt > 8) {
                s.flag = 0;
            } else {
                s.cnt += 1;
                spark_left = true;
            }
        }
        if (l.dying && !spark_left) l.flag = 0;
        // laser_top becomes one past the last record with a live laser or spark.
        if (l.flag != 0 || spark_left) top = i + 1;
    }
    laser_top = top;
}

void graph_laser() {
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    SetDrawBlendMode(DX_BLENDMODE_ADD, 255);
    const float ox = static_cast<float>(FIELD_X + shake.shake_x);
    const float oy = static_cast<float>(FIELD_Y + shake.shake_y);
    bool ok = true;
    for (int i = 0; i < laser_top && ok; i++) {
        const laser_t& l = laser[i];
        if (l.flag <= 0) continue;
        // An out-of-range kind or colour prints a debug message and stops all further laser and
        // spark drawing for this frame.
        if (l.kind < 0 || l.kind > 1) {
            printfDx("laser[%d].kind違反\n", i);
            ok = false;
            break;
        }
        if (l.color < 0 || l.color > 7) {
            printfDx("laser[%d].color違反\n", i);
            ok = false;
            break;
        }
        // An erased laser keeps its slot until its sparks are gone and its attack may still
        // steer it (grow it back a little): only the sparks show it.
        if (l.kind != 0 || l.dying) continue;
        const auto& c = l.corner;
        DrawModiGraphF(static_cast<float>(c[0][0]) + ox, static_cast<float>(c[0][1]) + oy,
                       static_cast<float>(c[1][0]) + ox, static_cast<float>(c[1][1]) + oy,
                       static_cast<float>(c[2][0]) + ox, static_cast<float>(c[2][1]) + oy,
                       static_cast<float>(c[3][0]) + ox, static_cast<float>(c[3][1]) + oy,
                       img.laser[l.color], TRUE);
    }
    if (ok) {
        for (int i = 0; i < laser_top; i++) {
            const laser_t& l = laser[i];
            for (const laser_spark_t& s : l.spark) {
                if (s.flag <= 0) continue;
                // Spark alpha falls from 144 at count 0 to 16 at count 8, and its size grows from
                // 1 to 1.5 times its scale. It turns with its laser's count at PI/60 a frame.
                // Sparks of records whose laser is gone are still drawn.
                SetDrawBlendMode(DX_BLENDMODE_ADD, (128 - 128 * s.cnt) / 8 + 128);
                DrawRotaGraphF(static_cast<float>(s.x) + ox, static_cast<float>(s.y) + oy,
                               (1 + s.cnt / 16.0) * s.scale, l.cnt * PI / 60,
                               bullet_flash_image(s.color), TRUE);
            }
        }
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawMode(DX_DRAWMODE_NEAREST);
}
