// Drawing of boss bullets (in slot order or in two layers) and of the ring familiars.
#include <cmath>

#include "assets/assets.h"
#include "boss/bshot.h"
#include "core/play_math.h"
#include "field/eshot.h"
#include "field/hud.h"
#include "field/play.h"
#include "platform/kit.h"

namespace {

// b.work[3] must fall in this range before it picks a glow image.
constexpr int variant_n = 9;  // flicker variants 0..8

// Spin 1 and 2, and kinds 0 to 3, turn half a turn every 60 frames. Every other kind is drawn
// along its heading turned by a quarter turn.
double draw_angle(const bullet_t& b) {
    if (b.spin == 1) return b.cnt * PI / 60;
    if (b.spin == 2) return -b.cnt * PI / 60;
    if (b.kind <= 3) return b.cnt * PI / 60;
    return b.angle + PI / 2;
}

// Kind 4 flashes with its own image.
int flash_of(const bullet_t& b) {
    return b.kind == 4 ? bullet_image(4, b.color) : bullet_flash_image(b.color);
}

// A mode of -1 draws every live bullet in slot order. Any other mode draws only the bullets whose
// work[2] equals it.
void draw_live(int mode) {
    for (int i = 0; i < bshot_end; i++) {
        const bullet_t& b = bshot.bullet[i];
        if (b.flag <= 0) continue;
        if (mode >= 0 && b.work[2] != mode) continue;
        graph_bshot_bullet(i);
    }
}

}  // namespace

void graph_bshot_bullet(int i) {
    if (i < 0 || i >= BSHOT_BULLET_MAX) return;
    const bullet_t& b = bshot.bullet[i];
    if (b.kind < 0 || b.kind >= BULLET_KIND_N) {
        printfDx("bshot.bullet[%d].kind違反\n", i);
        return;
    }
    if (b.color < 0 || b.color >= BULLET_COLOR_N) {
        printfDx("bshot.bullet[%d].color違反\n", i);
        return;
    }
    const double angle = draw_angle(b);
    const float x = static_cast<float>(b.x + FIELD_X + shake.shake_x);
    const float y = static_cast<float>(b.y + FIELD_Y + shake.shake_y);
    const int variant = b.work[3];
    if (b.erase_cnt > 0) {
        const int e = b.erase_cnt;
        // While the bullet vanishes, alpha falls as erase_cnt rises: 255 at 1, (255 − 1275)/8 +
        // 255 = 128 at 5, and 0 at 9. The scale grows from 1.0625 to 1.5625.
        SetDrawBlendMode(DX_BLENDMODE_ADD, (255 - 255 * e) / 8 + 255);
        DrawRotaGraphF(x, y, 1 + 0.0625 * e, angle, flash_of(b), TRUE);
    } else if (b.cnt < 0) {
        const bool add = b.kind == 4 || b.kind == 10;
        // While the bullet appears, alpha goes from 48 at appear_cnt 0 to 192 at 3, and the flash
        // shrinks from twice flash_scale to 1.25 times it.
        SetDrawBlendMode(add ? DX_BLENDMODE_ADD : DX_BLENDMODE_ALPHA,
                         (3 * b.appear_cnt + 3) * 64 / 4);
        DrawRotaGraphF(x, y, bullet_info[b.kind].flash_scale * (2 - 0.25 * b.appear_cnt), angle,
                       flash_of(b), TRUE);
    } else if (b.kind >= 8 && b.kind <= 10) {
        if (variant < 0 || variant >= variant_n) {
            printfDx("bshot.bullet[%d].rnimg[0]違反\n", i);
            return;
        }
        // For the glowing kinds, bullet_step sets work[4] as the alpha and work[3] as the image
        // variant each frame. Kind 10 reuses kind 8's image at three times the size.
        SetDrawBlendMode(DX_BLENDMODE_ADD, b.work[4]);
        if (b.kind == 10) {
            DrawRotaGraphF(x, y, 3.0, angle, bullet_image(8, variant), TRUE);
        } else {
            DrawRotaGraphF(x, y, 1.0, angle, bullet_image(b.kind, variant), TRUE);
        }
    } else if (b.kind == 4) {
        SetDrawBlendMode(DX_BLENDMODE_ADD, 255);
        DrawRotaGraphF(x, y, 1.0, angle, bullet_image(4, b.color), TRUE);
    } else {
        DrawRotaGraphF(x, y, 1.0, angle, bullet_image(b.kind, b.color), TRUE);
    }
    // Resetting the blend mode here keeps it from carrying over into later drawing.
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void graph_bshot() {
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    if (bshot.flag > 0) {
        if (bshot.draw_mode == 1) {
            // Layer 0 is drawn first so that layer 1 lands on top. boss_wait_update sets draw_mode
            // back to 0 at the end of each wait.
            draw_live(0);
            draw_live(1);
        } else {
            draw_live(-1);
        }
    }
    SetDrawMode(DX_DRAWMODE_NEAREST);
}

void graph_familiar() {
    const int f = play.frame;
    // The ring's scale swings between 0.4 and 0.6 over 180 frames, and it makes a full turn every
    // 60 frames. Only kind 1 familiars are drawn.
    const double scale = 0.5 + 0.1 * pm::sin((f % 180) * PI / 90);
    const double angle = (f % 60) * PI / 30;
    SetDrawBlendMode(DX_BLENDMODE_ADD, 128);
    for (const familiar_t& m : familiar) {
        if (m.flag <= 0 || m.kind != 1) continue;
        DrawRotaGraphF(static_cast<float>(m.x + FIELD_X + shake.shake_x),
                       static_cast<float>(m.y + FIELD_Y + shake.shake_y), scale, angle, img.ring,
                       TRUE);
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}
