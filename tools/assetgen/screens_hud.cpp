// The play screen's frame and side panel, its digit strips and icons, and the bitmap font.
#include <cmath>
#include <string>

#include "screens.h"

namespace screens {
namespace {

// Play-field window inside the 640x480 frame; it must stay fully transparent.
constexpr int kFieldX0 = 32, kFieldY0 = 16, kFieldX1 = 416, kFieldY1 = 464;
// board01 sits at (429,42); its rows follow the figures drawn over it.
constexpr int kBoard01X = 429, kBoard01Y = 42;
// 429 + 211 reaches the 640-px screen edge. The board covers screen rows 42 to 207.
constexpr int kBoard01W = 211, kBoard01H = 166;

// ---- bitmap font ----

void special_glyph(cairo_t* cr, int code) {
    // Draws codes 127 and 128 as their own icons, and any other code as the open box (only 129
    // reaches this from font00). All use white 1.3-px strokes with round ends, in the 14-px cell's
    // coordinates.
    cairo_set_line_width(cr, 1.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 1, 1, 1);
    switch (code) {
        // A left-pointing key outline with its tip at (1,7) and an X inside it.
        case 127:  // delete: a key pointing left with a cross in it
            cairo_move_to(cr, 1.0, 7.0);
            cairo_line_to(cr, 4.0, 3.5);
            cairo_line_to(cr, 9.5, 3.5);
            cairo_line_to(cr, 9.5, 10.5);
            cairo_line_to(cr, 4.0, 10.5);
            cairo_close_path(cr);
            cairo_stroke(cr);
            cairo_move_to(cr, 5.0, 5.5);
            cairo_line_to(cr, 8.0, 8.5);
            cairo_move_to(cr, 8.0, 5.5);
            cairo_line_to(cr, 5.0, 8.5);
            cairo_stroke(cr);
            break;
        case 128:  // end: the return arrow
            // A stem down the right side and across to x 2, then a filled triangle head pointing
            // left.
            cairo_move_to(cr, 8.5, 3.0);
            cairo_line_to(cr, 8.5, 8.5);
            cairo_line_to(cr, 2.0, 8.5);
            cairo_stroke(cr);
            cairo_move_to(cr, 1.0, 8.5);
            cairo_line_to(cr, 4.2, 5.6);
            cairo_line_to(cr, 4.2, 11.4);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        default:  // 129 space mark: an open box
            cairo_move_to(cr, 1.5, 7.5);
            cairo_line_to(cr, 1.5, 10.5);
            cairo_line_to(cr, 8.5, 10.5);
            cairo_line_to(cr, 8.5, 7.5);
            cairo_stroke(cr);
            break;
    }
}

// Codes 32 to 139 go into 108 cells of 14x14 on 18 columns by 6 rows, a 252x84 image. Codes below
// 127 are font glyphs, 127 to 129 are drawn by special_glyph, and 130 to 139 are left blank.
void font00(const std::string& dir) {
    constexpr int kCell = 14, kCols = 18, kCells = 108;
    Canvas c(kCell * kCols, kCell * 6);
    cairo_t* cr = c.cr();
    small_text_mode(cr, true);
    const Font f{kMono, 12.0, true};
    // Every cell shares one font, so it is selected once before the loop.
    select_font(cr, f);
    for (int k = 0; k < kCells; ++k) {
        const int code = 32 + k;
        paint::CellScope scope(cr, paint::cell(k, kCols, kCell, kCell));
        if (code >= 127) {
            if (code <= 129) special_glyph(cr, code);
            continue;
        }
        // A one-character, null-terminated string for cairo_show_text.
        const char s[2] = {static_cast<char>(code), 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        // Centre the ink on x = 5 (the glyph is drawn 9 px apart: ink in 1..9).
        const double x = std::round(5.0 - (e.x_bearing + e.width * 0.5));
        cairo_move_to(cr, x, 11.0);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_show_text(cr, s);
    }
    // Applied once after every glyph is drawn, over the whole surface.
    pixel_rim(c.surface(), hex(0x0b0d26), 0.95);
    c.save(img(dir, "other/font00.png"));
}

// ---- digit strips ----

struct DigitSpec {
    // File name under other/.
    const char* file;
    // Cell width and height, and the number of cells in the strip.
    int cw, ch, n;
    Font font;
    // Baseline y inside each cell.
    double baseline;
    Look look;
    bool rim;  // pixel rim (tiny sizes) instead of a stroked outline
};

// Draws a strip of d.n cells. Cells 0 to 9 hold the digits and cell 10, if present, holds extra.
// Strips with n = 10 never use extra.
void digits(const std::string& dir, const DigitSpec& d, const char* extra) {
    Canvas c(d.cw * d.n, d.ch);
    cairo_t* cr = c.cr();
    small_text_mode(cr, d.rim);
    for (int k = 0; k < d.n; ++k) {
        std::string s = k < 10 ? std::string(1, static_cast<char>('0' + k)) : extra;
        paint::CellScope scope(cr, paint::cell(k, d.n, d.cw, d.ch));
        // Rim strips leave a 1.5-px margin and outlined strips leave outline_w + 0.5. For num01
        // that fits the digit into 16 - 3.1 = 12.9 px.
        Font f = fit(cr, d.font, s, d.cw - (d.rim ? 1.5 : d.look.outline_w + 0.5));
        select_font(cr, f);
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.c_str(), &e);
        // Centres the ink on the cell's midline. Rim strips are rounded to whole pixels so that
        // pixel_rim has hard edges to trace.
        double x = d.cw * 0.5 - (e.x_bearing + e.width * 0.5);
        if (d.rim) x = std::round(x);
        text(cr, f, d.look, s, x, d.baseline);
    }
    if (d.rim) pixel_rim(c.surface(), hex(0x080a20), 0.9);
    c.save(img(dir, std::string("other/") + d.file));
}

void digit_strips(const std::string& dir) {
    // cream fades white to pale gold; score copies it, adds a 2.6-px dark outline and swaps in a
    // pale blue foot.
    Look white = look_plain(hex(0xffffff), hex(0), 0);
    Look cream;
    cream.top = paint::with_alpha(hex(0xffffff), 1);
    cream.bottom = paint::with_alpha(hex(0xffe3a8), 1);
    Look score = cream;
    score.outline = paint::with_alpha(hex(0x10122e), 1);
    score.outline_w = 2.6;
    score.bottom = paint::with_alpha(hex(0xbfe2ff), 1);
    Look big = look_gold(3.0, 3, 0.6);

    // num00 and num04 have 11 cells, adding "/" and "%". num03 and num05 share the same spec.
    digits(dir, {"num00.png", 8, 9, 11, {kDejaSans, 9.5, true}, 8, cream, true}, "/");
    digits(dir, {"num01.png", 16, 20, 10, {kDejaSans, 18.5, true}, 17, score, false}, "");
    digits(dir, {"num02.png", 11, 12, 10, {kDejaSans, 11.5, true}, 11, score, false}, "");
    digits(dir, {"num03.png", 8, 8, 10, {kDejaSans, 8.5, true}, 7.5, white, true}, "");
    digits(dir, {"num04.png", 27, 33, 11, {kDisplay, 33, false}, 28, big, false}, "%");
    digits(dir, {"num05.png", 8, 8, 10, {kDejaSans, 8.5, true}, 7.5, white, true}, "");
}

// ---- icons, difficulty labels, fps point ----

void board02(const std::string& dir) {
    // Three 18x20 cells: the decimal point, a half star and a full star.
    Canvas c(54, 20);
    cairo_t* cr = c.cr();
    // e0: the decimal point between the power digits (hundreds at x512, tens at x532).
    {
        paint::CellScope s(cr, paint::cell(0, 3, 18, 20));
        // A dark 2-px ring is stroked with the path kept, then filled in cream, so the fill covers
        // the inner half of the ring.
        paint::ellipse_path(cr, 9.0, 17.0, 1.9, 1.9);
        cairo_set_source_rgb(cr, 0.06, 0.07, 0.18);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke_preserve(cr);
        paint::set(cr, hex(0xfff1d0));
        cairo_fill(cr);
    }
    // Draws a full star. When alpha_right < 1, it wipes the right half to transparent and redraws
    // only that half as a dim outline with a muted fill at alpha_right.
    auto star = [&](double alpha_right) {
        paint::halo(cr, 9, 10.5, 9, kAmber, 0.35);
        paint::star_path(cr, 9, 10.5, 5, 7.6, 3.3, -paint::kPi / 2);
        cairo_set_source_rgb(cr, 0.16, 0.06, 0.02);
        cairo_set_line_width(cr, 1.8);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_pattern_t* p = paint::linear(0, 3, 0, 18,
                                           {{0, paint::hexa(0xfffbe0, 1)},
                                            {0.55, paint::hexa(0xffc457, 1)},
                                            {1, paint::hexa(0xe0662a, 1)}});
        paint::set_pattern(cr, p);
        cairo_fill(cr);
        if (alpha_right < 1) {
            // Half bomb: the right half is only a dim outline.
            cairo_save(cr);
            // The clip covers x 9 to 18, everything right of the star's centre at x 9.
            // save/restore drops the clip afterwards.
            cairo_rectangle(cr, 9, 0, 9, 20);
            cairo_clip(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            paint::star_path(cr, 9, 10.5, 5, 7.6, 3.3, -paint::kPi / 2);
            cairo_set_source_rgba(cr, 0.16, 0.06, 0.02, 0.8);
            cairo_set_line_width(cr, 1.8);
            cairo_stroke_preserve(cr);
            paint::set(cr, hex(0x6a4a5a), alpha_right);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    };
    {
        paint::CellScope s(cr, paint::cell(1, 3, 18, 20));
        star(0.55);
    }
    {
        paint::CellScope s(cr, paint::cell(2, 3, 18, 20));
        star(1.0);
    }
    c.save(img(dir, "other/board02.png"));
}

// Five 67x16 label rows, each word with its own fill and glow colours.
void dif(const std::string& dir) {
    struct Lv {
        const char* word;
        uint32_t top, bottom, glow;
    };
    const Lv lv[5] = {{"EASY", 0xe8fff0, 0x5fdc8a, 0x1f9a55},
                      {"NORMAL", 0xeaf6ff, 0x62b4ff, 0x2266cc},
                      {"HARD", 0xfff3e0, 0xffa040, 0xc85414},
                      {"LUNATIC", 0xffeefa, 0xe46cff, 0x9a2ad0},
                      {"EXTRA", 0xfff0f0, 0xff5a6a, 0xc01830}};
    Canvas c(67, 80);
    cairo_t* cr = c.cr();
    small_text_mode(cr, false);
    for (int i = 0; i < 5; ++i) {
        paint::CellScope s(cr, paint::cell(i, 1, 67, 16));
        Look l;
        l.top = paint::hexa(lv[i].top, 1);
        l.bottom = paint::hexa(lv[i].bottom, 1);
        l.outline = paint::hexa(0x0a0a1e, 1);
        l.outline_w = 2.2;
        l.glow = hex(lv[i].glow);
        l.glow_r = 2;
        l.glow_alpha = 0.8;
        // Fitting to 52 px keeps the side diamonds inside the 67-px cell. At the widest, 33.5 ±
        // (26 + 4.5 + 2.3) spans 0.7 to 66.3.
        Font f = fit(cr, {kSans, 13.5, true}, lv[i].word, 52);
        text(cr, f, l, lv[i].word, 33.5, 12.5, Align::centre);
        // Small diamonds either side.
        const double half = text_width(cr, f, lv[i].word) * 0.5;
        for (int side = -1; side <= 1; side += 2) {
            const double x = 33.5 + side * (half + 4.5);
            cairo_move_to(cr, x, 5.5);
            cairo_line_to(cr, x + 2.3, 8.2);
            cairo_line_to(cr, x, 10.9);
            cairo_line_to(cr, x - 2.3, 8.2);
            cairo_close_path(cr);
            paint::set(cr, hex(lv[i].bottom));
            cairo_fill(cr);
        }
    }
    c.save(img(dir, "other/dif.png"));
}

// A 7x8 image holding a white 2x2 dot at (3,5), given a dark pixel rim.
void fps_point(const std::string& dir) {
    Canvas c(7, 8);
    cairo_rectangle(c.cr(), 3, 5, 2, 2);
    cairo_set_source_rgb(c.cr(), 1, 1, 1);
    cairo_fill(c.cr());
    pixel_rim(c.surface(), hex(0x080a20), 0.9);
    c.save(img(dir, "other/fps.png"));
}

// ---- the frame and the side panel ----

// A paper lantern hanging from a cord, glowing from inside.
void lantern(cairo_t* cr, double cx, double cy, double s) {
    // All sizes scale with s. Order matters: halo, cord, caps, body, ribs, tassel, each over the
    // last.
    paint::halo(cr, cx, cy, 70 * s, kAmber, 0.35);
    cairo_set_source_rgba(cr, 0.1, 0.05, 0.03, 0.9);
    cairo_set_line_width(cr, 1.2 * s);
    cairo_move_to(cr, cx, cy - 80 * s);
    cairo_line_to(cr, cx, cy - 30 * s);
    cairo_stroke(cr);
    // Caps.
    for (int k = -1; k <= 1; k += 2) {
        // Caps centred at cy ± 27s, just beyond the body's 25s half height, 26s wide by 7s tall.
        paint::rounded_rect_path(cr, cx - 13 * s, cy + k * 27 * s - 3.5 * s, 26 * s, 7 * s, 2 * s);
        paint::set(cr, hex(0x2a1a12));
        cairo_fill(cr);
    }
    // Body.
    paint::ellipse_path(cr, cx, cy, 21 * s, 25 * s);
    cairo_pattern_t* body = paint::radial(cx - 4 * s, cy - 4 * s, 26 * s,
                                          {{0, paint::hexa(0xfff6d8, 1)},
                                           {0.45, paint::hexa(0xffb54a, 1)},
                                           {1, paint::hexa(0xc2401c, 1)}});
    paint::set_pattern(cr, body);
    cairo_fill(cr);
    // Ribs.
    cairo_set_line_width(cr, 0.8 * s);
    cairo_set_source_rgba(cr, 0.55, 0.18, 0.06, 0.55);
    for (int r = -3; r <= 3; ++r) {
        const double y = cy + r * 7 * s;
        // Each rib's half width follows the ellipse. For r = 3 the offset is 21 of 25, giving hw =
        // 21s * sqrt(1 - 0.7056) ≈ 11.4s. max() keeps the square root's argument from going
        // negative.
        const double hw = 21 * s * std::sqrt(std::max(0.0, 1 - std::pow(r * 7.0 / 25.0, 2)));
        cairo_move_to(cr, cx - hw, y);
        cairo_curve_to(cr, cx - hw * 0.5, y + 1.5 * s, cx + hw * 0.5, y + 1.5 * s, cx + hw, y);
        cairo_stroke(cr);
    }
    // Tassel.
    cairo_set_source_rgba(cr, 0.75, 0.15, 0.1, 0.9);
    cairo_set_line_width(cr, 1.6 * s);
    cairo_move_to(cr, cx, cy + 30 * s);
    cairo_line_to(cr, cx, cy + 44 * s);
    cairo_stroke(cr);
}

// The full 640x480 frame. The field window is cleared last, so nothing drawn before it survives
// inside the window.
void board00(const std::string& dir) {
    Canvas c(640, 480);
    cairo_t* cr = c.cr();
    // Night-blue ground with faint drifting mist.
    shade(c.surface(), [](int x, int y) {
        const double n = paint::fbm(11, x / 90.0, y / 60.0, 4);
        const double t = y / 480.0;
        Rgb a = paint::mix(hex(0x0d1030), hex(0x0a2036), t);
        // Raising n to 2.2 keeps the mist faint except where the noise is high.
        a = paint::mix(a, hex(0x24336a), std::pow(n, 2.2) * 0.8);
        return Rgba{a.r, a.g, a.b, 1};
    });
    // Seigaiha wave scales, very faint, over the side panel.
    cairo_save(cr);
    // Clipped to the side panel, right of x 416. restore drops the clip.
    cairo_rectangle(cr, kFieldX1, 0, 640 - kFieldX1, 480);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1);
    for (int row = 0; row < 26; ++row) {
        for (int col = 0; col < 14; ++col) {
            // 26 rows 10 px apart from y 240, with odd rows shifted 12 px. Each scale is three
            // concentric upper half arcs of radius 11, 7.5 and 4. new_sub_path stops connecting
            // lines between the arcs. Alpha rises from 0.07 toward 0.12 down the rows.
            const double cx = 416 + col * 24 + (row % 2) * 12, cy = row * 10.0 + 240;
            for (int ring = 0; ring < 3; ++ring) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx, cy, 11 - ring * 3.5, paint::kPi, 2 * paint::kPi);
            }
            cairo_set_source_rgba(cr, 0.45, 0.7, 0.85, 0.07 + 0.05 * row / 26.0);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    // Lantern and the game's name in the lower panel.
    lantern(cr, 528, 318, 1.25);
    small_text_mode(cr, false);
    text(cr, {kDisplay, 36}, look_gold(3.0, 6, 0.6), "Tidegate", 528, 420, Align::centre);
    Look sub = look_moon(2.0, 3, 0.4);
    text(cr, {kSerif, 14.5, false, true}, sub, "~ Lantern Reverie ~", 528, 442, Align::centre);
    // A framed plate behind the figures (board01 and the digits sit on it).
    paint::rounded_rect_path(cr, 424.5, 39.5, 211, 170, 8);
    cairo_pattern_t* plate = paint::linear(
        0, 40, 0, 210, {{0, paint::hexa(0x050716, 0.55)}, {1, paint::hexa(0x050716, 0.35)}});
    paint::set_pattern(cr, plate);
    cairo_fill_preserve(cr);
    paint::set(cr, kGold, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Plate behind the difficulty label (centred at (530,29), 67x16).
    paint::rounded_rect_path(cr, 488.5, 18.5, 83, 22, 5);
    cairo_set_source_rgba(cr, 0.02, 0.03, 0.1, 0.75);
    cairo_fill_preserve(cr);
    paint::set(cr, kGold, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Gold frame around the field, outside the window.
    const double fx = kFieldX0, fy = kFieldY0, fw = kFieldX1 - kFieldX0, fh = kFieldY1 - kFieldY0;
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_rectangle(cr, fx - 6, fy - 6, fw + 12, fh + 12);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_rectangle(cr, fx - 3.5, fy - 3.5, fw + 7, fh + 7);
    // The gradient spans the whole canvas height: pale gold at the top and bottom, darker in the
    // middle.
    cairo_pattern_t* g = paint::linear(0, 0, 0, 480,
                                       {{0, paint::hexa(0xffe7a0, 1)},
                                        {0.5, paint::hexa(0xc8902e, 1)},
                                        {1, paint::hexa(0xffe7a0, 1)}});
    paint::set_pattern(cr, g);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, fx - 1, fy - 1, fw + 2, fh + 2);
    cairo_set_source_rgba(cr, 0.02, 0.02, 0.08, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Corner knots.
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the right side and i / 2 the bottom, placing each knot on a corner of the
        // gold line.
        const double x = i % 2 ? fx + fw + 3.5 : fx - 3.5, y = i / 2 ? fy + fh + 3.5 : fy - 3.5;
        cairo_move_to(cr, x, y - 4);
        cairo_line_to(cr, x + 4, y);
        cairo_line_to(cr, x, y + 4);
        cairo_line_to(cr, x - 4, y);
        cairo_close_path(cr);
        paint::set(cr, hex(0xffe7a0));
        cairo_fill(cr);
    }
    // The window itself: punched out.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, fx, fy, fw, fh);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    c.save(img(dir, "other/board00.png"));
}

// Six label rows placed by screen row. top is relative to the board, so HiScore at 45 gets top 3,
// baseline 19 and underline at 24.
void board01(const std::string& dir) {
    Canvas c(kBoard01W, kBoard01H);
    cairo_t* cr = c.cr();
    small_text_mode(cr, false);
    struct Row {
        const char* label;
        int screen_y;
    };
    const Row rows[6] = {{"HiScore", 45}, {"Score", 68},  {"Player", 102},
                         {"Bomb", 125},   {"Power", 159}, {"Graze", 182}};
    Look l = look_gold(2.4, 3, 0.45);
    for (const Row& r : rows) {
        const double top = r.screen_y - kBoard01Y;
        // Underline spanning the figures.
        cairo_pattern_t* p = paint::linear(0, 0, kBoard01W - 14, 0,
                                           {{0, paint::hexa(0xf3d27a, 0.9)},
                                            {0.6, paint::hexa(0x6fc3d8, 0.5)},
                                            {1, paint::hexa(0x6fc3d8, 0.0)}});
        paint::set_pattern(cr, p);
        cairo_rectangle(cr, 2, top + 21, kBoard01W - 14, 1);
        cairo_fill(cr);
        // Labels are fitted to 76 px from bold italic serif 16.5.
        Font f = fit(cr, {kSerif, 16.5, true, true}, r.label, 76);
        text(cr, f, l, r.label, 3, top + 16);
    }
    c.save(img(dir, "other/board01.png"));
}

}  // namespace

// Each call saves its own image.
void gen_hud(const std::string& dir) {
    font00(dir);
    digit_strips(dir);
    board02(dir);
    dif(dir);
    fps_point(dir);
    board00(dir);
    board01(dir);
}

}  // namespace screens
