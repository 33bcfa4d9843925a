// Gathers what a player sees of the field: bullets, lasers, bodies, a target and items.
#include "bot/bot_view.h"

#include <cmath>

#include "core/boss.h"
#include "core/camera.h"
#include "core/bullet.h"
#include "core/play_math.h"
#include "core/play.h"
#include "field/enemy.h"
#include "field/eshot.h"
#include "field/geometry.h"
#include "field/item.h"
#include "field/laser.h"
#include "field/player.h"

namespace {

// Each laser slot as it was on the last look (a laser one frame older is the same laser).
struct seen_laser_t {
    int flag, cnt;
    double x, y, angle, length;
};
seen_laser_t seen[LASER_MAX];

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

constexpr double collect_above = 112;  // above every heroine's collection line

bool power_item(const item_t& it) { return it.kind == 1 || it.kind == 5; }

// The nearest item worth a detour; below full power (after a death) a power item first, and
// while she cannot be hurt for long, one anywhere on the field.
void choose_item(bot_view_t& v) {
    const bool short_of_power = play.power < 400;
    const bool free_run = v.safe_frames > 60;
    for (int pass = short_of_power ? 0 : 1; pass < 2 && !v.has_item; pass++) {
        double best = 1e18;
        for (const item_t& it : item) {
            if (it.flag <= 0 || it.home > 0 || it.y > 440 || it.x < 8 || it.x > 376) continue;
            if (it.y < v.py - 160 && !free_run) continue;
            if (pass == 0 && !power_item(it)) continue;
            const double dx = it.x - v.px, dy = it.y - v.py;
            const double d = dx * dx + dy * dy;
            if (d < best) {
                best = d;
                v.has_item = 1;
                v.item_power = pass == 0;
                v.item_x = it.x;
                v.item_y = it.y;
            }
        }
    }
    // With time to spare, above the collection line every item on the field comes to her.
    if (v.item_power && v.safe_frames > 150) v.item_y = collect_above;
}

// The boss's own motion while it glides (the glide's next step), else none.
void boss_velocity(double* vx, double* vy) {
    *vx = *vy = 0;
    if (!boss.move_flag || boss.move_cnt >= boss.move_time) return;
    const double t = boss.move_cnt;
    *vx = -(boss.move_vx - boss.move_ax * (t + 0.5));
    *vy = -(boss.move_vy - boss.move_ay * (t + 0.5));
}

// The lasers that may hurt her within `frames`, with how each moved since the last look.
void look_at_lasers(bot_view_t& v, int frames) {
    const double reach = v.fast * frames + v.hit_r + 8;
    for (int i = 0; i < LASER_MAX; i++) {
        const laser_t& l = laser[i];
        seen_laser_t& s = seen[i];
        const bool same = s.flag > 0 && l.flag > 0 && l.cnt == s.cnt + 1;
        bot_laser_t m{i, 0, 0, 0, 0};
        if (same) {
            m.vx = l.x - s.x;
            m.vy = l.y - s.y;
            m.turn = l.angle - s.angle;
            if (std::fabs(m.turn) > 0.5) m.turn = 0;  // a jump (set afresh), not a turn
            m.grow = l.length - s.length;
        }
        s = {l.flag, l.cnt, l.x, l.y, l.angle, l.length};
        if (l.flag <= 0 || l.dying || l.hit_width == 0 || v.laser_n >= BOT_LASER_MAX) continue;
        laser_t ahead = l;
        ahead.x += m.vx * frames;
        ahead.y += m.vy * frames;
        ahead.angle += m.turn * frames;
        ahead.length += m.grow * frames;
        if (hit_laser(l, v.px, v.py, reach) || hit_laser(ahead, v.px, v.py, reach))
            v.laser[v.laser_n++] = m;
    }
}

}  // namespace

void bot_look_reset() {
    for (seen_laser_t& s : seen) s = seen_laser_t{};
}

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
    v.safe_frames = pl.invincible ? pl.invincible_cnt : 0;
    v.threat_n = 0;
    v.laser_n = 0;
    v.has_target = 0;
    v.has_item = 0;
    v.item_power = 0;
    v.boss = boss.flag != 0;
    if (boss.flag) {
        // With a boss present only its own bullets, body and lasers can hit.
        for (int i = 0; i < bshot_end; i++) keep_bullet(v, bshot.bullet[i], frames);
        double vx, vy;
        boss_velocity(&vx, &vy);
        if (boss.cnt > 0) keep(v, boss.x, boss.y, vx, vy, BOSS_RADIUS - 16 + v.hit_r + 4, frames);
    } else {
        for (int g = 0; g < ESHOT_MAX; g++) {
            if (eshot[g].flag <= 0) continue;
            const int end = eshot_bullet_end(g);
            for (int i = 0; i < end; i++) keep_bullet(v, eshot[g].bullet[i], frames);
        }
        for (const enemy_t& e : enemy) {
            if (e.flag <= 0 || e.kind < 0 || e.kind >= ENEMY_KIND_N) continue;
            keep(v, e.x, e.y, pm::cos(e.angle) * e.speed, pm::sin(e.angle) * e.speed,
                 enemy_hit_radius[e.kind] - 16 + v.hit_r + 4, frames);
        }
    }
    look_at_lasers(v, frames);
    // The frame moves on each play frame until its count reaches the firing one; the shot it
    // then takes hurts in the hit judgement of the frame after.
    v.camera_steps = -1;
    if (camera.active && camera.cnt <= BOT_CAMERA_FIRES_AT) {
        v.camera_steps = BOT_CAMERA_FIRES_AT - camera.cnt;
        v.camera_fire = v.camera_steps + 2;
        v.camera_x = camera.x;
        v.camera_y = camera.y;
        if (camera.cnt == 0) {  // it has not left the boss yet
            const double a = pm::atan2(v.py - boss.y, v.px - boss.x);
            v.camera_x = boss.x + 25 * pm::cos(a);
            v.camera_y = boss.y + 25 * pm::sin(a);
        }
    }
    choose_target(v);
    choose_item(v);
}
