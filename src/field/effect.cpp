// Effects: one pool of short-lived graphics, their update and per-kind drawing passes; the
// spell cut-in.
#include "field/effect.h"

#include <cmath>

#include "assets/assets.h"
#include "core/boss.h"
#include "core/play_math.h"
#include "core/play_rand.h"
#include "core/slot_pool.h"
#include "field/bomb.h"
#include "field/field.h"
#include "field/hud.h"
#include "field/play.h"
#include "field/player.h"
#include "platform/kit.h"

// The effect pool: a slot with flag above 0 is live, and update and drawing both walk it in slot
// order.
effect_t effect[EFFECT_MAX];

namespace {


// Moves by speed along angle in radians; a speed of 0 leaves the position unchanged.
void move_along(effect_t& e, double angle, double speed) {
    e.x += pm::cos(angle) * speed;
    e.y += pm::sin(angle) * speed;
}

// Advances one live effect by one frame. Per-kind state lives in aux[] and is seeded when cnt is
// 0; cnt is raised after the switch, so the first update sees 0.
void update_one(int i) {
    effect_t& e = effect[i];
    switch (e.kind) {
        case 0:
        case 1: {
            // Scale grows fast for five frames and slowly after. Alpha drops 20 a frame from cnt
            // 4, and the effect ends on cnt 15. Kind 1 from scale 0 reaches 5*0.6 + 11*0.3 = 6.3,
            // and alpha 255 ends at 15.
            const double fast = e.kind == 0 ? 0.2 : 0.6, slow = e.kind == 0 ? 0.1 : 0.3;
            e.scale += e.cnt < 5 ? fast : slow;
            if (e.cnt > 3) e.alpha -= 20;
            if (e.cnt > 15) e.flag = 0;
        } break;
        case 2:
            // Graze spark: it starts at speed 11 in a direction from rand_range(PI). Speed falls
            // 11/12 and scale falls 1/12 on each of its 12 updates, so scale drops by 1 in total
            // before it ends on cnt 11.
            if (e.cnt == 0) {
                e.aux[0] = rand_range(PI);
                e.aux[1] = 11;
            }
            move_along(e, e.aux[0], e.aux[1]);
            if (e.cnt < 12) {
                e.aux[1] -= 11.0 / 12;
                e.scale -= 1.0 / 12;
            }
            if (e.cnt + 1 >= 12) e.flag = 0;
            break;
        case 3: {
            // Flies directly away from the player. Its life, in frames, is stored in aux[2] as 8 +
            // play_rand(16).
            if (e.cnt == 0) {
                e.aux[0] = pm::atan2(e.y - pl.y, e.x - pl.x);
                e.aux[1] = 6 + rand_range(4);
                e.aux[2] = 8 + play_rand(16);
            }
            move_along(e, e.aux[0], e.aux[1]);
            const int life = static_cast<int>(e.aux[2]);
            // The factors telescope into a linear shrink: with life 10, scale after k frames is
            // s*(10-k)/10, reaching 0 on the last update. The cnt < life guard keeps the divisor
            // at 1 or more.
            if (e.cnt < life) e.scale = e.scale * (life - e.cnt - 1) / (life - e.cnt);
            if (e.cnt + 1 >= life) e.flag = 0;
        } break;
        case 4: {
            if (e.cnt < 60) {
                // Each frame closes 1/(60-cnt) of the gap to 255, so the divisor is 1 at cnt 59
                // and alpha lands exactly on 255.
                e.aux[3] += (255 - e.aux[3]) / (60 - e.cnt);
                e.alpha = static_cast<int>(e.aux[3]);
            }
            e.angle += PI / 80;
            // aux[2] is the speed toward the point (aux[0], aux[1]) and drops 0.1 a frame down to
            // 0. Below 2, scale divides by 1.2 each frame until it is under 0.01, which ends the
            // effect; cnt 141 also ends it.
            if (e.aux[2] > 0) {
                e.aux[2] -= 0.1;
                if (e.aux[2] < 0) e.aux[2] = 0;
            }
            if (e.aux[2] < 2) e.scale /= 1.2;
            if (e.scale < 0.01) {
                e.flag = 0;
                break;
            }
            move_along(e, pm::atan2(e.aux[1] - e.y, e.aux[0] - e.x), e.aux[2]);
            if (e.cnt > 140) e.flag = 0;
        } break;
        case 10: {
            // Ends as soon as the bomb is over or param names no orb. Otherwise it orbits its orb
            // at a distance d that oscillates with a period, phase, bias and amplitude drawn on
            // cnt 0. The three colours are spaced a third of a turn apart.
            if (!pl.bomb_flag || e.param < 0 || e.param >= BOMB_ORB_MAX) {
                e.flag = 0;
                break;
            }
            const bomb_orb_t& o = bomb_orb[e.param];
            if (e.cnt == 0) {
                e.aux[3] = PI / (play_rand(100) / 10.0 + 30);
                e.aux[4] = 2 * PI * play_rand(981466) / 981466 - PI;
                e.aux[5] = play_rand(400) / 1000.0 - 0.2;
                e.aux[6] = play_rand(1000) / 120.0 + 5;
            }
            e.aux[0] = o.x;
            e.aux[1] = o.y;
            // An orb state of 0 gives alpha 128 and state 18 gives 0, using integer division.
            e.alpha = 128 - (o.state * 128) / 18;
            e.scale = o.r / 38;
            const double d = (pm::sin(e.cnt * e.aux[3] + e.aux[4]) + e.aux[5]) * e.aux[6];
            const double a = e.color * 2 * PI / 3 + e.cnt * PI / 36;
            e.x = e.aux[0] + pm::cos(a) * d;
            e.y = e.aux[1] + pm::sin(a) * d;
        } break;
        case 11:
            // Follows orb 0. Scale gains 1/16 a frame for 16 frames, adding 1 in total. Alpha
            // gains 7 for 24 frames: from 0 that is 168, clamped to 160. From cnt 301 it fades and
            // shrinks, and it ends after cnt 310.
            e.x = bomb_orb[0].x;
            e.y = bomb_orb[0].y;
            if (e.cnt < 16) e.scale += 0.0625;
            if (e.cnt < 24) e.alpha += 7;
            if (e.cnt > 300) {
                e.alpha -= 25;
                e.scale -= 0.1;
            }
            if (e.alpha < 0) e.alpha = 0;
            if (e.alpha > 160) e.alpha = 160;
            if (e.cnt > 310) e.flag = 0;
            break;
        case 12:
            // x stays locked to the player while y falls 20 a frame; the effect ends once y passes
            // 548.
            e.x = pl.x;
            e.y += 20;
            if (e.scale < 1) e.scale += 0.1;
            if (e.y > 548) e.flag = 0;
            break;
        case 13:
            // Moves 8 a frame along its own angle and fades 4 a frame after the first; it ends on
            // cnt 29.
            move_along(e, e.angle, 8);
            if (e.scale < 1) e.scale += 0.1;
            if (e.cnt > 0) e.alpha -= 4;
            if (e.cnt > 28) e.flag = 0;
            break;
        default:
            // An unknown kind is only reported; the slot stays live and its cnt keeps advancing.
            printfDx("effect[%d].kind値エラー\n", i);
            break;
    }
    e.cnt += 1;
}

// Image for the shared drawing path. Kinds 11 and 13 are drawn by their own branches in
// graph_effect. Kind 10 with colour 3, and any unlisted kind, get handle 0.
int effect_image(const effect_t& e) {
    switch (e.kind) {
        case 0:
        case 1:
            return img.effect00[e.color];
        case 2:
        case 3:
            return img.effect02;
        case 4:
            return img.leaf;
        case 10:
            return e.color < 3 ? img.effect10[e.color] : 0;
        case 11:
            return img.effect10[4];
        case 12:
            return img.effect12;
        default:
            return 0;
    }
}

}  // namespace

int effect_spawn(int kind, int color, int alpha, int param, double x, double y, double angle,
                 double scale) {
    // Graze sparks may only take slots below EFFECT_GRAZE_MAX, so they can never fill the last 100
    // slots; -1 when no allowed slot is free.
    const int i = slot_take(effect, kind == 2 ? EFFECT_GRAZE_MAX : EFFECT_MAX);
    if (i < 0) return -1;
    effect_t& e = effect[i];
    e.flag = 1;
    e.kind = kind;
    e.color = color;
    e.alpha = alpha;
    e.param = param;
    e.x = x;
    e.y = y;
    e.angle = angle;
    e.scale = scale;
    return i;
}

void effect_update() {
    for (int i = 0; i < EFFECT_MAX; i++)
        if (effect[i].flag > 0) update_one(i);
}

void graph_effect(int kind) {
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    // Effects are stored in field coordinates; the field origin plus the current shake offset
    // moves them to the screen.
    const float ox = static_cast<float>(FIELD_X + shake.shake_x);
    const float oy = static_cast<float>(FIELD_Y + shake.shake_y);
    for (int i = 0; i < EFFECT_MAX; i++) {
        const effect_t& e = effect[i];
        if (e.flag <= 0 || e.kind != kind) continue;
        // A colour outside 0..3 is reported and ends the whole pass, so later slots of this kind
        // are not drawn this frame.
        if (e.color < 0 || e.color > 3) {
            printfDx("effect[%d].color違反\n", i);
            break;
        }
        // During boss kind 4, kind-4 effects subtract at two thirds of their alpha instead of
        // adding.
        if (kind == 4 && boss.flag && boss.kind == 4) {
            SetDrawBlendMode(DX_BLENDMODE_SUB, e.alpha * 2 / 3);
        } else {
            SetDrawBlendMode(DX_BLENDMODE_ADD, e.alpha);
        }
        const float x = static_cast<float>(e.x) + ox, y = static_cast<float>(e.y) + oy;
        if (kind == 2) SetDrawBright(255, 255, 128);
        // Three tinted copies of the beam image, 480 high and centred on y. Each copy's left edge
        // is 15*scale further in and its right edge 15*scale further out than the last; at scale 1
        // the first spans x-170 to x+140.
        if (kind == 11) {
            static const int tint[3][3] = {{128, 255, 128}, {255, 128, 128}, {128, 128, 255}};
            for (int k = 0; k < 3; k++) {
                SetDrawBright(tint[k][0], tint[k][1], tint[k][2]);
                const float l = x - static_cast<float>(e.scale * (170 - 15 * k));
                const float r = x + static_cast<float>(e.scale * (140 + 15 * k));
                DrawModiGraphF(l, y - 240, r, y - 240, r, y + 240, l, y + 240, img.effect10[4],
                               TRUE);
            }
        } else if (kind == 13) {
            // Three images a third of a turn apart, 3 px from the centre, each spinning PI/16 per
            // cnt on top of the effect's angle.
            for (int k = 0; k < 3; k++) {
                const double a = e.angle + k * 2 * PI / 3;
                DrawRotaGraphF(x + static_cast<float>(pm::cos(a) * 3),
                               y + static_cast<float>(pm::sin(a) * 3), 0.7 * e.scale,
                               e.angle + e.cnt * PI / 16, img.effect10[k], TRUE);
            }
        } else {
            DrawRotaGraphF(x, y, e.scale, e.angle, effect_image(e), TRUE);
        }
        // Blend and brightness are reset after each effect, so the tints used by kinds 2 and 11 do
        // not carry into the next draw.
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        SetDrawBright(255, 255, 255);
    }
    SetDrawMode(DX_DRAWMODE_NEAREST);
}

void graph_spell_cutin() {
    // Runs only while a boss is on a spell with shottype 2 or 3, and only for spell_cnt below 136.
    if (!boss.flag || (boss.shottype != 2 && boss.shottype != 3) || boss.spell_cnt >= 136) return;
    if (boss.kind < 0 || boss.kind > 6) {
        printfDx("boss.kind違反\n");
        return;
    }
    const int c = boss.spell_cnt < 0 ? 0 : boss.spell_cnt;
    if (boss.spell_cnt < 0) return;
    int alpha = 128;
    // Fades in over c 0..29 (c 15 gives 64), holds 128, then fades out from c 106 (c 121 gives
    // 64).
    if (c <= 29) alpha = c * 128 / 30;
    if (c > 105) alpha = (136 - c) * 128 / 30;
    const double ox = FIELD_X + shake.shake_x, oy = FIELD_Y + shake.shake_y;
    SetDrawBlendMode(DX_BLENDMODE_ADD, alpha);
    // Five diagonal bands 128 apart, each made of ten rows 32 px apart. Even rows slide one way by
    // c and odd rows the other way, along a line at -PI/6.
    for (int d = 0; d <= 512; d += 128) {
        for (int k = 0; k < 10; k++) {
            const double h = k % 2 == 0 ? d + c : d - c;
            const double x = pm::cos(-PI / 6) * h - 80, y = pm::sin(-PI / 6) * h + 200 + 32 * k;
            DrawRotaGraphF(static_cast<float>(x + ox), static_cast<float>(y + oy), 1.0, PI / 3,
                           img.spell[2], TRUE);
        }
    }
    // Eight spokes of rings around two centres, all turning PI/270 per frame. The middle of the
    // three rings around the first centre turns the opposite way.
    for (int r = 0; r < 8; r++) {
        const double base = r * PI / 4;
        const double dist[3] = {136, 168, 200};
        for (int m = 0; m < 3; m++) {
            const double a = base + (m == 1 ? -1 : 1) * c * PI / 270;
            DrawRotaGraphF(static_cast<float>(318 + pm::cos(a) * dist[m] + ox),
                           static_cast<float>(366 + pm::sin(a) * dist[m] + oy), 1.0, a, img.ring,
                           TRUE, TRUE);
        }
        const double a = base - c * PI / 270;
        DrawRotaGraphF(static_cast<float>(66 + pm::cos(a) * 136 + ox),
                       static_cast<float>(82 + pm::sin(a) * 136 + oy), 1.0, a, img.ring, TRUE,
                       TRUE);
    }
    // Shown from c 10 when a portrait source is linked. Alpha rises to 204 by c 44 (198 at c 43)
    // and falls after c 101, while scale grows 3% a frame. For c 20..39, x follows 252 -
    // 0.63*(c-40)^2, rising from 0 toward 252; otherwise it moves linearly at 0.63 per frame.
    if (c >= 10 && field_links.boss_portrait) {
        int pa = 204;
        if (c <= 43) pa = (c - 10) * 204 / 34;
        if (c > 101) pa = (136 - c) * 204 / 34;
        double scale = 1.2;
        if (c > 101) scale *= pm::pow(1.03, c - 101);
        double x = 252 + 0.63 * (c - 40);
        if (c >= 20 && c <= 39) x = 252 - 0.63 * (c - 40) * (c - 40);
        SetDrawMode(DX_DRAWMODE_BILINEAR);
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, pa);
        const bool mirror = boss.kind == 0 || boss.kind == 1 || boss.kind == 6;
        DrawRotaGraphF(static_cast<float>(x + ox), static_cast<float>(218 + oy), scale, 0,
                       field_links.boss_portrait(boss.kind), TRUE, mirror);
        SetDrawMode(DX_DRAWMODE_NEAREST);
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}
