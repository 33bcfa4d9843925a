// Boss sprites, seen from the front (they face the heroine), after the cast table of the
// portraits: Hozuki (kitsune, lanterns), Senba (paper-crane shikigami), Shizune (drowned-bell
// priestess), Aurelle (lighthouse spirit, with a guard pose behind her lens), Mizuchi (deep-tide
// oracle, with a guard pose inside a water sphere).
#include <cmath>

#include "sprites.h"

namespace sprites {
namespace {

// Paints boss sprites on 80×96 canvases and saves each as a PNG. Each boss fills a Look with
// colours and proportions, paints what lies behind (tails, wings, lens halo, hair), then the
// shared robe and face, then front details. Call order is z-order. finish outlines the whole
// silhouette and saves. The guard variants reuse a body function, outline it directly, then paint
// a translucent shield and save without a second outline, so the shield gets no rim. Every shape
// mirrors about kCx.
constexpr int kW = 80, kH = 96;
constexpr double kCx = 40;

// Fills and consumes the current path with a three-stop ramp along (x0,y0)→(x1,y1): lightened
// base, base at 45%, darkened base.
void shade_fill(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1) {
    paint::set_pattern(cr, paint::linear(x0, y0, x1, y1,
                                         {{0, paint::with_alpha(paint::lighten(base, 0.3), 1)},
                                          {0.45, paint::with_alpha(base, 1)},
                                          {1, paint::with_alpha(paint::darken(base, 0.4), 1)}}));
    cairo_fill(cr);
}

// hair, eyes, robe, robe2 and trim have no initialiser, so each boss sets all five before drawing.
struct Look {
    Rgb skin = paint::hex(0xffe8d8);
    Rgb hair, eyes, robe, robe2, trim;
    double hem = 30;      // half width of the hem
    double sleeve = 11;   // sleeve flare
    double hair_len = 0;  // long hair below the shoulders
};

// Robe with wide sleeves, from shoulders (y 36) to the hem (y 90).
void robe(cairo_t* cr, const Look& k) {
    // Skirt.
    cairo_move_to(cr, kCx - 8, 38);
    // The skirt runs from y 38 to the hem at y 90, spanning kCx±hem (hem 30 gives x 10..70). The
    // lower edge bulges to about y 93.
    cairo_line_to(cr, kCx + 8, 38);
    cairo_curve_to(cr, kCx + 12, 55, kCx + k.hem - 4, 75, kCx + k.hem, 90);
    cairo_curve_to(cr, kCx + 10, 93, kCx - 10, 93, kCx - k.hem, 90);
    cairo_curve_to(cr, kCx - k.hem + 4, 75, kCx - 12, 55, kCx - 8, 38);
    cairo_close_path(cr);
    // The ramp runs horizontally across the hem, so the left side is lit and the right is shaded.
    shade_fill(cr, k.robe, kCx - k.hem, 38, kCx + k.hem, 92);
    // Hem trim.
    cairo_move_to(cr, kCx - k.hem + 0.5, 88.5);
    cairo_curve_to(cr, kCx - 10, 91.5, kCx + 10, 91.5, kCx + k.hem - 0.5, 88.5);
    paint::set(cr, k.trim);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // Front panel.
    cairo_move_to(cr, kCx - 3, 40);
    cairo_line_to(cr, kCx + 3, 40);
    cairo_line_to(cr, kCx + 7, 91);
    cairo_line_to(cr, kCx - 7, 91);
    cairo_close_path(cr);
    shade_fill(cr, k.robe2, kCx - 7, 40, kCx + 7, 91);
    // Sash.
    cairo_rectangle(cr, kCx - 9.5, 45, 19, 4);
    paint::set(cr, k.trim);
    cairo_fill(cr);
    // Sleeves: wide, hanging from the shoulders to the hips.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, kCx + s * 7, 37);
        cairo_curve_to(cr, kCx + s * 14, 38, kCx + s * (13 + k.sleeve), 50,
                       kCx + s * (12 + k.sleeve), 62);
        cairo_line_to(cr, kCx + s * 9, 60);
        cairo_curve_to(cr, kCx + s * 9, 52, kCx + s * 7, 45, kCx + s * 6, 42);
        cairo_close_path(cr);
        shade_fill(cr, k.robe, kCx + s * 6, 37, kCx + s * (12 + k.sleeve), 62);
        cairo_move_to(cr, kCx + s * (12 + k.sleeve), 62);
        cairo_line_to(cr, kCx + s * 9, 60);
        paint::set(cr, k.trim);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Hands peeking out.
        cairo_arc(cr, kCx + s * 10.5, 60.5, 2, 0, 2 * kPi);
        paint::set(cr, k.skin);
        cairo_fill(cr);
    }
    // Collar.
    cairo_move_to(cr, kCx - 6, 36);
    cairo_line_to(cr, kCx, 44);
    cairo_line_to(cr, kCx + 6, 36);
    paint::set(cr, paint::lighten(k.robe2, 0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Does nothing when hair_len ≤ 0. Otherwise the hair ends at y 26+hair_len (22 gives 48, 50 gives
// 76). It must come before robe so the robe covers its middle.
void long_hair_back(cairo_t* cr, const Look& k) {
    if (k.hair_len <= 0) return;
    cairo_move_to(cr, kCx - 11, 24);
    cairo_curve_to(cr, kCx - 15, 40, kCx - 15, 30 + k.hair_len, kCx - 12, 26 + k.hair_len);
    cairo_line_to(cr, kCx + 12, 26 + k.hair_len);
    cairo_curve_to(cr, kCx + 15, 30 + k.hair_len, kCx + 15, 40, kCx + 11, 24);
    cairo_close_path(cr);
    shade_fill(cr, paint::darken(k.hair, 0.1), kCx - 15, 24, kCx + 15, 26 + k.hair_len);
}

// The head is centred at y 26. The order is neck, head, eyes, mouth, then the hair cap last so the
// bangs overlap the forehead. Each eye stacks a dark socket, an iris and a highlight, with a brow
// tilted by s×0.3.
void face(cairo_t* cr, const Look& k) {
    const double cy = 26;
    // Neck.
    cairo_rectangle(cr, kCx - 2.5, cy + 7, 5, 5);
    paint::set(cr, paint::darken(k.skin, 0.12));
    cairo_fill(cr);
    paint::ellipse_path(cr, kCx, cy + 1, 9.5, 10);
    paint::set_pattern(cr, paint::radial(kCx - 2, cy - 1, 11,
                                         {{0, paint::with_alpha(k.skin, 1)},
                                          {1, paint::with_alpha(paint::darken(k.skin, 0.15), 1)}}));
    cairo_fill(cr);
    // Eyes.
    for (int s = -1; s <= 1; s += 2) {
        const double ex = kCx + s * 4;
        paint::ellipse_path(cr, ex, cy + 2.5, 2.1, 2.9);
        paint::set(cr, paint::darken(k.eyes, 0.55));
        cairo_fill(cr);
        paint::ellipse_path(cr, ex, cy + 3.1, 1.5, 2.0);
        paint::set(cr, k.eyes);
        cairo_fill(cr);
        cairo_arc(cr, ex - 0.7, cy + 1.5, 0.8, 0, 2 * kPi);
        paint::set(cr, Rgb{1, 1, 1});
        cairo_fill(cr);
        cairo_move_to(cr, ex - 2.4, cy - 0.4);
        cairo_line_to(cr, ex + 2.4, cy - 0.4 + s * 0.3);
        paint::set(cr, paint::darken(k.hair, 0.5));
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, kCx - 1.2, cy + 7.3);
    cairo_curve_to(cr, kCx - 0.5, cy + 7.9, kCx + 0.5, cy + 7.9, kCx + 1.2, cy + 7.3);
    paint::set(cr, paint::hex(0xa04050));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Hair cap with bangs and side locks.
    cairo_move_to(cr, kCx - 11, cy + 6);
    cairo_curve_to(cr, kCx - 13, cy - 6, kCx - 7, cy - 12, kCx, cy - 12);
    cairo_curve_to(cr, kCx + 7, cy - 12, kCx + 13, cy - 6, kCx + 11, cy + 6);
    cairo_line_to(cr, kCx + 8.5, cy + 9);
    cairo_line_to(cr, kCx + 8, cy - 1);
    cairo_line_to(cr, kCx + 5, cy - 3);
    cairo_line_to(cr, kCx + 3, cy + 0);
    cairo_line_to(cr, kCx + 0.5, cy - 3.5);
    cairo_line_to(cr, kCx - 2.5, cy + 0);
    cairo_line_to(cr, kCx - 5, cy - 3);
    cairo_line_to(cr, kCx - 8, cy - 1);
    cairo_line_to(cr, kCx - 8.5, cy + 9);
    cairo_close_path(cr);
    paint::set_pattern(cr,
                       paint::radial2(kCx - 3, cy - 8, 1, kCx, cy - 2, 14,
                                      {{0, paint::with_alpha(paint::lighten(k.hair, 0.5), 1)},
                                       {0.4, paint::with_alpha(k.hair, 1)},
                                       {1, paint::with_alpha(paint::darken(k.hair, 0.35), 1)}}));
    cairo_fill(cr);
}

// Outlines everything on the surface, so it must run after all drawing for the sprite.
void finish(Canvas& c, const std::string& path, Rgb outline) {
    paint::outline(c.surface(), outline, 0.9);
    c.save(path);
}

// The halo reaches 2.6r. The body is an ellipse r wide by 1.2r tall. Both cap bars share one path
// and one fill.
void lantern(cairo_t* cr, double x, double y, double r, Rgb c) {
    paint::halo(cr, x, y, r * 2.6, c, 0.45);
    paint::ellipse_path(cr, x, y, r, r * 1.2);
    paint::set_pattern(cr, paint::radial(x - r * 0.3, y - r * 0.2, r * 1.3,
                                         {{0, paint::hexa(0xfff6d0, 1)},
                                          {0.55, paint::with_alpha(c, 1)},
                                          {1, paint::with_alpha(paint::darken(c, 0.45), 1)}}));
    cairo_fill(cr);
    cairo_rectangle(cr, x - r * 0.6, y - r * 1.3, r * 1.2, r * 0.3);
    cairo_rectangle(cr, x - r * 0.6, y + r * 1.0, r * 1.2, r * 0.3);
    paint::set(cr, paint::hex(0x2a1410));
    cairo_fill(cr);
}

// ---- Hozuki: kitsune lantern-keeper ----
void hozuki(const std::string& path) {
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    Look k;
    k.hair = paint::hex(0xf0d890);
    k.eyes = paint::hex(0xff8a20);
    k.robe = paint::hex(0x7a2a6a);
    k.robe2 = paint::hex(0xf4e6d8);
    k.trim = paint::hex(0xff9a30);
    k.hair_len = 22;
    // Three fox tails fanned behind.
    for (int t = -2; t <= 2; t += 1) {
        if (t == 0) continue;
        cairo_save(cr);
        cairo_translate(cr, kCx, 74);
        cairo_rotate(cr, t * 0.55);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -13, -10, -12, -36, 0, -44);
        cairo_curve_to(cr, 12, -36, 13, -10, 0, 0);
        cairo_close_path(cr);
        // The ramp runs in rotated space along the tail axis, so every tail goes from hair colour
        // at the base to white 36 px out.
        paint::set_pattern(cr,
                           paint::linear(0, 0, 0, -36,
                                         {{0, paint::with_alpha(k.hair, 1)},
                                          {0.75, paint::with_alpha(paint::lighten(k.hair, 0.3), 1)},
                                          {1, {1, 1, 1, 1}}}));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Tails come before hair, robe and face, so the body covers their roots; the ears come after,
    // so they sit on the hair cap.
    long_hair_back(cr, k);
    robe(cr, k);
    face(cr, k);
    // Fox ears.
    for (int s = -1; s <= 1; s += 2) {
        // A hair-coloured outer triangle is drawn first, then a smaller inner triangle on top.
        cairo_move_to(cr, kCx + s * 4, 15);
        cairo_line_to(cr, kCx + s * 10, 3);
        cairo_line_to(cr, kCx + s * 11, 17);
        cairo_close_path(cr);
        paint::set(cr, k.hair);
        cairo_fill(cr);
        cairo_move_to(cr, kCx + s * 6, 15);
        cairo_line_to(cr, kCx + s * 9.6, 7);
        cairo_line_to(cr, kCx + s * 10, 16);
        cairo_close_path(cr);
        paint::set(cr, paint::hex(0xff9aa0));
        cairo_fill(cr);
    }
    // Orange lanterns floating at her sides.
    lantern(cr, kCx - 30, 52, 4.5, paint::hex(0xff8a20));
    lantern(cr, kCx + 30, 46, 4.5, paint::hex(0xff8a20));
    finish(c, path, paint::hex(0x1a0a18));
}

// ---- Senba: paper-crane shikigami ----
void senba(const std::string& path) {
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    Look k;
    k.hair = paint::hex(0x22202a);
    k.eyes = paint::hex(0xe02838);
    k.robe = paint::hex(0xf6f2ea);
    k.robe2 = paint::hex(0xe02838);
    k.trim = paint::hex(0x1a1a22);
    // Wider sleeves (cuffs at x 10 and 70) and a narrower hem (x 16..64) than the defaults.
    k.sleeve = 18;
    k.hem = 24;
    // Folded paper wings behind, with ink stripes.
    for (int s = -1; s <= 1; s += 2) {
        // Three folds per side fan from the shoulder. Tips move inward and down with f: f 0 at
        // (±38, 14), f 2 at (±30, 38). Fills alternate by f%2.
        for (int f = 0; f < 3; ++f) {
            cairo_move_to(cr, kCx + s * 6, 40);
            cairo_line_to(cr, kCx + s * (38 - f * 4), 14 + f * 12);
            cairo_line_to(cr, kCx + s * (30 - f * 5), 30 + f * 11);
            cairo_close_path(cr);
            paint::set(cr, f % 2 ? paint::hex(0xdcd6ea) : paint::hex(0xfbf8f0));
            cairo_fill_preserve(cr);
            paint::set(cr, paint::hex(0x3a3448), 0.8);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
        // A short thick stroke near the outermost tip.
        cairo_move_to(cr, kCx + s * 36, 16);
        cairo_line_to(cr, kCx + s * 31, 20);
        paint::set(cr, paint::hex(0x1a1a22));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The body is drawn after the wings, so the wings show only around it.
    robe(cr, k);
    face(cr, k);
    // Red crown cap, like a crane's.
    paint::ellipse_path(cr, kCx, 14.5, 5, 3);
    paint::set(cr, paint::hex(0xe02838));
    cairo_fill(cr);
    // Paper charms (ofuda) hanging from the sash.
    for (int s = -1; s <= 1; s += 2) {
        // 4×10 rectangles at kCx±5 starting at y 49, just below the sash (y 45..49).
        cairo_rectangle(cr, kCx + s * 5 - 2, 49, 4, 10);
        paint::set(cr, paint::hex(0xfff8e8));
        cairo_fill_preserve(cr);
        paint::set(cr, paint::hex(0xe02838));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    finish(c, path, paint::hex(0x14121c));
}

// ---- Shizune: priestess of the drowned bell ----
void shizune(const std::string& path) {
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    Look k;
    k.hair = paint::hex(0x1a2430);
    k.eyes = paint::hex(0x40c0a0);
    k.robe = paint::hex(0xe8ecf0);
    k.robe2 = paint::hex(0x3a9a88);
    k.trim = paint::hex(0xb08040);
    k.hair_len = 44;
    k.hem = 32;
    // hair_len 44 puts the hair end at y 70, behind the robe.
    long_hair_back(cr, k);
    robe(cr, k);
    face(cr, k);
    // A great verdigris bronze bell held before her.
    const double bx = kCx, by = 64;
    // With by 64 the bell spans y 53..75 and x 27..53, over the robe and sleeves.
    cairo_move_to(cr, bx - 13, by + 11);
    cairo_curve_to(cr, bx - 12, by - 2, bx - 9, by - 11, bx, by - 11);
    cairo_curve_to(cr, bx + 9, by - 11, bx + 12, by - 2, bx + 13, by + 11);
    cairo_close_path(cr);
    paint::set_pattern(cr, paint::linear(bx - 13, 0, bx + 13, 0,
                                         {{0, paint::hexa(0x2a6a5a, 1)},
                                          {0.3, paint::hexa(0x8ad0b0, 1)},
                                          {0.55, paint::hexa(0xc09048, 1)},
                                          {1, paint::hexa(0x3a2a18, 1)}}));
    cairo_fill(cr);
    // Two bands at y 65 and 70, the second inset 1 px per side; both are stroked in one call.
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, bx - 11.5 + i, by + 1 + i * 5);
        cairo_line_to(cr, bx + 11.5 - i, by + 1 + i * 5);
    }
    paint::set(cr, paint::hex(0x2a4a40), 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // The lip, the crown tab and the clapper all use the colour set here, reused by the next two
    // fills.
    cairo_rectangle(cr, bx - 13.5, by + 10, 27, 2.4);
    paint::set(cr, paint::hex(0xd8a850));
    cairo_fill(cr);
    cairo_rectangle(cr, bx - 2, by - 14, 4, 3.5);
    cairo_fill(cr);
    cairo_arc(cr, bx, by + 13.5, 2.2, 0, 2 * kPi);
    cairo_fill(cr);
    // Small bells in her hair, and a hair ornament of water drops.
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, kCx + s * 10, 20, 2.2, 0, 2 * kPi);
        paint::set(cr, paint::hex(0xc09048));
        cairo_fill(cr);
    }
    // The halo is painted over the finished figure, centred on the bell.
    paint::halo(cr, bx, by, 20, paint::hex(0x60ffd0), 0.22);
    finish(c, path, paint::hex(0x081418));
}

// ---- Aurelle: lighthouse spirit ----
void aurelle_body(cairo_t* cr) {
    Look k;
    k.hair = paint::hex(0xfff0c0);
    k.eyes = paint::hex(0xffc030);
    k.robe = paint::hex(0x1c2a5a);
    k.robe2 = paint::hex(0xe8e0c8);
    k.trim = paint::hex(0xd0a040);
    k.hair_len = 30;
    k.hem = 26;
    // Lens halo behind the head: a ring of brass with prism facets.
    paint::halo(cr, kCx, 24, 30, paint::hex(0xfff0a0), 0.35);
    cairo_arc(cr, kCx, 24, 19, 0, 2 * kPi);
    paint::set(cr, paint::hex(0xd0a040));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Twelve spokes every π/6 run from radius 16 to 22, straddling the ring, in one stroke.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        cairo_move_to(cr, kCx + std::cos(a) * 16, 24 + std::sin(a) * 16);
        cairo_line_to(cr, kCx + std::cos(a) * 22, 24 + std::sin(a) * 22);
    }
    paint::set(cr, paint::hex(0xfff4d0), 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    long_hair_back(cr, k);
    robe(cr, k);
    // Brass buttons down the coat.
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, kCx, 54 + i * 8, 1.3, 0, 2 * kPi);
        paint::set(cr, paint::hex(0xe8c060));
        cairo_fill(cr);
    }
    face(cr, k);
}

void aurelle(const std::string& path) {
    Canvas c(kW, kH);
    aurelle_body(c.cr());
    finish(c, path, paint::hex(0x0a0e24));
}

void aurelle_guard(const std::string& path) {
    // Behind a great lighthouse lens: she shields herself with it during a bomb.
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    aurelle_body(cr);
    // Outlined before the lens, so the rim hugs the figure only. The lens and its rings go on top
    // and are saved with no further outline.
    paint::outline(c.surface(), paint::hex(0x0a0e24), 0.9);
    // Radii 34 by 42 at y 50 cover x 6..74 and y 8..92. The fill is mostly translucent and denser
    // toward the rim.
    paint::ellipse_path(cr, kCx, 50, 34, 42);
    paint::set_pattern(cr, paint::radial(kCx, 50, 42,
                                         {{0, paint::hexa(0xfffbe0, 0.35)},
                                          {0.7, paint::hexa(0xffe080, 0.3)},
                                          {1, paint::hexa(0xffc040, 0.7)}}));
    cairo_fill(cr);
    // Concentric rings at i/3.5 of the full radii: x radii about 9.7, 19.4 and 29.1.
    for (int i = 1; i <= 3; ++i) {
        paint::ellipse_path(cr, kCx, 50, 34.0 * i / 3.5, 42.0 * i / 3.5);
        paint::set(cr, paint::hex(0xfff4c0), 0.6);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    paint::ellipse_path(cr, kCx, 50, 34, 42);
    paint::set(cr, paint::hex(0xd0a040));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    c.save(path);
}

// ---- Mizuchi: oracle of the deep tide ----
void mizuchi_body(cairo_t* cr) {
    Look k;
    k.hair = paint::hex(0x2c2a88);
    k.eyes = paint::hex(0x40ffe8);
    k.robe = paint::hex(0x141a48);
    k.robe2 = paint::hex(0x2ac8c0);
    k.trim = paint::hex(0x60fff0);
    k.hair_len = 50;
    k.hem = 34;
    k.sleeve = 15;
    // Flowing hair with glowing tips, wider than her robe.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, kCx + s * 10, 20);
        cairo_curve_to(cr, kCx + s * 26, 30, kCx + s * 20, 60, kCx + s * 34, 78);
        cairo_curve_to(cr, kCx + s * 24, 70, kCx + s * 14, 50, kCx + s * 8, 32);
        cairo_close_path(cr);
        paint::set_pattern(cr, paint::linear(0, 20, 0, 78,
                                             {{0, paint::with_alpha(k.hair, 1)},
                                              {0.75, paint::with_alpha(paint::hex(0x3a4ac8), 1)},
                                              {1, paint::hexa(0x70fff0, 1)}}));
        cairo_fill(cr);
    }
    long_hair_back(cr, k);
    robe(cr, k);
    // Star-flecked robe.
    for (int i = 0; i < 14; ++i) {
        const double x = kCx - 24 + 48 * paint::rand01(515, i), y = 60 + 28 * paint::rand01(516, i);
        if (std::fabs(x - kCx) > (y - 38) * 0.5 + 6) continue;
        cairo_arc(cr, x, y, 0.7, 0, 2 * kPi);
        paint::set(cr, paint::hex(0xc0fff8), 0.9);
        cairo_fill(cr);
    }
    face(cr, k);
    // Coral horns.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, kCx + s * 6, 15);
        // The main curve ends at y 2. The second move_to starts a separate side prong from (±10,
        // 8) to (±16, 6). Round caps stay set on cr after this body returns.
        cairo_curve_to(cr, kCx + s * 9, 8, kCx + s * 13, 4, kCx + s * 12, -1 + 3);
        cairo_move_to(cr, kCx + s * 10, 8);
        cairo_line_to(cr, kCx + s * 16, 6);
        paint::set(cr, paint::hex(0xff7a70));
        cairo_set_line_width(cr, 2.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void mizuchi(const std::string& path) {
    Canvas c(kW, kH);
    mizuchi_body(c.cr());
    finish(c, path, paint::hex(0x04061a));
}

void mizuchi_guard(const std::string& path) {
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    mizuchi_body(cr);
    paint::outline(c.surface(), paint::hex(0x04061a), 0.9);
    // A sphere of deep water closes round her.
    cairo_arc(cr, kCx, 48, 38, 0, 2 * kPi);
    paint::set_pattern(cr, paint::radial2(kCx - 12, 34, 2, kCx, 48, 38,
                                          {{0, paint::hexa(0xe0fffc, 0.55)},
                                           {0.3, paint::hexa(0x40d0e0, 0.25)},
                                           {0.85, paint::hexa(0x2050c0, 0.35)},
                                           {1, paint::hexa(0x60fff0, 0.85)}}));
    cairo_fill(cr);
    // Three arcs of radii 34, 32 and 30, each 0.4π long, start at 1.1π, 1.4π and 1.7π. They sweep
    // across the upper part of the sphere.
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, kCx, 48, 34 - i * 2, kPi * (1.1 + 0.3 * i), kPi * (1.5 + 0.3 * i));
        paint::set(cr, Rgb{1, 1, 1}, 0.5);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    c.save(path);
}

}  // namespace

// Writes seven PNGs under player/; the files with a b suffix are the guard poses of the two bosses
// that have one.
void draw_bosses(const std::string& img) {
    const std::string dir = img + "/player";
    hozuki(dir + "/bs00.png");
    senba(dir + "/bs01.png");
    shizune(dir + "/bs02.png");
    aurelle(dir + "/bs04.png");
    aurelle_guard(dir + "/bs04b.png");
    mizuchi(dir + "/bs05.png");
    mizuchi_guard(dir + "/bs05b.png");
}

}  // namespace sprites
