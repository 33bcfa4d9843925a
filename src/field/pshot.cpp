// Player shots: firing cadence, option volleys, character 1's laser pieces, motion and drawing.
#include "field/pshot.h"

#include <cmath>

#include "assets/assets.h"
#include "assets/sound.h"
#include "core/boss.h"
#include "core/game.h"
#include "core/play_math.h"
#include "core/slot_pool.h"
#include "core/trig_cache.h"
#include "field/bomb.h"
#include "field/enemy.h"
#include "field/hud.h"
#include "field/play.h"
#include "field/player.h"
#include "input/input.h"
#include "platform/kit.h"

pshot_t pshot[PSHOT_MAX];
trig_cache_t pshot_trig[PSHOT_MAX];

// Each kind lists its power, then its speed; a power of −1 means the power is worked out from
// play.power at spawn.
const pshot_info_t pshot_info[PSHOT_KIND_N] = {
    {-1, 24, 9}, {65, 12, 0}, {40, 28, 6}, {-1, 24, 9},  {35, PSHOT_LASER_LEN, 5},
    {10, 0, 48}, {-1, 24, 9}, {45, 8, 8},  {55, 32, 16},
};

namespace {

// Frames between option volleys once firing has begun; the main pair comes on every third shot_cnt
// regardless.
constexpr int period[3][2] = {{5, 3}, {3, 3}, {6, 3}};  // [character][unfocused, focused]
// Shots that have hit fade for this many frames, and kind 5 blasts live this long.
constexpr int fade_frames = 12;

// Angle offsets (a, b) of character 2's focused pair per option, by option count.
constexpr double pair_angle[4][4][2] = {
    {{-PI / 24, PI / 24}},
    {{-PI / 18, PI / 18}, {-PI / 18, PI / 18}},
    {{-PI / 12, PI / 16}, {-PI / 16, PI / 12}, {-PI / 16, PI / 16}},
    {{-PI / 16, PI / 16}, {-PI / 16, PI / 16}, {-PI / 8, 0}, {0, PI / 8}},
};

bool able_to_fire() {
    return play.button[BTN_SHOT] >= 1 && play.clear_flag == 0 && pl.state == 0 &&
           phase_in_play(phase);
}

int option_count() {
    int n = 0;
    for (int i = 0; i < PL_OPTION_MAX; i++) n += pl.opt_flag[i] ? 1 : 0;
    return n;
}

// Character 0 fires one homing kind 1 per option unfocused, or when focused two kind 2 shots 9 px
// to each side and 12 below. Character 2 fires kind 7 unfocused, or when focused a kind 8 pair
// fanned by pair_angle for the current option count.
void volley() {
    const int n = option_count();
    for (int i = 0; i < PL_OPTION_MAX; i++) {
        if (!pl.opt_flag[i]) continue;
        const double ox = pl.opt_x[i], oy = pl.opt_y[i];
        if (pl.kind == 0) {
            if (!pl.slow) {
                pshot_spawn(1, i, ox, oy, -PI / 2);
            } else {
                pshot_spawn(2, i, ox - 9, oy + 12, -PI / 2);
                pshot_spawn(2, i, ox + 9, oy + 12, -PI / 2);
            }
        } else if (pl.kind == 2) {
            if (!pl.slow) {
                pshot_spawn(7, i, ox, oy, -PI / 2);
            } else if (n >= 1 && n <= 4) {
                pshot_spawn(8, i, ox - 9, oy, -PI / 2 + pair_angle[n - 1][i][0]);
                pshot_spawn(8, i, ox + 9, oy, -PI / 2 + pair_angle[n - 1][i][1]);
            }
        }
    }
}

// Character 1's beams put three one-frame pieces per option at distances m − 128, with m = (k + 5
// × shot_cnt) % 768 and k = 0, 256, 512. At shot_cnt 10 that gives −78, 178 and 434, so the pieces
// sweep forward 5 px per frame and wrap. The spacing d narrows from π/32 to 0 with focus, and the
// whole fan tilts with bank.
void option_lasers() {
    const int n = option_count();
    const double d = (PI / 32) * (1 - pl.slow_cnt / 6.0);
    for (int i = 0; i < PL_OPTION_MAX; i++) {
        if (!pl.opt_flag[i]) continue;
        double e = -PI / 2;
        if (n == 3) e = d * (i - 1) - PI / 2;
        if (n == 4) e = d * (i - 1.5) - PI / 2;
        const double a = e + pl.bank * PI / 135;
        double sin_a, cos_a;
        pm::sincos(a, &sin_a, &cos_a);
        for (int k = 0; k < 768; k += 256) {
            int m = (k + pl.shot_cnt * 5) % 768;
            // % keeps the sign of its left operand, so a negative shot_cnt is brought back into
            // 0..767.
            if (m < 0) m += 768;
            const double dist = m - 128;
            pshot_spawn(4, i, pl.opt_x[i] + cos_a * dist, pl.opt_y[i] + sin_a * dist, a);
        }
    }
}

// Holding the button volleys at once on the first frame and sets shot_state to 1 or 2 by focus;
// after that a volley comes each time shot_cnt reaches a multiple of the period. Letting go only
// stops firing at such a boundary. There shot_cnt is set to −1, so the increment leaves it at 0
// for a fresh start.
void fire() {
    const bool able = able_to_fire();
    if (able) se_flag[SE_PSHOT] = 1;
    if (able && pl.shot_cnt % 3 == 0) {
        const int k = 3 * pl.kind;
        pshot_spawn(k, -1, pl.x - 10, pl.y + 20, -PI / 2);
        pshot_spawn(k, -1, pl.x + 10, pl.y + 20, -PI / 2);
    }
    if (able && pl.kind == 1) option_lasers();
    const bool volleys = pl.kind != 1;
    if (pl.shot_state == 0) {
        if (able) {
            if (volleys) volley();
            pl.shot_state = pl.slow ? 2 : 1;
            pl.shot_cnt += 1;
        }
        return;
    }
    // The period comes from the focus recorded at the last volley, so a change of focus takes
    // effect after the next one.
    const int p = period[pl.kind][pl.shot_state == 2 ? 1 : 0];
    if (pl.shot_cnt % p == 0) {
        if (able) {
            if (volleys) volley();
            pl.shot_state = pl.slow ? 2 : 1;
        } else {
            pl.shot_cnt = -1;
            pl.shot_state = 0;
        }
    }
    pl.shot_cnt += 1;
}

void aim_at(pshot_t& s, double tx, double ty) { s.angle = pm::atan2(ty - s.y, tx - s.x); }

// On its first frame a homing shot picks the nearest live enemy by squared distance, unless a boss
// is up. Each frame it then aims at the boss while the boss is in BOSS_NORMAL, or else at its
// target while that enemy is alive; otherwise it keeps its heading.
void steer_homing(pshot_t& s) {
    if (s.cnt == 0) {
        s.target = -1;
        if (!boss.flag) {
            double best = 0;
            for (int j = 0; j < ENEMY_MAX; j++) {
                if (enemy[j].flag <= 0) continue;
                const double dx = enemy[j].x - s.x, dy = enemy[j].y - s.y;
                const double d = dx * dx + dy * dy;
                if (s.target < 0 || d < best) {
                    best = d;
                    s.target = j;
                }
            }
        }
    }
    if (boss.flag && boss.state == BOSS_NORMAL) {
        aim_at(s, boss.x, boss.y);
    } else if (s.target >= 0 && s.target < ENEMY_MAX && enemy[s.target].flag > 0) {
        aim_at(s, enemy[s.target].x, enemy[s.target].y);
    } else {
        s.target = -1;
    }
}

// Flag 2 marks a shot that has hit. Kinds 1, 2, 6 and 7 drift on at a fifth of their speed for 12
// frames, and other kinds vanish at once. On its first fading frame kind 7 also leaves a kind 5
// blast of power 10.
void move_shot(int i) {
    pshot_t& s = pshot[i];
    if (s.flag == 2) {
        if (s.kind == 1 || s.kind == 2 || s.kind == 6 || s.kind == 7) {
            if (s.kind == 7 && s.fade_cnt == 0) {
                const int b = pshot_spawn(5, s.by, s.x, s.y - 12, -PI / 2);
                if (b >= 0) pshot[b].power = 10;
            }
            const trig_cache_t& t = trig_of(pshot_trig[i], s.angle);
            s.x += t.c * s.speed / 5;
            s.y += t.s * s.speed / 5;
            s.cnt += 1;
            s.fade_cnt += 1;
            if (s.fade_cnt > fade_frames) s.flag = 0;
        } else {
            s.flag = 0;
        }
        return;
    }
    if (s.kind == 4) {
        // A laser piece lives for the one frame it was made in.
        if (s.cnt >= 1) {
            s.flag = 0;
        } else {
            s.cnt += 1;
        }
        return;
    }
    if (s.kind == 1) steer_homing(s);
    const trig_cache_t& t = trig_of(pshot_trig[i], s.angle);
    s.x += t.c * s.speed;
    s.y += t.s * s.speed;
    s.cnt += 1;
    if (s.x < -100 || s.x > 484 || s.y < -100 || s.y > 548) s.flag = 0;
    if (s.kind == 5 && s.cnt > fade_frames) s.flag = 0;
}

}  // namespace

// Returns the slot, or −1 for an unknown kind or a full pool.
int pshot_spawn(int kind, int by, double x, double y, double angle) {
    if (kind < 0 || kind >= PSHOT_KIND_N) return -1;
    const int i = slot_take(pshot);
    if (i < 0) return -1;
    pshot_t& s = pshot[i];
    s.flag = 1;
    s.kind = kind;
    // A worked-out power falls as play.power rises: 300 gives 150 − 30 = 120.
    s.power = pshot_info[kind].power >= 0 ? pshot_info[kind].power : 150 - 10 * (play.power / 100);
    s.by = by;
    s.target = -1;
    s.x = x;
    s.y = y;
    s.angle = angle;
    s.speed = pshot_info[kind].speed;  // kind 4 never moves: its speed is the swept length
    return i;
}

// Firing only runs for a valid character. bomb_start is tried on every frame while bombs remain,
// and bomb_update runs while bomb_flag is 1.
void pshot_update() {
    if (pl.kind >= 0 && pl.kind <= 2) fire();
    for (int i = 0; i < PSHOT_MAX; i++) {
        if (pshot[i].flag > 0) move_shot(i);
    }
    if (play.bomb > 0) bomb_start();
    if (pl.bomb_flag == 1) bomb_update();
}

// Shots that have hit lose alpha over 12 frames, and kind 5 drops from 96 to 0 by cnt 12 while
// drawn at double size.
void graph_pshot() {
    for (int i = 0; i < PSHOT_MAX; i++) {
        const pshot_t& s = pshot[i];
        if (s.flag <= 0) continue;
        if (s.kind < 0 || s.kind >= PSHOT_KIND_N) {
            printfDx("pshot[%d].kind違反\n", i);
            break;
        }
        double scale = 1;
        if (s.flag == 2) {
            if (s.kind == 1) {
                SetDrawBlendMode(DX_BLENDMODE_ADD, 127 - s.fade_cnt * 100 / 12);
            } else {
                SetDrawBlendMode(DX_BLENDMODE_ADD, 255 - s.fade_cnt * 150 / 12);
            }
        } else {
            switch (s.kind) {
                case 0:
                case 3:
                case 8:
                    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 180);
                    break;
                case 1:
                case 2:
                case 6:
                    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 127);
                    break;
                case 7:
                    SetDrawBlendMode(DX_BLENDMODE_ADD, 127);
                    break;
                case 5:
                    SetDrawBlendMode(DX_BLENDMODE_ADD, 96 - 8 * s.cnt);
                    SetDrawMode(DX_DRAWMODE_BILINEAR);
                    scale = 2;
                    break;
                case 4: {
                    // A bad option index sets i to PSHOT_MAX, so the continue ends the loop; the
                    // resets after the loop still run.
                    if (s.by < 0 || s.by > 3) {
                        printfDx("pshot[%d].by違反\n", i);
                        i = PSHOT_MAX;
                        continue;
                    }
                    const int oy = static_cast<int>(pl.opt_y[s.by]) + FIELD_Y;
                    // Draws only above the option's y, which hides the part of the piece behind
                    // it, and brightens over the first 8 frames of firing.
                    SetDrawArea(FIELD_X, FIELD_Y, FIELD_X + FIELD_W, oy);
                    const int c = pl.shot_cnt < 8 ? pl.shot_cnt : 8;
                    SetDrawBlendMode(DX_BLENDMODE_ADD, c * 255 / 8);
                    SetDrawMode(DX_DRAWMODE_BILINEAR);
                } break;
            }
        }
        DrawRotaGraphF(static_cast<float>(s.x + FIELD_X + shake.shake_x),
                       static_cast<float>(s.y + FIELD_Y + shake.shake_y), scale, s.angle,
                       img.pshot[s.kind], TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        // Clip and filter are put back after kinds 4 and 5 so that later shots draw unclipped and
        // unfiltered.
        if (s.kind == 4 || s.kind == 5) {
            SetDrawArea(0, 0, 640, 480);
            SetDrawMode(DX_DRAWMODE_NEAREST);
        }
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawArea(0, 0, 640, 480);
    SetDrawMode(DX_DRAWMODE_NEAREST);
}
