// Drawing of ordinary enemies: aura, body by kind, flame particles.
#include <cmath>

#include "assets/assets.h"
#include "core/play_math.h"
#include "field/enemy.h"
#include "field/eshot.h"
#include "field/hud.h"
#include "platform/kit.h"

namespace {

int frame_index(const enemy_t& e) {
    if (e.drc == 0) return (e.img_cnt % 24) / 6;
    if (e.img_cnt <= 11) return e.img_cnt / 3 + 4;
    return (e.img_cnt % 24) / 6 + 8;
}

// The aura's scale pulses between 1.35 and 1.65 over 128 counts, and it turns once every 96
// counts.
void draw_aura(const enemy_t& e, float x, float y) {
    const int aura = enemy_aura[e.kind];
    SetDrawBlendMode(DX_BLENDMODE_ADD, 128);
    if (aura == 2) SetDrawBright(0, 255, 0);
    DrawRotaGraphF(x, y, 1.5 + 0.15 * pm::sin(e.cnt * PI / 64), e.cnt * PI / 48, img.circle[aura],
                   TRUE);
    // The tint belongs to the aura only.
    SetDrawBright(255, 255, 255);
}

// Returns false when a particle record is out of range (drawing stops).
bool draw_flame(int i, const enemy_t& e, int index, float x, float y, float sx, float sy) {
    // The flame body swells and settles over the enemy's first ten counts. At m 0..4 the scale
    // goes 1.0 to 1.8; at m 5..9 it falls from 2.0 to 1.2, and alpha falls and rises with it (m 5
    // gives 162). From m 10 on it stays at scale 1 and alpha 216.
    const int m = e.cnt;
    double scale = 1.0;
    int alpha = 216;
    if (m <= 4) {
        scale = 1 + 0.2 * m;
        alpha = (int)(216 - 10.8 * m);
    } else if (m <= 9) {
        scale = 1 + 0.2 * (10 - m);
        alpha = (int)(216 - 10.8 * (10 - m));
    }
    // Only kinds 10..13 reach here, so the strip row is 0..3.
    const int strip = e.kind - 10;
    SetDrawBlendMode(DX_BLENDMODE_ADD, alpha);
    DrawRotaGraphF(x, y, scale, e.cnt * PI / 16, img.gas[strip][index % 8], TRUE);
    // Particles hold their own field coordinates, so only the screen offset is added, not the
    // enemy position.
    for (int k = 0; k < ENEMY_EFFECT_MAX; k++) {
        const enemy_effect_t& p = e.effect[k];
        if (p.flag == 0) continue;
        // The range checks come before the img.gas lookup they guard.
        if (p.kind < 0 || p.kind > 3) {
            printfDx("enemy[%d].effect[%d].kind違反\n", i, k);
            return false;
        }
        if (p.state < 0 || p.state > 7) {
            printfDx("enemy[%d].effect[%d].state違反\n", i, k);
            return false;
        }
        SetDrawBlendMode(DX_BLENDMODE_ADD, p.alpha);
        DrawRotaGraphF((float)p.x + sx, (float)p.y + sy, p.scale, p.angle, img.gas[p.kind][p.state],
                       TRUE);
    }
    return true;
}

}  // namespace

void graph_enemy() {
    // Field coordinates become screen coordinates through this offset plus the current shake.
    const float sx = 32.0f + shake.shake_x, sy = 16.0f + shake.shake_y;
    for (int i = 0; i < ENEMY_MAX; i++) {
        const enemy_t& e = enemy[i];
        if (e.flag <= 0) continue;
        // A bad kind stops the whole pass, so the enemies after it go undrawn this frame.
        if (e.kind < 0 || e.kind >= ENEMY_KIND_N) {
            printfDx("enemy[%d].kind違反\n", i);
            return;
        }
        const float x = (float)e.x + sx, y = (float)e.y + sy;
        const int index = frame_index(e);
        draw_aura(e, x, y);
        bool ok = true;
        // Kinds 0..5 are sprites, 6..9 spinning balls, 10..13 flames and 14 a bird. Kind 0 uses
        // the large strip; kinds 1..5 take 12 frames each from the shared strip.
        if (e.kind <= 5) {
            SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
            const int h =
                e.kind == 0 ? img.enemy_large[index] : img.enemy[(e.kind - 1) * 12 + index];
            DrawRotaGraphF(x, y, 1.0, 0.0, h, TRUE, e.drc == 1);
        } else if (e.kind <= 9) {
            SetDrawBlendMode(DX_BLENDMODE_ALPHA, 216);
            DrawRotaGraphF(x, y, 1.0, e.cnt * PI / 16, img.ball[e.kind - 6], TRUE);
        } else if (e.kind <= 13) {
            ok = draw_flame(i, e, index, x, y, sx, sy);
        } else {
            SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
            DrawRotaGraphF(x, y, 1.0, 0.0, img.bird[index], TRUE, e.drc != 1);
        }
        // The blend and brightness are reset after each enemy, so the next one starts from no
        // blend.
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        SetDrawBright(255, 255, 255);
        if (!ok) return;
    }
}
