// Effects (bursts, bomb glows and beams, sparks, charge leaves), items and the boss's play-field
// pieces: aura ring, spell stars, life-bar columns. Additive images sit on transparent black
// with small pale cores and coloured bodies, so that many of them stacked on one spot glow in
// their colours instead of whiting it out; the bomb beam is pale because the game tints it three
// times.
#include <algorithm>
#include <cmath>
#include <functional>

#include "sprites.h"

namespace sprites {
namespace {

// Straight colour per pixel; f gets coordinates relative to the block centre.
void pixels(Canvas& c, int ox, int oy, int w, int h,
            const std::function<void(double, double, Rgb&, double&)>& f) {
    cairo_surface_t* s = c.surface();
    cairo_surface_flush(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb col;
            double a = 0;
            f(x + 0.5 - w * 0.5, y + 0.5 - h * 0.5, col, a);
            a = std::clamp(a, 0.0, 1.0);
            auto q = [&](double v) {
                return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * a * 255 + 0.5);
            };
            *reinterpret_cast<uint32_t*>(d + (oy + y) * stride + (ox + x) * 4) =
                (static_cast<uint32_t>(a * 255 + 0.5) << 24) | (q(col.r) << 16) | (q(col.g) << 8) |
                q(col.b);
        }
    cairo_surface_mark_dirty(s);
}

void bursts(const std::string& path) {
    // Defeat colours 0-3: teal, rose (also the player-hit burst), amber, violet.
    const Rgb cols[4] = {paint::hex(0x40f0e0), paint::hex(0xff5080), paint::hex(0xffb030),
                         paint::hex(0xb060ff)};
    Canvas c(256, 64);
    for (int i = 0; i < 4; ++i)
        pixels(c, i * 64, 0, 64, 64, [&](double u, double v, Rgb& col, double& a) {
            const double r = std::sqrt(u * u + v * v) / 32;
            const double ang = std::atan2(v, u);
            const double rays =
                std::pow(std::fabs(std::cos(ang * 4 + 0.3 * std::sin(ang * 3))), 12);
            const double ring = std::exp(-std::pow((r - 0.68) / 0.09, 2));
            const double glow = std::exp(-r * r * 5);
            const double core = std::exp(-r * r * 40);
            // Added light: a pale core and coloured ring and rays, so bursts that overlap glow
            // in their colour rather than whiting out what lies under them.
            a = ring * 0.7 + glow * 0.4 + rays * std::max(0.0, 1 - r) * 0.7 + core * 0.6;
            col = paint::mix(cols[i], Rgb{1, 1, 1}, std::min(0.5, core * 0.5 + ring * 0.15));
            if (r >= 1) a = 0;
        });
    c.save(path);
}

void bomb_orbs(const std::string& path) {
    // Tavel's lantern orbs: crimson, scarlet, rose. Forty-eight of them gather on one target and
    // their light adds up, so they carry no green at all: red and green added together saturate
    // to a glaring yellow, red and blue only to a deep rose in which the boss and her bullets
    // still show. Cores are a lighter rose, never white.
    const Rgb cols[3] = {paint::hex(0xff0028), paint::hex(0xff0000), paint::hex(0xff0060)};
    const Rgb pale = paint::hex(0xff00a0);
    Canvas c(288, 96);
    for (int i = 0; i < 3; ++i)
        pixels(c, i * 96, 0, 96, 96, [&](double u, double v, Rgb& col, double& a) {
            const double r = std::sqrt(u * u + v * v) / 48;
            const double body = 1 / (1 + std::exp((r - 0.42) * 22));
            const double glow = std::exp(-r * r * 6);
            const double core = std::exp(-r * r * 30);
            a = body * 0.4 + glow * 0.22 + core * 0.3;
            col = paint::mix(cols[i], pale, std::min(0.5, core * 0.5));
            if (r >= 1) a = 0;
        });
    c.save(path);
}

void beam(const std::string& path) {
    Canvas c(128, 256);
    pixels(c, 0, 0, 128, 256, [&](double u, double v, Rgb& col, double& a) {
        const double d = std::fabs(u) / 64;
        const double streak = 0.75 + 0.25 * paint::fbm(1101, u * 0.12, v * 0.02, 3);
        const double body = std::exp(-std::pow(d / 0.55, 2)) * streak;
        const double core = std::exp(-std::pow(d / 0.18, 2));
        // Three tinted copies add up to the beam: kept below white where they all overlap.
        a = body * 0.65 + core * 0.15;
        col = paint::mix(Rgb{0.85, 0.9, 1.0}, Rgb{1, 1, 1}, core);
    });
    c.save(path);
}

void pulse(const std::string& path) {
    // A falling wave crest for Oleska's tide bomb.
    Canvas c(128, 40);
    pixels(c, 0, 0, 128, 40, [&](double u, double v, Rgb& col, double& a) {
        const double x = u / 64;
        const double crest = -6 + 14 * x * x;  // arc opening downwards on screen
        const double d = (v - crest) / 4.0;
        const double fade = std::max(0.0, 1 - x * x);
        a = std::exp(-d * d) * fade + std::exp(-d * d * 0.15) * fade * 0.25;
        col = paint::mix(paint::hex(0x20e8d8), Rgb{1, 1, 1}, std::exp(-d * d * 3) * 0.4);
    });
    c.save(path);
}

void spark(const std::string& path) {
    Canvas c(16, 16);
    pixels(c, 0, 0, 16, 16, [&](double u, double v, Rgb& col, double& a) {
        const double r = std::sqrt(u * u + v * v) / 8;
        const double cross = std::exp(-std::fabs(u * v) * 0.9);
        a = cross * std::max(0.0, 1 - r) + std::exp(-r * r * 12);
        col = Rgb{1, 1, 1};
    });
    c.save(path);
}

void leaf(const std::string& path) {
    Canvas c(24, 24);
    cairo_t* cr = c.cr();
    // Sixty of these gather on the boss, added: mint light with little red in it.
    paint::halo(cr, 12, 12, 12, paint::hex(0x30ffb0), 0.22);
    cairo_save(cr);
    cairo_translate(cr, 12, 12);
    cairo_rotate(cr, -kPi / 4);
    cairo_move_to(cr, 0, -9);
    cairo_curve_to(cr, 6, -4, 5, 5, 0, 9);
    cairo_curve_to(cr, -5, 5, -6, -4, 0, -9);
    cairo_close_path(cr);
    paint::set_pattern(cr, paint::linear(-5, 0, 5, 0,
                                         {{0, paint::hexa(0x20e8a0, 0.8)},
                                          {0.5, paint::hexa(0x90ffd8, 0.85)},
                                          {1, paint::hexa(0x20b0f0, 0.8)}}));
    cairo_fill(cr);
    cairo_move_to(cr, 0, -8);
    cairo_line_to(cr, 0, 8.5);
    paint::set(cr, Rgb{0.8, 1, 0.92}, 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
    c.save(path);
}

// ---- items ----
void token(cairo_t* cr, double cx, double cy, double half, Rgb c, const char* glyph) {
    paint::soft_shadow(cr, cx + 0.8, cy + 1.2, half + 2, half + 2, 0.45);
    paint::rounded_rect_path(cr, cx - half, cy - half, 2 * half, 2 * half, half * 0.35);
    paint::set_pattern(cr, paint::linear(cx - half, cy - half, cx + half, cy + half,
                                         {{0, paint::with_alpha(paint::lighten(c, 0.45), 1)},
                                          {0.55, paint::with_alpha(c, 1)},
                                          {1, paint::with_alpha(paint::darken(c, 0.45), 1)}}));
    cairo_fill_preserve(cr);
    paint::set(cr, paint::darken(c, 0.7));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    paint::rounded_rect_path(cr, cx - half + 1.5, cy - half + 1.5, 2 * half - 3, 2 * half - 3,
                             half * 0.25);
    paint::set(cr, Rgb{1, 1, 1}, 0.55);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    if (glyph[0]) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, half * 1.45);
        cairo_text_extents_t e;
        cairo_text_extents(cr, glyph, &e);
        const double tx = cx - e.x_bearing - e.width / 2, ty = cy - e.y_bearing - e.height / 2;
        cairo_move_to(cr, tx + 0.6, ty + 0.6);
        cairo_text_path(cr, glyph);
        paint::set(cr, paint::darken(c, 0.75), 0.9);
        cairo_fill(cr);
        cairo_move_to(cr, tx, ty);
        cairo_text_path(cr, glyph);
        paint::set(cr, Rgb{1, 1, 1});
        cairo_fill(cr);
    }
}

void items(const std::string& path) {
    Canvas c(288, 32);
    cairo_t* cr = c.cr();
    auto at = [&](int i) { return 16.0 + 32 * i; };
    token(cr, at(0), 16, 6.5, paint::hex(0x3a78ff), "");  // point: blue lantern token
    // Point mark: a small lantern window on the token.
    paint::rounded_rect_path(cr, at(0) - 2.5, 16 - 3.5, 5, 7, 1.5);
    paint::set(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
    token(cr, at(1), 16, 6, paint::hex(0xe82838), "P");  // small power
    token(cr, at(2), 16, 6, paint::hex(0x2ec060), "");   // point value
    paint::star_path(cr, at(2), 16, 5, 4.5, 2, -kPi / 2);
    paint::set(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
    token(cr, at(3), 16, 7, paint::hex(0x9a48e8), "B");    // bomb piece
    token(cr, at(4), 16, 8.5, paint::hex(0xf0b020), "F");  // full point
    token(cr, at(5), 16, 9.5, paint::hex(0xe82838), "P");  // big power
    // 6: small point-value spark, also the star items (additive).
    paint::halo(cr, at(6), 16, 8, paint::hex(0x80ffb0), 0.7);
    paint::star_path(cr, at(6), 16, 4, 6, 1.6, -kPi / 2);
    paint::set(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
    // 7: never dropped; a plain paper lantern charm.
    token(cr, at(7), 16, 6, paint::hex(0x9098b0), "");
    // 8: life, a rose token with a heart.
    token(cr, at(8), 16, 9, paint::hex(0xff4aa0), "");
    cairo_save(cr);
    cairo_translate(cr, at(8), 16.8);
    cairo_move_to(cr, 0, 5);
    cairo_curve_to(cr, -7, 0, -5, -6.5, 0, -3);
    cairo_curve_to(cr, 5, -6.5, 7, 0, 0, 5);
    cairo_close_path(cr);
    paint::set(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
    cairo_restore(cr);
    c.save(path);
}

void spell_star(const std::string& path) {
    Canvas c(12, 12);
    cairo_t* cr = c.cr();
    paint::star_path(cr, 6, 6.3, 5, 5.6, 2.4, -kPi / 2);
    paint::set_pattern(cr, paint::radial(6, 5, 6,
                                         {{0, paint::hexa(0xfffbe0, 1)},
                                          {0.6, paint::hexa(0xffc840, 1)},
                                          {1, paint::hexa(0xe07010, 1)}}));
    cairo_fill_preserve(cr);
    paint::set(cr, paint::hex(0x5a2008));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    c.save(path);
}

void aura_ring(const std::string& path) {
    // Boss aura and ring familiars: a rotating rune circle, additive.
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    cairo_translate(cr, 48, 48);
    const Rgb col = paint::hex(0xff9a50), col2 = paint::hex(0x60c0ff);
    paint::halo(cr, 0, 0, 46, col, 0.18);
    cairo_arc(cr, 0, 0, 44, 0, 2 * kPi);
    paint::glow_stroke(cr, col, 1.2, 4, 0.9);
    cairo_arc(cr, 0, 0, 35, 0, 2 * kPi);
    paint::glow_stroke(cr, col2, 1.0, 3, 0.8);
    // Runes on the band between the circles.
    for (int k = 0; k < 24; ++k) {
        const double a = k * kPi / 12;
        cairo_save(cr);
        cairo_rotate(cr, a);
        cairo_translate(cr, 39.5, 0);
        const uint32_t h = paint::hash3(77, k, 0);
        const double b0 = (h & 1) ? 1 : 0, b1 = (h & 2) ? 1 : 0;
        cairo_move_to(cr, -2, -2 + b0);
        cairo_line_to(cr, 2, -1 + b1 * 2);
        cairo_move_to(cr, 0, -2.5);
        cairo_line_to(cr, (h & 4) ? 2 : -2, 2.5);
        cairo_restore(cr);
    }
    paint::set(cr, paint::lighten(col, 0.5), 0.9);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // Two interlaced squares.
    for (int k = 0; k < 2; ++k) {
        cairo_save(cr);
        cairo_rotate(cr, k * kPi / 4);
        cairo_rectangle(cr, -24, -24, 48, 48);
        cairo_restore(cr);
    }
    paint::glow_stroke(cr, col, 0.9, 2.6, 0.75);
    cairo_arc(cr, 0, 0, 16, 0, 2 * kPi);
    paint::glow_stroke(cr, col2, 0.8, 2.2, 0.7);
    c.save(path);
}

void life_column(const std::string& path, Rgb c) {
    Canvas img(2, 5);
    cairo_t* cr = img.cr();
    paint::set_pattern(cr, paint::linear(0, 0, 0, 5,
                                         {{0, paint::with_alpha(paint::lighten(c, 0.7), 1)},
                                          {0.4, paint::with_alpha(c, 1)},
                                          {1, paint::with_alpha(paint::darken(c, 0.5), 1)}}));
    cairo_paint(cr);
    img.save(path);
}

void wing(const std::string& path) {
    // Stretched from the boss outwards (left edge = body): a feathered wing of light.
    Canvas c(168, 100);
    pixels(c, 0, 0, 168, 100, [&](double u, double v, Rgb& col, double& a) {
        const double x = (u + 84) / 168, y = (v + 50) / 100;  // 0..1
        // The wing's upper edge rises from the shoulder; feathers fan below it.
        const double top = 0.42 - 0.34 * std::sin(x * kPi * 0.6);
        const double bottom = top + 0.22 + 0.55 * x * (1 - 0.35 * x);
        if (y < top || y > bottom || x > 0.98) {
            a = 0;
            return;
        }
        const double t = (y - top) / (bottom - top);
        const double feather =
            0.55 + 0.45 * std::pow(std::fabs(std::cos((t * 6 + x * 2) * kPi)), 3);
        const double edge = std::min(1.0, std::min(t, 1 - t) * 6) * std::min(1.0, (1 - x) * 5);
        a = edge * feather * (0.55 + 0.45 * (1 - x));
        col = paint::mix(paint::hex(0x8060ff), Rgb{1, 0.95, 0.85}, std::exp(-t * 5) * 0.9);
    });
    c.save(path);
}

void disc(const std::string& path) {
    Canvas c(128, 128);
    pixels(c, 0, 0, 128, 128, [&](double u, double v, Rgb& col, double& a) {
        const double r = std::sqrt(u * u + v * v) / 64;
        const double ang = std::atan2(v, u);
        const double spokes = 0.6 + 0.4 * std::pow(std::fabs(std::cos(ang * 6)), 8);
        const double ring = std::exp(-std::pow((r - 0.85) / 0.05, 2));
        const double ring2 = std::exp(-std::pow((r - 0.55) / 0.03, 2));
        const double glow = std::exp(-r * r * 4) * spokes;
        a = ring * 0.9 + ring2 * 0.6 + glow * 0.5;
        col = paint::mix(paint::hex(0xa070ff), paint::hex(0xffe0a0), ring2 + glow * 0.5);
        if (r >= 1) a = 0;
    });
    c.save(path);
}

}  // namespace

void draw_effects(const std::string& img) {
    bursts(img + "/effect/00.png");
    bomb_orbs(img + "/effect/10.png");
    beam(img + "/effect/11.png");
    spark(img + "/effect/02.png");
    leaf(img + "/effect/leaf.png");
    pulse(img + "/effect/12.png");
    items(img + "/other/item01.png");
    spell_star(img + "/other/star.png");
    aura_ring(img + "/other/ring.png");
    life_column(img + "/other/hp.png", paint::hex(0xffb040));
    life_column(img + "/other/hp_sp.png", paint::hex(0xff4070));
    wing(img + "/player/bs04hn1.png");
    disc(img + "/player/bs04hn2.png");
}

}  // namespace sprites
