// Gathers what a player sees of the field: bullets, lasers, bodies, a target and items.
#include "bot/bot_view.h"

#include <cmath>

#include "core/boss.h"
#include "core/bullet.h"
#include "core/play_math.h"
#include "field/enemy.h"
#include "field/eshot.h"
#include "field/geometry.h"
#include "field/item.h"
#include "field/laser.h"
#include "field/player.h"

namespace {

// Keeps a mover whose straight path can come within its contact distance of any place the
// player can reach in `frames` frames.
void keep(bot_view_t& v, double x, double y, double vx, double vy, double r, int frames) {
    if (v.threat_n >= BOT_THREAT_MAX) return;
    const double reach = v.fast * frames + r + 8;
    // Closest approach of the path over 0..frames to the player's present place.
    const double dx = x - v.px, dy = y - v.py;
    const double vv = vx * vx + vy * vy;
    double t = vv > 0 ? -(dx * vx + dy * vy) / vv : 0;
    if (t < 0) t = 0;
    if (t > frames) t = frames;
    const double cx = dx + vx * t, cy = dy + vy * t;
    if (cx * cx + cy * cy > reach * reach) return;
    bot_threat_t& b = v.threat[v.threat_n++];
    b.x = x;
    b.y = y;
    b.vx = vx;
    b.vy = vy;
    b.r = r;
}

void keep_bullet(bot_view_t& v, const bullet_t& b, int frames) {
    if (b.flag <= 0 || b.erase_cnt > 0 || b.kind < 0 || b.kind >= BULLET_KIND_N) return;
    keep(v, b.x, b.y, pm::cos(b.angle) * b.speed, pm::sin(b.angle) * b.speed,
         bullet_info[b.kind].radius + v.hit_r, frames);
}

// The enemy to shoot: the one above the player closest to her side to side.
void choose_target(bot_view_t& v) {
    if (boss.flag && boss.cnt > 0) {
        v.has_target = 1;
        v.target_x = boss.x;
        v.target_y = boss.y;
        return;
    }
    double best = 1e9;
    for (const enemy_t& e : enemy) {
        if (e.flag <= 0 || e.x < 0 || e.x > 384 || e.y < 0 || e.y > v.py - 40) continue;
        const double d = std::fabs(e.x - v.px);
        if (d < best) {
            best = d;
            v.has_target = 1;
            v.target_x = e.x;
            v.target_y = e.y;
        }
    }
}

void choose_item(bot_view_t& v) {
    double best = 1e18;
    for (const item_t& it : item) {
        if (it.flag <= 0 || it.home > 0 || it.y < v.py - 160 || it.y > 440 || it.x < 8 ||
            it.x > 376)
            continue;
        const double dx = it.x - v.px, dy = it.y - v.py;
        const double d = dx * dx + dy * dy;
        if (d < best) {
            best = d;
            v.has_item = 1;
            v.item_x = it.x;
            v.item_y = it.y;
        }
    }
}

}  // namespace

void bot_look(bot_view_t& v, int frames) {
    const int k = pl.kind >= 0 && pl.kind <= 2 ? pl.kind : 0;
    v.px = pl.x;
    v.py = pl.y;
    v.hit_r = pl_chara[k].hit_radius;
    v.fast = pl_chara[k].speed;
    v.slow = PL_SLOW_SPEED;
    v.no_vertical = 0;
    // The band bomb holds her nearly still and pins her height at first.
    if (pl.bomb_flag && pl.bomb_kind == 1 && pl.bomb_cnt < 310) {
        v.fast /= 5;
        v.slow /= 5;
        v.no_vertical = pl.bomb_cnt < 300;
    }
    v.threat_n = 0;
    v.laser_n = 0;
    v.has_target = 0;
    v.has_item = 0;
    v.boss = boss.flag != 0;
    for (int g = 0; g < ESHOT_MAX; g++) {
        if (eshot[g].flag <= 0) continue;
        const int end = eshot_bullet_end(g);
        for (int i = 0; i < end; i++) keep_bullet(v, eshot[g].bullet[i], frames);
    }
    if (boss.flag) {
        for (int i = 0; i < bshot_end; i++) keep_bullet(v, bshot.bullet[i], frames);
        if (boss.cnt > 0) keep(v, boss.x, boss.y, 0, 0, BOSS_RADIUS - 16 + v.hit_r + 4, frames);
    } else {
        for (const enemy_t& e : enemy) {
            if (e.flag <= 0 || e.kind < 0 || e.kind >= ENEMY_KIND_N) continue;
            keep(v, e.x, e.y, pm::cos(e.angle) * e.speed, pm::sin(e.angle) * e.speed,
                 enemy_hit_radius[e.kind] - 16 + v.hit_r + 4, frames);
        }
    }
    const double reach = v.fast * frames + v.hit_r + 8;
    for (int i = 0; i < LASER_MAX && v.laser_n < BOT_LASER_MAX; i++) {
        const laser_t& l = laser[i];
        if (l.flag <= 0 || l.dying || l.hit_width == 0) continue;
        if (hit_laser(l, v.px, v.py, reach)) v.laser[v.laser_n++] = i;
    }
    choose_target(v);
    choose_item(v);
}
