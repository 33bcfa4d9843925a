// Stage backgrounds: the three swaying sea backgrounds, the Extra stage's deep and its overlay,
// the spell-card bases and their scrolling tiles, the character-2 bomb overlay and the camera
// backdrop. Tiles repeat exactly: their noise has whole periods and their shapes wrap.
#include <algorithm>
#include <cmath>
#include <string>

#include "screens.h"

namespace screens {
namespace {

// Swaying backgrounds: 780 high (copies alternate with their vertical flip, so any picture
// joins itself), wide enough to keep the field covered while it tilts and sways.
constexpr int kSwayW = 560, kSwayH = 780;

double ridge(double n) {
    const double r = 1 - std::fabs(2 * n - 1);
    return r * r * r;
}

Rgba opaque(Rgb c) { return {c.r, c.g, c.b, 1}; }

// Draws f at (x,y) and at its copies a period away, so shapes cross the seams of a tile.
template <class F>
void wrapped(double x, double y, double px, double py, double reach, double w, double h, F f) {
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const double xx = x + i * px, yy = y + j * py;
            if (xx < -reach || xx > w + reach || yy < -reach || yy > h + reach) continue;
            f(xx, yy);
        }
}

// A paper lantern floating on the water, seen from above, with rings on the water.
void top_lantern(cairo_t* cr, double x, double y, double s, double hue_t, double lit) {
    // Dimmer and flatter than any bullet: a muted paper body without a bright core and faint
    // rings, so background lights never read as shots.
    const Rgb hot =
        paint::darken(paint::mix(hex(0xc89a6a), hex(0xb0664a), hue_t), 0.72 - 0.22 * lit);
    for (int r = 0; r < 3; ++r) {
        paint::ellipse_path(cr, x, y, (14 + r * 8) * s, (14 + r * 8) * s);
        cairo_set_source_rgba(cr, 0.6, 0.8, 0.9, (0.07 - r * 0.02) * (0.4 + lit));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    paint::halo(cr, x, y, 40 * s, hot, 0.18 * lit);
    paint::rounded_rect_path(cr, x - 7 * s, y - 7 * s, 14 * s, 14 * s, 3 * s);
    cairo_pattern_t* p = paint::radial(x, y, 10 * s,
                                       {{0, paint::with_alpha(paint::lighten(hot, 0.12), 0.85)},
                                        {0.5, paint::with_alpha(hot, 0.85)},
                                        {1, paint::with_alpha(paint::darken(hot, 0.35), 0.85)}});
    paint::set_pattern(cr, p);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0.35, 0.1, 0.05, 0.8);
    cairo_set_line_width(cr, 1);
    paint::rounded_rect_path(cr, x - 7 * s, y - 7 * s, 14 * s, 14 * s, 3 * s);
    cairo_stroke(cr);
}

// ---- stage 1: lanterns on the night sea ----

void back01(const std::string& dir) {
    Canvas c(kSwayW, kSwayH);
    shade(c.surface(), [](int x, int y) {
        const double n = paint::fbm(101, x / 140.0, y / 140.0, 4);
        const double w1 = ridge(paint::fbm(102, x / 90.0 + n, y / 38.0, 3));
        const double w2 = ridge(paint::fbm(103, x / 40.0, y / 18.0 + n * 2, 2));
        Rgb c = paint::mix(hex(0x060d26), hex(0x0c2842), n);
        c = paint::mix(c, hex(0x22587a), w1 * 0.5);
        c = paint::mix(c, hex(0x7fc0d8), w2 * w1 * 0.35);
        return opaque(c);
    });
    cairo_t* cr = c.cr();
    rng_t rng(1001);
    for (int i = 0; i < 34; ++i) {
        const double x = rng.uniform(20, kSwayW - 20), y = rng.uniform(30, kSwayH - 30);
        const double s = rng.uniform(0.7, 1.15);
        top_lantern(cr, x, y, s, rng.uniform(), rng.uniform(0.6, 1.0));
    }
    c.save(img(dir, "back/01.png"));
}

// ---- stage 2: the drowned shrine road ----

void gate_from_above(cairo_t* cr, double cx, double cy) {
    // Shadow on the sea bed first, then the gate itself.
    for (int pass = 0; pass < 2; ++pass) {
        const double ox = pass == 0 ? 10 : 0, oy = pass == 0 ? 14 : 0;
        // A weathered, sunken red: darker and flatter than a laser, so no beam reads as one.
        const Rgb col = pass == 0 ? hex(0x031418) : hex(0x5c2a22);
        const double a = pass == 0 ? 0.55 : 1.0;
        // Top beam with swept-up ends.
        cairo_move_to(cr, cx - 150 + ox, cy - 12 + oy);
        cairo_curve_to(cr, cx - 60 + ox, cy - 5 + oy, cx + 60 + ox, cy - 5 + oy, cx + 150 + ox,
                       cy - 12 + oy);
        cairo_line_to(cr, cx + 146 + ox, cy + 6 + oy);
        cairo_curve_to(cr, cx + 60 + ox, cy + 10 + oy, cx - 60 + ox, cy + 10 + oy, cx - 146 + ox,
                       cy + 6 + oy);
        cairo_close_path(cr);
        paint::set(cr, col, a);
        cairo_fill(cr);
        if (pass == 1) {
            cairo_set_source_rgba(cr, 0.06, 0.02, 0.02, 0.9);
            cairo_rectangle(cr, cx - 140, cy - 9, 280, 4);
            cairo_fill(cr);
            cairo_set_source_rgba(cr, 1, 0.75, 0.6, 0.12);
            cairo_rectangle(cr, cx - 140, cy + 3, 280, 1.5);
            cairo_fill(cr);
        }
        // Pillar tops.
        for (int k = -1; k <= 1; k += 2) {
            paint::ellipse_path(cr, cx + k * 96 + ox, cy + 22 + oy, 11, 11);
            paint::set(cr, pass == 0 ? col : hex(0x42201a), a);
            cairo_fill(cr);
        }
    }
}

void back02(const std::string& dir) {
    Canvas c(kSwayW, kSwayH);
    const double mid = kSwayW * 0.5;
    shade(c.surface(), [mid](int x, int y) {
        const double n = paint::fbm(201, x / 120.0, y / 120.0, 4);
        // Stone road under the water down the middle.
        const double dx = std::fabs(x - mid);
        const double road = dx < 86 ? 1.0 : (dx < 96 ? (96 - dx) / 10 : 0.0);
        const int sx = static_cast<int>(std::floor((x - mid + 86) / 43.0));
        const int sy = static_cast<int>(std::floor((y + (sx % 2) * 21) / 42.0));
        const double fx = std::fmod(x - mid + 86 + 430, 43.0),
                     fy = std::fmod(y + (sx % 2) * 21 + 420, 42.0);
        const double joint = (fx < 2.0 || fy < 2.0) ? 1.0 : 0.0;
        const double tone = paint::rand01(202, sx, sy);
        Rgb bed = paint::mix(hex(0x0b3a40), hex(0x155a5a), n);
        Rgb stone = paint::mix(hex(0x2d6462), hex(0x4a807a), tone * 0.7 + n * 0.3);
        stone = paint::mix(stone, hex(0x0a2a2c), joint * 0.8);
        Rgb c = paint::mix(bed, stone, road);
        // Caustics of the shallow water over everything.
        const double ca = ridge(paint::fbm(203, x / 34.0 + n * 1.5, y / 34.0, 2));
        c = paint::mix(c, hex(0xb8fff0), ca * 0.35);
        c = paint::mix(c, hex(0x03101a), 0.42);
        return opaque(c);
    });
    cairo_t* cr = c.cr();
    // Gates every 260 px (the mirrored copies keep that spacing across the seams).
    for (int k = 0; k < 3; ++k) gate_from_above(cr, mid, 130 + 260 * k);
    // Lanterns lining the road.
    rng_t rng(2001);
    for (int k = 0; k < 12; ++k) {
        const double y = 65 + k * 65 + rng.uniform(-6, 6);
        for (int side = -1; side <= 1; side += 2) {
            const double x = mid + side * (118 + rng.uniform(-8, 8));
            top_lantern(cr, x, y, 0.8, rng.uniform(0, 0.5), rng.uniform(0.6, 1.0));
        }
    }
    // Drifting lanterns farther out.
    for (int i = 0; i < 12; ++i) {
        const double side = i % 2 ? 1 : -1;
        top_lantern(cr, mid + side * rng.uniform(170, 260), rng.uniform(30, kSwayH - 30),
                    rng.uniform(0.6, 0.9), rng.uniform(), rng.uniform(0.4, 0.8));
    }
    c.save(img(dir, "back/02.png"));
}

// ---- stage 3: above the clouds, beyond the gate ----

void back03(const std::string& dir) {
    Canvas c(kSwayW, kSwayH);
    shade(c.surface(), [](int x, int y) {
        // The sea far below, glittering in the gaps.
        const double s = paint::fbm(301, x / 60.0, y / 20.0, 3);
        Rgb sea = paint::mix(hex(0x03051a), hex(0x0e1840), s);
        sea = paint::mix(sea, hex(0xb0c0ff), std::pow(std::max(0.0, s - 0.62) * 2.6, 3));
        // Cloud decks, lit from the upper left.
        const double cl = paint::fbm(302, x / 150.0, y / 110.0, 5);
        const double cl2 = paint::fbm(302, (x - 6) / 150.0, (y - 8) / 110.0, 5);
        const double cover = std::clamp((cl - 0.44) * 4.0, 0.0, 1.0);
        const double lightd = std::clamp((cl - cl2) * 18 + 0.5, 0.0, 1.0);
        Rgb cloud = paint::mix(hex(0x1a1c4a), hex(0x565a9a), lightd);
        cloud = paint::mix(cloud, hex(0xc8ccf4), std::pow(lightd, 4) * 0.4);
        Rgb c = paint::mix(sea, cloud, cover);
        return opaque(c);
    });
    cairo_t* cr = c.cr();
    // A few sky lanterns rising through the clouds.
    rng_t rng(3001);
    for (int i = 0; i < 14; ++i) {
        const double x = rng.uniform(30, kSwayW - 30), y = rng.uniform(40, kSwayH - 40);
        // Dim paper bodies without a white core, so they never pass for bullets.
        paint::halo(cr, x, y, 30, kAmber, 0.22);
        paint::rounded_rect_path(cr, x - 4, y - 5.5, 8, 11, 3);
        cairo_pattern_t* p = paint::linear(0, y - 5.5, 0, y + 5.5,
                                           {{0, hexa(0xc08a50, 0.9)}, {1, hexa(0x7a3a1a, 0.9)}});
        paint::set_pattern(cr, p);
        cairo_fill(cr);
    }
    c.save(img(dir, "back/03.png"));
}

// ---- Extra: the sea of unlit lanterns (600-px vertical tile) and its overlay ----

void ex(const std::string& dir) {
    constexpr int kW = 384, kH = 600, kPy = 5;  // noise lattice: 5 cells per tile height
    Canvas c(kW, kH);
    shade(c.surface(), [](int x, int y) {
        const double u = x / 120.0, v = y * kPy / static_cast<double>(kH);
        const double n = tile_fbm(401, u, v, 1000, kPy, 4);
        const double w = ridge(tile_fbm(402, u * 1.7 + n, v * 2, 1000, kPy * 2, 3));
        Rgb c = paint::mix(hex(0x07031a), hex(0x1c0b3e), n);
        c = paint::mix(c, hex(0x0c3c4a), std::pow(n, 3) * 1.4);
        c = paint::mix(c, hex(0x7a4ad8), w * 0.35);
        return opaque(c);
    });
    cairo_t* cr = c.cr();
    // Great sigil rings drowned in the deep, one per tile, wrapping across its seam.
    const double sig[2][3] = {{130, 140, 120}, {270, 450, 90}};
    for (const auto& g : sig) {
        wrapped(g[0], g[1], 1e6, kH, g[2] + 20, kW, kH, [&](double xx, double yy) {
            const double dash[2] = {6, 5};
            for (int k = 0; k < 3; ++k) {
                paint::ellipse_path(cr, xx, yy, g[2] - k * 16, g[2] - k * 16);
                cairo_set_dash(cr, dash, k == 1 ? 2 : 0, 0);
                cairo_set_source_rgba(cr, 0.6, 0.45, 1.0, 0.22 - k * 0.04);
                cairo_set_line_width(cr, k == 0 ? 2 : 1);
                cairo_stroke(cr);
            }
            cairo_set_dash(cr, nullptr, 0, 0);
            for (int i = 0; i < 12; ++i) {
                const double a = i * kPi / 6;
                cairo_move_to(cr, xx + std::cos(a) * (g[2] - 40), yy + std::sin(a) * (g[2] - 40));
                cairo_line_to(cr, xx + std::cos(a) * (g[2] - 8), yy + std::sin(a) * (g[2] - 8));
            }
            cairo_set_source_rgba(cr, 0.5, 0.9, 1.0, 0.12);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        });
    }
    rng_t rng(4001);
    // Sunken lanterns that never lit: dark shells with a faint violet rim.
    for (int i = 0; i < 16; ++i) {
        const double x = rng.uniform(20, kW - 20), y = rng.uniform(0, kH);
        const double s = rng.uniform(0.7, 1.3);
        wrapped(x, y, 1e6, kH, 60, kW, kH, [&](double xx, double yy) {
            paint::halo(cr, xx, yy, 30 * s, hex(0x6a3cff), 0.22);
            paint::rounded_rect_path(cr, xx - 8 * s, yy - 10 * s, 16 * s, 20 * s, 5 * s);
            cairo_set_source_rgba(cr, 0.18, 0.1, 0.34, 0.55);
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 0.72, 0.58, 1.0, 0.6);
            cairo_set_line_width(cr, 1.1);
            cairo_stroke(cr);
            for (int r = -1; r <= 1; ++r) {
                cairo_move_to(cr, xx - 7 * s, yy + r * 5 * s);
                cairo_line_to(cr, xx + 7 * s, yy + r * 5 * s);
            }
            cairo_set_source_rgba(cr, 0.72, 0.58, 1.0, 0.3);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        });
    }
    // Motes of light drifting in the deep.
    for (int i = 0; i < 140; ++i) {
        const double x = rng.uniform(0, kW), y = rng.uniform(0, kH), r = rng.uniform(0.6, 2.0);
        const Rgb col = rng.uniform() < 0.5 ? hex(0x7ff0ff) : hex(0xc89aff);
        wrapped(x, y, 1e6, kH, 8, kW, kH, [&](double xx, double yy) {
            paint::halo(cr, xx, yy, r * 4, col, 0.35);
            paint::ellipse_path(cr, xx, yy, r * 0.6, r * 0.6);
            paint::set(cr, col, 0.9);
            cairo_fill(cr);
        });
    }
    c.save(img(dir, "back/ex.png"));
}

void exb(const std::string& dir) {
    constexpr int kW = 600, kH = 468, kPy = 4;
    Canvas c(kW, kH);
    shade(c.surface(), [](int x, int y) {
        const double u = x / 150.0, v = y * kPy / static_cast<double>(kH);
        const double n = tile_fbm(411, u, v, 1000, kPy, 4);
        const double veil = std::clamp((n - 0.5) * 3.0, 0.0, 1.0);
        const Rgb c = paint::mix(hex(0x3a2a8a), hex(0x7fd8ff), std::pow(n, 2));
        return Rgba{c.r, c.g, c.b, veil * 0.45};
    });
    cairo_t* cr = c.cr();
    rng_t rng(4101);
    // Ghost lanterns: pale, hollow, drifting.
    for (int i = 0; i < 10; ++i) {
        const double x = rng.uniform(30, kW - 30), y = rng.uniform(0, kH);
        wrapped(x, y, 1e6, kH, 60, kW, kH, [&](double xx, double yy) {
            paint::halo(cr, xx, yy, 38, hex(0x9ad8ff), 0.3);
            paint::ellipse_path(cr, xx, yy, 9, 12);
            cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, 0.5);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        });
    }
    // Rising bubbles.
    for (int i = 0; i < 70; ++i) {
        const double x = rng.uniform(0, kW), y = rng.uniform(0, kH), r = rng.uniform(1.5, 4.5);
        wrapped(x, y, 1e6, kH, 8, kW, kH, [&](double xx, double yy) {
            paint::ellipse_path(cr, xx, yy, r, r);
            cairo_set_source_rgba(cr, 0.8, 0.95, 1.0, 0.5);
            cairo_set_line_width(cr, 0.9);
            cairo_stroke(cr);
        });
    }
    c.save(img(dir, "back/exb.png"));
}

// ---- spell-card bases (opaque, 384x448) ----

void base01(const std::string& dir) {
    // Set 0: a lantern-flower mandala glowing in the indigo dark, kept darker and flatter than
    // anything that can hit (violet and blue bullets cross it).
    Canvas c(384, 448);
    shade(c.surface(), [](int x, int y) {
        const double dx = x - 192.0, dy = y - 200.0, r = std::hypot(dx, dy);
        const double n = paint::fbm(501, x / 80.0, y / 80.0, 4);
        Rgb c = paint::mix(hex(0x1a0e34), hex(0x060514), std::min(1.0, r / 300));
        c = paint::mix(c, hex(0x221a4c), n * 0.3);
        return opaque(c);
    });
    cairo_t* cr = c.cr();
    paint::halo(cr, 192, 200, 190, kAmber, 0.14);
    for (int ring = 0; ring < 4; ++ring) {
        const int petals = 8 + ring * 4;
        const double r0 = 30 + ring * 38, len = 34 + ring * 8;
        for (int i = 0; i < petals; ++i) {
            const double a = i * 2 * kPi / petals + ring * 0.2;
            cairo_save(cr);
            cairo_translate(cr, 192 + std::cos(a) * r0, 200 + std::sin(a) * r0);
            cairo_rotate(cr, a);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, len * 0.4, -len * 0.28, len * 0.8, -len * 0.12, len, 0);
            cairo_curve_to(cr, len * 0.8, len * 0.12, len * 0.4, len * 0.28, 0, 0);
            cairo_restore(cr);
        }
        cairo_set_source_rgba(cr, 1.0, 0.72 - ring * 0.08, 0.35, 0.09 - ring * 0.012);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1.0, 0.85, 0.55, 0.22 - ring * 0.035);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        paint::ellipse_path(cr, 192, 200, r0 + len + 4, r0 + len + 4);
        cairo_set_source_rgba(cr, 0.95, 0.8, 0.5, 0.09);
        cairo_stroke(cr);
    }
    paint::halo(cr, 192, 200, 24, hex(0xffa040), 0.3);
    c.save(img(dir, "back/01b.png"));
}

void base02(const std::string& dir) {
    // Set 1: deep water with rings spreading from a fallen lantern.
    Canvas c(384, 448);
    shade(c.surface(), [](int x, int y) {
        const double dx = x - 192.0, dy = y - 170.0, r = std::hypot(dx, dy);
        const double n = paint::fbm(601, x / 90.0, y / 90.0, 4);
        const double rings = std::pow(0.5 + 0.5 * std::cos(r / 9.0 - n * 4), 8);
        Rgb c = paint::mix(hex(0x0c3a4a), hex(0x03101c), std::min(1.0, r / 320));
        c = paint::mix(c, hex(0x7fe0e8), rings * 0.22 * std::exp(-r / 260));
        c = paint::mix(c, hex(0x1a5a6a), n * 0.3);
        return opaque(c);
    });
    cairo_t* cr = c.cr();
    paint::halo(cr, 192, 170, 120, hex(0x7fe0e8), 0.25);
    top_lantern(cr, 192, 170, 1.6, 0.2, 1.0);
    c.save(img(dir, "back/02b.png"));
}

void base03(const std::string& dir) {
    // Set 2: the great doors of the Tidegate under a blood-red moon.
    Canvas c(384, 448);
    shade(c.surface(), [](int x, int y) {
        const double n = paint::fbm(701, x / 70.0, y / 50.0, 5);
        const double t = y / 448.0;
        Rgb c = paint::mix(hex(0x3a0a2a), hex(0x0a0418), t);
        c = paint::mix(c, hex(0x6a1a3a), std::pow(n, 2) * 0.8);
        return opaque(c);
    });
    cairo_t* cr = c.cr();
    paint::halo(cr, 192, 120, 150, hex(0xff3a3a), 0.35);
    paint::ellipse_path(cr, 192, 120, 58, 58);
    cairo_pattern_t* m = paint::radial(
        180, 108, 64, {{0, hexa(0xffd0b0, 1)}, {0.6, hexa(0xe0503a, 1)}, {1, hexa(0x8a1a22, 1)}});
    paint::set_pattern(cr, m);
    cairo_fill(cr);
    // The two doors, ajar, with iron bands.
    for (int k = -1; k <= 1; k += 2) {
        const double x0 = k < 0 ? 24 : 200, w = 160;
        cairo_rectangle(cr, x0, 200, w, 248);
        cairo_pattern_t* wood = paint::linear(
            x0, 0, x0 + w, 0,
            {{0, hexa(0x1a0812, 1)}, {0.5, hexa(0x2a0e1c, 1)}, {1, hexa(0x12040c, 1)}});
        paint::set_pattern(cr, wood);
        cairo_fill(cr);
        // Planks and grain.
        for (int pl = 1; pl < 5; ++pl) {
            cairo_rectangle(cr, x0 + pl * w / 5, 200, 1, 248);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
            cairo_fill(cr);
        }
        for (int g = 0; g < 26; ++g) {
            const double gx = x0 + 3 + g * (w - 6) / 26.0;
            cairo_move_to(cr, gx, 200);
            for (int y = 200; y <= 448; y += 8)
                cairo_line_to(cr, gx + 1.5 * std::sin(y * 0.05 + g * 1.7), y);
            cairo_set_source_rgba(cr, 0.5, 0.25, 0.3, 0.08);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        for (int b = 0; b < 4; ++b) {
            cairo_rectangle(cr, x0 + 6, 226 + b * 56, w - 12, 6);
            cairo_set_source_rgba(cr, 0.45, 0.2, 0.25, 0.8);
            cairo_fill(cr);
            for (int r = 0; r < 6; ++r) {
                paint::ellipse_path(cr, x0 + 16 + r * 26, 229 + b * 56, 2, 2);
                cairo_set_source_rgba(cr, 0.9, 0.6, 0.5, 0.6);
                cairo_fill(cr);
            }
        }
    }
    // Light through the gap between the doors.
    cairo_pattern_t* g =
        paint::linear(184, 0, 200, 0,
                      {{0, hexa(0xff8a6a, 0)}, {0.5, hexa(0xffd8c0, 0.9)}, {1, hexa(0xff8a6a, 0)}});
    paint::set_pattern(cr, g);
    cairo_rectangle(cr, 184, 200, 16, 248);
    cairo_fill(cr);
    // Lintel.
    cairo_rectangle(cr, 8, 186, 368, 16);
    cairo_set_source_rgba(cr, 0.12, 0.03, 0.08, 1);
    cairo_fill(cr);
    c.save(img(dir, "back/03b.png"));
}

// ---- spell-card tiles ----

void tile01c(const std::string& dir) {
    // Seigaiha wave scales: 32 px across, rows 16 px apart; 256 is a whole number of both.
    constexpr int kT = 256;
    Canvas c(kT, kT);
    cairo_t* cr = c.cr();
    for (int row = -2; row <= kT / 16 + 1; ++row) {
        for (int col = -1; col <= kT / 32 + 1; ++col) {
            const double cx = col * 32 + (row % 2 != 0 ? 16 : 0), cy = row * 16;
            for (int ring = 0; ring < 4; ++ring) {
                const double r = 16 - ring * 4;
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx, cy, r, kPi, 2 * kPi);
                cairo_close_path(cr);
                // Light enough that the base picture shows through at alpha 192.
                cairo_set_source_rgba(cr, 0.04, 0.08, 0.25, ring == 0 ? 0.22 : 0.0);
                cairo_fill_preserve(cr);
                cairo_set_source_rgba(cr, 0.5, 0.7, 0.9, ring == 0 ? 0.2 : 0.08);
                cairo_set_line_width(cr, ring == 0 ? 1.3 : 1.0);
                cairo_stroke(cr);
            }
        }
    }
    c.save(img(dir, "back/01c.png"));
}

void tile02c(const std::string& dir) {
    // Pale ripple rings and sparks, coloured by the game's tint cycle (drawn additive).
    constexpr int kT = 384;
    Canvas c(kT, kT);
    cairo_t* cr = c.cr();
    rng_t rng(8001);
    for (int i = 0; i < 14; ++i) {
        const double x = rng.uniform(0, kT), y = rng.uniform(0, kT), r = rng.uniform(20, 60);
        wrapped(x, y, kT, kT, r + 30, kT, kT, [&](double xx, double yy) {
            for (int k = 0; k < 3; ++k) {
                paint::ellipse_path(cr, xx, yy, r + k * 11, r + k * 11);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.75 - k * 0.22);
                cairo_set_line_width(cr, 2.0 - k * 0.5);
                cairo_stroke(cr);
            }
        });
    }
    for (int i = 0; i < 60; ++i) {
        const double x = rng.uniform(0, kT), y = rng.uniform(0, kT), r = rng.uniform(2, 5);
        wrapped(x, y, kT, kT, r * 4, kT, kT, [&](double xx, double yy) {
            paint::halo(cr, xx, yy, r * 3, hex(0xffffff), 0.6);
            paint::star_path(cr, xx, yy, 4, r, r * 0.3, 0);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
            cairo_fill(cr);
        });
    }
    c.save(img(dir, "back/02c.png"));
}

void tile03c(const std::string& dir) {
    // Embers and petals of light drifting over the gate (drawn additive).
    constexpr int kT = 384;
    Canvas c(kT, kT);
    cairo_t* cr = c.cr();
    rng_t rng(9001);
    for (int i = 0; i < 60; ++i) {
        const double x = rng.uniform(0, kT), y = rng.uniform(0, kT);
        const double s = rng.uniform(3, 8), a = rng.uniform(0, 2 * kPi);
        const Rgb col = paint::mix(hex(0xff5a3a), hex(0xffc07a), rng.uniform());
        wrapped(x, y, kT, kT, s * 4, kT, kT, [&](double xx, double yy) {
            paint::halo(cr, xx, yy, s * 3, col, 0.35);
            cairo_save(cr);
            cairo_translate(cr, xx, yy);
            cairo_rotate(cr, a);
            cairo_move_to(cr, -s, 0);
            cairo_curve_to(cr, -s * 0.3, -s * 0.6, s * 0.3, -s * 0.6, s, 0);
            cairo_curve_to(cr, s * 0.3, s * 0.6, -s * 0.3, s * 0.6, -s, 0);
            paint::set(cr, paint::lighten(col, 0.3), 0.85);
            cairo_fill(cr);
            cairo_restore(cr);
        });
    }
    c.save(img(dir, "back/03c.png"));
}

// ---- the bomb overlay of character 2 and the camera backdrop ----

void bomb(const std::string& dir) {
    // Curtains of light streaming upward; repeats every 384 px vertically.
    constexpr int kT = 384, kPy = 3;
    Canvas c(kT, kT);
    shade(c.surface(), [](int x, int y) {
        const double v = y * kPy / static_cast<double>(kT);
        const double warp = tile_fbm(1101, x / 60.0, v, 1000, kPy, 3);
        const double cur = 0.5 + 0.5 * std::sin(x / 19.0 + warp * 7.0);
        const double n = tile_fbm(1102, x / 40.0, v * 2, 1000, kPy * 2, 3);
        Rgb c = paint::mix(hex(0x2a0a4a), hex(0xff7ac8), std::pow(cur, 3) * (0.4 + n));
        c = paint::mix(c, hex(0x9af0ff), std::pow(cur * n, 4) * 2.0);
        c = paint::mix(c, hex(0xffffff), std::pow(cur, 24) * 0.6);
        return opaque(c);
    });
    c.save(img(dir, "back/bomb.png"));
}

void camera(const std::string& dir) {
    constexpr int kW = 384, kH = 448;
    Canvas c(kW, kH);
    // A darkened, grainy lens edge.
    shade(c.surface(), [](int x, int y) {
        const double dx = (x - kW * 0.5) / (kW * 0.5), dy = (y - kH * 0.5) / (kH * 0.5);
        const double r = std::sqrt(dx * dx + dy * dy);
        const double grain = paint::rand01(1201, x, y) * 0.08;
        const double a = std::clamp((r - 0.55) * 0.9, 0.0, 0.6) + grain;
        return Rgba{0.05, 0.03, 0.08, a};
    });
    cairo_t* cr = c.cr();
    // Rule-of-thirds lines and corner brackets.
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
    for (int k = 1; k <= 2; ++k) {
        cairo_move_to(cr, kW * k / 3.0 + 0.5, 0);
        cairo_line_to(cr, kW * k / 3.0 + 0.5, kH);
        cairo_move_to(cr, 0, kH * k / 3.0 + 0.5);
        cairo_line_to(cr, kW, kH * k / 3.0 + 0.5);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 1, 0.95, 0.85, 0.7);
    for (int i = 0; i < 4; ++i) {
        const double x = i % 2 ? kW - 14 : 14, y = i / 2 ? kH - 14 : 14;
        const double sx = i % 2 ? -1 : 1, sy = i / 2 ? -1 : 1;
        cairo_move_to(cr, x, y + sy * 30);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x + sx * 30, y);
    }
    cairo_stroke(cr);
    // Centre mark.
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, kW * 0.5, kH * 0.5, 10, 0, 2 * kPi);
    cairo_stroke(cr);
    small_text_mode(cr, false);
    paint::ellipse_path(cr, 30, 40, 4.5, 4.5);
    paint::set(cr, hex(0xff3a3a));
    cairo_fill(cr);
    text(cr, {kSans, 13, true}, look_plain(hex(0xffffff), hex(0x100810), 2.2), "REC", 40, 45);
    c.save(img(dir, "back/camera.png"));
}

}  // namespace

void gen_backs(const std::string& dir) {
    back01(dir);
    back02(dir);
    back03(dir);
    ex(dir);
    exb(dir);
    base01(dir);
    base02(dir);
    base03(dir);
    tile01c(dir);
    tile02c(dir);
    tile03c(dir);
    bomb(dir);
    camera(dir);
}

}  // namespace screens
