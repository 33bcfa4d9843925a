// Movement patterns of ordinary enemies. A pattern only writes angle and speed (and, on its first
// frame, a few start values); the enemy update moves the enemy afterwards.
#include <cmath>

#include "core/play_math.h"
#include "core/play_rand.h"
#include "field/enemy.h"
#include "field/play.h"
#include "field/player.h"
#include "patterns/patterns.h"

namespace {

// The field's middle is x 192 (move6 mirrors positions with 384 - x); an enemy at exactly 192
// counts as on the right.
bool left_side(const enemy_t& e) { return e.x < 192; }
// 0 on the left, 1 on the right, so expressions like 3 - 6 * s flip sign by side: +3 from the
// left, -3 from the right.
int side(const enemy_t& e) { return left_side(e) ? 0 : 1; }

// Heading across to the far side, tilted down by PI/d (d = 0: straight across).
double side_heading(double d, const enemy_t& e) {
    // d 0 is tested first so PI / d never divides by zero. Example: d 6 gives PI/6 from the left
    // and 5PI/6 from the right, both tilted down since PI/2 points down.
    if (d == 0) return left_side(e) ? 0 : PI;
    const double c = PI / d;
    return left_side(e) ? c : PI - c;
}

double aim(const enemy_t& e) { return pm::atan2(pl.y - e.y, pl.x - e.x); }

void set_velocity(enemy_t& e, double vx, double vy) {
    // The enemy update moves by angle and speed, so a wanted vx, vy is turned into that pair.
    e.angle = pm::atan2(vy, vx);
    e.speed = pm::sqrt(vx * vx + vy * vy);
}

// Straight crossing.
void move0(int i) {
    enemy_t& e = enemy[i];
    if (e.cnt == 0) {
        if (play.stage == 1 || e.kind == 14) e.y += play_rand(60) - 30;
        e.angle = side_heading(e.param[1], e);
    }
    // Speed is rewritten from param[0] every frame, not only on the first one.
    e.speed = e.param[0];
}

// Descend param[0] pixels in param[1] frames, wait param[2] frames, back away.
void descend_halt_leave(enemy_t& e, double first_angle) {
    // Speed starts at 2D/t and loses 2D/t² a frame, reaching 0 after t frames having covered about
    // D pixels. Example: D 100, t 50 gives speed 4, minus 0.08 a frame. The clamp stops at 0;
    // later negative speed moves the enemy backwards along its angle down to about -1.5.
    const double t = e.param[1];
    if (e.cnt == 0) {
        e.angle = first_angle;
        e.speed = 2 * e.param[0] / t;
    } else if (e.speed > 0) {
        e.speed -= 2 * e.param[0] / (t * t);
        if (e.speed < 0) e.speed = 0;
    }
    if (e.cnt >= t + e.param[2] && e.speed > -1.5) e.speed -= 0.15;
}

void move1(int i) { descend_halt_leave(enemy[i], PI / 2); }

// U-turn through the right (param[0] 0) or the left (1).
void move2(int i) {
    enemy_t& e = enemy[i];
    // A zero speed would make 360 / param[1] below divide by zero, so it defaults to 3.
    if (e.param[1] == 0) e.param[1] = 3;
    if (e.cnt == 0) {
        e.angle = PI / 2;
        e.speed = e.param[1];
    }
    // t frames of PI / t each make a half turn. Example: speed 3 gives t 120, turning from frame
    // 60 to 179, then straight up.
    const double t = 360 / e.param[1];
    if (e.cnt >= 60 && e.cnt < t + 60)
        e.angle += (2 * e.param[0] - 1) * PI / t;
    else if (e.cnt >= t + 60)
        e.angle = -PI / 2;
}

void move3(int i) {
    enemy_t& e = enemy[i];
    // On the first frame the heading is the average of the aim angle and straight down; afterwards
    // the current angle is kept.
    descend_halt_leave(e, e.cnt == 0 ? (aim(e) + PI / 2) / 2 : e.angle);
}

// Straight down; x 999 picks a random column.
void move4(int i) {
    enemy_t& e = enemy[i];
    if (e.cnt != 0) return;
    e.angle = PI / 2;
    e.speed = e.param[0];
    // 999 is a spawn marker, replaced by a random column from 30 upward.
    if (e.x == 999) e.x = play_rand(324) + 30;
}

// Rise from below, drift, pause and slide off.
void move5(int i) {
    enemy_t& e = enemy[i];
    if (e.cnt == 0) {
        e.x += play_rand(60) - 30;
        e.y += play_rand(60) - 30;
        // param[0] is overwritten with the side, whatever the spawn put there.
        e.param[0] = side(e);
    }
    const double s = e.param[0];
    const int c = e.cnt;
    double vx, vy;
    // Rises until frame 66 (vy from -6 to about 0), eases to a stop by 122 (g runs 56 down to 1),
    // rests until 182, then over 10 frames blends into the final drift of (±1, 0.8).
    if (c <= 66) {
        vx = 3 - 6 * s;
        vy = 0.09091 * c - 6;
    } else if (c <= 122) {
        const double g = 123 - c;
        vx = g * (3 - 6 * s) / 55;
        vy = g * (0.09 * c - 6) / 55;
    } else if (c <= 182) {
        vx = vy = 0;
    } else if (c <= 192) {
        const double g = c - 182;
        vx = g * (1 - 2 * s) / 10;
        vy = 0.08 * g;
    } else {
        vx = 1 - 2 * s;
        vy = 0.8;
    }
    set_velocity(e, vx, vy);
}

// Dive to the bottom edge.
void move6(int i) {
    enemy_t& e = enemy[i];
    if (e.cnt == 0) {
        const bool left = left_side(e);
        const double p = e.param[0];
        if (p == 0) {
            const double t = left ? play_rand(192) - 96 : 480 - play_rand(192);
            e.x = play_rand(192) + 96;
            e.angle = pm::atan2(448 - e.y, t - e.x);
        } else if (p == 1 || p == 2) {
            e.x = left ? play_rand(192) : 384 - play_rand(192);
            if (p == 1) {
                const double t = play_rand(384);
                e.angle = pm::atan2(448 - e.y, t - e.x);
            } else {
                e.angle = aim(e);
            }
        } else {
            e.angle = PI / 2;
        }
        // Modes 0 and 1 get one extra 0.12 here, so they end at 4.6 after frame 29 while the
        // others end at 4.48.
        e.speed = 1;
        if (p == 0 || p == 1) e.speed += 0.12;
    } else if (e.cnt < 30) {
        e.speed += 0.12;
    }
}

// Rise, wait, cross.
void move7(int i) {
    enemy_t& e = enemy[i];
    const int n = (int)e.param[0];
    // With n above 0 the enemy rises at 3, slowing by 0.1 a frame to a stop by frame 30; with n 0
    // it keeps its spawn motion until frame 30.
    if (n > 0) {
        if (e.cnt == 0) {
            e.angle = 3 * PI / 2;
            e.speed = 3;
        }
        if (e.cnt < 30) e.speed -= 0.1;
    }
    const int turn = 30 * n + 30;
    // From the turn frame speed grows 0.03 a frame for 33 more frames, ending near 1.02.
    if (e.cnt == turn) {
        e.angle = side_heading(e.param[1], e);
        e.speed = 0.03;
    } else if (e.cnt > turn && e.cnt < 30 * n + 64) {
        e.speed += 0.03;
    }
}

// Wave.
void move8(int i) {
    enemy_t& e = enemy[i];
    if (e.cnt == 0) {
        // param[0] is negated once so vx always points across to the far side.
        if (!left_side(e)) e.param[0] = -e.param[0];
        e.y += play_rand(60) - 30;
    }
    const double c = e.param[1] == 0 ? 0 : PI / e.param[1];
    const double vx = e.param[0];
    // The tan term gives a steady downward slope; the cosine adds a wobble of amplitude 2 with a
    // period of 96 / |param[0]| frames.
    const double vy =
        pm::tan(c) * std::fabs(e.param[0]) + 2 * pm::cos(e.cnt * e.param[0] * PI / 48);
    set_velocity(e, vx, vy);
}

// Turning at two rates.
void move9(int i) {
    enemy_t& e = enemy[i];
    e.angle += e.cnt <= 59 ? e.param[0] * PI / 60 : e.param[0] * PI / 120;
}

// Spiral: a turn that slows with age.
void move10(int i) {
    enemy_t& e = enemy[i];
    // Past frame 119 the rate is PI·param[0] / cnt, so at frame 240 it is half the rate used up to
    // 119.
    if (e.cnt <= 59)
        e.angle += e.param[0] * PI / 60;
    else if (e.cnt <= 119)
        e.angle += e.param[0] * PI / 120;
    else
        e.angle += e.param[0] * PI / e.cnt;
}

// Brake, then swing up and out.
void move11(int i) {
    enemy_t& e = enemy[i];
    if (e.cnt == 0) {
        if (left_side(e)) {
            e.angle = 0;
            e.param[1] = 1;
        } else {
            e.angle = PI;
            e.param[1] = -1;
        }
        e.speed = 4;
    }
    // Speed falls from 4 to about 0 over the first 40 frames, then the enemy waits param[0]
    // frames.
    if (e.cnt < 40) e.speed -= 0.1;
    if (e.cnt >= e.param[0] + 40 && e.cnt < e.param[0] + 80) {
        const double c = e.cnt - std::trunc(e.param[0]) - 40;
        // c runs 0 to 39; the last values, about (1.3, -3.8) times the side sign for x, stay set
        // after the swing.
        set_velocity(e, 2 * e.param[1] * c / 60, -0.15 * c * c / 60);
    }
}

// Descend, halt, charge at the player.
void move20(int i) {
    enemy_t& e = enemy[i];
    const double t = e.param[1];
    if (e.cnt == 0) {
        e.angle = PI / 2;
        e.speed = 2 * e.param[0] / t;
    } else if (e.speed > 0 && e.cnt < t) {
        e.speed -= 2 * e.param[0] / (t * t);
        if (e.speed < 0) e.speed = 0;
    }
    const double charge = t + e.param[2];
    // The player is aimed at once, on the exact charge frame; speed then climbs 0.03 a frame to
    // about 1.5.
    if (e.cnt == charge) e.angle = aim(e);
    if (e.cnt >= charge && e.speed < 1.5) e.speed += 0.03;
}

// Cross and U-turn down.
void move21(int i) {
    enemy_t& e = enemy[i];
    if (e.cnt == 0) {
        e.param[0] = side(e);
        e.angle = e.param[0] * PI;
        e.speed = 3.2;
    }
    // 60 frames of PI/60 make a half turn, passing through straight down.
    if (e.cnt > 89 && e.cnt < 150) e.angle -= (2 * e.param[0] - 1) * PI / 60;
}

// Cross with two quarter turns, the first one upwards.
void move22(int i) {
    enemy_t& e = enemy[i];
    if (e.cnt == 0) {
        e.param[0] = side(e);
        e.angle = e.param[0] * PI;
        e.speed = 2.5;
    }
    // Each window is 32 frames of PI/64, a quarter turn, both turning the same way.
    if ((e.cnt > 132 && e.cnt <= 164) || (e.cnt > 288 && e.cnt <= 320))
        e.angle += (2 * e.param[0] - 1) * PI / 64;
}

// Drop in and glide across.
void move23(int i) {
    enemy_t& e = enemy[i];
    if (e.cnt == 0) e.param[0] = side(e);
    const double s = e.param[0];
    if (e.cnt <= 39) {
        // vy falls from 4 to 0.1 over 40 frames before the glide at speed 2.
        set_velocity(e, 2 - 4 * s, 4 - 0.1 * e.cnt);
    } else {
        e.angle = s * PI;
        e.speed = 2;
    }
}

}  // namespace

// Slots 12 to 19 and 24 all run move10; move20 to move23 sit at slots 20 to 23.
const pattern_fn move_pattern_table[MOVE_PATTERN_N] = {
    move0,  move1,  move2,  move3,  move4,  move5,  move6,  move7,  move8,
    move9,  move10, move11, move10, move10, move10, move10, move10, move10,
    move10, move10, move20, move21, move22, move23, move10,
};
