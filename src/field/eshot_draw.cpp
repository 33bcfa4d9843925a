// Drawing of enemy bullets: appear flash, vanish flash, body.
#include <cmath>

#include "field/eshot.h"
#include "field/hud.h"
#include "platform/kit.h"

// Spin 1 and the default turn half a circle every 60 counts, and spin 2 turns the other way. Kinds
// 4..7 instead face their heading, turned by a quarter.
static void draw_bullet(const bullet_t& b, float sx, float sy) {
    double angle;
    if (b.spin == 1)
        angle = PI * b.cnt / 60;
    else if (b.spin == 2)
        angle = -PI * b.cnt / 60;
    else if (b.kind >= 4 && b.kind <= 7)
        angle = b.angle + PI / 2;
    else
        angle = PI * b.cnt / 60;
    const float x = (float)b.x + sx, y = (float)b.y + sy;
    // Vanish flash: for erase_cnt e, alpha (255 - 255e) / 8 + 255 goes from 255 at e 1 to 32 at e
    // 8, while the scale grows by e/16.
    if (b.erase_cnt >= 1) {
        const int e = b.erase_cnt;
        const int h = b.kind == 4 ? bullet_image(4, b.color) : bullet_flash_image(b.color);
        SetDrawBlendMode(DX_BLENDMODE_ADD, (255 - 255 * e) / 8 + 255);
        DrawRotaGraphF(x, y, 1 + e / 16.0, angle, h, TRUE);
    } else if (b.cnt < 0) {
        const int h = b.kind == 4 ? bullet_image(4, b.color) : bullet_flash_image(b.color);
        SetDrawBlendMode(b.kind == 4 ? DX_BLENDMODE_ADD : DX_BLENDMODE_ALPHA,
                         (192 * b.appear_cnt + 192) / 4);
        DrawRotaGraphF(x, y, bullet_info[b.kind].flash_scale * (2 - b.appear_cnt / 4.0), angle, h,
                       TRUE);
    } else {
        // Only kind 4 is additive in its body; other kinds draw with whatever blend is set at that
        // point.
        if (b.kind == 4) SetDrawBlendMode(DX_BLENDMODE_ADD, 255);
        DrawRotaGraphF(x, y, 1.0, angle, bullet_image(b.kind, b.color), TRUE);
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// Every slot of an active group is checked, free ones included. The first bad kind or colour ends
// drawing for the frame.
void graph_eshot() {
    const float sx = 32.0f + shake.shake_x, sy = 16.0f + shake.shake_y;
    // Bilinear filtering applies to rotated bullets only; each exit sets nearest filtering back.
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    for (int g = 0; g < ESHOT_MAX; g++) {
        if (eshot[g].flag <= 0) continue;
        for (int k = 0; k < ESHOT_BULLET_MAX; k++) {
            const bullet_t& b = eshot[g].bullet[k];
            if (b.kind < 0 || b.kind >= BULLET_KIND_N) {
                printfDx("eshot[%d].bullet[%d].kind違反\n", g, k);
                SetDrawMode(DX_DRAWMODE_NEAREST);
                return;
            }
            if (b.color < 0 || b.color >= BULLET_COLOR_N) {
                printfDx("eshot[%d].bullet[%d].color違反\n", g, k);
                SetDrawMode(DX_DRAWMODE_NEAREST);
                return;
            }
            if (b.flag > 0) draw_bullet(b, sx, sy);
        }
    }
    SetDrawMode(DX_DRAWMODE_NEAREST);
}
