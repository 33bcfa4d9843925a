// The background pass of a play frame: stage backgrounds, spell-card backgrounds, the bomb
// overlay, the field fades, and the brightness that bombs lower.
#include "field/back.h"

#include <cmath>

#include "assets/assets.h"
#include "core/boss.h"
#include "core/game.h"
#include "core/play_math.h"
#include "field/bomb.h"
#include "field/camera.h"
#include "field/field.h"
#include "field/hud.h"
#include "field/play.h"
#include "platform/kit.h"

namespace {
constexpr int sway_period = 1560;  // frames of one sway, and the length of two image copies
// Half a sway period: the length of one image copy, and the scroll distance past which the first
// copy jumps ahead of the second.
constexpr int sway_half = 780;
// The Extra background scrolls half a pixel a frame, so one period moves it 600 pixels, exactly
// the spacing of its two copies, and the wrap shows no jump.
constexpr int extra_period = 1200;
// The Extra overlay layer scrolls one pixel a frame and its three copies are 374 pixels apart, so
// wrapping every 374 frames shows no jump.
constexpr int extra_layer_period = 374;
// Length of both the fade at stage start and the closing fade after a stage clear.
constexpr int fade_in_frames = 30;
constexpr int clear_fade_start = 60;
constexpr int spell_fade_frames = 40;
// Spell background set of each boss kind.
constexpr int spell_set[BOSS_KIND_N] = {0, 1, 1, 1, 2, 0, 0};
// Indices into img.back for the Extra stage's base image and its overlay layer.
constexpr int back_image_extra = 3, back_image_extra_layer = 4;

void clip_field() { SetDrawArea(FIELD_X, FIELD_Y, FIELD_X + FIELD_W, FIELD_Y + FIELD_H); }
void clip_screen() { SetDrawArea(0, 0, 640, 480); }

// Darkens the whole field with a black box at the given alpha, then restores opaque drawing for
// what follows.
void field_box(int alpha) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
    DrawBox(FIELD_X, FIELD_Y, FIELD_X + FIELD_W, FIELD_Y + FIELD_H, game.black, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// Stages 0..2: the image tilts and drifts sideways while it scrolls; two copies, the second
// turned half round and mirrored, follow each other so the field stays covered.
void graph_back_sway() {
    // a is the scroll distance, one pixel a frame; c turns it into the sway phase, h is the tilt
    // (largest, atan(PI/12) or about 0.256 rad, at a = 0) and s is the sideways drift of up to 65
    // pixels.
    const int a = play.frame % sway_period;
    const double c = a * 2 * PI / sway_period;
    const double h = pm::atan(pm::cos(c) * PI / 12);
    const double s = 65 * pm::sin(c);
    // f and g are the polar form of the offset (s, a), so f * sin(g - h) and f * cos(g - h) are
    // that offset turned by the tilt h, added to the point (192, 224); at a = 0 the offset is zero
    // and the first copy sits exactly there.
    const double f = pm::sqrt(static_cast<double>(a) * a + s * s);
    const double g = pm::atan2(s, static_cast<double>(a));
    const double cx = 192 + f * pm::sin(g - h);
    const double cy = 224 + f * pm::cos(g - h);
    double x1 = cx, y1 = cy;
    // Past half a period the first copy jumps a whole period back along the tilted axis, landing
    // half a period ahead of the second copy, which always stays half a period behind the centre;
    // the two leapfrog so one of them covers the field.
    if (a > sway_half) {
        x1 += pm::sin(h) * sway_period;
        y1 -= pm::cos(h) * sway_period;
    }
    const double x2 = cx + pm::sin(h) * sway_half;
    const double y2 = cy - pm::cos(h) * sway_half;
    const int image = img.back[play.stage];
    const double ox = FIELD_X + shake.shake_x, oy = FIELD_Y + shake.shake_y;
    clip_field();
    // Bilinear filtering for the tilted copies at fractional positions; nearest is restored
    // afterwards for the rest of the frame.
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawRotaGraphF(static_cast<float>(x1 + ox), static_cast<float>(y1 + oy), 1.0, h, image, FALSE);
    DrawRotaGraphF(static_cast<float>(x2 + ox), static_cast<float>(y2 + oy), 1.0, h + PI, image,
                   FALSE, TRUE);
    SetDrawMode(DX_DRAWMODE_NEAREST);
    if (play.stage != 1) field_box(64);
    clip_screen();
}

void graph_back_extra() {
    const float sx = static_cast<float>(shake.shake_x), sy = static_cast<float>(shake.shake_y);
    const float d = static_cast<float>((play.frame % extra_period) * 0.5);
    clip_field();
    DrawRotaGraphF(224 + sx, d - 300 + 16 + sy, 1.0, 0, img.back[back_image_extra], FALSE);
    DrawRotaGraphF(224 + sx, d + 300 + 16 + sy, 1.0, 0, img.back[back_image_extra], FALSE);
    // The layer is drawn at 0.8 scale and alpha 228, in three copies so one always fills the gap
    // as m wraps from 373 to 0.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 228);
    const float m = static_cast<float>(play.frame % extra_layer_period);
    const int layer = img.back[back_image_extra_layer];
    DrawRotaGraphF(182 + sx, m + 374 + 16 + sy, 0.8, 0, layer, TRUE);
    DrawRotaGraphF(182 + sx, m + 16 + sy, 0.8, 0, layer, TRUE);
    DrawRotaGraphF(182 + sx, m - 374 + 16 + sy, 0.8, 0, layer, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    clip_screen();
}

// The colour cycle of the second spell set's tiles over 768 frames of the card.
void spell_tint(int a) {
    // t picks one of six 128-frame steps and u ramps 0..127 inside it; each step moves one channel
    // so it ends where the next begins. For a = 300, t = 300 and u = 44, giving (128, 33, 0). The
    // brightness stays set for the tiles drawn next.
    const int t = a % 768;
    const int u = a % 128;
    if (t < 128)
        SetDrawBright(u, 0, 128);
    else if (t < 256)
        SetDrawBright(128, 0, 128 - u);
    else if (t < 384)
        SetDrawBright(128, static_cast<int>(0.75 * u), 0);
    else if (t < 512)
        SetDrawBright(128 - u, 96, 0);
    else if (t < 640)
        SetDrawBright(0, 96, u);
    else
        SetDrawBright(0, static_cast<int>(96 - 0.75 * u), 128);
}

void spell_tiles(int set, int a) {
    const bool fading = a <= spell_fade_frames;
    int tile, p, mode, alpha;
    switch (set) {
        case 0:
            // p counts 512 down to 1, so q = p / 2 moves the tiles half a pixel a frame across one
            // 256-pixel tile; sets 1 and 2 do the same over 384-pixel tiles, set 2 in the opposite
            // direction.
            p = 512 - play.frame % 512;
            tile = 256;
            mode = DX_BLENDMODE_ALPHA;
            alpha = 192;
            break;
        case 1:
            p = 768 - play.frame % 768;
            tile = 384;
            mode = DX_BLENDMODE_ADD;
            alpha = 80;
            spell_tint(a);
            break;
        default:
            p = play.frame % 768;
            tile = 384;
            mode = DX_BLENDMODE_ADD;
            alpha = 208;
            break;
    }
    // During the first 40 frames of the card the tiles fade in too: set 0 at a = 10 is drawn at
    // alpha 192 * 10 / 40 = 48.
    if (fading) alpha = alpha * a / spell_fade_frames;
    const double q = p / 2.0;
    const double ox = FIELD_X + shake.shake_x, oy = FIELD_Y + shake.shake_y;
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    SetDrawBlendMode(mode, alpha);
    const int image = img.back_layer[set][1];
    // A 3x3 grid of tiles shifted diagonally by q, spanning q - tile to q + 2 * tile on each axis.
    for (int i = -tile; i <= tile; i += tile)
        for (int j = -tile; j <= tile; j += tile)
            DrawGraphF(static_cast<float>(q - i + ox), static_cast<float>(q - j + oy), image, TRUE);
}
}  // namespace

void graph_back_stage() {
    if (play.stage >= 0 && play.stage <= 2)
        graph_back_sway();
    else if (play.stage == 3)
        graph_back_extra();
}

void graph_back_spell() {
    // An out-of-range boss kind would index past spell_set: it is reported and nothing at all is
    // drawn.
    if (boss.kind < 0 || boss.kind >= BOSS_KIND_N) {
        printfDx("boss.kind違反\n");
        return;
    }
    const int set = spell_set[boss.kind];
    // A negative spell count counts as frame 0 of the card.
    const int a = boss.spell_cnt < 0 ? 0 : boss.spell_cnt;
    const bool fading = a <= spell_fade_frames;
    // For the first 40 frames the stage background shows through while the opaque spell base fades
    // in at alpha a * 255 / 40 (a = 20 gives 127); after that the base covers it, so the stage is
    // not drawn.
    if (fading) graph_back_stage();
    clip_field();
    if (fading) SetDrawBlendMode(DX_BLENDMODE_ALPHA, a * 255 / spell_fade_frames);
    DrawGraph(FIELD_X, FIELD_Y, img.back_layer[set][0], FALSE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    spell_tiles(set, a);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    // spell_tint may have left a colour set; brightness returns to full here, which also ends
    // graph_back's dimming for the rest of the pass.
    SetDrawBright(255, 255, 255);
    clip_screen();
    SetDrawMode(DX_DRAWMODE_NEAREST);
}

// Stage start: stage_cnt 0 gives 255 and 15 gives 128, reaching 0 at 30. Clear in stages 0 and 1:
// clear_cnt 60 gives 0, 75 gives 127, and 90 onward is clamped to 255.
int back_fade_alpha() {
    if (play.clear_flag == 0 && play.stage_cnt < fade_in_frames)
        return 255 - 255 * play.stage_cnt / fade_in_frames;
    if ((play.stage == 0 || play.stage == 1) && play.clear_flag != 0 &&
        play.clear_cnt >= clear_fade_start) {
        const int alpha = (play.clear_cnt - clear_fade_start) * 255 / fade_in_frames;
        return alpha > 255 ? 255 : alpha;
    }
    return 0;
}

void graph_back() {
    // A bomb's darkening is set before anything is drawn and undone at the end of the pass.
    const bool dimmed = play.back_bright != 255;
    if (dimmed) SetDrawBright(play.back_bright, play.back_bright, play.back_bright);
    // Boss shot types 2 and 3 get the spell-card background; everything else, no boss included,
    // gets the stage's own.
    if (boss.flag != 0 && (boss.shottype == 2 || boss.shottype == 3))
        graph_back_spell();
    else
        graph_back_stage();
    if (camera.active) {
        clip_field();
        DrawGraph(FIELD_X, FIELD_Y, img.camera, TRUE);
        clip_screen();
    }
    // The bomb overlay comes after the backgrounds and before the fade box, so a fade covers it
    // too.
    graph_bomb_screen();
    const int alpha = back_fade_alpha();
    if (alpha > 0) field_box(alpha);
    // The brightening step is taken here only while dimmed; back_bright_step itself does nothing
    // at full brightness.
    if (dimmed) {
        SetDrawBright(255, 255, 255);
        back_bright_step();
    }
}

// Bombs darken the background; it brightens back step by step, drawn or not.
void back_bright_step() {
    // A step of 0, which bombs hold while darkening, keeps the brightness where it is; once
    // rising, it stops at 255 and clears the step, so 250 plus a step of 10 gives 255 and step 0.
    if (play.back_bright == 255) return;
    play.back_bright += play.back_bright_step;
    if (play.back_bright >= 255) {
        play.back_bright = 255;
        play.back_bright_step = 0;
    }
}
