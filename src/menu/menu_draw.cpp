// Drawing pieces shared by the menu screens.
#include "menu/menu_draw.h"

#include <cmath>

#include "assets/assets.h"
#include "core/game.h"
#include "core/play.h"  // PI
#include "core/play_math.h"
#include "menu/menu.h"
#include "platform/kit.h"

namespace {
// Needs to equal anim_step in menu.cpp.
constexpr int anim_step = 12;  // frames of the blink, and of the fade
}  // namespace

// The fade runs after the blink: from count 12 × result it falls linearly. For result 1 and base
// 255, count 18 gives 255 − 6×255/12 = 128 and count 24 gives 0. After a cancel (result 0) it
// starts falling from count 1.
int menu_fade_alpha(int base, int leaving) {
    if (!leaving) return base;
    const int over = menu_anim_cnt - anim_step * menu_result;
    if (over <= 0) return base;
    // The last frame of the animation would come out slightly below zero.
    const int alpha = base + ((anim_step * menu_result - menu_anim_cnt) * base) / anim_step;
    return alpha < 0 ? 0 : alpha;
}

// Does nothing outside the fade, so the blend mode the caller set stays in force.
void menu_draw_begin(int leaving) {
    if (leaving && menu_anim_cnt - anim_step * menu_result > 0)
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, menu_fade_alpha(255, leaving));
}

// Dark on counts 0–1, 4–5 and so on, only after a decision, and still during the fade.
bool menu_blink_dark(int leaving) {
    return leaving && menu_result == 1 && (menu_anim_cnt / 2) % 2 == 0;
}

// The pulse follows game.count: green swings between 215 and 255, and blue between 149 and 235.
void menu_tint_entry(bool selected, int leaving) {
    if (!selected) {
        SetDrawBright(128, 128, 128);
    } else if (menu_blink_dark(leaving)) {
        SetDrawBright(64, 64, 64);
    } else {
        // A slow four-second pulse on the chosen entry.
        const double c = pm::cos(game.count * PI / 120);
        SetDrawBright(255, 235 + static_cast<int>(20 * c), 192 + static_cast<int>(43 * c));
    }
}

void menu_tint_white(bool selected, int leaving) {
    if (!selected)
        SetDrawBright(64, 64, 64);
    else if (menu_blink_dark(leaving))
        SetDrawBright(64, 64, 64);
    else
        SetDrawBright(255, 255, 255);
}

// Background first, then the footer at (390, 439); the logo is scaled by bilinear filtering, then
// the mode goes back to nearest.
void menu_draw_back(bool with_logo) {
    DrawGraph(0, 0, img.title[1], TRUE);
    DrawGraph(390, 439, img.title[2], TRUE);
    if (with_logo) {
        SetDrawMode(DX_DRAWMODE_BILINEAR);
        DrawRotaGraph(110, 430, 0.67, 0, img.title[0], TRUE);
        SetDrawMode(DX_DRAWMODE_NEAREST);
    }
}

void menu_draw_end() {
    SetDrawBright(255, 255, 255);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// The fill and the frame fade separately from their own base alphas (190 and 110).
void menu_draw_panel(int x1, int y1, int x2, int y2, int leaving) {
    SetDrawBright(255, 255, 255);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, menu_fade_alpha(190, leaving));
    DrawBox(x1, y1, x2, y2, GetColor(4, 6, 20), TRUE);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, menu_fade_alpha(110, leaving));
    DrawBox(x1, y1, x2, y2, GetColor(200, 190, 150), FALSE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// The do-while loop means 0 still draws a single 0 digit.
void menu_draw_number(int value, int x, int y) {
    if (value < 0) return;  // a damaged setting shows nothing rather than garbage
    do {
        DrawGraph(x, y, img.num04[value % 10], TRUE);
        value /= 10;
        x -= 16;
    } while (value > 0);
}
