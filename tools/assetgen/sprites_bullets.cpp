// Enemy and boss bullets, the laser strip, the appear/vanish flashes, the player shots and the
// camera frame. Bullets are glowing shapes: a small pale core of their own colour, a saturated
// body, a thin deep edge and a soft halo. Art that is drawn turned to its heading points up
// (kinds 4..11); player shots point along +x.
//
// Several kinds are drawn additively (the big glows, the flickers, the laser and the flashes), and
// hundreds of them overlap at a card's thickest. Added light only turns white when every channel
// fills, so that art keeps its weakest channel near zero (a pure, saturated body), keeps its core
// small and pale rather than white, and its halo faint: a dense stack then glows in its own colour
// and the bullets, the boss and the timer inside it stay readable.
#include <algorithm>
#include <cmath>
#include <functional>

#include "sprites.h"

namespace sprites {
namespace {

// Writes a premultiplied pixel from a straight colour and alpha.
void put_px(cairo_surface_t* s, int x, int y, Rgb c, double a) {
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    a = std::clamp(a, 0.0, 1.0);
    auto q = [&](double v) {
        return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * a * 255 + 0.5);
    };
    const uint32_t px =
        (static_cast<uint32_t>(a * 255 + 0.5) << 24) | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
    *reinterpret_cast<uint32_t*>(d + y * stride + x * 4) = px;
}

// Fills a w x h block of the sheet at (ox,oy) pixel by pixel; f(u,v) gets the pixel centre
// relative to the block centre and returns colour and alpha.
void pixel_block(Canvas& sheet, int ox, int oy, int w, int h,
                 const std::function<void(double, double, Rgb&, double&)>& f) {
    cairo_surface_flush(sheet.surface());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c;
            double a = 0;
            f(x + 0.5 - w * 0.5, y + 0.5 - h * 0.5, c, a);
            put_px(sheet.surface(), ox + x, oy + y, c, a);
        }
    cairo_surface_mark_dirty(sheet.surface());
}

// The light an additive piece adds: the hue with its weakest channel taken out, so stacked
// copies saturate toward the hue instead of toward white.
// The white bullets have no hue to keep: their light is only dimmed.
Rgb added_tone(Rgb c) {
    const double low = std::min({c.r, c.g, c.b});
    const double high = std::max({c.r, c.g, c.b});
    if (high - low < 0.3) return paint::darken(c, 0.45);
    const double k = high > low ? high / (high - low) : 1;
    return {(c.r - low) * k, (c.g - low) * k, (c.b - low) * k};
}

// The light of pieces drawn in crowds (a whole card's vanishing flashes, crossing lasers): as
// added_tone, but red and green never both fill, since together they saturate to a yellow as
// glaring as white; the white bullets' light is a dim blue-violet that takes many copies to fill.
Rgb crowd_tone(Rgb c) {
    const double low = std::min({c.r, c.g, c.b});
    const double high = std::max({c.r, c.g, c.b});
    if (high - low < 0.3) return {0.18, 0.24, 0.55};
    Rgb t = added_tone(c);
    if (t.r > 0.5 && t.g > 0.5) {
        if (t.r >= t.g)
            t.g = std::min(t.g, 0.6 * t.r);
        else
            t.r = std::min(t.r, 0.6 * t.g);
    }
    return t;
}

// A bright core that still carries the bullet's hue: never pure white, so a crowd of cores does
// not read as one white sheet.
Rgb pale_core(Rgb c) { return paint::mix(c, {1, 1, 1}, 0.72); }

// A round bullet body: deep edge, saturated band, a pale core of fraction `core`.
void orb_body(cairo_t* cr, double cx, double cy, double r, const Hue& h, double core) {
    const Rgb hot = paint::lighten(h.rim, 0.45);
    const Rgb pale = pale_core(h.rim);
    paint::set_pattern(cr,
                       paint::radial(cx, cy, r,
                                     {{0, {pale.r, pale.g, pale.b, 1}},
                                      {core * 0.6, {pale.r, pale.g, pale.b, 1}},
                                      {core, {hot.r, hot.g, hot.b, 1}},
                                      {core + (1 - core) * 0.45, {h.rim.r, h.rim.g, h.rim.b, 1}},
                                      {0.86, {h.rim.r, h.rim.g, h.rim.b, 1}},
                                      {1, {h.deep.r, h.deep.g, h.deep.b, 1}}}));
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
}

// One cell: body drawn by f into a cell-sized canvas, then glowed into the sheet.
void bullet_cell(Canvas& sheet, int x, int y, int w, int h, Rgb glow, int radius, double alpha,
                 const std::function<void(cairo_t*, double, double)>& f) {
    Canvas body(w, h);
    f(body.cr(), w * 0.5, h * 0.5);
    glow_into_cell(sheet.cr(), body.surface(), x, y, glow, radius, alpha);
}

void sheet_of(const std::string& path, int n, int cw, int ch, int radius, double alpha,
              const std::function<void(cairo_t*, double, double, const Hue&, int)>& f,
              int first_colour = 0) {
    Canvas sheet(n * cw, ch);
    for (int i = 0; i < n; ++i) {
        const Hue& h = bullet_hue(first_colour + i);
        bullet_cell(sheet, i * cw, 0, cw, ch, h.rim, radius, alpha,
                    [&](cairo_t* cr, double cx, double cy) { f(cr, cx, cy, h, first_colour + i); });
    }
    sheet.save(path);
}

void small_round(cairo_t* cr, double cx, double cy, const Hue& h, int) {
    orb_body(cr, cx, cy, 4.6, h, 0.42);
}
void bubble(cairo_t* cr, double cx, double cy, const Hue& h, int) {
    // A ring: thick saturated band, thin deep edges, a white centre.
    cairo_arc(cr, cx, cy, 7.6, 0, 2 * kPi);
    paint::set(cr, h.deep);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 6.8, 0, 2 * kPi);
    paint::set(cr, h.rim);
    cairo_fill(cr);
    const Rgb pale = pale_core(h.rim);
    paint::set_pattern(cr, paint::radial(cx, cy, 4.6,
                                         {{0, paint::with_alpha(pale, 1)},
                                          {0.45, paint::with_alpha(pale, 1)},
                                          {1, paint::with_alpha(paint::lighten(h.rim, 0.35), 1)}}));
    cairo_arc(cr, cx, cy, 4.6, 0, 2 * kPi);
    cairo_fill(cr);
}
void star(cairo_t* cr, double cx, double cy, const Hue& h, int) {
    paint::star_path(cr, cx, cy, 5, 8.6, 4.0, -kPi / 2);
    paint::set(cr, h.rim);
    cairo_fill_preserve(cr);
    paint::set(cr, h.deep);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    paint::star_path(cr, cx, cy, 5, 4.8, 2.2, -kPi / 2);
    paint::set(cr, paint::lighten(h.rim, 0.8));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 1.6, 0, 2 * kPi);
    paint::set(cr, pale_core(h.rim));
    cairo_fill(cr);
}
void large_orb(cairo_t* cr, double cx, double cy, const Hue& h, int) {
    orb_body(cr, cx, cy, 12.2, h, 0.36);
    // Glassy highlight up-left.
    paint::set_pattern(
        cr, paint::radial(cx - 3.5, cy - 4, 3, {{0, {1, 1, 1, 0.55}}, {1, {1, 1, 1, 0}}}));
    cairo_arc(cr, cx - 3.5, cy - 4, 4, 0, 2 * kPi);
    cairo_fill(cr);
}
void rice(cairo_t* cr, double cx, double cy, const Hue& h, int) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 4.3 / 7.8, 1.0);
    orb_body(cr, 0, 0, 7.8, h, 0.5);
    cairo_restore(cr);
}
void kunai(cairo_t* cr, double cx, double cy, const Hue& h, int) {
    // Broad leaf blade pointing up, a short grip and a ring at the pommel.
    cairo_move_to(cr, cx, cy - 8.2);
    cairo_curve_to(cr, cx + 5.5, cy - 4.5, cx + 6.8, cy + 1.0, cx + 1.8, cy + 3.2);
    cairo_line_to(cr, cx - 1.8, cy + 3.2);
    cairo_curve_to(cr, cx - 6.8, cy + 1.0, cx - 5.5, cy - 4.5, cx, cy - 8.2);
    cairo_close_path(cr);
    paint::set_pattern(cr, paint::radial(cx, cy - 1.5, 6.5,
                                         {{0, paint::with_alpha(pale_core(h.rim), 1)},
                                          {0.35, paint::with_alpha(paint::lighten(h.rim, 0.5), 1)},
                                          {0.7, paint::with_alpha(h.rim, 1)},
                                          {1, paint::with_alpha(h.rim, 1)}}));
    cairo_fill_preserve(cr);
    paint::set(cr, h.deep);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - 1, cy + 2.8, 2, 2.6);
    paint::set(cr, h.deep);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy + 6.3, 1.5, 0, 2 * kPi);
    paint::set(cr, paint::lighten(h.rim, 0.4));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}
void amulet(cairo_t* cr, double cx, double cy, const Hue& h, int) {
    // A paper charm: pale paper, coloured border and seal, a stroke of ink.
    paint::rounded_rect_path(cr, cx - 4.6, cy - 7.2, 9.2, 14.4, 1.2);
    paint::set(cr, paint::lighten(h.rim, 0.82));
    cairo_fill_preserve(cr);
    paint::set(cr, h.rim);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    paint::rounded_rect_path(cr, cx - 5.4, cy - 8.0, 10.8, 16.0, 1.6);
    paint::set(cr, h.deep);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy - 2.6, 2.2, 0, 2 * kPi);
    paint::set(cr, h.rim);
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy + 0.5);
    cairo_line_to(cr, cx, cy + 5.2);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}
void butterfly(cairo_t* cr, double cx, double cy, const Hue& h, int) {
    // Head up; big fore wings, smaller hind wings, white-hot body.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, side, 1);
        cairo_move_to(cr, 0.5, -1);
        cairo_curve_to(cr, 4, -12, 14, -13, 13, -5);
        cairo_curve_to(cr, 12.5, -1, 6, 0, 0.8, 0.5);
        cairo_close_path(cr);
        cairo_move_to(cr, 0.6, 1);
        cairo_curve_to(cr, 6, 1.5, 11, 5, 8, 10);
        cairo_curve_to(cr, 5.5, 13, 1.5, 8, 0.4, 3);
        cairo_close_path(cr);
        cairo_pattern_t* g =
            paint::radial(0, 0, 14,
                          {{0, paint::with_alpha(paint::lighten(h.rim, 0.85), 1)},
                           {0.35, paint::with_alpha(paint::lighten(h.rim, 0.3), 1)},
                           {0.75, paint::with_alpha(h.rim, 0.95)},
                           {1, paint::with_alpha(h.deep, 0.9)}});
        paint::set_pattern(cr, g);
        cairo_fill_preserve(cr);
        paint::set(cr, h.deep, 0.9);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        // Eye spots.
        cairo_arc(cr, 8.5, -6.5, 1.6, 0, 2 * kPi);
        paint::set(cr, pale_core(h.rim), 0.9);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    paint::ellipse_path(cr, cx, cy, 1.4, 6);
    paint::set(cr, pale_core(h.rim));
    cairo_fill(cr);
}
// Appearing and vanishing flash, drawn additively (a whole card's bullets vanish at once): a
// thin coloured ring and a small core over a faint glow, so that hundreds of them overlapping
// glow in their colour instead of whiting out the boss and the bullets still coming.
void flash(Canvas& sheet, int i) {
    const Hue& h = bullet_hue(i);
    const Rgb tone = crowd_tone(h.rim);
    pixel_block(sheet, i * 32, 0, 32, 32, [&](double u, double v, Rgb& c, double& a) {
        const double d = std::sqrt(u * u + v * v) / 16.0;
        const double glow = std::exp(-d * d * 9.0);
        const double ring = std::exp(-std::pow((d - 0.62) / 0.08, 2));
        const double core = std::exp(-d * d * 90.0);
        a = std::min(1.0, glow * 0.15 + ring * 0.4 + core * 0.3);
        c = paint::mix(tone, {1, 1, 1}, std::min(0.12, core * 0.12));
        if (d >= 1.0) a = 0;
    });
}

// Flickering fire glow, drawn additively and up to three times its size: the radius wobbles with
// angular noise (each variant has its own); a pure-coloured body, a faint halo, a small pale core.
void flicker_glow(Canvas& sheet, int ox, Rgb inner, Rgb outer, uint32_t seed, double strength,
                  int petals) {
    inner = added_tone(inner);
    outer = added_tone(outer);
    pixel_block(sheet, ox, 0, 48, 48, [&](double u, double v, Rgb& c, double& a) {
        const double r = std::sqrt(u * u + v * v);
        const double ang = std::atan2(v, u);
        const double nx = std::cos(ang) * 1.6, ny = std::sin(ang) * 1.6;
        double wob = 0.75 + 0.5 * paint::fbm(seed, nx + 4, ny + 4, 3);
        if (petals > 0) wob *= 0.8 + 0.35 * std::pow(std::fabs(std::cos(ang * petals * 0.5)), 3);
        const double d = r / (22.0 * wob);
        const double glow = std::exp(-d * d * 4.5) * strength * 0.7;
        const double core = std::exp(-(r * r) / 8.0);
        a = std::min(1.0, glow + core * 0.35);
        c = paint::mix(paint::mix(outer, inner, std::exp(-d * d * 6)), {1, 1, 1},
                       std::min(0.3, core * 0.3));
        if (r >= 23.5) a *= std::max(0.0, (24 - r) * 2);
    });
}

// The laser, drawn additively and stretched: crossing beams glow in their colours (never a
// yellow that fills red and green together), with a faint pale core.
void laser_strip(Canvas& sheet, int i) {
    const Hue& h = bullet_hue(i);
    const Rgb tone = crowd_tone(h.rim);
    pixel_block(sheet, i * 16, 0, 16, 16, [&](double u, double v, Rgb& c, double& a) {
        const double d = std::fabs(u) / 8.0;
        const double core = std::exp(-std::pow(d / 0.18, 2));
        const double body = std::exp(-std::pow(d / 0.55, 2));
        a = std::min(1.0, body * 0.6 + core * 0.3);
        c = paint::mix(tone, {1, 1, 1}, core * 0.2);
        // Soft rounded ends at the start and the tip of the beam.
        const double end = std::min(v + 8, 8 - v);
        if (end < 1.0) a *= 0.5 + 0.5 * end;
    });
}

// ---- player shots (art along +x) ----
void save_shot(const std::string& path, int w, int h, Rgb glow, int radius, double alpha,
               const std::function<void(cairo_t*, double, double)>& f) {
    Canvas sheet(w, h);
    bullet_cell(sheet, 0, 0, w, h, glow, radius, alpha, f);
    sheet.save(path);
}

void needle(cairo_t* cr, double x0, double x1, double cy, double half, Rgb rim, Rgb deep) {
    cairo_move_to(cr, x1, cy);
    cairo_curve_to(cr, x1 - (x1 - x0) * 0.3, cy - half, x0 + 3, cy - half, x0, cy);
    cairo_curve_to(cr, x0 + 3, cy + half, x1 - (x1 - x0) * 0.3, cy + half, x1, cy);
    cairo_close_path(cr);
    cairo_pattern_t* g = paint::linear(x0, 0, x1, 0,
                                       {{0, paint::with_alpha(deep, 0.0)},
                                        {0.35, paint::with_alpha(rim, 0.9)},
                                        {0.8, paint::with_alpha(paint::lighten(rim, 0.6), 1)},
                                        {1, {1, 1, 1, 1}}});
    paint::set_pattern(cr, g);
    cairo_fill(cr);
    cairo_move_to(cr, x0 + (x1 - x0) * 0.35, cy);
    cairo_line_to(cr, x1 - 1, cy);
    paint::set(cr, Rgb{1, 1, 1}, 0.95);
    cairo_set_line_width(cr, std::max(1.0, half * 0.5));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void player_shots(const std::string& dir) {
    const Rgb amber = paint::hex(0xffa030), red = paint::hex(0xff3c3c);
    const Rgb violet = paint::hex(0xc890ff);
    // Tavel: lantern-fire bolts and red paper charms.
    save_shot(dir + "/p00.png", 40, 14, amber, 2, 0.9,
              [&](cairo_t* cr, double, double cy) { needle(cr, 2, 38, cy, 4.5, amber, red); });
    save_shot(dir + "/p01.png", 20, 16, red, 2, 0.8, [&](cairo_t* cr, double cx, double cy) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, kPi / 2);  // a charm flying lengthwise
        amulet(cr, 0, 0, bullet_hue(0), 0);
        cairo_restore(cr);
    });
    save_shot(dir + "/p02.png", 36, 10, amber, 2, 0.9, [&](cairo_t* cr, double, double cy) {
        needle(cr, 1, 35, cy, 2.6, paint::hex(0xffd060), amber);
    });
    // Oleska: sea-glass darts and a hollow option beam. Pale, low-saturation sea-glass on deep
    // indigo, and a beam bright at its two edges and dark along its middle: no enemy bullet or
    // laser is pale-edged and hollow, and none shares the cyan bullets' saturated hue.
    const Rgb glass = paint::hex(0xd0f4ea), ink = paint::hex(0x2a2f8a);
    save_shot(dir + "/p03.png", 36, 16, glass, 2, 0.6, [&](cairo_t* cr, double, double cy) {
        needle(cr, 2, 34, cy - 3, 2.5, glass, ink);
        needle(cr, 2, 34, cy + 3, 2.5, glass, ink);
    });
    {
        Canvas beam(256, 24);
        pixel_block(beam, 0, 0, 256, 24, [&](double u, double v, Rgb& c, double& a) {
            const double d = std::fabs(v) / 12.0;
            const double ripple = 0.85 + 0.15 * std::sin(u * 0.0490873852 * 4);  // 4 waves/256 px
            const double rail = std::exp(-std::pow((d - 0.42 * ripple) / 0.1, 2));
            const double body = std::exp(-std::pow(d / (0.55 * ripple), 2));
            a = std::min(1.0, body * 0.35 + rail * 0.9);
            c = paint::mix(ink, glass, std::min(1.0, rail * 1.1));
        });
        beam.save(dir + "/p04.png");
    }
    {
        Canvas burst(48, 48);
        pixel_block(burst, 0, 0, 48, 48, [&](double u, double v, Rgb& c, double& a) {
            const double r = std::sqrt(u * u + v * v) / 24.0;
            const double ang = std::atan2(v, u);
            const double rays = 0.6 + 0.4 * std::pow(std::fabs(std::cos(ang * 4)), 6);
            const double ring = std::exp(-std::pow((r - 0.7) / 0.12, 2));
            const double body = std::exp(-r * r * 3.0) * rays;
            a = std::min(1.0, ring * 0.8 + body);
            c = paint::mix(violet, {1, 1, 1}, std::min(1.0, body * 0.9));
            if (r >= 1.0) a = 0;
        });
        burst.save(dir + "/p99.png");
    }
    // Kyuna: moonlight in gold and violet, the pairing her moonstone options wear. Every shot
    // is two-toned (a violet body inside a gold edge) and long or crescent-shaped, which no
    // enemy bullet is; the comet's head is a four-point glint, not a round orb.
    const Rgb gold = paint::hex(0xffd060), deep_violet = paint::hex(0x6a2cd0);
    save_shot(dir + "/p06.png", 34, 14, gold, 2, 0.7, [&](cairo_t* cr, double, double cy) {
        needle(cr, 2, 32, cy, 4, gold, deep_violet);
        cairo_move_to(cr, 8, cy);
        cairo_line_to(cr, 28, cy);
        paint::set(cr, deep_violet, 0.9);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    });
    save_shot(dir + "/p07.png", 30, 16, gold, 2, 0.8, [&](cairo_t* cr, double, double cy) {
        cairo_move_to(cr, 2, cy);
        cairo_line_to(cr, 20, cy - 3.5);
        cairo_line_to(cr, 20, cy + 3.5);
        cairo_close_path(cr);
        paint::set_pattern(cr, paint::linear(2, 0, 20, 0,
                                             {{0, paint::with_alpha(deep_violet, 0)},
                                              {1, paint::with_alpha(violet, 0.9)}}));
        cairo_fill(cr);
        paint::star_path(cr, 22, cy, 4, 6.5, 1.6, 0);
        paint::set(cr, gold);
        cairo_fill_preserve(cr);
        paint::set(cr, deep_violet, 0.9);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    });
    save_shot(dir + "/p08.png", 44, 32, gold, 3, 0.6, [&](cairo_t* cr, double, double cy) {
        // A violet crescent opening forward inside a gold edge, on a gold trail.
        cairo_move_to(cr, 4, cy);
        cairo_line_to(cr, 30, cy);
        paint::set(cr, gold, 0.7);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_arc(cr, 22, cy, 13, -kPi / 2, kPi / 2);
        cairo_arc_negative(cr, 17, cy, 10.5, kPi / 2, -kPi / 2);
        cairo_close_path(cr);
        paint::set_pattern(cr, paint::linear(8, 0, 36, 0,
                                             {{0, paint::with_alpha(deep_violet, 0.8)},
                                              {1, paint::with_alpha(violet, 1)}}));
        cairo_fill_preserve(cr);
        paint::set(cr, gold);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    });
}

void camera_frame(const std::string& path) {
    // Frames the 248x180 capture box; drawn white so the caught tint reads red.
    Canvas c(264, 196);
    cairo_t* cr = c.cr();
    const double x0 = 8, y0 = 8, w = 248, h = 180;
    cairo_rectangle(cr, x0, y0, w, h);
    paint::set(cr, Rgb{1, 1, 1}, 0.55);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    paint::set(cr, Rgb{1, 1, 1}, 1);
    const double L = 28;
    for (int sx = 0; sx < 2; ++sx)
        for (int sy = 0; sy < 2; ++sy) {
            const double x = x0 + sx * w, y = y0 + sy * h;
            const double dx = sx ? -1 : 1, dy = sy ? -1 : 1;
            cairo_move_to(cr, x, y + dy * L);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x + dx * L, y);
            cairo_stroke(cr);
        }
    // Crosshair and focus ring.
    cairo_set_line_width(cr, 1.5);
    paint::set(cr, Rgb{1, 1, 1}, 0.8);
    const double cx = x0 + w / 2, cy = y0 + h / 2;
    cairo_arc(cr, cx, cy, 18, 0, 2 * kPi);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
        const double a = k * kPi / 2;
        cairo_move_to(cr, cx + std::cos(a) * 10, cy + std::sin(a) * 10);
        cairo_line_to(cr, cx + std::cos(a) * 26, cy + std::sin(a) * 26);
    }
    cairo_stroke(cr);
    // Frame counter marks along the top.
    for (int k = 0; k < 9; ++k) {
        cairo_rectangle(cr, x0 + 62 + k * 14, y0 + 8, 6, 3);
    }
    paint::set(cr, Rgb{1, 1, 1}, 0.6);
    cairo_fill(cr);
    cairo_arc(cr, x0 + 16, y0 + 14, 4, 0, 2 * kPi);
    paint::set(cr, paint::hex(0xff4050), 0.95);
    cairo_fill(cr);
    c.save(path);
}

}  // namespace

void draw_bullets(const std::string& img) {
    const std::string dir = img + "/bullet";
    sheet_of(dir + "/00.png", 8, 12, 12, 1, 0.7, small_round);
    {
        Canvas s(12, 12);
        const Hue& h = bullet_hue(8);
        bullet_cell(s, 0, 0, 12, 12, h.rim, 1, 0.7,
                    [&](cairo_t* cr, double cx, double cy) { small_round(cr, cx, cy, h, 8); });
        s.save(dir + "/00_b.png");
    }
    sheet_of(dir + "/01.png", 8, 18, 18, 2, 0.75, bubble);
    sheet_of(dir + "/02.png", 8, 19, 19, 2, 0.75, star);
    sheet_of(dir + "/03.png", 8, 31, 31, 3, 0.8, large_orb);
    {
        Canvas s(256, 64);
        for (int i = 0; i < 4; ++i) {
            // The big glow, drawn additively: a pure-coloured body with a brighter rim at the
            // edge of its hit circle, a faint halo and a small pale core.
            const Hue& h = bullet_hue(i);
            const Rgb tone = added_tone(h.rim);
            const Rgb deep = added_tone(h.deep);
            pixel_block(s, i * 64, 0, 64, 64, [&](double u, double v, Rgb& c, double& a) {
                const double r = std::sqrt(u * u + v * v) / 32.0;
                const double halo = std::exp(-r * r * 6.0);
                const double body = 1.0 / (1.0 + std::exp((r - 0.56) * 40));
                const double rim = std::exp(-std::pow((r - 0.5) / 0.07, 2));
                const double core = 1.0 / (1.0 + std::exp((r - 0.13) * 45));
                a = std::min(1.0, halo * 0.15 + body * 0.34 + rim * 0.3 + core * 0.35);
                c = paint::mix(paint::mix(deep, tone, std::max(halo, body)), {1, 1, 1}, core * 0.3);
                if (r >= 1) a = 0;
            });
        }
        s.save(dir + "/04.png");
    }
    sheet_of(dir + "/05.png", 8, 13, 18, 1, 0.7, rice);
    sheet_of(dir + "/06.png", 8, 16, 16, 2, 0.7, kunai);
    sheet_of(dir + "/07.png", 9, 16, 16, 2, 0.65, amulet);
    {
        // Flicker variants: 0-3 lantern fire, 4-7 cold sea fire. The sea fire is a deep
        // blue-cyan rather than a full cyan: where the third stage's red lasers cross a crowd of
        // it, the added light stays a violet instead of a white.
        Canvas s(384, 48);
        const Rgb fire_in = paint::hex(0xffd070), fire_out = paint::hex(0xff3010);
        const Rgb sea_in = paint::hex(0x40a0ff), sea_out = paint::hex(0x2050ff);
        for (int i = 0; i < 4; ++i) {
            flicker_glow(s, i * 48, fire_in, fire_out, 800 + i, 0.95 - 0.08 * i, 0);
            flicker_glow(s, (i + 4) * 48, sea_in, sea_out, 900 + i, 0.95 - 0.08 * i, 0);
        }
        s.save(dir + "/08.png");
    }
    {
        Canvas s(192, 48);
        for (int i = 0; i < 4; ++i)
            flicker_glow(s, i * 48, paint::hex(0xc8c0ff), paint::hex(0x5030ff), 950 + i,
                         0.9 - 0.07 * i, 6);
        s.save(dir + "/09.png");
    }
    sheet_of(dir + "/11.png", 8, 32, 32, 3, 0.7, butterfly);
    {
        Canvas s(256, 32);
        for (int i = 0; i < 8; ++i) flash(s, i);
        s.save(dir + "/99.png");
    }
    {
        Canvas s(128, 16);
        for (int i = 0; i < 8; ++i) laser_strip(s, i);
        s.save(dir + "/l0.png");
    }
    player_shots(dir);
    camera_frame(dir + "/photo.png");
}

}  // namespace sprites
