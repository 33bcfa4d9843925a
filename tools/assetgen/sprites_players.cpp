// The three heroines seen from behind (they face up the field), their options, the focus mark
// and the boss position marker.
// Tavel: lantern shrine maiden, red and amber, big bow, a paper lantern on a stick.
// Oleska: sea witch, indigo and teal, wide hat and a cape.
// Kyuna: moon-girl, violet and white, silver hair and long ribbons, a crescent over her head.
#include <cmath>

#include "sprites.h"

namespace sprites {
namespace {

struct Pose {
    double bob;    // vertical offset of the body (px)
    double lean;   // -1 leaning left .. +1 leaning right
    double phase;  // 0..1 loop phase for cloth and hair
};

// Fills the current path with a top-left lit gradient between light and dark.
void shade(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, double a = 1.0) {
    const Rgb lo = paint::darken(base, 0.35), hi = paint::lighten(base, 0.25);
    paint::set_pattern(cr, paint::linear(x0, y0, x1, y1,
                                         {{0, paint::with_alpha(hi, a)},
                                          {0.5, paint::with_alpha(base, a)},
                                          {1, paint::with_alpha(lo, a)}}));
    cairo_fill(cr);
}

void quad(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3,
          double y3) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_line_to(cr, x3, y3);
    cairo_close_path(cr);
}

// Legs with shoes, below the hem.
void legs(cairo_t* cr, const Pose& p, Rgb sock, Rgb shoe) {
    const double swing = std::sin(p.phase * 2 * kPi) * 0.6;
    for (int s = -1; s <= 1; s += 2) {
        const double x = 16 + s * 2.2 + p.lean * 0.8;
        const double y1 = 45.5 + (s > 0 ? swing : -swing) * 0.5;
        cairo_rectangle(cr, x - 1.2, 38 + p.bob, 2.4, y1 - 38 - p.bob);
        paint::set(cr, sock);
        cairo_fill(cr);
        paint::ellipse_path(cr, x, y1, 1.6, 1.1);
        paint::set(cr, shoe);
        cairo_fill(cr);
    }
}

// A flared skirt from the waist (y0) to the hem (y1); hem sways with the lean.
void skirt(cairo_t* cr, const Pose& p, double y0, double y1, double top_w, double hem_w, Rgb c,
           Rgb trim) {
    const double sway = -p.lean * 2.2 + std::sin(p.phase * 2 * kPi) * 0.4;
    const double t = y0 + p.bob, b = y1 + p.bob * 0.5;
    cairo_move_to(cr, 16 - top_w / 2, t);
    cairo_line_to(cr, 16 + top_w / 2, t);
    cairo_curve_to(cr, 16 + hem_w / 2 - 1, t + 4, 16 + hem_w / 2 + sway, b - 3,
                   16 + hem_w / 2 + sway, b);
    // Scalloped hem.
    const int folds = 4;
    for (int i = 0; i < folds; ++i) {
        const double xa = 16 + hem_w / 2 + sway - (i + 1) * hem_w / folds;
        cairo_curve_to(cr, xa + hem_w / folds * 0.7, b + 1.6, xa + hem_w / folds * 0.3, b + 1.6, xa,
                       b);
    }
    cairo_curve_to(cr, 16 - hem_w / 2 + sway, b - 3, 16 - hem_w / 2 + 1, t + 4, 16 - top_w / 2, t);
    cairo_close_path(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    shade(cr, c, 16 - hem_w / 2, t, 16 + hem_w / 2, b);
    // Fold lines.
    for (int i = 1; i < folds; ++i) {
        const double xb = 16 - hem_w / 2 + sway + i * hem_w / folds;
        const double xt = 16 - top_w / 2 + i * top_w / folds;
        cairo_move_to(cr, xt, t + 2);
        cairo_line_to(cr, xb, b);
    }
    paint::set(cr, paint::darken(c, 0.45), 0.6);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    // Trim along the hem.
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, b - 1.6, 32, 4);
    paint::set(cr, trim);
    cairo_fill(cr);
    cairo_restore(cr);
}

void torso(cairo_t* cr, const Pose& p, double w, Rgb c) {
    const double t = 19.5 + p.bob;
    quad(cr, 16 - w / 2, t, 16 + w / 2, t, 16 + w / 2 - 1.5, 29 + p.bob, 16 - w / 2 + 1.5,
         29 + p.bob);
    shade(cr, c, 16 - w / 2, t, 16 + w / 2, t + 10);
}

// Sleeve from the shoulder hanging down and a little back with the lean.
void sleeve(cairo_t* cr, const Pose& p, int side, double width, double len, Rgb c, Rgb cuff) {
    const double sx = 16 + side * 4.3, sy = 20.5 + p.bob;
    const double ex = sx + side * 2.4 - p.lean * 1.5, ey = sy + len;
    cairo_move_to(cr, sx - 1.5, sy);
    cairo_line_to(cr, sx + 1.5, sy);
    cairo_line_to(cr, ex + side * width / 2, ey);
    cairo_line_to(cr, ex - side * width / 2, ey);
    cairo_close_path(cr);
    shade(cr, c, sx - 3, sy, sx + 3, ey);
    cairo_rectangle(cr, ex - width / 2, ey - 1.4, width, 1.4);
    paint::set(cr, cuff);
    cairo_fill(cr);
}

// Back of the head: a round hair mass with a few strands.
void head_back(cairo_t* cr, const Pose& p, double r, Rgb hair) {
    const double cx = 16 + p.lean * 0.7, cy = 12.5 + p.bob;
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    paint::set_pattern(cr, paint::radial2(cx - 2, cy - 3, 0.5, cx, cy, r + 1,
                                          {{0, paint::with_alpha(paint::lighten(hair, 0.45), 1)},
                                           {0.45, paint::with_alpha(hair, 1)},
                                           {1, paint::with_alpha(paint::darken(hair, 0.4), 1)}}));
    cairo_fill(cr);
    // Strands.
    paint::set(cr, paint::darken(hair, 0.45), 0.7);
    cairo_set_line_width(cr, 0.6);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, cx + i * 0.8, cy - r + 1.2);
        cairo_curve_to(cr, cx + i * 2.2, cy - 1, cx + i * 2.6, cy + 2, cx + i * 2.4, cy + r - 0.5);
    }
    cairo_stroke(cr);
}

// Long hair hanging down the back, swaying opposite to the lean.
void long_hair(cairo_t* cr, const Pose& p, double len, double w, Rgb hair) {
    const double cx = 16 + p.lean * 0.7, cy = 12.5 + p.bob;
    const double sway = -p.lean * 3 + std::sin(p.phase * 2 * kPi) * 0.8;
    cairo_move_to(cr, cx - w / 2, cy);
    cairo_curve_to(cr, cx - w / 2 - 1, cy + len * 0.5, cx - w / 2 + sway, cy + len * 0.8,
                   cx - w / 3 + sway, cy + len);
    cairo_curve_to(cr, cx + sway, cy + len + 1.5, cx + sway, cy + len + 1.5, cx + w / 3 + sway,
                   cy + len);
    cairo_curve_to(cr, cx + w / 2 + sway, cy + len * 0.8, cx + w / 2 + 1, cy + len * 0.5,
                   cx + w / 2, cy);
    cairo_close_path(cr);
    shade(cr, hair, cx - w / 2, cy, cx + w / 2, cy + len);
}

// ---- Tavel ----
void lantern(cairo_t* cr, double x, double y, double swing, double phase) {
    // A paper lantern hanging from a short stick.
    cairo_move_to(cr, x - 3, y - 9);
    cairo_line_to(cr, x, y - 4);
    paint::set(cr, paint::hex(0x5a3418));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y - 4);
    cairo_rotate(cr, swing);
    const double glow = 0.8 + 0.2 * std::sin(phase * 2 * kPi);
    paint::halo(cr, 0, 4.5, 9, paint::hex(0xffa030), 0.45 * glow);
    paint::ellipse_path(cr, 0, 4.5, 3.2, 3.8);
    paint::set_pattern(cr, paint::radial(-0.6, 4, 4,
                                         {{0, paint::hexa(0xfff4c0, 1)},
                                          {0.5, paint::hexa(0xffb838, 1)},
                                          {1, paint::hexa(0xd8501c, 1)}}));
    cairo_fill(cr);
    cairo_rectangle(cr, -2, 0.6, 4, 1);
    cairo_rectangle(cr, -2, 7.8, 4, 1);
    paint::set(cr, paint::hex(0x3a1a10));
    cairo_fill(cr);
    cairo_restore(cr);
}

void draw_tavel(cairo_t* cr, const Pose& p) {
    const Rgb hair = paint::hex(0x8a3420), red = paint::hex(0xd02838), white = paint::hex(0xf2ece4);
    const Rgb amber = paint::hex(0xffb02c);
    long_hair(cr, p, 15, 9.5, hair);
    legs(cr, p, paint::hex(0xf0ece8), paint::hex(0x3a1c16));
    skirt(cr, p, 26.5, 41, 10, 19, red, paint::hex(0xffc050));
    torso(cr, p, 9.5, white);
    // Red collar band across the shoulders.
    cairo_rectangle(cr, 11.5, 19.6 + p.bob, 9, 1.6);
    paint::set(cr, red);
    cairo_fill(cr);
    sleeve(cr, p, -1, 5.5, 8.5, white, red);
    sleeve(cr, p, 1, 5.5, 8.5, white, red);
    head_back(cr, p, 6.6, hair);
    // Big amber bow on the back of the head, ribbon tails fluttering.
    const double bx = 16 + p.lean * 0.7, by = 7.6 + p.bob;
    const double flap = std::sin(p.phase * 2 * kPi) * 0.8;
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx + s * 3, by - 5 - flap * 0.4, bx + s * 8.5, by - 4.5, bx + s * 7.5,
                       by + 0.5);
        cairo_curve_to(cr, bx + s * 7, by + 3, bx + s * 3, by + 2, bx, by);
        cairo_close_path(cr);
        shade(cr, amber, bx - 8, by - 5, bx + 8, by + 3);
        cairo_move_to(cr, bx + s * 5.5, by + 1.5);
        cairo_curve_to(cr, bx + s * 6.8 - p.lean * 1.5, by + 5, bx + s * 7.2 - p.lean * 2 + flap,
                       by + 8, bx + s * 6.8 - p.lean * 3 + flap, by + 11);
        paint::set(cr, paint::darken(amber, 0.15));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    cairo_arc(cr, bx, by, 1.6, 0, 2 * kPi);
    paint::set(cr, red);
    cairo_fill(cr);
    // The lantern, held out to the right, swinging against the motion.
    lantern(cr, 25.5 - p.lean * 1.2, 31 + p.bob, -p.lean * 0.5 + std::sin(p.phase * 2 * kPi) * 0.12,
            p.phase);
}

// ---- Oleska ----
void draw_oleska(cairo_t* cr, const Pose& p) {
    const Rgb hair = paint::hex(0x2ab0b4), indigo = paint::hex(0x2a2c7a),
              teal = paint::hex(0x22b8a8);
    const Rgb cape = paint::hex(0x1e1c52);
    // Cape: behind everything, billowing against the motion.
    const double sway = -p.lean * 3.5 + std::sin(p.phase * 2 * kPi) * 0.9;
    cairo_move_to(cr, 11, 19 + p.bob);
    cairo_line_to(cr, 21, 19 + p.bob);
    cairo_curve_to(cr, 25, 28 + p.bob, 27 + sway, 36, 26 + sway, 43);
    cairo_curve_to(cr, 21 + sway, 44.5, 11 + sway, 44.5, 6 + sway, 43);
    cairo_curve_to(cr, 5 + sway, 36, 7, 28 + p.bob, 11, 19 + p.bob);
    cairo_close_path(cr);
    shade(cr, cape, 8, 19, 24, 44);
    cairo_move_to(cr, 6.6 + sway, 42.7);
    cairo_curve_to(cr, 11 + sway, 44.1, 21 + sway, 44.1, 25.4 + sway, 42.7);
    paint::set(cr, teal);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    long_hair(cr, p, 13, 11, hair);
    legs(cr, p, paint::hex(0x1a1838), paint::hex(0x0e0c20));
    const Rgb dress = paint::hex(0x4c5ad8);
    skirt(cr, p, 27, 39.5, 9, 14, dress, teal);
    torso(cr, p, 9, dress);
    // A driftwood staff with a glowing sea-glass orb, held on the left.
    const double st = -p.lean * 1.2;
    cairo_move_to(cr, 6.5 + st, 40 + p.bob);
    cairo_line_to(cr, 7.5 + st, 18 + p.bob);
    paint::set(cr, paint::hex(0x8a6a48));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    paint::glow_orb(cr, 7.6 + st, 16.5 + p.bob, 3.4, teal, 0.45);
    sleeve(cr, p, -1, 6.5, 8, cape, teal);
    sleeve(cr, p, 1, 6.5, 8, cape, teal);
    head_back(cr, p, 6.2, hair);
    // Wide-brimmed hat with a bent point and a teal band.
    const double hx = 16 + p.lean * 0.9, hy = 9 + p.bob;
    paint::ellipse_path(cr, hx, hy, 14.5, 3.8);
    shade(cr, indigo, hx - 13, hy - 3, hx + 13, hy + 3);
    const double tip = -p.lean * 2 + std::sin(p.phase * 2 * kPi) * 0.6;
    cairo_move_to(cr, hx - 6.5, hy - 0.5);
    cairo_curve_to(cr, hx - 4, hy - 6, hx - 1, hy - 9, hx + 3 + tip, hy - 9.5);
    cairo_curve_to(cr, hx + 6 + tip, hy - 8.5, hx + 6.5 + tip, hy - 6.5, hx + 4.5 + tip, hy - 7);
    cairo_curve_to(cr, hx + 3, hy - 5, hx + 5, hy - 2, hx + 6.5, hy - 0.5);
    cairo_close_path(cr);
    shade(cr, indigo, hx - 6, hy - 9, hx + 6, hy);
    cairo_move_to(cr, hx - 6.3, hy - 1.6);
    cairo_curve_to(cr, hx - 2, hy - 0.4, hx + 2, hy - 0.4, hx + 6.3, hy - 1.6);
    paint::set(cr, teal);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A pale shell charm on the band.
    cairo_arc(cr, hx + 3.6, hy - 1.4, 1.1, 0, 2 * kPi);
    paint::set(cr, paint::hex(0xfff0d8));
    cairo_fill(cr);
}

// ---- Kyuna ----
void draw_kyuna(cairo_t* cr, const Pose& p) {
    const Rgb hair = paint::hex(0xc4bce8), violet = paint::hex(0x9a5cf0),
              white = paint::hex(0xf6f2ff);
    const Rgb ribbon = paint::hex(0xb070ff);
    // Long ribbons streaming down and back, rippling.
    for (int s = -1; s <= 1; s += 2) {
        const double x0 = 16 + s * 6 + p.lean * 0.7, y0 = 11 + p.bob;
        const double trail = -p.lean * 5;
        cairo_move_to(cr, x0, y0);
        const int segs = 6;
        for (int i = 1; i <= segs; ++i) {
            const double t = double(i) / segs;
            const double wave =
                std::sin((t * 2.2 + p.phase + (s > 0 ? 0.5 : 0)) * 2 * kPi) * 1.6 * t;
            cairo_line_to(cr, x0 + s * (1 + 3 * t) + trail * t + wave, y0 + t * 33);
        }
        paint::set(cr, ribbon);
        cairo_set_line_width(cr, 1.8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    long_hair(cr, p, 22, 10, hair);
    legs(cr, p, white, paint::hex(0x5a3a9a));
    skirt(cr, p, 26.5, 40.5, 9, 16, white, violet);
    torso(cr, p, 9, white);
    cairo_rectangle(cr, 11.8, 26 + p.bob, 8.4, 1.5);
    paint::set(cr, violet);
    cairo_fill(cr);
    sleeve(cr, p, -1, 6, 9, white, violet);
    sleeve(cr, p, 1, 6, 9, white, violet);
    head_back(cr, p, 6.3, hair);
    // Violet bows where the ribbons start.
    for (int s = -1; s <= 1; s += 2) {
        paint::ellipse_path(cr, 16 + s * 6.2 + p.lean * 0.7, 11 + p.bob, 1.6, 1.9);
        paint::set(cr, violet);
        cairo_fill(cr);
    }
    // Crescent floating over the head, glowing.
    const double mx = 16 + p.lean * 1.2, my = 3.6 + p.bob + std::sin(p.phase * 2 * kPi) * 0.4;
    paint::halo(cr, mx, my, 5, paint::hex(0xe8d8ff), 0.55);
    cairo_arc(cr, mx, my, 2.6, 0, 2 * kPi);
    cairo_arc_negative(cr, mx + 1.2, my - 0.8, 2.2, 2 * kPi, 0);
    paint::set(cr, paint::hex(0xfff8d8));
    cairo_fill(cr);
}

using DrawFn = void (*)(cairo_t*, const Pose&);

void heroine_sheet(const std::string& path, DrawFn draw, Rgb outline, Rgb rim) {
    Canvas sheet(256, 144);
    for (int row = 0; row < 3; ++row)
        for (int a = 0; a < 8; ++a) {
            Pose p{};
            p.phase = a / 8.0;
            p.bob = std::sin(p.phase * 2 * kPi) * 0.8;
            if (row > 0) {
                const double dir = row == 1 ? -1.0 : 1.0;
                p.lean = dir * (a < 4 ? (a + 1) / 4.0 : 1.0);
                if (a < 4) p.phase = 0;
                p.bob = a < 4 ? 0 : std::sin(p.phase * 2 * kPi) * 0.4;
            }
            Canvas cell(32, 48);
            cairo_t* cr = cell.cr();
            cairo_save(cr);
            // Lean the whole figure about its waist.
            cairo_translate(cr, 16, 30);
            cairo_rotate(cr, p.lean * 0.16);
            cairo_translate(cr, -16, -30);
            draw(cr, p);
            cairo_restore(cr);
            paint::outline(cell.surface(), outline, 0.9);
            // A faint coloured rim light keeps her visible on the dark sea.
            glow_into_cell(sheet.cr(), cell.surface(), a * 32, row * 48, rim, 1, 0.55);
        }
    sheet.save(path);
}

// ---- options ----
void option_image(const std::string& path, int who) {
    Canvas c(20, 20);
    cairo_t* cr = c.cr();
    const double cx = 10, cy = 10;
    if (who == 0) {
        // A tiny lantern orb with four amber petals.
        for (int k = 0; k < 4; ++k) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, k * kPi / 2);
            paint::ellipse_path(cr, 0, -6, 2, 3.2);
            paint::set(cr, paint::hex(0xff7a20), 0.95);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        paint::glow_orb(cr, cx, cy, 6, paint::hex(0xffb030), 0.4);
    } else if (who == 1) {
        // A pale sea-glass pearl inside an indigo spiral shell with a silver edge: her shots'
        // colours, and nothing like the saturated cyan of the enemy bullets.
        cairo_arc(cr, cx, cy, 7.5, 0, 1.6 * kPi);
        paint::set(cr, paint::hex(0x2a2c7a));
        cairo_set_line_width(cr, 2.6);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, 7.5, 0, 1.6 * kPi);
        paint::set(cr, paint::hex(0xd8e4ee));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        paint::set_pattern(cr, paint::radial(cx - 1.2, cy - 1.4, 5.2,
                                             {{0, paint::hexa(0xffffff, 1)},
                                              {0.45, paint::hexa(0xd0f4ea, 1)},
                                              {1, paint::hexa(0x6a78b0, 1)}}));
        cairo_arc(cr, cx, cy, 4.6, 0, 2 * kPi);
        cairo_fill_preserve(cr);
        paint::set(cr, paint::hex(0x1a1c50));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    } else {
        // A faceted moonstone in a gold ring: a dark-edged gem shape and a gold and violet
        // pairing that no enemy bullet has (a white crescent read as a stage-3 bullet).
        paint::halo(cr, cx, cy, 9.5, paint::hex(0x9a60ff), 0.45);
        cairo_arc(cr, cx, cy, 8.0, 0, 2 * kPi);
        paint::set(cr, paint::hex(0xffd060), 0.9);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
        for (int k = 0; k < 6; ++k) {
            const double a = k * kPi / 3 - kPi / 2;
            const double r = k % 3 == 0 ? 6.2 : 5.0;  // taller than wide, like a cut stone
            if (k == 0)
                cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
            else
                cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        }
        cairo_close_path(cr);
        cairo_pattern_t* gem = paint::linear(cx - 4, cy - 6, cx + 4, cy + 6,
                                             {{0, paint::hexa(0xe8d0ff, 1)},
                                              {0.5, paint::hexa(0x9a58f0, 1)},
                                              {1, paint::hexa(0x4a1aa0, 1)}});
        paint::set_pattern(cr, gem);
        cairo_fill_preserve(cr);
        paint::set(cr, paint::hex(0x1a0840));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - 2.4, cy - 3.0);
        cairo_line_to(cr, cx, cy - 4.6);
        cairo_line_to(cr, cx + 0.6, cy - 1.2);
        cairo_close_path(cr);
        paint::set(cr, Rgb{1, 1, 1}, 0.85);
        cairo_fill(cr);
    }
    c.save(path);
}

void focus_mark(const std::string& path) {
    // Two of these counter-rotate over the hit point: a rune ring with gaps and ticks.
    Canvas c(64, 62);
    cairo_t* cr = c.cr();
    const double cx = 32, cy = 31;
    const Rgb ring = paint::hex(0xffd8a0), glow = paint::hex(0xff8040);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 3; ++k) {
        const double a0 = k * 2 * kPi / 3;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, 24, a0 + 0.15, a0 + 2 * kPi / 3 - 0.15);
    }
    paint::glow_stroke(cr, glow, 1.4, 5, 0.9);
    for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6 + kPi / 12;
        const double r0 = (k % 3 == 0) ? 15 : 18;
        cairo_move_to(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0);
        cairo_line_to(cr, cx + std::cos(a) * 21, cy + std::sin(a) * 21);
    }
    paint::set(cr, ring, 0.85);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
        const double a = k * 2 * kPi / 3 - kPi / 2;
        paint::star_path(cr, cx + std::cos(a) * 28.5, cy + std::sin(a) * 28.5, 4, 2.6, 0.9, a);
    }
    paint::set(cr, Rgb{1, 1, 1}, 0.95);
    cairo_fill(cr);
    // The hit point itself: white with a red rim, always on top.
    cairo_arc(cr, cx, cy, 3.6, 0, 2 * kPi);
    paint::set(cr, paint::hex(0xe01830));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 2.4, 0, 2 * kPi);
    paint::set(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
    c.save(path);
}

void boss_marker(const std::string& path) {
    // Sits in the 16-px strip under the field, pointing up at the boss.
    Canvas c(48, 16);
    cairo_t* cr = c.cr();
    paint::halo(cr, 24, 9, 16, paint::hex(0xff5030), 0.45);
    cairo_move_to(cr, 24, 1.5);
    cairo_line_to(cr, 31, 9);
    cairo_line_to(cr, 27, 9);
    cairo_line_to(cr, 27, 14.5);
    cairo_line_to(cr, 21, 14.5);
    cairo_line_to(cr, 21, 9);
    cairo_line_to(cr, 17, 9);
    cairo_close_path(cr);
    paint::set_pattern(
        cr,
        paint::linear(0, 1, 0, 15, {{0, paint::hexa(0xfff0c0, 1)}, {1, paint::hexa(0xff4020, 1)}}));
    cairo_fill_preserve(cr);
    paint::set(cr, paint::hex(0x5a0a10));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, 24 + s * 10, 12);
        cairo_line_to(cr, 24 + s * 21, 12);
    }
    paint::set(cr, paint::hex(0xffa060), 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    c.save(path);
}

}  // namespace

void draw_players(const std::string& img) {
    const std::string dir = img + "/player";
    heroine_sheet(dir + "/00.png", draw_tavel, paint::hex(0x1a0808), paint::hex(0xffc070));
    heroine_sheet(dir + "/01.png", draw_oleska, paint::hex(0x06081a), paint::hex(0x60fff0));
    heroine_sheet(dir + "/02.png", draw_kyuna, paint::hex(0x1a0c30), paint::hex(0xe0c0ff));
    for (int i = 0; i < 3; ++i) option_image(dir + "/opt0" + std::to_string(i) + ".png", i);
    focus_mark(dir + "/dot00.png");
    boss_marker(dir + "/marker.png");
}

}  // namespace sprites
