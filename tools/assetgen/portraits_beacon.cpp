// The Stage 3 and Extra bosses: Aurelle (lighthouse spirit) and Mizuchi (tide oracle).
#include <cmath>

#include "portraits_kit.h"

namespace portrait {

namespace {

// Fresnel lens behind the head: concentric glass rings and the beam's rays.
void lens_halo(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    // The additive operator makes the rays brighten whatever lies beneath them. There are twelve
    // thin wedges from the centre, 30 degrees apart, each 0.14 radians wide and reaching 1.15 r.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6 + 0.13;
        move(cr, {cx, cy});
        line(cr, {cx + std::cos(a - 0.07) * r * 1.15, cy + std::sin(a - 0.07) * r * 1.15});
        line(cr, {cx + std::cos(a + 0.07) * r * 1.15, cy + std::sin(a + 0.07) * r * 1.15});
        cairo_close_path(cr);
    }
    cairo_pattern_t* rays =
        paint::radial(cx, cy, r * 1.15, {{0.0, hexa(0xfff2b0, 0.35)}, {1.0, hexa(0xffd070, 0.0)}});
    cairo_set_source(cr, rays);
    // cairo_set_source holds its own reference, so destroying the pattern before the fill is fine.
    cairo_pattern_destroy(rays);
    cairo_fill(cr);
    // The restore brings back the previous operator, so the halo and rings blend normally.
    cairo_restore(cr);
    paint::halo(cr, cx, cy, r * 1.08, hex(0xffe9a0), 0.45);
    for (int k = 0; k < 5; ++k) {
        // Five glass rings shrink by 17% of r each time. For r = 72 their radii are 72, 59.76,
        // 47.52, 35.28 and 23.04.
        const double rr = r * (1.0 - k * 0.17);
        cairo_arc(cr, cx, cy, rr, 0, 2 * kPi);
        cairo_pattern_t* g = paint::radial(
            cx - rr * 0.3, cy - rr * 0.3, rr * 1.3,
            {{0.0, hexa(0xfffbe8, 0.18)}, {0.8, hexa(0xf8d880, 0.1)}, {1.0, hexa(0xffe7a0, 0.35)}});
        cairo_set_source(cr, g);
        cairo_pattern_destroy(g);
        // The fill keeps the circle so it can be stroked. The stroke then clears the path, so the
        // next ring starts on an empty path.
        cairo_fill_preserve(cr);
        paint::set(cr, hex(0xd8a840), 0.8);
        // The outermost ring gets the heavier rim.
        cairo_set_line_width(cr, k == 0 ? 2.4 : 1.2);
        cairo_stroke(cr);
    }
}

// Branching coral horn from root toward tip, with two side twigs.
void coral_horn(cairo_t* cr, Pt root, Pt tip, double w, int side, Rgb c) {
    const Rgb ink = darken(c, 0.6);
    // The midpoint of the horn is pushed 4 px toward side, which is -1 or +1, so mirrored horns
    // bend outward.
    const Pt m{root.x + (tip.x - root.x) * 0.5 + side * 4, root.y + (tip.y - root.y) * 0.5};
    auto twig = [&](Pt a, Pt b, double ww) {
        lock_path(cr, a, {a.x + (b.x - a.x) * 0.3, a.y + (b.y - a.y) * 0.5},
                  {a.x + (b.x - a.x) * 0.7, a.y + (b.y - a.y) * 0.8}, b, ww, ww * 0.35, 0);
        cloth(cr, b.y, a.y, lighten(c, 0.35), c, ink, 0.9);
        // Each twig tip is capped with a lighter dot whose radius is a quarter of the twig's
        // width.
        paint::ellipse_path(cr, b.x, b.y, ww * 0.25, ww * 0.25);
        paint::set(cr, lighten(c, 0.5));
        cairo_fill(cr);
    };
    // The two twigs are drawn before the main branch, so the branch covers their roots. The second
    // twig starts 40% of the way from root to midpoint and points opposite to side.
    twig(m, {m.x + side * 14, m.y - 4}, w * 0.55);
    twig({root.x + (m.x - root.x) * 0.4, root.y + (m.y - root.y) * 0.4},
         {root.x - side * 8, m.y - 8}, w * 0.5);
    lock_path(cr, root, {root.x, root.y - 10}, {m.x, m.y}, tip, w, w * 0.3, 0.1);
    cloth(cr, tip.y, root.y, lighten(c, 0.3), c, ink, 0.9);
    // The main tip gets a smaller light dot, with a radius of 18% of w.
    paint::ellipse_path(cr, tip.x, tip.y, w * 0.18, w * 0.18);
    paint::set(cr, lighten(c, 0.5));
    cairo_fill(cr);
}

// Webbed fin where the ear would be.
void fin(cairo_t* cr, Pt base, int side, Rgb c) {
    move(cr, base);
    // Three curves run from base out toward side and back to base, so side = -1 mirrors the fin to
    // the left.
    curve(cr, {base.x + side * 6, base.y - 18}, {base.x + side * 18, base.y - 26},
          {base.x + side * 24, base.y - 24});
    curve(cr, {base.x + side * 18, base.y - 12}, {base.x + side * 22, base.y - 4},
          {base.x + side * 20, base.y + 4});
    curve(cr, {base.x + side * 14, base.y + 6}, {base.x + side * 10, base.y + 12}, base);
    cairo_close_path(cr);
    cairo_pattern_t* g =
        paint::linear(base.x, 0, base.x + side * 24, 0,
                      {{0.0, with_alpha(c, 0.9)}, {1.0, with_alpha(lighten(c, 0.5), 0.55)}});
    fill_pat_ink(cr, g, darken(c, 0.5), 0.9);
    // Three rib lines fan from the base to end points at y offsets -22, -10 and +2. They are
    // stroked together in one call.
    for (int k = 0; k < 3; ++k) {
        move(cr, base);
        line(cr, {base.x + side * (22 - k * 2), base.y - 22 + k * 12});
    }
    paint::set(cr, darken(c, 0.4), 0.7);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

// Overlapping wave scales along a band (seigaiha).
void wave_trim(cairo_t* cr, double x0, double x1, double y, double r, Rgb c, Rgb line_c) {
    for (int row = 0; row < 2; ++row) {
        // Adjacent outer arcs touch because x steps by 2r. The second row is shifted by r sideways
        // and 0.6 r down, so it sits between the scales of the first row.
        for (double x = x0 + (row ? r : 0); x <= x1; x += 2 * r) {
            const double yy = y + row * r * 0.6;
            for (int k = 0; k < 3; ++k) {
                // The angles pi to 2pi give the upper half-circle in cairo's y-down space. The
                // three nested arcs have radii r, 0.7 r and 0.4 r, which for r = 8 is 8, 5.6 and
                // 3.2.
                cairo_arc(cr, x, yy, r * (1.0 - k * 0.3), kPi, 2 * kPi);
                // Only the outermost arc is filled. Later rows and scales paint over the earlier
                // ones, which produces the overlap.
                if (k == 0) {
                    paint::set(cr, c);
                    cairo_fill_preserve(cr);
                }
                paint::set(cr, line_c, 0.9);
                cairo_set_line_width(cr, 0.9);
                cairo_stroke(cr);
            }
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- Aurelle
void draw_aurelle(cairo_t* cr, int face) {
    // Only the fields set here are changed. The rest of FaceLook keeps its defaults.
    FaceLook f;
    f.iris_dark = hex(0x6a4006);
    f.iris = hex(0xf0b428);
    f.iris_light = hex(0xfff8c0);
    f.lash = hex(0x3a2410);
    f.line = hex(0x5a3a22);
    f.brow = hex(0xb89a58);
    f.jaw = 1.0;
    Expr e = expr_of(face);
    const HairInk h{hex(0xfffaf0), hex(0xd6c3a0), hex(0xffffff), hex(0x5a4a34)};
    const Rgb navy = hex(0x1e2c5e), navy_shade = hex(0x0c1432), brass = hex(0xe8b848),
              ink = hex(0x0a0e20);

    // The lens is drawn first, so the hair, body and face all paint over it.
    lens_halo(cr, 104, 84, 72);

    // A long ponytail swept back from the crown.
    draw_locks(cr,
               {{{56, 40}, {-4, 60}, {10, 170}, {-2, 250}, 34, 0},
                {{56, 50}, {20, 90}, {30, 180}, {22, 240}, 24, 0}},
               h);
    hair_mass(cr,
              {{100, 16},
               {152, 28},
               {166, 80},
               {166, 150},
               {150, 170},
               {104, 160},
               {56, 170},
               {38, 150},
               {38, 80},
               {48, 30}},
              h, 16, 170);

    // Keeper's navy greatcoat: high open collar, brass buttons and gold cord.
    torso(cr, navy, navy_shade, ink);
    draw_neck(cr, f, 27, 96);
    // White shirt in the collar's V.
    move(cr, {84, 174});
    line(cr, {124, 174});
    line(cr, {104, 250});
    cairo_close_path(cr);
    cloth(cr, 174, 250, hex(0xf8f8ff), hex(0xc8cce0), ink);
    // s takes the values -1 and +1 to mirror each lapel, its brass edge and its epaulette.
    for (double s = -1; s <= 1; s += 2) {
        move(cr, {104 + s * 16, 150});
        curve(cr, {104 + s * 30, 160}, {104 + s * 40, 176}, {104 + s * 40, 196});
        line(cr, {104 + s * 4, 262});
        curve(cr, {104 + s * 16, 220}, {104 + s * 24, 196}, {104 + s * 16, 150});
        cairo_close_path(cr);
        cloth(cr, 150, 262, lighten(navy, 0.15), navy_shade, ink);
        move(cr, {104 + s * 40, 196});
        line(cr, {104 + s * 4, 262});
        paint::set(cr, brass);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        // Epaulette with a fringe.
        const double ex = 104 + s * 74, ey = 198 - (s > 0 ? 4 : 0);
        paint::ellipse_path(cr, ex, ey, 20, 7);
        cloth(cr, ey - 7, ey + 7, lighten(brass, 0.25), darken(brass, 0.3), hex(0x4a3008), 1.0);
        // Nine fringe strands are drawn. Their lower ends are spaced 4.4 px apart against 4.2 px
        // at the top, so the fringe flares slightly.
        for (int k = -4; k <= 4; ++k) {
            move(cr, {ex + k * 4.2, ey + 5});
            line(cr, {ex + k * 4.4, ey + 15});
        }
        paint::set(cr, brass);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    // Four buttons are placed in two rows: at y = 226 they are 26 px either side of centre, and at
    // y = 248 they are 20 px either side.
    for (int k = 0; k < 2; ++k) {
        for (double s = -1; s <= 1; s += 2) {
            paint::ellipse_path(cr, 104 + s * 26 - s * k * 6, 226 + k * 22, 3.2, 3.2);
            cloth(cr, 220, 252, lighten(brass, 0.4), darken(brass, 0.25), hex(0x4a3008), 0.8);
        }
    }
    // Lens brooch at the throat.
    paint::halo(cr, 104, 184, 16, hex(0xfff0a0), 0.7);
    paint::ellipse_path(cr, 104, 184, 6, 6);
    cloth(cr, 178, 190, hex(0xffffff), hex(0xffd870), hex(0x6a4a10), 1.2);

    // The face is drawn after the clothing and before the bangs, so the bangs fall over the
    // forehead.
    draw_face(cr, f);
    draw_features(cr, f, e);

    std::vector<Lock> bangs = {
        {{70, 30}, {56, 46}, {50, 66}, {46, 94}, 20, 0},
        {{84, 26}, {78, 46}, {72, 62}, {68, 80}, 16, 0},
        {{98, 24}, {96, 46}, {94, 64}, {90, 84}, 16, 0},
        {{112, 24}, {116, 46}, {116, 62}, {112, 78}, 15, 0},
        {{126, 26}, {134, 46}, {138, 62}, {134, 80}, 16, 0},
        {{140, 30}, {152, 50}, {156, 70}, {152, 94}, 15, 0},
    };
    lock_shadow(cr, f, bangs, 2, 5);
    hair_cap(cr, h, bangs, hex(0xffffff), 0.7);
    side_locks(cr,
               {{{50, 70}, {40, 110}, {46, 150}, {38, 184}, 14, 0},
                {{154, 70}, {162, 108}, {158, 140}, {164, 174}, 12, 0}},
               h);
    // Ponytail tie with a small brass ring.
    paint::ellipse_path(cr, 54, 40, 6, 5);
    cloth(cr, 35, 45, lighten(brass, 0.3), darken(brass, 0.3), hex(0x4a3008), 1.0);
    draw_marks(cr, f, e);
}

// ---------------------------------------------------------------- Mizuchi
void draw_mizuchi(cairo_t* cr, int face) {
    FaceLook f;
    f.skin = hex(0xfaf0f2);
    f.skin_shade = hex(0xd2c0d6);
    f.slit = true;
    f.iris_dark = hex(0x04385a);
    f.iris = hex(0x1cc4dc);
    f.iris_light = hex(0xd4ffff);
    f.lash = hex(0x0a0a24);
    f.line = hex(0x302a48);
    f.brow = hex(0x2a2a60);
    f.jaw = 1.03;
    f.tilt = 0.7;
    f.eye_w = 26;
    f.eye_h = 25;
    Expr e = expr_of(face);
    // Glowing eyes are added on top of expr_of's result, and only for the kFierce face.
    if (face == kFierce) e.glow = true;
    const HairInk h{hex(0x2c2e78), hex(0x12123a), hex(0x7a9cff), hex(0x06061a)};
    const Rgb robe = hex(0x1c2454), robe_shade = hex(0x0a0e28), cyan = hex(0x44e4f0),
              coral = hex(0xe0506a), pearl = hex(0xf4f0ff), ink = hex(0x060818);

    // Hair like deep water, its tips glowing.
    const std::vector<Lock> back = {{{40, 100}, {-6, 170}, {24, 230}, {4, 300}, 30, 0},
                                    {{168, 100}, {200, 170}, {180, 230}, {192, 300}, 26, 0},
                                    {{60, 170}, {40, 220}, {60, 250}, {36, 300}, 22, 0},
                                    {{150, 170}, {170, 220}, {148, 250}, {172, 300}, 22, 0}};
    draw_locks(cr, back, h);
    // Each back lock gets an additive cyan halo 24 px above its end point d. The save/restore for
    // each lock puts the operator back.
    for (const Lock& k : back) {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        paint::halo(cr, k.d.x, k.d.y - 24, 22, cyan, 0.5);
        cairo_restore(cr);
    }
    hair_mass(cr,
              {{100, 18},
               {156, 30},
               {176, 90},
               {184, 170},
               {192, 236},
               {150, 246},
               {104, 230},
               {58, 246},
               {16, 238},
               {24, 170},
               {32, 90},
               {46, 30}},
              h, 18, 246);

    // Dark robe, wave-scale collar, pearls and the tide jewel.
    torso(cr, robe, robe_shade, ink);
    draw_neck(cr, f, 26, 96);
    kimono_collar(cr, hex(0x2a3a7a), robe_shade, cyan, ink);
    cairo_save(cr);
    torso_path(cr);
    // Clipping to the torso keeps the wave band from spilling past the robe's outline. The restore
    // drops the clip.
    cairo_clip(cr);
    wave_trim(cr, 0, 210, 246, 8, hex(0x22306a), cyan);
    cairo_restore(cr);
    for (int k = 0; k < 9; ++k) {
        const double t = k / 8.0;
        // Nine pearls lie along a sagging arc from x = 84 to 124. For example, t = 0.5 gives y =
        // 186 + 22 = 208, the lowest pearl.
        const double x = 84 + 40 * t, y = 186 + 22 * std::sin(kPi * t);
        paint::ellipse_path(cr, x, y, 2.6, 2.6);
        cloth(cr, y - 3, y + 3, hex(0xffffff), pearl, hex(0x5a5a7a), 0.6);
    }
    paint::halo(cr, 104, 214, 18, cyan, 0.7);
    // The tide jewel is a rhombus 7 px wide each side of centre, rising 10 px and dropping 12 px,
    // drawn over its halo.
    move(cr, {104, 204});
    line(cr, {111, 214});
    line(cr, {104, 226});
    line(cr, {97, 214});
    cairo_close_path(cr);
    cloth(cr, 204, 226, hex(0xe8ffff), cyan, hex(0x04485a), 1.0);

    // The fins are drawn before the face, so the face overlaps their bases. Their sides are -1 and
    // +1 so they mirror.
    fin(cr, {48, 96}, -1, hex(0x3ab8d8));
    fin(cr, {156, 94}, 1, hex(0x3ab8d8));
    draw_face(cr, f);
    draw_features(cr, f, e);
    // Scales glinting on the cheekbones.
    for (int k = 0; k < 3; ++k) {
        // Three glints step 3 px right and 6 px down from an offset relative to f.hx and f.hy.
        paint::ellipse_path(cr, f.hx - 40 + k * 3, f.hy + 4 + k * 6, 1.6, 1.2);
        paint::set(cr, cyan, 0.7);
        cairo_fill(cr);
    }

    std::vector<Lock> bangs = {
        {{70, 30}, {56, 48}, {48, 72}, {44, 104}, 20, 0},
        {{84, 26}, {74, 48}, {70, 66}, {66, 88}, 16, 0},
        {{100, 24}, {98, 48}, {96, 66}, {92, 86}, 16, 0},
        {{114, 24}, {118, 48}, {118, 66}, {114, 84}, 16, 0},
        {{128, 26}, {138, 48}, {142, 66}, {138, 88}, 16, 0},
        {{142, 32}, {156, 54}, {158, 76}, {154, 106}, 14, 0},
    };
    lock_shadow(cr, f, bangs, 2, 5);
    hair_cap(cr, h, bangs, h.light, 0.65);
    const std::vector<Lock> sides = {{{48, 76}, {34, 130}, {50, 170}, {32, 220}, 16, 0},
                                     {{156, 76}, {170, 126}, {156, 166}, {172, 214}, 15, 0}};
    side_locks(cr, sides, h);
    cairo_save(cr);
    // A single additive scope covers the side-lock tip glows and two fixed glows low on either
    // side.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (const Lock& k : sides) paint::halo(cr, k.d.x + 2, k.d.y - 14, 16, cyan, 0.6);
    paint::halo(cr, 20, 200, 24, cyan, 0.35);
    paint::halo(cr, 180, 196, 22, cyan, 0.35);
    cairo_restore(cr);
    // The horns come after all the hair so they sit on top. The left horn uses side -1 and leans
    // its tip up and to the left.
    coral_horn(cr, {70, 30}, {40, 4}, 9, -1, coral);
    coral_horn(cr, {136, 28}, {164, 4}, 8, 1, coral);
    // A pearl where the bangs part.
    paint::ellipse_path(cr, 104, 36, 3.5, 3.5);
    cloth(cr, 32, 40, hex(0xffffff), pearl, hex(0x5a5a7a), 0.7);
    draw_marks(cr, f, e);
}

}  // namespace portrait
