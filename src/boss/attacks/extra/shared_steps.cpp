// Steps several Extra routines share: the ring charge particle and a gravity pull on a bullet.
#include "boss/attacks/extra/shared_steps.h"

#include <cmath>

#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "core/play_math.h"

void ring_charge(double qx, double qy, double tx, double ty) {
    const double g = uniform(-PI, PI);
    const double ry = uniform(-180, 180);
    const double rx = uniform(-180, 180);
    spell_charge_effect(qx + pm::cos(g) * rx, qy + pm::sin(g) * ry, tx, ty);
}

void fall_by(bullet_t& b, double g) {
    const double vx = pm::cos(b.angle) * b.speed;
    const double vy = pm::sin(b.angle) * b.speed + g;
    set_heading_speed(b, vx, vy);
}
