// Bombs: starting, the four kinds' motion and timing, their damage and cancelling, bomb 3's
// full-screen overlay.
#include "field/bomb.h"

#include <cmath>
#include <cstring>

#include "assets/assets.h"
#include "assets/sound.h"
#include "core/boss.h"
#include "core/game.h"
#include "core/play_math.h"
#include "core/play_rand.h"
#include "field/effect.h"
#include "field/enemy.h"
#include "field/eshot.h"
#include "field/geometry.h"
#include "field/hud.h"
#include "field/item.h"
#include "field/laser.h"
#include "field/play.h"
#include "field/player.h"
#include "input/input.h"
#include "platform/kit.h"

// Slot 0 carries bombs 1 to 3; bomb 0 uses all eight. bomb_start and bomb_end zero the whole
// array, so each bomb starts from empty slots.
bomb_orb_t bomb_orb[BOMB_ORB_MAX];

namespace {

// Half width of bomb 1's column around the player's x, shared by its damage and its bullet and
// laser cancelling.
constexpr double band_half = 145;

void orb_start(int power, double x, double y, double r) {
    // Only slot 0 is filled; the designated initializer zeroes the fields it does not name, and
    // the other slots keep the zeros bomb_start wrote.
    bomb_orb[0] = {.flag = 1, .power = power, .state = 0, .x = x, .y = y, .r = r};
}

void bomb_end() {
    pl.bomb_flag = 0;
    // Zeroing every orb as well as the flag leaves nothing for hit judgement or drawing once the
    // bomb is over.
    std::memset(bomb_orb, 0, sizeof bomb_orb);
}

void orb_explode(int j) {
    // Only the first call for an orb acts, moving it from flying to explosion frame 1, so the
    // sound and the shake come once per orb.
    if (bomb_orb[j].state != 0) return;
    bomb_orb[j].state = 1;
    se_flag[SE_ESHOT] = 1;
    shake_start(12, 8);
}

double spiral_angle(double g, int c) {
    // The spiral's angle at bomb frame c: g at c = 20, turning about PI / 24 a frame at first and
    // slowing to 139 * PI / 6720 at c = 90, close to the PI / 48 a frame of the orbit that
    // follows.
    return g + (c - 20) * PI / 24 - (c - 19) * (c - 20) * PI / 6720;
}

// Offset of orb j from the player on its orbit at bomb frame c (c >= 90).
void orbit_offset(int j, int c, double& ox, double& oy) {
    // Orbs are PI / 4 apart, so the eight fill a circle; even orbs' radius dips by up to 5 pixels
    // and odd ones' swells. At c = 90 the radius is 90, the same as the spiral's end radius (90 -
    // 20) * 9 / 7.
    const double g = pl.bomb_angle + j * PI / 4;
    const double s = j % 2 == 0 ? -1 : 1;
    const double a = spiral_angle(g, 90) + (c - 90) * PI / 48;
    const double d = 90 + s * 5 * pm::sin((c - 90) * PI / 48);
    ox = pm::cos(a) * d;
    oy = pm::sin(a) * d;
}

void homing_step(int j, int c, double& hx, double& hy) {
    const bomb_orb_t& o = bomb_orb[j];
    double tx = 0, ty = 0;
    bool found = false;
    // A boss is always the target; without one, the nearest live enemy by squared distance, the
    // first found winning ties.
    if (boss.flag) {
        tx = boss.x;
        ty = boss.y;
        found = true;
    } else {
        double best = 0;
        for (const enemy_t& e : enemy) {
            if (e.flag <= 0) continue;
            const double d = (e.x - o.x) * (e.x - o.x) + (e.y - o.y) * (e.y - o.y);
            if (!found || d < best) {
                best = d;
                tx = e.x;
                ty = e.y;
                found = true;
            }
        }
    }
    // 8 pixels a frame toward the target; with none, a slow 2-pixel step whose direction turns
    // with c and differs per orb.
    if (found) {
        const double a = pm::atan2(ty - o.y, tx - o.x);
        hx = pm::cos(a) * 8;
        hy = pm::sin(a) * 8;
    } else {
        const double a = (c + 6 * j) * PI / 48;
        hx = pm::cos(a) * 2;
        hy = pm::sin(a) * 2;
    }
}

void update_orbs() {
    const int c = pl.bomb_cnt;
    for (int j = 0; j < BOMB_ORB_MAX; j++) {
        bomb_orb_t& o = bomb_orb[j];
        if (!o.flag) continue;
        const double g = pl.bomb_angle + j * PI / 4;
        // Frames 0-19: orbs stay on the player and grow 1.9 a frame to 38, the radius they keep
        // while flying; each live orb lowers the background brightness by 1 a frame and holds the
        // brightening step at 0.
        if (c < 20) {
            o.x = pl.x;
            o.y = pl.y;
            o.r += 1.9;
            play.back_bright -= 1;
            play.back_bright_step = 0;
        } else if (c < 90) {
            const double a = spiral_angle(g, c), d = (c - 20) * 9.0 / 7;
            o.x = pl.x + pm::cos(a) * d;
            o.y = pl.y + pm::sin(a) * d;
        } else if (o.state == 0) {
            // Orb j orbits until frame t0 = 90 + 12j (orb 0 leaves at once, orb 7 at 174), then
            // blends over 30 frames from its orbit's per-frame motion to homing: at c = t0 + 10
            // the step is two thirds orbit, one third homing. From t0 on it moves by steps and no
            // longer follows the player.
            const int t0 = 90 + 12 * j, t1 = 120 + 12 * j;
            if (c < t0) {
                double ox, oy;
                orbit_offset(j, c, ox, oy);
                o.x = pl.x + ox;
                o.y = pl.y + oy;
            } else {
                double hx, hy;
                homing_step(j, c, hx, hy);
                if (c < t1) {
                    double ax, ay, bx, by;
                    orbit_offset(j, c, ax, ay);
                    orbit_offset(j, c - 1, bx, by);
                    o.x += ((t1 - c) * (ax - bx) + (c - t0) * hx) / 30;
                    o.y += ((t1 - c) * (ay - by) + (c - t0) * hy) / 30;
                } else {
                    o.x += hx;
                    o.y += hy;
                }
            }
        }
        // Past frame 200 every orb still flying explodes.
        if (c > 200) orb_explode(j);
        if (o.state >= 1) {
            // Integer arithmetic: state 1 gives 170 - 121 * 11 / 12 = 60, state 12 the peak of
            // 170, state 18 gives 137; at state 19 the orb is gone.
            o.r = 170 - (o.state - 12) * (o.state - 12) * 11 / 12;
            o.state += 1;
            if (o.state > 18) o.flag = 0;
        }
    }
    // all_out also holds when no orb is left; once no orb is flying the background brightens by 10
    // a frame.
    bool all_out = true, none = true;
    for (const bomb_orb_t& o : bomb_orb) {
        if (o.flag) none = false;
        if (o.flag && o.state == 0) all_out = false;
    }
    if (all_out) play.back_bright_step = 10;
    pl.bomb_cnt += 1;
    if (none) bomb_end();
}

void push_up(double dy) {
    pl.y -= dy;
    if (pl.y < PL_Y_MIN) pl.y = PL_Y_MIN;
}

// Frames 0-19 darken the background by 8 a frame and push the player up 3c pixels each frame, 570
// in all before the PL_Y_MIN clamp; until frame 287 the player is pushed up 10 a frame unless down
// is held, and an effect spawns on frames 21, 33, 45 and so on.
void update_band() {
    const int c = pl.bomb_cnt;
    if (c == 0) shake_start(8, 320);
    if (c < 20) {
        play.back_bright -= 8;
        play.back_bright_step = 0;
        push_up(3 * c);
    } else if (c < 288) {
        if (c % 12 == 9) effect_spawn(12, 0, 255, 0, pl.x, pl.y, 0, 0);
        if (play.button[BTN_DOWN] < 1) push_up(10);
    }
    // The orb only follows the player, 216 pixels below, where bomb_start spawned it; the band's
    // damage and cancelling use the column around pl.x.
    bomb_orb[0].x = pl.x;
    bomb_orb[0].y = pl.y + 216;
    // Brightening starts at frame 310 and the bomb ends at 340, after 341 updates.
    if (c == 310) play.back_bright_step = 10;
    pl.bomb_cnt += 1;
    if (c == 340) bomb_end();
}

void update_ring() {
    const int c = pl.bomb_cnt;
    // The ring grows 15.4 a frame for 40 frames to 616, and the bomb ends after its 50th update.
    if (c < 40) bomb_orb[0].r += 15.4;
    pl.bomb_cnt += 1;
    if (c >= 49) bomb_end();
}

// Slot 0's fields mean other things here: x is the overlay alpha, rising 25.5 a frame to 255 over
// frames 0-9 and falling back to 0 over 240-249; y is the scroll, advanced by r each frame; r
// starts at 5 and grows 0.125 a frame to 22.5 at frame 140.
void update_screen() {
    const int c = pl.bomb_cnt;
    bomb_orb_t& o = bomb_orb[0];
    if (c == 0) shake_start(6, 240);
    if (c < 140) o.r += 0.125;
    o.y += o.r;
    if (c < 10) o.x += 25.5;
    if (c >= 240 && c < 250) o.x -= 25.5;
    pl.bomb_cnt += 1;
    if (c == 250) bomb_end();
}

bool boss_open_to_bombs() {
    return boss.flag && boss.state == BOSS_NORMAL && !boss.invincible && !boss.bomb_guard;
}

void hurt_enemy(int i, int damage) {
    enemy_t& e = enemy[i];
    // Damage is skipped while muteki_cnt is positive, but enemy_defeat is called either way.
    if (e.muteki_cnt < 1) e.hp -= damage;
    enemy_defeat(i);
}

void hit_orbs() {
    for (int j = 0; j < BOMB_ORB_MAX; j++) {
        bomb_orb_t& o = bomb_orb[j];
        if (!o.flag) continue;
        // Flying orbs touch within r + 10 and take power / 8 from the boss; exploding orbs touch
        // within r + 20 and take the full power, both divided by boss_divisor(). With bomb 0's
        // power of 160 that is 20 and 160 before the divisor.
        if (boss.flag && boss.state == BOSS_NORMAL) {
            if (!boss.invincible && !boss.bomb_guard) {
                if (o.state == 0 &&
                    hit_circle(o.x, o.y, boss.x, boss.y, o.r + 10, BOSS_RADIUS, 0, 0)) {
                    boss.hp -= o.power / 8 / boss_divisor();
                    play.hit_flag = 1;
                } else if (o.state > 0 &&
                           hit_circle(o.x, o.y, boss.x, boss.y, o.r + 20, BOSS_RADIUS, 0, 0)) {
                    boss.hp -= o.power / boss_divisor();
                }
            }
            // Detonation needs only a normal-state boss, not one open to damage: after frame 90 a
            // flying orb, radius 38, explodes within r - 30 = 8 plus BOSS_RADIUS of it.
            if (pl.bomb_cnt > 90 && o.state == 0 &&
                hit_circle(o.x, o.y, boss.x, boss.y, o.r - 30, BOSS_RADIUS, 0, 0))
                orb_explode(j);
        }
        for (int i = 0; i < ENEMY_MAX; i++) {
            enemy_t& e = enemy[i];
            if (e.flag <= 0 || e.kind < 0 || e.kind >= ENEMY_KIND_N) continue;
            const double er = enemy_hit_radius[e.kind];
            if (e.muteki_cnt < 1) {
                if (o.state == 0 && hit_circle(o.x, o.y, e.x, e.y, o.r + 10, er, 0, 0)) {
                    // Enemies take 160 / 16 = 10 a frame from a flying orb and 80 from an
                    // exploding one; a flying orb that kills one explodes on the spot.
                    e.hp -= o.power / 16;
                    play.hit_flag = 1;
                    enemy_defeat(i);
                    if (e.flag <= 0) orb_explode(j);
                } else if (o.state > 0 && hit_circle(o.x, o.y, e.x, e.y, o.r + 20, er, 0, 0)) {
                    e.hp -= o.power / 2;
                    play.hit_flag = 1;
                    enemy_defeat(i);
                }
            }
            if (pl.bomb_cnt > 90 && o.state == 0 && e.flag > 0 &&
                hit_circle(o.x, o.y, e.x, e.y, o.r - 30, er, 0, 0))
                orb_explode(j);
        }
    }
}

void hit_band() {
    const bomb_orb_t& o = bomb_orb[0];
    const double x1 = pl.x - band_half, x2 = pl.x + band_half;
    for (int i = 0; i < ENEMY_MAX; i++) {
        const enemy_t& e = enemy[i];
        if (e.flag <= 0 || e.kind < 0 || e.kind >= ENEMY_KIND_N) continue;
        // An enemy is hit when its x plus its hit radius lies strictly inside the column; this
        // runs every frame, so an enemy that stays there takes power / 2 = 80 a frame.
        const double ex = e.x + enemy_hit_radius[e.kind];
        if (ex > x1 && ex < x2) {
            play.hit_flag = 1;
            hurt_enemy(i, o.power / 2);
        }
    }
    const double bx = boss.x + BOSS_RADIUS;
    // The boss is tested the same way with BOSS_RADIUS, and takes power / boss_divisor() each
    // frame while open to bombs.
    if (boss_open_to_bombs() && bx > x1 && bx < x2) boss.hp -= o.power / boss_divisor();
}

// Every live enemy takes power / 2 = 60 each frame, wherever it is.
void hit_screen() {
    const bomb_orb_t& o = bomb_orb[0];
    for (int i = 0; i < ENEMY_MAX; i++) {
        if (enemy[i].flag <= 0) continue;
        play.hit_flag = 1;
        hurt_enemy(i, o.power / 2);
    }
    if (boss_open_to_bombs()) {
        play.hit_flag = 1;
        boss.hp -= o.power / boss_divisor();
    }
}

// Stars from cancelled boss bullets come only with no boss or a boss on shot type 0 or 1.
bool boss_stars() { return !boss.flag || boss.shottype == 0 || boss.shottype == 1; }

}  // namespace

void bomb_start() {
    // Nothing starts unless the bomb button reads exactly 1, no clear is running, the player's
    // state is 0 or 1, the phase is in play and no bomb runs.
    if (play.button[BTN_BOMB] != 1 || play.clear_flag != 0) return;
    if (pl.state != 0 && pl.state != 1) return;
    if (!phase_in_play(phase) || pl.bomb_flag) return;
    int kind = pl.kind;
    // Character 2 bombing while slow uses kind 3. Kind 2 costs 1 bomb, every other kind 2; a
    // character outside 0-2 never bombs.
    if (pl.kind == 2 && pl.slow) kind = 3;
    const int cost = kind == 2 ? 1 : 2;
    if (pl.kind < 0 || pl.kind > 2 || play.bomb < cost) return;
    std::memset(bomb_orb, 0, sizeof bomb_orb);
    pl.state = 0;
    pl.bomb_flag = 1;
    pl.bomb_cnt = 0;
    pl.bomb_kind = kind;
    // The angle is a counted draw, made only when a bomb starts, so the draw count replays rely on
    // stays in step.
    pl.bomb_angle = rand_range(PI);
    pl.invincible = 1;
    switch (kind) {
        case 0:
            pl.invincible_cnt = 270;
            se_flag[SE_BOMB] = 1;
            // Kind 0: 6 effects per orb, 48 in all, then eight orbs of power 160 on the player.
            for (int j = 0; j < BOMB_ORB_MAX; j++)
                for (int k = 0; k < 6; k++) effect_spawn(10, k % 3, 128, j, pl.x, pl.y, 0, 0);
            for (int j = 0; j < BOMB_ORB_MAX; j++) {
                bomb_orb[j].flag = 1;
                bomb_orb[j].power = 160;
                bomb_orb[j].x = pl.x;
                bomb_orb[j].y = pl.y;
            }
            break;
        case 1:
            pl.invincible_cnt = 370;
            se_flag[SE_BOMB] = 1;
            effect_spawn(11, 0, 0, 0, pl.x, pl.y + 216, 0, 0);
            orb_start(160, pl.x, pl.y + 216, 0);
            break;
        case 2:
            pl.invincible_cnt = 90;
            se_flag[SE_SCRASH] = 1;
            for (int i = 0; i < 40; i++) effect_spawn(13, 0, 128, 0, pl.x, pl.y, i * PI / 20, 0);
            // The ring's power is 0: it only cancels, and bomb_hit deals no damage for kind 2.
            orb_start(0, pl.x, pl.y, 0);
            break;
        default:
            // Kind 3: alpha 0, scroll 0 and scroll speed 5, held in slot 0's x, y and r.
            orb_start(120, 0, 0, 5);
            pl.invincible_cnt = 300;
            se_flag[SE_BOMB] = 1;
            break;
    }
    play.bomb -= cost;
    // Every bomb but kind 2 sends each live item homing (home = 3); every bomb clears boss.bonus.
    if (kind != 2) {
        for (item_t& it : item)
            if (it.flag > 0) it.home = 3;
    }
    boss.bonus = 0;
}

void bomb_update() {
    // Any bomb_kind other than 0-2 runs the kind 3 update.
    switch (pl.bomb_kind) {
        case 0:
            update_orbs();
            break;
        case 1:
            update_band();
            break;
        case 2:
            update_ring();
            break;
        default:
            update_screen();
            break;
    }
}

void bomb_hit() {
    if (!pl.bomb_flag) return;
    switch (pl.bomb_kind) {
        case 0:
            hit_orbs();
            break;
        case 1:
            hit_band();
            break;
        case 3:
            hit_screen();
            break;
        default:
            break;  // the ring only cancels
    }
}

bool bomb_cancel_bullet(bullet_t& b, int boss_bullet) {
    if (!pl.bomb_flag) return false;
    bool cancel = false;
    // A bullet of unknown kind counts as a point.
    const double br = b.kind >= 0 && b.kind < BULLET_KIND_N ? bullet_info[b.kind].radius : 0;
    switch (pl.bomb_kind) {
        case 0:
            for (const bomb_orb_t& o : bomb_orb) {
                // Bomb 0 cancels within 1.3 times an orb's radius: 49.4 around a flying orb of
                // radius 38.
                if (o.flag && hit_circle(b.x, b.y, o.x, o.y, br, o.r * 1.3, 0, 0)) {
                    cancel = true;
                    break;
                }
            }
            break;
        case 1:
            // The column cancels every bullet inside it, a boss bullet only once its cnt is above
            // 0; kind 3 does the same over the whole field.
            cancel =
                b.x > pl.x - band_half && b.x < pl.x + band_half && (!boss_bullet || b.cnt > 0);
            break;
        case 2: {
            const bomb_orb_t& o = bomb_orb[0];
            cancel = o.flag && hit_circle(b.x, b.y, o.x, o.y, br, o.r, 0, 0);
        } break;
        default:
            cancel = !boss_bullet || b.cnt > 0;
            break;
    }
    if (!cancel) return false;
    // erase_cnt 1 starts the bullet's erasing; the star comes for every enemy bullet, and for boss
    // bullets as boss_stars allows.
    b.erase_cnt = 1;
    if (!boss_bullet || boss_stars()) star_add(b.x, b.y);
    return true;
}

void bomb_cancel_laser(laser_t& l) {
    if (!pl.bomb_flag || !l.flag) return;
    const int stars = boss_stars() ? 1 : 0;
    switch (pl.bomb_kind) {
        case 0:
            for (const bomb_orb_t& o : bomb_orb)
                if (o.flag && l.flag) laser_erase(o.x, o.y, o.r * 1.3, stars, l);
            break;
        case 1:
            laser_erase_band(pl.x - band_half, pl.x + band_half, l);
            break;
        case 2:
            if (bomb_orb[0].flag)
                laser_erase(bomb_orb[0].x, bomb_orb[0].y, bomb_orb[0].r, stars, l);
            break;
        default:
            // Kind 3 erases within a radius of 1000 around (192, 224), the same point the sway
            // background is centred on.
            laser_erase(192, 224, 1000, stars, l);
            break;
    }
}

void graph_bomb_screen() {
    if (!pl.bomb_flag || pl.bomb_kind != 3) return;
    const bomb_orb_t& o = bomb_orb[0];
    SetDrawArea(FIELD_X, FIELD_Y, FIELD_X + FIELD_W, FIELD_Y + FIELD_H);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(o.x));
    // b = y mod 384 and three copies 384 apart from 16 - b: y = 500 gives b = 116 and copies at
    // -100, 284 and 668, so the scroll wraps without a jump.
    const double b = pm::fmod(o.y, 384.0);
    for (int k = 0; k < 3; k++)
        DrawGraphF(32.0f, static_cast<float>(16 + 384 * k - b), img.back[5], FALSE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawArea(0, 0, 640, 480);
}
