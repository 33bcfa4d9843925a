// Enemies: sea fairies with beating wings (five small kinds and a large lantern fairy), spinning
// tide orbs, magic circles, will-o'-wisp flames and a paper crane.
#include <algorithm>
#include <cmath>

#include "sprites.h"

namespace sprites {
namespace {

// Per-kind look of a fairy: four colours plus a style. fairy() tests only styles 1 to 4, so 0, 5
// and any other value get no extra hair and the plain ribbon.
struct Fairy {
    Rgb hair, dress, trim, wing;
    int style;  // 0 plain, 1 twin tails, 2 side bun, 3 long hair, 4 lantern hat, 5 large fairy
};

// Frame f of a fairy (0-3 idle, 4-7 tilting right, 8-11 flying right) in a 32x32 unit.
void fairy(cairo_t* cr, const Fairy& fy, int f) {
    // Frame index to pose. For example, f = 5 gives phase 1, tilt 0.5 and side 0.25, and f = 9
    // gives tilt 1 and side 1. Frames 0-3 stay upright and face forward.
    const int phase = f % 4;
    const double tilt = f < 4 ? 0 : f < 8 ? (phase + 1) / 4.0 : 1.0;
    const double side = f >= 8 ? 1.0 : tilt * 0.5;  // how far the face turns right
    // Per-phase wing pose: kFlap squeezes the wings horizontally and kLift turns the upper pair.
    // Phase 2 is the downstroke, with the narrowest wings and the body dropped by 0.8.
    static const double kFlap[4] = {1.0, 0.72, 0.42, 0.72};
    static const double kLift[4] = {-0.55, -0.25, 0.2, -0.1};
    const double flap = kFlap[phase], lift = kLift[phase];
    const double bob = (phase == 2 ? 0.8 : phase == 0 ? -0.4 : 0.2);
    // Pivot about (16, 17): scale and lean by tilt*0.28 radians. Because the translate back omits
    // bob, the whole figure shifts down by bob.
    cairo_save(cr);
    cairo_translate(cr, 16, 17 + bob);
    cairo_scale(cr, 1.1, 1.1);
    cairo_rotate(cr, tilt * 0.28);
    cairo_translate(cr, -16, -17);
    // Wings: two pairs behind the body, translucent with bright veins.
    for (int s = -1; s <= 1; s += 2) {
        // Perspective while turning right: the left wing (s = -1) narrows to 0.55 and the right
        // widens to 1.1 at side = 1.
        const double far = (s < 0) ? 1.0 - 0.45 * side : 1.0 + 0.1 * side;
        for (int pair = 0; pair < 2; ++pair) {
            cairo_save(cr);
            cairo_translate(cr, 16 - side * 2, 15.5);
            // A negative x scale mirrors the left wing, so both sides share one path. flap then
            // narrows both.
            cairo_scale(cr, s * far * flap, 1.0);
            // Pair 0 is the long upper wing, raised by lift; pair 1 is the short lower wing,
            // angled down.
            cairo_rotate(cr, pair == 0 ? lift - 0.35 : 0.45 + lift * 0.5);
            const double len = pair == 0 ? 13.0 : 9.0, wid = pair == 0 ? 5.0 : 3.6;
            // Centred at 0.55*len with x radius 0.55*len, so the wing runs from the shoulder
            // origin out to 1.1*len.
            paint::ellipse_path(cr, len * 0.55, 0, len * 0.55, wid);
            paint::set_pattern(
                cr, paint::linear(0, 0, len, 0,
                                  {{0, paint::with_alpha(fy.wing, 0.95)},
                                   {1, paint::with_alpha(paint::lighten(fy.wing, 0.5), 0.75)}}));
            // Keeps the path so the same wing can be outlined.
            cairo_fill_preserve(cr);
            paint::set(cr, paint::darken(fy.wing, 0.45), 0.9);
            cairo_set_line_width(cr, 0.7);
            cairo_stroke(cr);
            // Bright centre vein along the wing's axis.
            cairo_move_to(cr, 1, 0);
            cairo_line_to(cr, len * 0.9, 0);
            paint::set(cr, Rgb{1, 1, 1}, 0.8);
            cairo_set_line_width(cr, 0.6);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
    // Face centre x, which shifts right as the head turns. Head, hair and hat are all placed from
    // it.
    const double fx = 16 + side * 1.2;
    // Legs.
    for (int s = -1; s <= 1; s += 2) {
        // The right leg grows by 0.4 on odd phases as a small kick. Both rectangles are filled
        // together below.
        cairo_rectangle(cr, 16 + s * 1.6 - 0.7 - side * 0.8, 23, 1.4,
                        4.2 + (s > 0 ? 0.4 * (phase % 2) : 0));
    }
    paint::set(cr, paint::hex(0xf4e8e0));
    cairo_fill(cr);
    // Dress.
    cairo_move_to(cr, 14, 15.5);
    cairo_line_to(cr, 18, 15.5);
    // The hem moves left by up to 2.5 as the face turns right, so the dress trails the turn.
    cairo_curve_to(cr, 20, 19, 21.5 - side * 1.5, 22, 21.5 - side * 2.5, 24.5);
    cairo_curve_to(cr, 18, 25.6, 14, 25.6, 10.5 - side * 2.5, 24.5);
    cairo_curve_to(cr, 10.5 - side * 1.5, 22, 12, 19, 14, 15.5);
    cairo_close_path(cr);
    paint::set_pattern(cr,
                       paint::linear(10, 15, 22, 25,
                                     {{0, paint::with_alpha(paint::lighten(fy.dress, 0.3), 1)},
                                      {1, paint::with_alpha(paint::darken(fy.dress, 0.35), 1)}}));
    cairo_fill(cr);
    // Trim line along the hem, following the same side offset.
    cairo_move_to(cr, 10.8 - side * 2.5, 24.2);
    cairo_curve_to(cr, 14, 25.4, 18, 25.4, 21.2 - side * 2.5, 24.2);
    paint::set(cr, fy.trim);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Apron/collar.
    paint::ellipse_path(cr, fx - 0.2, 16.2, 2.6, 1.2);
    paint::set(cr, fy.trim);
    cairo_fill(cr);
    // Arms.
    for (int s = -1; s <= 1; s += 2) {
        // Arms are stroked after the dress so they lie over it. They dip by 0.5 on the downstroke.
        cairo_move_to(cr, 16 + s * 2.2, 16.5);
        cairo_line_to(cr, 16 + s * 4.5 - side * 1.5, 20.5 - (phase == 2 ? 0.5 : 0));
        paint::set(cr, paint::hex(0xfbe6da));
        cairo_set_line_width(cr, 1.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Hair behind the head.
    if (fy.style == 3) {
        // Long hair is drawn before the face so that only its edges show around it.
        paint::ellipse_path(cr, 16 - side * 1.5, 14.5, 5.4, 6.5);
        paint::set(cr, paint::darken(fy.hair, 0.15));
        cairo_fill(cr);
    }
    // Twin tails hang at x ±6, also drawn behind the face.
    if (fy.style == 1) {
        for (int s = -1; s <= 1; s += 2) {
            paint::ellipse_path(cr, 16 + s * 6 - side * 1.5, 13.5, 1.8, 4);
            paint::set(cr, paint::darken(fy.hair, 0.1));
            cairo_fill(cr);
        }
    }
    // Face.
    cairo_arc(cr, fx, 10.8, 4.4, 0, 2 * kPi);
    paint::set(cr, paint::hex(0xffeede));
    cairo_fill(cr);
    // Hair cap and bangs.
    cairo_arc(cr, fx, 10.6, 4.9, kPi * 1.02, kPi * 1.98);
    // The arc covers the crown. The curves and zigzag points then form the bangs, closed into one
    // filled shape.
    cairo_curve_to(cr, fx + 4.9, 11.8, fx + 3.5, 9.6, fx + 2.2, 9.3);
    cairo_line_to(cr, fx + 1.2, 10.4);
    cairo_line_to(cr, fx, 9.2);
    cairo_line_to(cr, fx - 1.3, 10.4);
    cairo_line_to(cr, fx - 2.4, 9.3);
    cairo_curve_to(cr, fx - 3.6, 9.6, fx - 4.9, 11.8, fx - 4.9, 10.6);
    cairo_close_path(cr);
    paint::set_pattern(cr, paint::linear(fx, 5.5, fx, 12,
                                         {{0, paint::with_alpha(paint::lighten(fy.hair, 0.35), 1)},
                                          {1, paint::with_alpha(paint::darken(fy.hair, 0.2), 1)}}));
    cairo_fill(cr);
    // Side bun on the left of the head, with a trim-coloured tie.
    if (fy.style == 2) {
        cairo_arc(cr, fx - 4.2, 8, 2, 0, 2 * kPi);
        paint::set(cr, fy.hair);
        cairo_fill(cr);
        cairo_arc(cr, fx - 4.2, 8, 0.9, 0, 2 * kPi);
        paint::set(cr, fy.trim);
        cairo_fill(cr);
    }
    // Eyes.
    for (int s = -1; s <= 1; s += 2) {
        // Eyes move a further side*0.8 beyond fx, so the gaze turns more than the head. The iris
        // colour comes from the dress.
        const double ex = fx + s * 1.7 + side * 0.8;
        paint::ellipse_path(cr, ex, 11.6, 0.8, 1.1);
        paint::set(cr, paint::darken(fy.dress, 0.6));
        cairo_fill(cr);
        // Catch-light offset up and left within each eye.
        cairo_arc(cr, ex - 0.25, 11.2, 0.3, 0, 2 * kPi);
        paint::set(cr, Rgb{1, 1, 1});
        cairo_fill(cr);
    }
    // Style 4 swaps the ribbon for a lantern hat.
    if (fy.style == 4) {
        // A little paper-lantern hat.
        paint::ellipse_path(cr, fx, 5.8, 4.2, 2.8);
        paint::set_pattern(cr, paint::radial(fx - 1, 5.4, 4.5,
                                             {{0, paint::hexa(0xfff0b8, 1)},
                                              {0.6, paint::hexa(0xffa030, 1)},
                                              {1, paint::hexa(0xc84818, 1)}}));
        cairo_fill(cr);
        cairo_rectangle(cr, fx - 2.5, 2.6, 5, 1);
        paint::set(cr, paint::hex(0x3a1a10));
        cairo_fill(cr);
    } else {
        // A ribbon on top.
        paint::ellipse_path(cr, fx + 2.6, 6.6, 1.8, 1.1);
        paint::set(cr, fy.trim);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Builds the 512x512 enemy sheet. Small kinds fill the rows from y = 288 and the large kind fills
// y = 448 plus a 128x128 block.
void enemy_sheet(const std::string& path) {
    Canvas sheet(512, 512);
    // Index 0 is the large fairy. Indices 1 to 5 carry styles 0 to 4 in order.
    const Fairy kinds[6] = {
        {paint::hex(0x2c6ad8), paint::hex(0x18a8b0), paint::hex(0xfff4d0), paint::hex(0x80fff0), 5},
        {paint::hex(0x3050c8), paint::hex(0x20b8c8), paint::hex(0xf0fcff), paint::hex(0x8ae8ff), 0},
        {paint::hex(0xf0c850), paint::hex(0xe03a5a), paint::hex(0xfff0f0), paint::hex(0xffa0c0), 1},
        {paint::hex(0x38a848), paint::hex(0xf0a020), paint::hex(0xfff6d0), paint::hex(0xffe080), 2},
        {paint::hex(0xd8d4f0), paint::hex(0x8a48e0), paint::hex(0xf4ecff), paint::hex(0xd0a8ff), 3},
        {paint::hex(0x6a3020), paint::hex(0xe07028), paint::hex(0xfff0d0), paint::hex(0xffc080), 4},
    };
    // Small kinds 1..5: one row of 12 frames each from y = 288.
    for (int k = 1; k <= 5; ++k)
        for (int f = 0; f < 12; ++f) {
            // Each frame gets its own cell so that the outline sees only that frame. It is then
            // pasted at (32f, 288 + 32(k-1)); for example, k = 5, f = 11 lands at (352, 416).
            Canvas cell(32, 32);
            fairy(cell.cr(), kinds[k], f);
            paint::outline(cell.surface(), paint::hex(0x10102a), 0.85);
            cairo_set_source_surface(sheet.cr(), cell.surface(), 32 * f, 288 + 32 * (k - 1));
            cairo_paint(sheet.cr());
        }
    // Large kind 0: frames 0-7 along y = 448, 8-11 in the block at (384..511, 320..447).
    for (int f = 0; f < 12; ++f) {
        // Frames 8 to 11 form a 2x2 block. For example, f = 8 lands at (384, 320), f = 9 at (448,
        // 320) and f = 11 at (448, 384).
        const int x = f < 8 ? 64 * f : 384 + 64 * ((f - 8) % 2);
        const int y = f < 8 ? 448 : 320 + 64 * ((f - 8) / 2);
        Canvas cell(64, 64);
        cairo_t* cr = cell.cr();
        // A soft lantern glow behind the big fairy.
        paint::halo(cr, 32, 34, 26, paint::hex(0x40ffe0), 0.25);
        cairo_save(cr);
        // Doubles the 32-unit fairy to fill the 64-pixel cell.
        cairo_scale(cr, 2, 2);
        fairy(cr, kinds[0], f);
        cairo_restore(cr);
        // She carries a lantern on a pole.
        const double tilt = f < 4 ? 0 : f < 8 ? (f % 4 + 1) / 4.0 : 1.0;
        // Recomputes the same tilt as fairy(), so the lantern drifts left as she leans. It drops 1
        // on phase 2 with her bob.
        const double lx = 46 - tilt * 4, ly = 44 + (f % 4 == 2 ? 1 : 0);
        cairo_move_to(cr, lx - 5, ly - 10);
        cairo_line_to(cr, lx, ly - 6);
        paint::set(cr, paint::hex(0x6a4828));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        paint::halo(cr, lx, ly, 10, paint::hex(0xffb040), 0.5);
        paint::ellipse_path(cr, lx, ly, 4.2, 5);
        paint::set_pattern(cr, paint::radial(lx - 1, ly - 1, 5.5,
                                             {{0, paint::hexa(0xfff8d0, 1)},
                                              {0.55, paint::hexa(0xffb030, 1)},
                                              {1, paint::hexa(0xc84010, 1)}}));
        cairo_fill(cr);
        // Outlines after the lantern, so the pole and lantern share the dark edge.
        paint::outline(cell.surface(), paint::hex(0x0a1024), 0.9);
        cairo_set_source_surface(sheet.cr(), cell.surface(), x, y);
        cairo_paint(sheet.cr());
    }
    sheet.save(path);
}

// Four spinning orbs on a 64x64 sheet, one per 32-pixel cell, each in its own glow colour.
void balls(const std::string& path) {
    const Rgb glows[4] = {paint::hex(0xff4058), paint::hex(0x40a0ff), paint::hex(0x40e080),
                          paint::hex(0xc060ff)};
    Canvas sheet(64, 64);
    for (int i = 0; i < 4; ++i) {
        const paint::Cell c = paint::cell(i, 2, 32, 32);
        paint::CellScope scope(sheet.cr(), c, true);
        cairo_t* cr = sheet.cr();
        // Everything below is drawn around 0,0 within radius 16, the half-width of a cell.
        paint::halo(cr, 0, 0, 16, glows[i], 0.5);
        cairo_arc(cr, 0, 0, 11, 0, 2 * kPi);
        // The gradient's focus sits up and left at (-3, -4) for a lit highlight.
        paint::set_pattern(
            cr, paint::radial2(-3, -4, 1, 0, 0, 11,
                               {{0, paint::with_alpha(paint::lighten(glows[i], 0.5), 1)},
                                {0.5, paint::with_alpha(paint::darken(glows[i], 0.35), 1)},
                                {1, paint::with_alpha(paint::darken(glows[i], 0.75), 1)}}));
        cairo_fill(cr);
        // Two spiral arms so the spin shows.
        for (int arm = 0; arm < 2; ++arm) {
            // Starts a fresh path; the first line_to then acts as a move_to. Each arm sweeps 2.6
            // radians while its radius grows from 1.5 to 10. The second arm is offset by pi.
            cairo_new_path(cr);
            for (int k = 0; k <= 20; ++k) {
                const double t = k / 20.0;
                const double a = arm * kPi + t * 2.6;
                const double r = 1.5 + t * 8.5;
                cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
            }
            paint::glow_stroke(cr, glows[i], 1.2, 3.0, 1.0);
        }
        cairo_arc(cr, 0, 0, 2.4, 0, 2 * kPi);
        paint::set(cr, Rgb{1, 1, 1});
        cairo_fill(cr);
        // Dark rim stroked last, over the ends of the arms.
        cairo_arc(cr, 0, 0, 11, 0, 2 * kPi);
        paint::set(cr, paint::darken(glows[i], 0.8), 0.9);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    sheet.save(path);
}

// Circle of radius 15 around the origin: two rings, then 16 outward ticks every 22.5 degrees with
// seeded lengths, then a star.
void magic_circle(cairo_t* cr, Rgb c, int points, int seed) {
    const double R = 15;
    cairo_arc(cr, 0, 0, R - 0.8, 0, 2 * kPi);
    paint::glow_stroke(cr, c, 0.9, 2.2, 0.9);
    cairo_arc(cr, 0, 0, R - 4.2, 0, 2 * kPi);
    paint::glow_stroke(cr, c, 0.7, 1.6, 0.8);
    // Rune ticks between the rings.
    for (int k = 0; k < 16; ++k) {
        const double a = k * kPi / 8;
        const double len = 1.2 + 1.4 * paint::rand01(seed, k);
        cairo_move_to(cr, std::cos(a) * (R - 4.2), std::sin(a) * (R - 4.2));
        cairo_line_to(cr, std::cos(a) * (R - 4.2 + len), std::sin(a) * (R - 4.2 + len));
    }
    paint::set(cr, paint::lighten(c, 0.5), 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // The star inside.
    cairo_new_path(cr);
    for (int k = 0; k <= points; ++k) {
        // With 5 points each step is 144 degrees, so six vertices trace a pentagram back to its
        // start. With 6 points each step is 60 degrees and traces a hexagon.
        const double a = -kPi / 2 + k * 2 * kPi * (points == 6 ? 1 : 2) / points;
        cairo_line_to(cr, std::cos(a) * (R - 4.6), std::sin(a) * (R - 4.6));
    }
    if (points == 6) {
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        // Adds a triangle with its apex at pi/2, which points down on screen, inside the hexagon.
        for (int k = 0; k <= 3; ++k) {
            const double a = kPi / 2 + k * 2 * kPi / 3;
            cairo_line_to(cr, std::cos(a) * (R - 4.6), std::sin(a) * (R - 4.6));
        }
    }
    paint::glow_stroke(cr, c, 0.7, 1.8, 0.8);
}

// Three magic circles on a 96x32 strip. Each uses its own colour, point count and seed 60 + i.
void circles(const std::string& path) {
    // Cells: x 0 = aura 1 (rose), x 32 = aura 2 (pale, tinted green in play), x 64 = aura 0 (teal).
    Canvas sheet(96, 32);
    const Rgb cols[3] = {paint::hex(0xff6090), paint::hex(0xf0fff0), paint::hex(0x40f0e0)};
    const int pts[3] = {5, 6, 5};
    for (int i = 0; i < 3; ++i) {
        paint::CellScope scope(sheet.cr(), paint::cell(i, 3, 32, 32), true);
        magic_circle(sheet.cr(), cols[i], pts[i], 60 + i);
    }
    sheet.save(path);
}

// Eight 32-pixel flame frames side by side. Pixels are written straight into the surface as
// premultiplied ARGB.
void flames(const std::string& path, Rgb inner, Rgb outer, uint32_t seed) {
    Canvas sheet(256, 32);
    cairo_surface_t* s = sheet.surface();
    // Flush before touching the raw data, and mark it dirty afterwards (674), so cairo sees the
    // writes.
    cairo_surface_flush(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int f = 0; f < 8; ++f)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const double u = (x + 0.5 - 16) / 16, v0 = (y + 0.5 - 16) / 16;
                // A teardrop: the upper half is stretched into a tongue of fire.
                const double v = v0 < 0.1 ? (v0 - 0.1) * 0.62 + 0.1 : v0 * 1.15;
                const double r = std::sqrt(u * u + v * v);
                // Turbulence rising through the flame; it churns from frame to frame.
                const double t = f / 8.0 * 2 * kPi;
                const double n = paint::fbm(seed, u * 2.2 + std::cos(t) * 0.8,
                                            v0 * 2.2 + f * 0.45 + std::sin(t) * 0.8, 3);
                // Noise moves the flame's boundary in and out.
                const double edge = 0.36 + 0.5 * n;
                const double d = r / edge;
                double a = std::exp(-d * d * 2.2);
                // A bright core centred a little below the middle, at v0 = 0.2.
                const double core = std::exp(-(u * u + (v0 - 0.2) * (v0 - 0.2)) * 12);
                a = std::min(1.0, a + core);
                const double rr = std::sqrt(u * u + v0 * v0);
                // Fades to zero at the unit circle, so no flame reaches the cell edge. For
                // example, at rr = 0.9 alpha is halved.
                if (rr > 0.8) a *= std::max(0.0, (1.0 - rr) * 5);
                const Rgb c = paint::mix(paint::mix(outer, inner, std::exp(-d * d * 3)),
                                         Rgb{1, 1, 1}, std::min(1.0, core * 1.3));
                auto q = [&](double vv) {
                    // q(1.0) yields the alpha byte, and each colour channel is multiplied by the
                    // same a.
                    return static_cast<uint32_t>(std::clamp(vv * a, 0.0, 1.0) * 255 + 0.5);
                };
                *reinterpret_cast<uint32_t*>(data + y * stride + (f * 32 + x) * 4) =
                    (q(1.0) << 24) | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
            }
    cairo_surface_mark_dirty(s);
    sheet.save(path);
}

// Paper crane, facing left: frames 0-3 seen from the front, 4-7 turning, 8-11 from the side.
void crane(cairo_t* cr, int f) {
    // t is the turn from front (0) to side (1). w is the wing beat; negative values put the tips
    // below the body.
    const int phase = f % 4;
    const double t = f < 4 ? 0.0 : f < 8 ? (phase + 1) / 4.0 : 1.0;
    static const double kWing[4] = {1.0, 0.45, -0.55, 0.45};
    const double w = kWing[phase];
    const Rgb paper = paint::hex(0xfbf6ea), mid = paint::hex(0xd8d2e6), dark = paint::hex(0xa69cc4);
    // Each triangle is filled and then edged in violet.
    auto tri = [&](double x0, double y0, double x1, double y1, double x2, double y2, Rgb c) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_close_path(cr);
        paint::set(cr, c);
        cairo_fill_preserve(cr);
        paint::set(cr, paint::hex(0x6a6090), 0.9);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    };
    const double cx = 16, cy = 20;
    // The wing-tip height is clamped into 3..30. For example, w = 1 gives 3 and w = -0.55 gives
    // 26.25.
    const double tip_y = std::clamp(cy - 2 - 15 * w, 3.0, 30.0);
    // Far wing: seen edge-on from the side, behind the body.
    auto wing = [&](double side, double shift, double tx, double ty, Rgb lit, Rgb shade_c) {
        const double ax = cx + side * (1 + 4 * t) + shift, ay = cy - 6 + 5 * t;
        const double bx = cx + side * (3 - 7 * t) + shift, by = cy + 3 - 4 * t;
        const double mx = (ax + bx) / 2, my = (ay + by) / 2;
        tri(ax, ay, tx, ty, mx, my, lit);
        tri(mx, my, tx, ty, bx, by, shade_c);
    };
    // The far wing is shifted right by 2t and drawn first, so it stays behind the body.
    wing(1, 2 * t, cx + 13 * (1 - t) + 5 * t, tip_y + 2 * t, mid, dark);
    // Tail up and back (right), hidden from the front.
    if (t > 0) tri(cx + 3, cy, cx + 3 + 10 * t, cy - 9 * t, cx + 6, cy + 0.5, mid);
    // Body: a flat diamond.
    const double bw = 3 + 5 * t;
    tri(cx - bw, cy, cx, cy - 2.5, cx + bw, cy, paper);
    tri(cx - bw, cy, cx, cy + 3.5, cx + bw, cy, mid);
    // Neck up and forward (left), the head bent down.
    const double nx = cx - 1 - 10 * t, ny = cy - 12 + 2 * t;
    tri(cx - 2, cy, nx, ny, cx + 0.5, cy - 1.5, paper);
    tri(nx, ny, nx - 1 - 3 * t, ny + 2.5, nx + 1.2, ny + 1.2, dark);
    cairo_arc(cr, nx + 0.2, ny + 0.4, 1.0, 0, 2 * kPi);
    paint::set(cr, paint::hex(0xe02838));
    cairo_fill(cr);
    // Near wing, in front.
    wing(-1, 0, cx - 13 * (1 - t) + 1 * t, tip_y, paper, mid);
}

// Twelve crane frames in a 384x32 strip. Each is haloed, outlined in its own cell and pasted at x
// = 32f.
void birds(const std::string& path) {
    Canvas sheet(384, 32);
    for (int f = 0; f < 12; ++f) {
        Canvas cell(32, 32);
        paint::halo(cell.cr(), 16, 17, 14, paint::hex(0x80a0ff), 0.18);
        crane(cell.cr(), f);
        paint::outline(cell.surface(), paint::hex(0x141030), 0.8);
        cairo_set_source_surface(sheet.cr(), cell.surface(), 32 * f, 0);
        cairo_paint(sheet.cr());
    }
    sheet.save(path);
}

}  // namespace

void draw_enemies(const std::string& img) {
    const std::string dir = img + "/enemy";
    enemy_sheet(dir + "/all.png");
    balls(dir + "/ball.png");
    circles(dir + "/circle.png");
    // Each flame sheet gets its own inner colour, outer colour and noise seed.
    flames(dir + "/gas0.png", paint::hex(0xb0f0ff), paint::hex(0x2050ff), 410);
    flames(dir + "/gas1.png", paint::hex(0xffe090), paint::hex(0xff5010), 411);
    flames(dir + "/gas2.png", paint::hex(0xd0ffb0), paint::hex(0x20c040), 412);
    flames(dir + "/gas3.png", paint::hex(0xf0c0ff), paint::hex(0x9020ff), 413);
    birds(dir + "/bird.png");
}

}  // namespace sprites
