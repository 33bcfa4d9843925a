// Small firing helpers shared by the third stage's boss attacks: rings from a point and the
// charge-up particles that gather on the boss before a big volley.
#pragma once

#include <cmath>

#include "assets/sound.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play.h"
#include "core/play_math.h"
#include "field/eshot.h"
#include "field/laser.h"
#include "field/player.h"

namespace stage3 {

// A ring of n bullets at base + k*2pi/n. keep = 1 marks them to stay when they leave the field,
// layer is the draw layer used while bshot.draw_mode is 1.
inline void ring(int kind, int color, int state, double x, double y, int n, double base,
                 double speed, int keep = 0, int layer = 0) {
    for (int k = 0; k < n; k++) {
        const int i = bshot_add(kind, color, state, x, y, base + k * 2 * PI / n, speed);
        if (i < 0) continue;
        bshot.bullet[i].work[1] = keep;
        bshot.bullet[i].work[2] = layer;
    }
}

// Two charge particles gathering on the boss from a random point around it
// (angle, then the y radius, then the x radius).
inline void charge_to_boss() {
    for (int j = 0; j < 2; j++) {
        const double g = uniform(-PI, PI);
        const double ry = uniform(-180, 180);
        const double rx = uniform(-180, 180);
        spell_charge_effect(boss.x + pm::cos(g) * rx, boss.y + pm::sin(g) * ry, boss.x, boss.y);
    }
}

// A random glide inside x1..x2, y1..y2 (ranges written as in the attack notes).
inline void move_r(double x1, double x2, double y1, double y2, double dist, int frames) {
    boss_move_random(x1, y1, x2, y2, dist, frames);
}

// Lasers a routine steers: every one present, a laser being erased too (it still grows, turns
// and fires until its sparks are gone; it no longer hurts nor is drawn).
inline bool steerable(const laser_t& l) { return l.flag > 0; }

// Every bullet a steering loop may touch: present and already moving.
inline bool steerable(const bullet_t& b) { return b.flag > 0 && b.cnt >= 0; }

}  // namespace stage3
