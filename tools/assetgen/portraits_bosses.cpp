// The first three bosses: Hozuki (kitsune, also unbound), Senba (paper crane) and Shizune
// (drowned bell). The later two, Aurelle and Mizuchi, are in portraits_beacon.cpp.
#include <cmath>

#include "portraits_kit.h"

namespace portrait {

namespace {

// A flame of foxfire: white core, coloured body, soft halo; its tip licks up and sideways.
void foxfire(cairo_t* cr, double x, double y, double r, Rgb c) {
    // Saving and restoring the state keeps the additive operator from leaking into whatever is
    // drawn after the flame.
    cairo_save(cr);
    // With CAIRO_OPERATOR_ADD the halo and flame colours are summed with what is already there, so
    // they brighten the background instead of covering it, and overlapping flames get brighter.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    paint::halo(cr, x, y, r * 3.0, c, 0.45);
    // The outline starts and ends at the tip (x + 0.5r, y - 2.8r), right of centre and well above
    // it, so the flame leans up and to the right; for r = 8 at (22, 120) the tip is at (26, 97.6).
    move(cr, {x + r * 0.5, y - r * 2.8});
    curve(cr, {x + r * 0.2, y - r * 1.6}, {x + r * 1.3, y - r * 1.0}, {x + r, y + r * 0.2});
    curve(cr, {x + r * 0.9, y + r * 1.2}, {x - r * 0.9, y + r * 1.2}, {x - r, y + r * 0.2});
    curve(cr, {x - r * 1.1, y - r * 0.8}, {x - r * 0.1, y - r * 1.0}, {x - r * 0.3, y - r * 1.9});
    curve(cr, {x + r * 0.1, y - r * 1.5}, {x + r * 0.3, y - r * 2.2}, {x + r * 0.5, y - r * 2.8});
    cairo_close_path(cr);
    // The gradient centre sits 0.3r below the flame centre with radius 1.8r, so the white core is
    // low in the body and the colour fades to 25% alpha at the rim.
    cairo_pattern_t* g = paint::radial(x, y + r * 0.3, r * 1.8,
                                       {{0.0, hexa(0xffffff, 1)},
                                        {0.3, with_alpha(lighten(c, 0.5), 0.95)},
                                        {1.0, with_alpha(c, 0.25)}});
    cairo_set_source(cr, g);
    // cairo_set_source keeps its own reference to the pattern, so it can be released here before
    // the fill.
    cairo_pattern_destroy(g);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Hozuki (ground cherry) lantern: a papery five-ribbed husk glowing from inside.
void hozuki_lantern(cairo_t* cr, double x, double y, double h, Rgb glow) {
    // The husk runs from y down to about y + 1.04h, so centring the halo at y + 0.55h puts it near
    // the middle of the lantern.
    paint::halo(cr, x, y + h * 0.55, h * 1.1, glow, 0.45);
    // w is half the husk's nominal width; for h = 32, w = 16, and the sides pass through x ± 12.8
    // at y + 22.4.
    const double w = h * 0.5;
    // The lambda builds the closed five-curve husk outline, tip at (x, y) and rounded bottom at y
    // + 1.04h, mirrored left and right.
    auto husk = [&] {
        move(cr, {x, y});
        curve(cr, {x + w * 0.4, y + h * 0.12}, {x + w * 1.05, y + h * 0.35},
              {x + w * 0.8, y + h * 0.7});
        curve(cr, {x + w * 0.6, y + h * 0.95}, {x + w * 0.2, y + h}, {x, y + h * 1.04});
        curve(cr, {x - w * 0.2, y + h}, {x - w * 0.6, y + h * 0.95}, {x - w * 0.8, y + h * 0.7});
        curve(cr, {x - w * 1.05, y + h * 0.35}, {x - w * 0.4, y + h * 0.12}, {x, y});
        cairo_close_path(cr);
    };
    husk();
    cairo_pattern_t* g = paint::radial(
        x, y + h * 0.6, h * 0.7,
        {{0.0, hexa(0xfff0a0, 1)}, {0.45, hexa(0xff9a30, 1)}, {1.0, hexa(0xc43a10, 1)}});
    fill_pat_ink(cr, g, hex(0x5a1808), 1.0);
    // Five ribs, k = -2..2. The middle one is a straight line, and the others bow out by k·0.35w
    // and meet again near the bottom at x + k·0.06w. Each rib starts 2 px below the stem, and all
    // five go out in the single stroke after the loop.
    for (int k = -2; k <= 2; ++k) {
        if (k == 0) {
            move(cr, {x, y + 2});
            line(cr, {x, y + h});
        } else {
            move(cr, {x, y + 2});
            curve(cr, {x + k * w * 0.35, y + h * 0.3}, {x + k * w * 0.4, y + h * 0.8},
                  {x + k * w * 0.06, y + h});
        }
    }
    paint::set(cr, hex(0xa02a08), 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // A second, brighter halo at 62% of the height gives the lantern its inner glow, drawn over
    // the ribs.
    paint::halo(cr, x, y + h * 0.62, h * 0.3, hex(0xffe27a), 0.8);
}

// Draws an ear from base0 up to tip and down to base1, then a smaller inner ear inset toward the
// base, then a dark patch at the tip.
void fox_ear(cairo_t* cr, Pt base0, Pt tip, Pt base1, Rgb fur, Rgb inner, Rgb dark, Rgb ink) {
    move(cr, base0);
    // These two curves form the outer ear outline. The same curves are rebuilt below as a clip, so
    // a change here has to be made there too.
    curve(cr, {base0.x + (tip.x - base0.x) * 0.4, base0.y - 10}, {tip.x - 2, tip.y + 10}, tip);
    curve(cr, {tip.x + 6, tip.y + 12}, {base1.x, base1.y - 16}, base1);
    cairo_close_path(cr);
    // The y values passed to cloth are the outline's top (tip.y) and bottom (base0.y).
    cloth(cr, tip.y, base0.y, fur, darken(fur, 0.2), ink);
    // m0 and m1 are the inner ear's base points, at 22% and 78% of the way from base0 to base1,
    // lifted 2 px.
    const Pt m0{base0.x + (base1.x - base0.x) * 0.22, base0.y + (base1.y - base0.y) * 0.22 - 2};
    const Pt m1{base0.x + (base1.x - base0.x) * 0.78, base0.y + (base1.y - base0.y) * 0.78 - 2};
    // The inner tip sits 8 px below the outer tip and is pulled sideways by 0.44 of the gap to the
    // inner base midpoint. For the left ear (50,48)-(36,5)-(84,24): m0 ≈ (57.5, 40.7), m1 ≈ (76.5,
    // 27.3) and t2 ≈ (49.6, 13).
    const Pt t2{tip.x + (m0.x + m1.x - 2 * tip.x) * 0.22, tip.y + 8};
    move(cr, m0);
    curve(cr, {m0.x, m0.y - 10}, {t2.x - 2, t2.y + 4}, t2);
    curve(cr, {t2.x + 3, t2.y + 6}, {m1.x, m1.y - 10}, m1);
    cairo_close_path(cr);
    cloth(cr, t2.y, m0.y, inner, darken(inner, 0.25), darken(inner, 0.5), 0.6);
    // Dark tip.
    cairo_save(cr);
    move(cr, base0);
    curve(cr, {base0.x + (tip.x - base0.x) * 0.4, base0.y - 10}, {tip.x - 2, tip.y + 10}, tip);
    curve(cr, {tip.x + 6, tip.y + 12}, {base1.x, base1.y - 16}, base1);
    cairo_close_path(cr);
    // Clipping to the outer outline cuts the 9 px dark disc around the tip off at the ear's edge.
    // The clip ends at the restore.
    cairo_clip(cr);
    paint::ellipse_path(cr, tip.x, tip.y, 9, 9);
    paint::set(cr, dark);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A fluffy tail sweeping up from the bottom edge: fat in the middle, white at the tip, with
// a few combed fur strokes.
void fox_tail(cairo_t* cr, Pt root, Pt b, Pt c, Pt tip, double w, Rgb fur, Rgb tipc, Rgb ink) {
    // plume_path is given the root, two control points, the tip and a width w. The shape is filled
    // with a gradient laid along the straight line from root to tip.
    plume_path(cr, root, b, c, tip, w);
    // The stops run from darkened fur at the root to plain fur by 55%, then to the tip colour by
    // 80%. The last fifth of the tail is solid tip colour.
    cairo_pattern_t* g = paint::linear(root.x, root.y, tip.x, tip.y,
                                       {{0.0, with_alpha(darken(fur, 0.25), 1)},
                                        {0.55, with_alpha(fur, 1)},
                                        {0.8, with_alpha(tipc, 1)},
                                        {1.0, with_alpha(tipc, 1)}});
    fill_pat_ink(cr, g, ink, 1.1);
    // Five fur strokes, at t = 0.3, 0.4, … 0.7 along the root-to-tip line, each 0.15 long. They
    // alternate sides: even k is shifted 6 px left at its start, odd k 6 px right, with 4 px at
    // the end.
    for (int k = 0; k < 5; ++k) {
        const double t = 0.3 + 0.1 * k;
        const Pt p0{root.x + (tip.x - root.x) * t + (k % 2 ? 6 : -6),
                    root.y + (tip.y - root.y) * t};
        const Pt p1{root.x + (tip.x - root.x) * (t + 0.15) + (k % 2 ? 4 : -4),
                    root.y + (tip.y - root.y) * (t + 0.15)};
        fold(cr, p0, p1, 2, darken(fur, 0.3), 1.5, 0.45);
    }
}

}  // namespace

// ---------------------------------------------------------------- Hozuki
void draw_hozuki(cairo_t* cr, int face, bool unbound) {
    FaceLook f;
    f.slit = true;
    // When unbound, all three iris colours switch from the warm orange set to blues that match the
    // foxfire colour.
    f.iris_dark = unbound ? hex(0x0a2a6a) : hex(0x6a1006);
    f.iris = unbound ? hex(0x3aa8ff) : hex(0xe6501c);
    f.iris_light = unbound ? hex(0xd8f8ff) : hex(0xffc060);
    f.lash = hex(0x3a1a10);
    f.line = hex(0x5a3020);
    f.brow = hex(0xb08040);
    f.jaw = 0.96;
    f.tilt = 1.0;
    f.eye_h = 25;
    Expr e = expr_of(face);
    // Unbound forces glowing eyes whatever expression index is passed.
    if (unbound) e.glow = true;
    const HairInk h{hex(0xf4dca4), hex(0xc89a58), hex(0xfff8e4), hex(0x5a3a18)};
    const Rgb fire = hex(0x56b8ff), plum = hex(0x4a2660), plum_shade = hex(0x24102e),
              orange = hex(0xf08a2c), ink = hex(0x1e0e24);

    // Tails: one for the lantern keeper, three once unbound.
    const Rgb tip = unbound ? hex(0xcff0ff) : hex(0xfffaf0);
    const Rgb fur = hex(0xeeb45a);
    if (unbound) {
        // These two extra tails are drawn before the back hair and the main tail, so those cover
        // their roots.
        fox_tail(cr, {40, 330}, {-30, 280}, {-24, 200}, {6, 170}, 44, fur, tip, h.line);
        fox_tail(cr, {170, 330}, {196, 290}, {194, 240}, {180, 196}, 26, fur, tip, h.line);
    }

    // Hair behind, shoulder length.
    draw_locks(cr,
               {{{44, 140}, {34, 170}, {36, 196}, {28, 222}, 20, 0},
                {{160, 140}, {170, 170}, {168, 196}, {178, 220}, 20, 0}},
               h);
    // The last two arguments, 16 and 206, are the top and bottom y of the outline points above.
    hair_mass(cr,
              {{100, 16},
               {152, 28},
               {168, 80},
               {170, 150},
               {176, 200},
               {150, 206},
               {104, 190},
               {58, 206},
               {30, 204},
               {34, 150},
               {36, 80},
               {48, 30}},
              h, 16, 206);
    // This tail is drawn in every mode, after the hair mass and before the torso, so it shows in
    // front of the back hair but behind the body.
    fox_tail(cr, {24, 300}, {-10, 230}, {6, 160}, {36, 112}, 46, fur, tip, h.line);

    // Plum kimono, orange lining, a fluffy cream collar ruff.
    torso(cr, plum, plum_shade, ink);
    // The neck goes on after the torso and before the collar, so the collar overlaps the neck's
    // base.
    draw_neck(cr, f, 28, 98);
    kimono_collar(cr, lighten(plum, 0.1), plum_shade, orange, ink);
    // Lantern motifs on the sleeves.
    for (double x : {38.0, 172.0}) {
        paint::ellipse_path(cr, x, 262, 7, 9);
        paint::set(cr, orange, 0.8);
        cairo_fill(cr);
        paint::halo(cr, x, 262, 14, orange, 0.3);
    }

    // The face is drawn after the body and collar, and its features go on top of it.
    draw_face(cr, f);
    draw_features(cr, f, e);

    std::vector<Lock> bangs = {
        {{70, 30}, {56, 46}, {50, 66}, {46, 96}, 20, 0},
        {{84, 26}, {76, 46}, {70, 64}, {66, 84}, 16, 0},
        {{96, 24}, {94, 46}, {90, 64}, {88, 80}, 16, 0},
        {{108, 24}, {110, 48}, {108, 68}, {104, 88}, 15, 0},
        {{120, 26}, {126, 46}, {126, 62}, {122, 80}, 16, 0},
        {{132, 28}, {142, 46}, {146, 64}, {142, 84}, 15, 0},
        {{144, 34}, {154, 52}, {156, 72}, {152, 96}, 14, 0},
    };
    // The shadow the bangs cast on the face goes down before the ears and the hair cap, which then
    // cover it.
    lock_shadow(cr, f, bangs, 2, 5);
    // Ears stand on the crown before the bangs fall over it.
    const Rgb ear_dark = unbound ? hex(0x2a6ac0) : hex(0x6a3a1a);
    // Both ear tips sit at y = 5. The left ear's base runs from (50,48) to (84,24), and the right
    // ear mirrors it about x ≈ 102.
    fox_ear(cr, {50, 48}, {36, 5}, {84, 24}, h.base, hex(0xffa88a), ear_dark, h.line);
    fox_ear(cr, {122, 22}, {162, 5}, {154, 52}, h.base, hex(0xffa88a), ear_dark, h.line);
    hair_cap(cr, h, bangs, h.light, 0.7);
    side_locks(cr,
               {{{50, 70}, {40, 110}, {44, 150}, {38, 186}, 15, 0},
                {{154, 70}, {162, 110}, {158, 146}, {164, 180}, 13, 0}},
               h);
    // A red cord with a bell over the near ear.
    paint::ellipse_path(cr, 56, 44, 4.5, 4.5);
    // The red dot at (56,44) sits just inside the left ear's base at (50,48).
    fill_ink(cr, hex(0xd83030), ink, 0.8);

    // The unbound form gets five blue foxfires scattered around her in place of the lantern and
    // pole.
    if (unbound) {
        foxfire(cr, 22, 120, 8, fire);
        foxfire(cr, 180, 104, 7, fire);
        foxfire(cr, 172, 176, 8, fire);
        foxfire(cr, 30, 230, 7, fire);
        foxfire(cr, 14, 60, 6, fire);
    } else {
        // The lantern hangs from a pole over her far shoulder.
        brush(cr, {140, 270}, {152, 200}, {162, 140}, {176, 84}, 4, hex(0x2a1408));
        // The cord ends at y = 116, 2 px below the lantern's top at 114, so no gap shows between
        // them.
        move(cr, {172, 96});
        line(cr, {170, 116});
        paint::set(cr, hex(0x2a1408));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        // With h = 32 the husk spans y ≈ 114 to 147 under the cord.
        hozuki_lantern(cr, 170, 114, 32, orange);
    }
    // The marks are drawn last, so nothing covers them.
    draw_marks(cr, f, e);
}

// ---------------------------------------------------------------- Senba
void draw_senba(cairo_t* cr, int face) {
    FaceLook f;
    f.iris_dark = hex(0x3a0810);
    f.iris = hex(0xc02234);
    f.iris_light = hex(0xff9aa0);
    f.lash = hex(0x2a0a10);
    f.line = hex(0x4a2a30);
    f.brow = hex(0x4a4050);
    f.eye_h = 24;
    f.tilt = 0.6;
    f.width = 0.95;
    f.jaw = 0.95;
    const Expr e = expr_of(face);
    const HairInk h{hex(0x2c2834), hex(0x110f18), hex(0x9a98b8), hex(0x06050a)};
    const Rgb paper = hex(0xfbf9f2), paper_shade = hex(0xcdc8d8), red = hex(0xd42a3a),
              black = hex(0x1c1a24), ink = hex(0x2a2430);

    // Folded-paper wings behind the shoulders: kite-shaped feathers fanning up and out, the
    // outer ones black-tipped like a crane's. The far wing stays clear of the picture's edge.
    for (double side = -1; side <= 1; side += 2) {
        // Each wing is rooted 58 px to either side of x = 104 at shoulder height, y = 204.
        const Pt root{104 + side * 58, 204};
        // k counts down from 3, so the shortest feathers are drawn first. len = 92 - 12k runs from
        // 56 at k = 3 up to 92 at k = 0, and the longer feathers overlap the shorter ones.
        for (int k = 3; k >= 0; --k) {
            // -90° points straight up. The left wing (side -1) spreads 18° per step and the right
            // 10°, so at k = 3 the left feather points at -154° and the right one at -50°.
            const double deg = -90 + side * (10 + (side < 0 ? 18 : 10) * k);
            // The half-width shrinks with k: 9 px for the longest feather, 6.6 px for the
            // shortest.
            const double a = deg * kPi / 180, len = 92 - 12 * k, wid = 9 - k * 0.8;
            // (dx, dy) is the unit direction along the feather and (nx, ny) is its unit normal.
            // Together they give the kite corners.
            const double dx = std::cos(a), dy = std::sin(a), nx = -dy, ny = dx;
            const Pt tip{root.x + dx * len, root.y + dy * len};
            // The kite's side corners l and r sit at 40% of the length, offset by the half-width
            // on either side.
            const Pt l{root.x + dx * len * 0.4 + nx * wid, root.y + dy * len * 0.4 + ny * wid};
            const Pt r{root.x + dx * len * 0.4 - nx * wid, root.y + dy * len * 0.4 - ny * wid};
            move(cr, root);
            line(cr, l);
            line(cr, tip);
            line(cr, r);
            cairo_close_path(cr);
            cloth(cr, tip.y, root.y, paper, paper_shade, ink, 1.0);
            // Only k ≥ 1 gets a black tip. The longest feather, k = 0, stays plain paper.
            if (k >= 1) {
                // The black tip is a triangle from 72% of the length to the tip, at half the
                // feather's width.
                const double t0 = 0.72;
                move(cr, {root.x + dx * len * t0 + nx * wid * 0.5,
                          root.y + dy * len * t0 + ny * wid * 0.5});
                line(cr, tip);
                line(cr, {root.x + dx * len * t0 - nx * wid * 0.5,
                          root.y + dy * len * t0 - ny * wid * 0.5});
                cairo_close_path(cr);
                fill_ink(cr, black, ink, 0.6);
            }
            // A crease runs from the root to 70% of the length.
            fold(cr, root, {root.x + dx * len * 0.7, root.y + dy * len * 0.7}, 0, paper_shade, 1.2,
                 0.8);
        }
    }

    // A short bob of ink-black hair, cut in straight folds like a crane's neck.
    std::vector<Lock> back = {{{46, 120}, {40, 140}, {42, 152}, {44, 166}, 22, 4},
                              {{158, 120}, {164, 140}, {164, 152}, {160, 164}, 22, 4}};
    // The back locks are drawn before the hair mass, so only their ends show below it.
    draw_locks(cr, back, h);
    hair_mass(cr,
              {{100, 16},
               {150, 26},
               {166, 80},
               {164, 150},
               {142, 158},
               {104, 150},
               {62, 160},
               {40, 150},
               {38, 80},
               {50, 28}},
              h, 16, 160);

    // White kimono with black lining and a red cord.
    torso(cr, paper, paper_shade, ink);
    draw_neck(cr, f, 26, 96);
    kimono_collar(cr, paper, paper_shade, black, ink);
    // band builds the cord's path, and fill_ink fills it red with an ink edge.
    band(cr, {40, 236}, {80, 250}, {128, 250}, {170, 234}, 4);
    fill_ink(cr, red, ink, 0.8);
    // Talisman tucked at the chest.
    cairo_save(cr);
    // The talisman is placed at (140,232) and turned 0.18 rad. Its 14 × 34 slip runs from -4 to 30
    // in local y, with a red seal at y = 8 and a brush stroke below it.
    cairo_translate(cr, 140, 232);
    cairo_rotate(cr, 0.18);
    cairo_rectangle(cr, -7, -4, 14, 34);
    fill_ink(cr, hex(0xf6eed8), ink, 0.9);
    paint::ellipse_path(cr, 0, 8, 4, 4);
    paint::set(cr, red);
    cairo_fill(cr);
    brush(cr, {0, 14}, {1, 18}, {-1, 22}, {0, 28}, 2, black, 0.8);
    cairo_restore(cr);

    draw_face(cr, f);
    // Red eye-liner marks under the eyes: a shikigami's painted face.
    cairo_save(cr);
    // The marks are drawn relative to (f.hx, f.hy), after the face but before the features, so the
    // eyes sit over them. They are roughly mirrored at x ≈ -34..-22 and 32..43.
    cairo_translate(cr, f.hx, f.hy);
    brush(cr, {-34, 16}, {-30, 17}, {-26, 17}, {-22, 16}, 1.8, red, 0.8);
    brush(cr, {32, 16}, {36, 17}, {40, 17}, {43, 15}, 1.8, red, 0.8);
    cairo_restore(cr);
    draw_features(cr, f, e);

    std::vector<Lock> bangs = {
        {{70, 30}, {60, 50}, {54, 70}, {50, 92}, 20, 1},
        {{86, 26}, {80, 50}, {76, 66}, {72, 82}, 18, 1},
        {{100, 24}, {98, 50}, {96, 66}, {94, 80}, 18, 1},
        {{114, 24}, {116, 50}, {116, 66}, {116, 80}, 18, 1},
        {{128, 26}, {134, 50}, {136, 66}, {136, 82}, 18, 1},
        {{142, 32}, {150, 52}, {152, 72}, {152, 92}, 16, 1},
    };
    lock_shadow(cr, f, bangs, 2, 5);
    hair_cap(cr, h, bangs, h.light, 0.6);
    side_locks(cr,
               {{{50, 70}, {42, 100}, {42, 124}, {40, 146}, 16, 3},
                {{154, 70}, {162, 100}, {162, 122}, {162, 140}, 14, 3}},
               h);
    // The crane's red crown: an origami diamond on top of the head.
    cairo_save(cr);
    // The diamond is centred at (112,22) and turned 0.2 rad. Its points lie 14 up, 12 down and 11
    // to each side.
    cairo_translate(cr, 112, 22);
    cairo_rotate(cr, 0.2);
    move(cr, {0, -14});
    line(cr, {11, 0});
    line(cr, {0, 12});
    line(cr, {-11, 0});
    cairo_close_path(cr);
    // The span passed to cloth, -14 to 12, matches the diamond's top and bottom in local
    // coordinates.
    cloth(cr, -14, 12, lighten(red, 0.2), darken(red, 0.3), hex(0x4a0810), 1.0);
    // A single crease down the diamond's long axis gives the folded look.
    move(cr, {0, -14});
    line(cr, {0, 12});
    paint::set(cr, darken(red, 0.4), 0.7);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
    draw_marks(cr, f, e);
}

// ---------------------------------------------------------------- Shizune
void draw_shizune(cairo_t* cr, int face) {
    FaceLook f;
    f.skin = hex(0xfbeeee);
    f.skin_shade = hex(0xd8c0cc);
    f.iris_dark = hex(0x0a3a3a);
    f.iris = hex(0x34a894);
    f.iris_light = hex(0xc8fff0);
    f.lash = hex(0x0c1a1e);
    f.line = hex(0x3a3040);
    f.brow = hex(0x203a40);
    f.jaw = 1.02;
    f.lid = 0.86;  // heavy-lidded, sorrowful
    f.tilt = -0.6;
    Expr e = expr_of(face);
    const HairInk h{hex(0x23474e), hex(0x0c1c22), hex(0x6aaca4), hex(0x061014)};
    const Rgb robe = hex(0xe8ecec), robe_shade = hex(0xa8b8c0), sea = hex(0x2e8a78),
              bronze = hex(0xb07a3a), verdigris = hex(0x5cb8a0), ink = hex(0x18242a);

    // Very long hair spreading like weed in water.
    draw_locks(cr,
               {{{40, 120}, {0, 180}, {24, 230}, {2, 300}, 26, 0},
                {{168, 120}, {196, 180}, {180, 230}, {190, 300}, 24, 0},
                {{56, 180}, {38, 230}, {54, 260}, {40, 300}, 20, 0},
                {{150, 180}, {170, 230}, {154, 260}, {170, 300}, 20, 0}},
               h);
    // The outline spans y = 16 to 250, and those are the two numbers passed after it.
    hair_mass(cr,
              {{100, 16},
               {156, 28},
               {176, 90},
               {186, 170},
               {196, 240},
               {150, 250},
               {104, 236},
               {58, 250},
               {12, 244},
               {22, 170},
               {30, 90},
               {46, 30}},
              h, 16, 250);

    // Translucent veil falling from the crown behind the shoulders.
    move(cr, {60, 26});
    // The veil is drawn after the hair and before the torso, so the body hides its lower middle.
    // It widens from the crown, x ≈ 60..146, to x = -2..202 at y = 270.
    curve(cr, {10, 60}, {4, 160}, {-2, 270});
    line(cr, {202, 270});
    curve(cr, {196, 160}, {192, 60}, {146, 24});
    cairo_close_path(cr);
    cairo_pattern_t* vg =
        paint::linear(0, 20, 0, 270, {{0.0, hexa(0xdff4f0, 0.15)}, {1.0, hexa(0xdff4f0, 0.5)}});
    cairo_set_source(cr, vg);
    // The source holds its own reference, so the pattern is released before the fill.
    cairo_pattern_destroy(vg);
    cairo_fill(cr);

    torso(cr, robe, robe_shade, ink);
    draw_neck(cr, f, 26, 96);
    kimono_collar(cr, robe, robe_shade, sea, ink);
    // Sea-green sash with a small bronze bell.
    band(cr, {20, 282}, {70, 292}, {140, 292}, {190, 280}, 22);
    cloth(cr, 270, 300, sea, darken(sea, 0.35), ink);

    draw_face(cr, f);
    draw_features(cr, f, e);

    std::vector<Lock> bangs = {
        {{70, 30}, {54, 50}, {48, 76}, {44, 108}, 22, 0},
        {{84, 26}, {76, 50}, {72, 68}, {68, 90}, 16, 0},
        {{98, 24}, {98, 50}, {96, 70}, {92, 92}, 14, 0},
        {{112, 24}, {116, 48}, {116, 66}, {112, 86}, 16, 0},
        {{128, 26}, {138, 48}, {142, 70}, {138, 94}, 18, 0},
        {{142, 32}, {156, 56}, {158, 80}, {154, 110}, 16, 0},
    };
    lock_shadow(cr, f, bangs, 2, 5);
    hair_cap(cr, h, bangs, h.light, 0.45);
    side_locks(cr,
               {{{48, 74}, {36, 130}, {48, 170}, {34, 226}, 16, 0},
                {{156, 74}, {170, 126}, {156, 170}, {170, 220}, 15, 0}},
               h);
    // Bronze circlet of little bells, the big drowned bell at the far temple.
    move(cr, {46, 66});
    // The circlet's curve runs from (46,66) over the brow to (158,62). The small bells below are
    // placed by their own formula, not sampled from this curve.
    curve(cr, {70, 36}, {132, 34}, {158, 62});
    paint::set(cr, bronze);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    // Five bells at t = 0.1, 0.3, … 0.9 across x = 50..154, lifted by a sine bump. The middle bell
    // is at (102, ≈36.7); the first is at x = 60.4, y ≈ 55.6.
    for (int k = 0; k < 5; ++k) {
        const double t = (k + 0.5) / 5;
        const double x = 50 + 104 * t, y = 64 - 44 * std::sin(kPi * t) * 0.62;
        paint::ellipse_path(cr, x, y + 3, 3, 3.4);
        // The span y to y + 7 covers the bell ellipse, which is centred at y + 3 with radius 3.4.
        cloth(cr, y, y + 7, lighten(bronze, 0.3), darken(bronze, 0.3), hex(0x3a2410), 0.6);
    }
    {
        // The large bell sits at (164,70) beside the circlet's end: a domed top over y - 12 and a
        // mouth flaring to ±10 px at y + 16.
        const double x = 164, y = 70;
        move(cr, {x - 6, y});
        curve(cr, {x - 6, y - 12}, {x + 6, y - 12}, {x + 6, y});
        line(cr, {x + 10, y + 16});
        line(cr, {x - 10, y + 16});
        cairo_close_path(cr);
        // Both gradient points have y = 0, so the colour varies only across the bell's width, from
        // verdigris on the left to dark bronze on the right.
        cairo_pattern_t* g = paint::linear(x - 10, 0, x + 10, 0,
                                           {{0.0, with_alpha(verdigris, 1)},
                                            {0.5, with_alpha(lighten(bronze, 0.2), 1)},
                                            {1.0, with_alpha(darken(bronze, 0.35), 1)}});
        fill_pat_ink(cr, g, hex(0x2a1a0a), 1.0);
        // The two rim lines at y + 4 and y + 11 are stroked together in verdigris after the loop.
        for (double yy : {y + 4.0, y + 11.0}) {
            move(cr, {x - 7, yy});
            line(cr, {x + 7, yy});
        }
        paint::set(cr, verdigris, 0.9);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // The clapper hangs at y + 18, just below the mouth at y + 16.
        paint::ellipse_path(cr, x, y + 18, 2.4, 2.4);
        fill_ink(cr, bronze, hex(0x2a1a0a), 0.6);
    }
    // Bubbles rising past her.
    for (int k = 0; k < 6; ++k) {
        // Each bubble takes its x, y and radius from rand01 with a fixed first argument (91, 92,
        // 93) and the bubble index, so the placement depends only on k.
        const double x = 14 + 180 * paint::rand01(91, k), y = 60 + 170 * paint::rand01(92, k);
        const double r = 1.5 + 3 * paint::rand01(93, k);
        paint::ellipse_path(cr, x, y, r, r);
        paint::set(cr, hex(0xcff8ff), 0.25);
        // fill_preserve keeps the circle path so the same circle can then be stroked as a brighter
        // rim.
        cairo_fill_preserve(cr);
        paint::set(cr, hex(0xcff8ff), 0.7);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    draw_marks(cr, f, e);
}

}  // namespace portrait
