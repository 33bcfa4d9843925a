// Building blocks shared by the shot patterns of ordinary enemies.
#pragma once

#include <cmath>

#include "core/play_math.h"
#include "field/enemy.h"
#include "field/eshot.h"
#include "field/player.h"

namespace shot {

inline enemy_t& owner(int g) { return enemy[eshot[g].by]; }

// Direction from the owning enemy to the player, at the moment of firing.
inline double aim(int g) {
    const enemy_t& e = owner(g);
    return pm::atan2(pl.y - e.y, pl.x - e.x);
}

// One bullet from the owning enemy's current position.
inline void fire(int g, int kind, int color, int state, double angle, double speed) {
    const enemy_t& e = owner(g);
    add_bullet(g, kind, color, state, e.x, e.y, angle, speed);
}

// Death trigger: the owner is alive for this group and its hp fell below 50000.
inline bool death_due(int g) { return eshot[g].flag == 1 && owner(g).hp < 50000; }

inline void kill_owner(int g) {
    owner(g).hp = 0;
    enemy_defeat(eshot[g].by);
}

// Steering window: every live bullet of the given state with lo <= cnt < hi gains dv speed.
inline void speed_window(int g, int state, int lo, int hi, double dv) {
    for (auto& b : eshot_bullets(g))
        if (b.flag > 0 && b.state == state && b.cnt >= lo && b.cnt < hi) b.speed += dv;
}

// Gravity on bullets of state 1..4; a bullet whose fall passes K*state + J is let go.
inline void gravity(int g, double G, double K, double J) {
    for (auto& b : eshot_bullets(g)) {
        if (b.flag <= 0 || b.cnt < 0 || b.state < 1 || b.state > 4) continue;
        const double vx = pm::cos(b.angle) * b.speed;
        const double vy = pm::sin(b.angle) * b.speed + G;
        b.angle = pm::atan2(vy, vx);
        b.speed = pm::sqrt(vx * vx + vy * vy);
        if (vy > K * b.state + J) b.state = 0;
    }
}

}  // namespace shot

// Per-slot handlers, one per difficulty where the tables differ (D: 0 Easy .. 3 Lunatic).
template <int D>
void shot_slot1(int g);
template <int D>
void shot_slot2(int g);
template <int D>
void shot_slot3(int g);
template <int D>
void shot_slot4(int g);
template <int D>
void shot_slot6(int g);
template <int D>
void shot_slot7(int g);
template <int D>
void shot_slot8(int g);
template <int D>
void shot_slot9(int g);
template <int D>
void shot_slot10(int g);
template <int D>
void shot_slot11(int g);
template <int D>
void shot_slot12(int g);
template <int D>
void shot_slot13(int g);
void shot_slot14(int g);
template <int D>
void shot_slot15(int g);
template <int D>
void shot_slot16(int g);
template <int D>
void shot_slot17(int g);
template <int D>
void shot_slot18(int g);
void shot_slot19(int g);
template <int D>
void shot_slot20(int g);

void shot_xa(int g);
void shot_xb(int g);
void shot_xc(int g);
void shot_xd(int g);
void shot_xe(int g);
void shot_xf(int g);
void shot_xg(int g);
void shot_xh(int g);
void shot_xi(int g);
void shot_xj(int g);
void shot_xk(int g);
void shot_xl(int g);
void shot_xm(int g);
void shot_xn(int g);
