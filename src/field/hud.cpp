// Screen shake, the message list and the play-screen HUD: side panel, point value, boss marker,
// spell banner and spell bonus.
#include "field/hud.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "assets/assets.h"
#include "core/boss.h"
#include "core/game.h"
#include "core/play_math.h"
#include "core/play_rand.h"
#include "core/slot_pool.h"
#include "field/field.h"
#include "field/item.h"
#include "field/play.h"
#include "field/player.h"
#include "platform/kit.h"

// Shared screen-shake state. shake_start arms it and shake_update advances it once a frame. The
// item, star, score pop-up and laser drawing passes add shake_x and shake_y to their positions.
shake_t shake;
// Fixed pool of on-screen messages; a slot is live while flag is 1 or more. mes_add fills a slot,
// mes_update ends it on its kind's schedule, and mes_clear wipes the whole list.
mes_t mes[MES_MAX];

namespace {

// Decimal digits of v, units first; returns the count (one digit for 0).
int digits_of(uint32_t v, int out[12]) {
    // The do-while runs at least once, so 0 still yields the single digit 0. Example: 305 gives
    // out = {5, 0, 3} and returns 3.
    int n = 0;
    do {
        out[n++] = static_cast<int>(v % 10);
        v /= 10;
    } while (v > 0 && n < 12);
    return n;
}

// Draws the units digit at right_x and each higher digit 12 pixels further left, with no leading
// zeros; 305 at 608 puts 5 at 608, 0 at 596 and 3 at 584.
void draw_number_right(uint32_t v, int right_x, int y) {
    int d[12];
    const int n = digits_of(v, d);
    for (int k = 0; k < n; k++) DrawGraph(right_x - 12 * k, y, img.num01[d[k]], TRUE);
}

// Positions are field-relative and shifted by FIELD_X/FIELD_Y. Kind 49 is drawn centred on its
// point, scaled and turning by -PI/32 per frame of its count. Every other kind is drawn from its
// top-left corner. The blend mode is put back to none afterwards so later draws are not tinted by
// this message's alpha.
void graph_mes_one(const mes_t& m) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, m.alpha);
    if (m.kind == 49) {
        DrawRotaGraphF(static_cast<float>(m.x + FIELD_X), static_cast<float>(m.y + FIELD_Y),
                       m.scale, -m.cnt * PI / 32, m.image, TRUE);
    } else {
        int w = 0, h = 0;
        GetGraphSize(m.image, &w, &h);
        const float x = static_cast<float>(m.x + FIELD_X), y = static_cast<float>(m.y + FIELD_Y);
        // Only the height follows scale; the width stays the image's own, so a growing scale
        // stretches the message downwards.
        DrawExtendGraphF(x, y, x + w, y + static_cast<float>(h * m.scale), m.image, TRUE);
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

}  // namespace

// Restarts the count even if a shake is already running, so a new call replaces the old amplitude
// and length.
void shake_start(int amp, int duration) {
    shake.flag = 1;
    shake.cnt = 0;
    shake.amp = amp;
    shake.duration = duration;
}

// Picks fresh random offsets every frame. cnt is raised before the test, so with duration 3 the
// first three updates shake and the fourth zeroes the offsets and stops.
void shake_update() {
    if (shake.flag != 1) return;
    shake.shake_x = static_cast<int>(rand_range(shake.amp));
    shake.shake_y = static_cast<int>(rand_range(shake.amp));
    shake.cnt += 1;
    if (shake.cnt > shake.duration) {
        shake.flag = 0;
        shake.shake_x = 0;
        shake.shake_y = 0;
    }
}

// Returns the slot, or -1 when every slot is taken. For kinds 1, 3, 10 and 40 the list takes over
// the image handle and deletes it when the message ends.
int mes_add(int kind, int image, int alpha, double x, double y, double scale) {
    const int i = slot_take(mes);
    if (i < 0) return -1;
    mes_t& m = mes[i];
    m.flag = 1;
    m.kind = kind;
    m.image = image;
    m.alpha = alpha;
    m.x = x;
    m.y = y;
    m.scale = scale;
    return i;
}

// Stage titles, the demo sign and the dialogue's captions are loaded when shown; the list
// releases them.
namespace {
bool mes_owns_image(int kind) { return kind == 1 || kind == 3 || kind == 10 || kind == 40; }
}  // namespace

// Live messages' owned images are deleted before the memset; zeroing first would lose the handles.
void mes_clear() {
    for (const mes_t& m : mes)
        if (m.flag >= 1 && mes_owns_image(m.kind)) DeleteGraph(m.image);
    std::memset(mes, 0, sizeof mes);
}

// cnt is read before it is raised, so each kind's schedule sees 0 on its first update. An owned
// image is deleted on the same frame its message ends.
void mes_update() {
    for (mes_t& m : mes) {
        if (m.flag < 1) continue;
        const int c = m.cnt;
        switch (m.kind) {
            case 1:
                // Kind 1 gains 2 alpha a frame over frames 0–127 (256 in all) and holds until 256.
                // It then loses 2 a frame from 257 and ends at 385.
                if (c < 128) m.alpha += 2;
                if (c >= 257) m.alpha -= 2;
                if (c >= 385) m.flag = 0;
                break;
            case 2:
                // Kind 2 grows its scale by 0.125 a frame for 8 frames, a total of 1.0. From frame
                // 53 it loses 32 alpha a frame and ends at 65.
                if (c < 8) m.scale += 0.125;
                if (c >= 53) m.alpha -= 32;
                if (c >= 65) m.flag = 0;
                break;
            case 3:
                if (c == 0) m.alpha = 255;
                // Equals 255 * (130 - c) / 30: frame 101 gives 246 and frame 129 gives 8, and the
                // message ends at 130.
                if (c >= 101 && c <= 129) m.alpha = (33150 - 255 * c) / 30;
                if (c >= 130) m.flag = 0;
                break;
            case 10:
                // The talk hook may be absent and is checked before the call. While a talk line is
                // shown, the caption fades in over frames 0–30 and holds until 300. Otherwise it
                // loses 9 alpha a frame and ends once that reaches 0.
                if (play.talk_flag >= 1 && field_links.talk_line_shown &&
                    field_links.talk_line_shown()) {
                    if (c < 31) {
                        m.alpha = 255 * c / 30;
                    } else if (c <= 300) {
                        m.alpha = 255;
                    } else if (c <= 320) {
                        // Equals 255 * (320 - c) / 20: frame 301 gives 242 and frame 320 gives 0.
                        // The caption ends at 321.
                        m.alpha = (81600 - 255 * c) / 20;
                    } else {
                        m.flag = 0;
                    }
                } else {
                    m.alpha -= 9;
                    if (m.alpha <= 0) m.flag = 0;
                }
                break;
            case 40:
                // Kind 40 swings between 159 and 255 with a 150-frame period. mes_update never
                // ends it, so only mes_clear removes it.
                m.alpha = static_cast<int>(207 + 48 * pm::cos(c * 2 * PI / 150));
                break;
            case 49:
                // Kind 49 heads each frame for (640, 480) in field coordinates. Its step shrinks
                // from 8 pixels at frame 0 to 2.1 at frame 59, while alpha falls by 5 and scale by
                // 0.0125 a frame. It ends after 60 updates, or sooner if its scale drops below 0.
                if (c < 60) {
                    const double a = pm::atan2(480 - m.y, 640 - m.x);
                    m.x += pm::cos(a) * (80 - c) * 0.1;
                    m.y += pm::sin(a) * (80 - c) * 0.1;
                }
                m.alpha -= 5;
                m.scale -= 0.0125;
                if (m.scale < 0 || c + 1 >= 60) m.flag = 0;
                break;
            default:
                break;
        }
        if (m.flag == 0 && mes_owns_image(m.kind)) DeleteGraph(m.image);
        m.cnt += 1;
    }
}

// Slots are drawn in index order, so a higher slot covers a lower one where they overlap.
void graph_mes() {
    for (const mes_t& m : mes)
        if (m.flag >= 1) graph_mes_one(m);
}

// Draws the side panel at fixed screen coordinates. The difficulty icon is drawn only for values
// 0–4, and each icon row stops at 16.
void graph_board() {
    DrawGraph(0, 0, img.board[0], TRUE);
    DrawGraph(429, 42, img.board[1], TRUE);
    if (play.difficult >= 0 && play.difficult <= 4)
        DrawRotaGraph(530, 29, 1.0, 0, img.dif[play.difficult], TRUE);
    draw_number_right(play.hiscore, 608, 45);
    draw_number_right(play.score, 608, 68);
    // One icon per life beyond the current one: life 3 shows 2 icons.
    for (int i = 0; i < play.life - 1 && i < 16; i++)
        DrawGraph(513 + 13 * i, 102, img.board_icon[2], TRUE);
    int i = 0;
    // Each full icon stands for 2 bomb units and an odd unit adds a half icon after them. Bomb 5
    // draws full icons at 513 and 526 and the half icon at 539.
    for (; i < play.bomb / 2 && i < 16; i++) DrawGraph(513 + 13 * i, 125, img.board_icon[2], TRUE);
    if (play.bomb % 2 == 1) DrawGraph(513 + 13 * i, 125, img.board_icon[1], TRUE);
    const int p = play.power < 0 ? 0 : play.power;
    DrawGraph(521, 159, img.board_icon[0], TRUE);
    // Hundreds use the larger num01 digits and tens and units the smaller num02 ones; power 128
    // shows 1, 2, 8. A negative power shows as 000.
    DrawGraph(512, 159, img.num01[(p / 100) % 10], TRUE);
    DrawGraph(532, 166, img.num02[(p / 10) % 10], TRUE);
    DrawGraph(540, 166, img.num02[p % 10], TRUE);
    int d[12];
    const int n = digits_of(static_cast<uint32_t>(play.graze < 0 ? 0 : play.graze), d);
    // d[n - 1 - k] puts the most significant digit first, so graze grows rightwards from 512.
    // Graze 1234 puts 1 at 512 and 2 at 524.
    for (int k = 0; k < n; k++) DrawGraph(512 + 12 * k, 182, img.num01[d[n - 1 - k]], TRUE);
}

// Goes translucent while pl.corner_fade is above 0, for example alpha 135 at fade 5.
void graph_point() {
    if (pl.corner_fade > 0) SetDrawBlendMode(DX_BLENDMODE_ALPHA, 255 - 24 * pl.corner_fade);
    DrawRotaGraph(40, 456, 1.0, 0, img.item[0], TRUE);
    int v = play.point < 0 ? 0 : play.point;
    // Draws from the units digit leftwards, 7 pixels apart, with leading zeros. A start at 86
    // gives six digits (86 down to 51), so 1234 shows as 001234. From 1,000,000 up the start is 93
    // and seven digits show.
    for (int x = play.point >= 1000000 ? 93 : 86; x > 44; x -= 7) {
        DrawRotaGraph(x, 455, 1.0, 0, img.num00[v % 10], TRUE);
        v /= 10;
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// Hidden on any frame where the current attack's schedule time ends in 1, which makes the marker
// blink. Drawing is clipped to the strip under the field, and the full screen area is restored
// afterwards.
void graph_boss_marker() {
    if (!boss.flag) return;
    if (boss.shotkind >= 0 && boss.shotkind < BOSS_ATTACK_MAX &&
        boss_sched.time[boss.shotkind] % 10 == 1)
        return;
    SetDrawArea(32, 464, 416, 480);
    // Alpha is 75 when the boss is level with the player and reaches its 255 cap once they are 72
    // pixels apart.
    double a = std::fabs(boss.x - pl.x) * 2.5 + 75;
    if (a > 255) a = 255;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(a));
    DrawRotaGraphF(static_cast<float>(boss.x + 32), 472.0f, 1.0, 0, img.marker, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawArea(0, 0, 640, 480);
}

namespace {

// The card's name in the play screen's text face, right-aligned to `right` less a gap, so that
// at rest it stays clear of the timer's digits (x 388 on). A name wider than the banner's dark
// strip is narrowed to fit it, so it never runs over the boss's name and stars at the left.
void draw_spell_name(int right, int y, double scale) {
    // strip_w is 211. The fit test uses the unscaled width, so a 300-pixel name at scale 1 gets a
    // horizontal scale of 211/300 and ends exactly 211 wide. The vertical scale always stays
    // `scale`.
    constexpr int timer_gap = 21;
    constexpr int strip_w = 232 - timer_gap;
    right -= timer_gap;
    const int w = GetDrawFormatStringWidthToHandle(game.font[0], "%s", boss.name);
    const double sx = w > strip_w ? scale * strip_w / w : scale;
    const int drawn_w = static_cast<int>(w * sx);
    DrawExtendFormatStringToHandle(right - drawn_w, y, sx, scale, game.white, game.font[0], "%s",
                                   boss.name);
}

}  // namespace

namespace {
// Frames of the slide-out: the strip (at 16 pixels a frame) has left the field after 16; the
// name reaches the field's edge after 2.
constexpr int banner_out_frames = 16, words_out_frames = 3;
}  // namespace

void graph_spell_banner() {
    const int k = pl.top_fade;
    // Scales every alpha by (1 - top_fade/12): top_fade 6 halves it and 12 hides the banner.
    auto fade = [k](double a) { return static_cast<int>(a - a * k / 12); };
    // The ended card's banner slides out even when a normal attack or no boss follows it. Its
    // words fade within the first frames, before the field's edge can cut them ("Surf S"), and
    // the strip fades as it goes.
    if (boss.bonus_show) {
        const int cb = boss.bonus_show_cnt;
        if (cb >= banner_out_frames) return;
        // The strip moves right 16 pixels a frame and its alpha falls linearly from 192 to 0 over
        // 16 frames. The words show at full, two-thirds and one-third alpha on frames 0–2, then
        // vanish.
        const double strip_left = 1 - static_cast<double>(cb) / banner_out_frames;
        const double words_left = cb >= words_out_frames
                                      ? 0
                                      : 1 - static_cast<double>(cb) / words_out_frames;
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, fade(192 * strip_left));
        DrawGraph(160 + 16 * cb, 11, img.spell[0], TRUE);
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, fade(255 * words_left));
        draw_spell_name(405 + 16 * cb, 31, 1);
        DrawGraph(224 + 16 * cb, 50, img.spell[1], TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        return;
    }
    // Past this point the banner shows only for a live boss whose shottype is 2 or 3.
    if (!boss.flag || (boss.shottype != 2 && boss.shottype != 3)) return;
    const int c = boss.spell_cnt;
    double banner_a = 192, name_a = 255, name_s = 1, size = 1;
    if (c < 28) {
        // Over the first 28 frames the strip and name ease in by 2t - t^2. The name's scale falls
        // from 4 to 1 by 1 + 3(1 - t)^2, which is the line below.
        const double t = c < 0 ? 0 : c / 28.0;
        banner_a = 192 * (2 * t - t * t);
        name_a = 255 * (2 * t - t * t);
        name_s = 4 - 6 * t + 3 * t * t;
    }
    if (c < 56) {
        const double u = c < 0 ? 0 : c / 56.0;
        // The strip's size follows the same curve from 4 down to 1, but over 56 frames.
        size = 4 - 6 * u + 3 * u * u;
    }
    double y = 11, second_a = 255;
    // The banner waits at y 379 until frame 63. It rises on a quadratic to 195 at frame 90, where
    // both branches meet, then eases to 11 at frame 116 and rests there. The second line stays
    // hidden until frame 90, then fades in linearly over 26 frames.
    if (c <= 63) {
        y = 379;
        second_a = 0;
    } else if (c <= 89) {
        y = 379 - (c - 64) * (c - 64) * 184.0 / 676;
        second_a = 0;
    } else if (c <= 115) {
        y = 195 - (c - 90) * 368.0 / 26 + (c - 90) * (c - 90) * 184.0 / 676;
        second_a = 255.0 * (c - 90) / 26;
    }
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, fade(banner_a));
    // The strip stays right-aligned at 416 and grows leftwards and downwards with size: 256 by 44
    // at size 1, four times that at size 4.
    DrawExtendGraphF(static_cast<float>(416 - 256 * size), static_cast<float>(y), 416.0f,
                     static_cast<float>(y + 44 * size), img.spell[0], TRUE);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, fade(name_a));
    draw_spell_name(405, static_cast<int>(y + 20), name_s);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, fade(second_a));
    DrawGraph(224, 50, img.spell[1], TRUE);
    if (boss.bonus > 0) {
        int v = boss.bonus;
        // Eight digits with leading zeros, from x 317 down to 268, 7 pixels apart.
        for (int x = 317; x >= 262; x -= 7) {
            DrawRotaGraph(x, 55, 1.0, 0, img.num00[v % 10], TRUE);
            v /= 10;
        }
    } else {
        DrawRotaGraph(294, 55, 1.0, 0, img.mini_failed, TRUE);
    }
    // Each count is 0 when the hook is absent and is capped at 99. Each is shown as two digits
    // with glyph 10 between them, so values 3 and 12 read 03, glyph, 12.
    int got = field_links.spell_history ? field_links.spell_history(0) : 0;
    int tried = field_links.spell_history ? field_links.spell_history(1) : 0;
    if (got > 99) got = 99;
    if (tried > 99) tried = 99;
    DrawRotaGraph(370, 55, 1.0, 0, img.num00[got % 10], TRUE);
    DrawRotaGraph(363, 55, 1.0, 0, img.num00[got / 10], TRUE);
    DrawRotaGraph(377, 55, 1.0, 0, img.num00[10], TRUE);
    DrawRotaGraph(391, 55, 1.0, 0, img.num00[tried % 10], TRUE);
    DrawRotaGraph(384, 55, 1.0, 0, img.num00[tried / 10], TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// Draws the bonus caption while it is shown. A zero or negative award shows the failed image
// instead, at full alpha until frame 120 and then fading out over 12 frames, with alpha clamped at
// 0.
void graph_spell_bonus() {
    if (!boss.bonus_show) return;
    const int cb = boss.bonus_show_cnt;
    if (boss.bonus_award <= 0) {
        int a = 255;
        if (cb > 120) a = 255 - (cb - 120) * 255 / 12;
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, a < 0 ? 0 : a);
        DrawExtendGraph(144, 112, 304, 144, img.failed, TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        return;
    }
    // For the first 30 frames the image dims to half brightness on 2 frames in every 4, which
    // makes it flash.
    if (cb < 30 && cb % 4 < 2) SetDrawBright(128, 128, 128);
    // From frame 120 the image and the digits are squashed to zero height linearly, reaching
    // nothing at 132.
    const double a = cb <= 120 ? 1 : 1 - (cb - 120) / 12.0;
    DrawExtendGraphF(104, 110, 344, static_cast<float>(110 + 35 * a), img.bonus, TRUE);
    int d[12];
    const int n = digits_of(static_cast<uint32_t>(boss.bonus_award), d);
    for (int k = 0; k < n; k++) {
        const int x = 246 - 12 * k;
        // Digits run leftwards from 246 and stop at 162, so at most eight are shown.
        if (x <= 150) break;
        // Each digit starts its hop 2 frames after the one to its right. In hop frames 1–4 it
        // rises to -10 (frame 1 is -4.375), holds for frames 5–6, then drops back to 0 at frame
        // 10.
        const int m = cb - 15 - 2 * k;
        double off = 0;
        if (m > 0) {
            if (m <= 4) {
                off = (4 - m) * (4 - m) * 0.625 - 10;
            } else if (m <= 6) {
                off = -10;
            } else if (m <= 10) {
                off = (m - 6) * (m - 6) * 0.625 - 10;
            }
        }
        // Digits wait below until their hop starts.
        const float y = static_cast<float>(150 + off);
        DrawExtendGraphF(static_cast<float>(x), y, static_cast<float>(x + 16),
                         y + static_cast<float>(20 * a), img.num01[d[k]], TRUE);
    }
    SetDrawBright(255, 255, 255);
}

// Nothing is drawn while the given bonus is 0.
void graph_clear_bonus() {
    const uint32_t bonus = last_stage_bonus_given();
    if (bonus == 0) return;
    const int t = play.clear_cnt - 300;
    // Fades in from clear_cnt 300: t 0 gives alpha 12, t 19 gives 242, and from t 20 on it is 255.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, t < 20 ? (t + 1) * 255 / 21 : 255);
    // "Clear Bonus" over the amount, centred in the field like the spell-card bonus.
    const char* label = "Clear Bonus";
    const int w = GetDrawFormatStringWidthToHandle(game.font[0], "%s", label);
    // The label is drawn at double size, so a left edge of centre - w centres its 2w width on
    // FIELD_X + 192.
    DrawExtendFormatStringToHandle(FIELD_X + 192 - w, 196, 2.0, 2.0, game.white, game.font[0],
                                   "%s", label);
    int d[12];
    const int n = digits_of(bonus, d);
    // Each digit is 12 pixels wide, so starting 6n to the left centres the number. Seven digits
    // start 42 pixels left of centre, with the units digit at left + 72.
    const int left = FIELD_X + 192 - n * 6;
    for (int k = 0; k < n; k++) DrawGraph(left + 12 * (n - 1 - k), 232, img.num01[d[k]], TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}
