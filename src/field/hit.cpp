// Hit judgement: grazes and the per-frame contact pass.
#include "field/hit.h"

#include <algorithm>
#include <cmath>

#include "assets/sound.h"
#include "core/boss.h"
#include "core/game.h"
#include "core/play_math.h"
#include "core/replay.h"
#include "field/bomb.h"
#include "field/effect.h"
#include "field/enemy.h"
#include "field/eshot.h"
#include "field/geometry.h"
#include "field/laser.h"
#include "field/play.h"
#include "field/player.h"
#include "field/pshot.h"
#include "platform/kit.h"

namespace {

constexpr int wave_from = 30, wave_to = 119;  // bullets and lasers cleared after a lost life
constexpr int wave_hurt_to = 44;              // enemies and boss hurt by it
constexpr int wave_damage = 200;
constexpr double wide_half_w = 150, wide_half_h = 30;
constexpr double laser_piece_step = 51.5;

double bullet_radius_max() {
    static const double m = [] {
        double r = 0;
        for (const bullet_info_t& k : bullet_info) r = std::max(r, k.radius);
        return r;
    }();
    return m;
}

bool in_wave() { return pl.respawn_cnt >= wave_from && pl.respawn_cnt <= wave_to; }
double wave_radius() { return 20.0 * pl.respawn_cnt - 600; }

// hit_circle(b.x, b.y, pl.x, pl.y, ra, rb, b.angle, b.speed) for r = ra + rb, with the squared
// distance d2 already worked out.
bool touches_player(const bullet_t& b, double d2, double r) {
    if (r <= 0) return false;
    if (b.speed > r && hit_circle_path(b.x, b.y, pl.x, pl.y, r, b.angle, b.speed)) return true;
    return d2 < r * r;
}

// Farther from the player than a bullet of this kind can graze or hit, even along the path it
// came by: the tests would all be false. The swept test looks no farther back than the bullet's
// speed, and the margin of a pixel is far beyond any rounding. A bullet the tests must see
// (a bad kind, a NaN position) is never far.
bool far_from_player(const bullet_t& b, double reach) {
    if (b.kind < 0 || b.kind >= BULLET_KIND_N) return false;
    if (b.speed > 0) reach += b.speed;
    const double dx = b.x - pl.x, dy = b.y - pl.y;
    return dx > reach || dx < -reach || dy > reach || dy < -reach;
}

// One bullet against the player; false ends the pass (a hit counted or a bad kind).
bool bullet_vs_player(bullet_t& b, bool boss_bullet, int g, int i) {
    if (b.kind < 0 || b.kind >= BULLET_KIND_N) {
        if (boss_bullet) {
            printfDx("bshot.bullet[%d].kind違反\n", i);
        } else {
            printfDx("eshot[%d].bullet[%d].kind違反\n", g, i);
        }
        return false;
    }
    const double br = bullet_info[b.kind].radius;
    const pl_chara_t& pc = pl_chara[pl.kind];
    // Neither the bullet nor the player moves during these tests: one distance serves both.
    const double d2 = (b.x - pl.x) * (b.x - pl.x) + (b.y - pl.y) * (b.y - pl.y);
    if (b.graze == 0 && b.cnt > 0 && touches_player(b, d2, br + pc.graze_radius)) {
        b.graze = 1;
        graze_add();
    }
    if (bomb_cancel_bullet(b, boss_bullet)) return true;
    if (b.cnt > 0 && touches_player(b, d2, br + pc.hit_radius)) {
        b.erase_cnt = 1;
        if (pl_hit()) return false;
    }
    if (in_wave() && b.cnt >= 1 && b.erase_cnt == 0 &&
        hit_circle(b.x, b.y, pl.hit_x, pl.hit_y, br, wave_radius(), 0, 0))
        b.erase_cnt = 1;
    return true;
}

void bullets_vs_player() {
    // With no bomb and no wave about, only grazing and hitting remain, and a bullet far from
    // the player does neither: it is passed over without the tests.
    const pl_chara_t& pc = pl_chara[pl.kind];
    const double reach = (pl.bomb_flag || in_wave())
                             ? HUGE_VAL
                             : bullet_radius_max() + std::max(pc.graze_radius, pc.hit_radius) + 1;
    if (boss.flag) {
        for (int i = 0; i < bshot_end; i++) {
            bullet_t& b = bshot.bullet[i];
            if (b.flag <= 0 || b.erase_cnt > 0 || far_from_player(b, reach)) continue;
            if (!bullet_vs_player(b, true, 0, i)) return;
        }
        return;
    }
    for (int g = 0; g < ESHOT_MAX; g++) {
        if (eshot[g].flag <= 0) continue;
        const int end = eshot_bullet_end(g);
        for (int i = 0; i < end; i++) {
            bullet_t& b = eshot[g].bullet[i];
            if (b.flag <= 0 || b.erase_cnt > 0 || far_from_player(b, reach)) continue;
            if (!bullet_vs_player(b, false, g, i)) return;
        }
    }
}

void lasers_vs_player() {
    const pl_chara_t& pc = pl_chara[pl.kind];
    for (laser_t& l : laser) {
        if (l.flag <= 0 || l.dying) continue;
        if (l.hit_width != 0 && hit_laser(l, pl.x, pl.y, pc.hit_radius) && pl_hit()) return;
        if (in_wave()) laser_erase(pl.hit_x, pl.hit_y, wave_radius(), 0, l);
        if (!pl.bomb_flag) {
            if (l.flag && l.hit_width != 0 && l.graze_cnt == 0 &&
                hit_laser(l, pl.x, pl.y, pc.graze_radius)) {
                graze_add();
                l.graze_cnt = 3;
            }
        } else {
            bomb_cancel_laser(l);
        }
        if (l.flag) laser_corners(l);
    }
}

void bodies_vs_player() {
    const double hr = pl_chara[pl.kind].hit_radius;
    if (!boss.flag) {
        for (const enemy_t& e : enemy) {
            if (e.flag <= 0 || e.cnt <= 0 || e.kind < 0 || e.kind >= ENEMY_KIND_N) continue;
            if (hit_circle(e.x, e.y, pl.x, pl.y, enemy_hit_radius[e.kind] - 16, hr, e.angle,
                           e.speed) &&
                pl_hit())
                return;
        }
    } else if (boss.cnt > 0) {
        if (hit_circle(boss.x, boss.y, pl.x, pl.y, BOSS_RADIUS - 16, hr, 0, 0)) pl_hit();
    }
}

void spend(pshot_t& s) {
    if (s.kind != 4 && s.kind != 5) s.flag = 2;
    play.hit_flag = 1;
}

bool shot_hits_boss(const pshot_t& s, double r) {
    if (boss.wide) {
        const double c[4][2] = {{boss.x - wide_half_w, boss.y - wide_half_h},
                                {boss.x + wide_half_w, boss.y - wide_half_h},
                                {boss.x + wide_half_w, boss.y + wide_half_h},
                                {boss.x - wide_half_w, boss.y + wide_half_h}};
        const int steps = s.kind == 4 ? 4 : 1;
        const trig_cache_t& t = trig_of(pshot_trig[&s - pshot], s.angle);
        for (int k = 0; k < steps; k++) {
            const double x = s.x - t.c * laser_piece_step * k;
            const double y = s.y - t.s * laser_piece_step * k;
            if (hit_rect(c, x, y, r)) return true;
        }
        return false;
    }
    return hit_circle(s.x, s.y, boss.x, boss.y, r, BOSS_RADIUS, s.angle, s.speed);
}

// A laser piece only hurts what reaches up to its option.
bool above_option(const pshot_t& s, double top) {
    if (s.kind != 4) return true;
    if (s.by < 0 || s.by >= PL_OPTION_MAX) return false;
    return top <= pl.opt_y[s.by];
}

void shots_vs_targets() {
    // The enemies alive as the pass starts: a shot can end one, but none appears during the
    // pass, so every shot meets the same ones in the same order as a walk over all the slots.
    int alive[ENEMY_MAX], n_alive = 0;
    if (!boss.flag)
        for (int i = 0; i < ENEMY_MAX; i++)
            if (enemy[i].flag > 0) alive[n_alive++] = i;
    for (pshot_t& s : pshot) {
        if (s.flag != 1 || s.cnt == 0 || s.kind < 0 || s.kind >= PSHOT_KIND_N) continue;
        const double r = pshot_info[s.kind].radius;
        if (boss.flag) {
            if (boss.kind < 0 || boss.kind > 6) {
                printfDx("boss.kind違反\n");
                return;
            }
            if (boss.state != BOSS_NORMAL || !above_option(s, boss.y - BOSS_RADIUS)) continue;
            if (!shot_hits_boss(s, r)) continue;
            spend(s);
            if (!boss.invincible) {
                se_flag[SE_DAMAGE] = 1;
                boss.hp -= s.power / boss_divisor();
            }
            continue;
        }
        for (int k = 0; k < n_alive; k++) {
            const int i = alive[k];
            enemy_t& e = enemy[i];
            if (e.flag <= 0) continue;
            if (e.kind < 0 || e.kind >= ENEMY_KIND_N) {
                printfDx("enemy[%d].kind違反\n", i);
                return;
            }
            const double er = enemy_hit_radius[e.kind];
            if (!above_option(s, e.y - er)) continue;
            if (!hit_circle(s.x, s.y, e.x, e.y, r, er, s.angle, s.speed)) continue;
            spend(s);
            if (e.muteki_cnt <= 0) {
                e.hp -= s.power;
                se_flag[SE_DAMAGE] = 1;
            }
            enemy_defeat(i);
        }
    }
}

void wave_vs_targets() {
    if (pl.respawn_cnt < wave_from || pl.respawn_cnt > wave_hurt_to) return;
    const double w = 120.0 * (pl.respawn_cnt - wave_from);
    if (boss.flag && !boss.invincible &&
        hit_circle(boss.x, boss.y, pl.hit_x, pl.hit_y, BOSS_RADIUS, w, 0, 0)) {
        boss.hp -= wave_damage / boss_divisor();
        se_flag[SE_DAMAGE] = 1;
    }
    for (int i = 0; i < ENEMY_MAX; i++) {
        enemy_t& e = enemy[i];
        if (e.flag <= 0 || e.kind < 0 || e.kind >= ENEMY_KIND_N) continue;
        if (!hit_circle(e.x, e.y, pl.hit_x, pl.hit_y, enemy_hit_radius[e.kind], w, 0, 0)) continue;
        if (e.muteki_cnt <= 0) {
            e.hp -= wave_damage;
            se_flag[SE_DAMAGE] = 1;
        }
        enemy_defeat(i);
    }
}

}  // namespace

void graze_add() {
    play.graze += 1;
    if (rep.extra_life) {
        play.point_sub += 1;
        if (play.point_sub >= 10) {
            play.point_sub = 0;
            play.point += 10;
        }
    } else {
        play.point += 10;
    }
    play.score_add += 10;
    if (play.point > POINT_CAP) play.point = POINT_CAP;
    effect_spawn(2, 0, 128, 0, pl.x, pl.y, 0, 1.0);
    se_flag[SE_GRAZE] = 1;
}

void hit_update() {
    if (pl.kind < 0 || pl.kind > 2) return;
    if (phase_in_play(phase)) {
        bomb_hit();
        bullets_vs_player();
        lasers_vs_player();
        bodies_vs_player();
    }
    shots_vs_targets();
    wave_vs_targets();
    if (play.hit_flag) {
        play.hit_flag = 0;
        play.score_add += 10;
    }
}
