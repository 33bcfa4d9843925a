// The three heroines: Tavel (lantern shrine maiden), Oleska (sea witch), Kyuna (moon girl).
#include <cmath>

#include "portraits_kit.h"

namespace portrait {

namespace {

// ---------------------------------------------------------------- Tavel
const HairInk kTavelHair{hex(0x9a3a26), hex(0x5e1c16), hex(0xe88a48), hex(0x3a0e0c)};
const Rgb kWhite = hex(0xfbf7f2), kWhiteShade = hex(0xcfc6d6), kRed = hex(0xcc2a3a),
          kRedShade = hex(0x86142a), kGold = hex(0xf2bc48);

// Only the eye, line and brow colours and the eye height are set here. The rest of FaceLook keeps
// its defaults.
FaceLook tavel_face() {
    FaceLook f;
    f.iris_dark = hex(0x6a2a06);
    f.iris = hex(0xdc8a1a);
    f.iris_light = hex(0xffe070);
    f.lash = hex(0x3a100c);
    f.line = hex(0x5a2418);
    f.brow = hex(0x6a2418);
    f.eye_h = 28;
    return f;
}

// Big bow tied at the back of the head; its loops stand out on both sides of the crown.
void tavel_bow(cairo_t* cr, Pt k) {
    const Rgb ink = hex(0x4a0810);
    // s = -1 draws the left loop and s = +1 the right one. Each loop goes from the knot up to y -
    // 34, out to its span, and back.
    for (double s = -1; s <= 1; s += 2) {
        // The left loop is wider, 82 against 76. With the knot at (100,40) the loop ends reach
        // (18,26) and (176,26).
        const double span = s < 0 ? 82 : 76;
        cairo_move_to(cr, k.x, k.y);
        cairo_curve_to(cr, k.x + s * span * 0.3, k.y - 34, k.x + s * span * 0.95, k.y - 34,
                       k.x + s * span, k.y - 14);
        cairo_curve_to(cr, k.x + s * span * 1.02, k.y, k.x + s * span * 0.6, k.y + 18, k.x, k.y);
        cairo_close_path(cr);
        // The loop is filled as cloth over y = k.y - 30 to k.y + 14.
        cloth(cr, k.y - 30, k.y + 14, lighten(kRed, 0.18), kRedShade, ink);
        // A gold stroke runs along the outer curve of each loop, from 86% of the span near the
        // top, down past the end, to 70% just below the knot.
        cairo_move_to(cr, k.x + s * span * 0.86, k.y - 26);
        cairo_curve_to(cr, k.x + s * span * 1.0, k.y - 18, k.x + s * span * 0.98, k.y - 2,
                       k.x + s * span * 0.7, k.y + 7);
        paint::set(cr, kGold, 0.95);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        fold(cr, {k.x + s * 8, k.y - 4}, {k.x + s * span * 0.7, k.y - 18}, 0, kRedShade, 2.6, 0.7);
        fold(cr, {k.x + s * 10, k.y + 2}, {k.x + s * span * 0.6, k.y + 2}, 0, kRedShade, 2.0, 0.5);
    }
}

}  // namespace

void draw_tavel(cairo_t* cr, int face) {
    const FaceLook f = tavel_face();
    const Expr e = expr_of(face);
    const HairInk& h = kTavelHair;

    // Bow on the back of the head, behind everything.
    tavel_bow(cr, {100, 40});

    // Hair falling down the back.
    draw_locks(cr,
               {{{40, 120}, {30, 160}, {26, 200}, {18, 244}, 20, 0},
                {{160, 120}, {172, 160}, {180, 200}, {186, 236}, 18, 0},
                {{58, 150}, {54, 190}, {48, 220}, {44, 240}, 16, 0}},
               h);
    // Back locks are drawn first, then this hair mass over their tops, with 20 and 236 passed as
    // the vertical span.
    hair_mass(cr,
              {{100, 16},
               {150, 26},
               {168, 70},
               {170, 130},
               {178, 190},
               {168, 232},
               {140, 226},
               {104, 200},
               {60, 222},
               {30, 236},
               {26, 190},
               {34, 120},
               {40, 60}},
              h, 20, 236);

    // Body: white kimono top with red under-collar and a red cord at the shoulders.
    const Rgb ink = hex(0x4a3040);
    // The body outline is built twice: once for the cloth fill and once more for side_shade. Both
    // copies have to stay identical.
    move(cr, {86, 172});
    curve(cr, {68, 182}, {38, 188}, {24, 208});
    curve(cr, {12, 226}, {6, 300}, {4, 360});
    line(cr, {204, 360});
    curve(cr, {202, 300}, {198, 226}, {184, 206});
    curve(cr, {172, 190}, {142, 182}, {124, 172});
    cairo_close_path(cr);
    // The fill's shade colour is mixed 60% of the way from white toward kWhiteShade, a lighter
    // shade than the pure kWhiteShade used elsewhere.
    cloth(cr, 170, 330, kWhite, mix(kWhite, kWhiteShade, 0.6), ink);
    move(cr, {86, 172});
    curve(cr, {68, 182}, {38, 188}, {24, 208});
    curve(cr, {12, 226}, {6, 300}, {4, 360});
    line(cr, {204, 360});
    curve(cr, {202, 300}, {198, 226}, {184, 206});
    curve(cr, {172, 190}, {142, 182}, {124, 172});
    cairo_close_path(cr);
    side_shade(cr, 140, 204, kWhiteShade, 0.8);
    // The folds are drawn with explicit endpoints on the kimono; the third one, at 0.5, is
    // fainter.
    fold(cr, {40, 240}, {46, 300}, 4, kWhiteShade, 2.0);
    fold(cr, {170, 236}, {168, 300}, -4, kWhiteShade, 2.0);
    fold(cr, {60, 250}, {70, 330}, 3, kWhiteShade, 1.6, 0.5);

    // Neck and the V of the collar.
    draw_neck(cr, f, 30, 100);
    // Under-collar (red) and outer collar (white), left over right.
    band(cr, {86, 170}, {90, 190}, {98, 212}, {108, 236}, 14);
    fill_ink(cr, kRed, hex(0x5a0a14), 1.0);
    band(cr, {80, 172}, {84, 196}, {92, 222}, {104, 246}, 10);
    cloth(cr, 170, 246, kWhite, kWhiteShade, ink);
    band(cr, {126, 170}, {122, 192}, {112, 214}, {96, 240}, 14);
    fill_ink(cr, kRed, hex(0x5a0a14), 1.0);
    band(cr, {132, 172}, {128, 198}, {118, 222}, {100, 250}, 10);
    cloth(cr, 170, 250, kWhite, kWhiteShade, ink);
    // Amber cord knot with a tiny lantern charm where the collars cross.
    paper_lantern(cr, 104, 250, 16, hex(0xf6a040), hex(0x5a2a10), 0.25);
    paint::ellipse_path(cr, 104, 246, 4, 3.5);
    fill_ink(cr, kGold, hex(0x6a4010), 0.8);

    // Face.
    draw_face(cr, f);
    draw_features(cr, f, e);

    // Hair cap down to the hairline, then the bangs and the side locks.
    std::vector<Lock> bangs = {
        {{68, 30}, {52, 44}, {46, 66}, {44, 98}, 22, 0},
        {{82, 26}, {72, 46}, {66, 66}, {62, 90}, 18, 0},
        {{96, 24}, {90, 48}, {86, 66}, {84, 86}, 18, 0},
        {{108, 24}, {106, 50}, {103, 72}, {101, 94}, 15, 0},
        {{118, 26}, {122, 48}, {120, 66}, {116, 84}, 17, 0},
        {{130, 28}, {138, 46}, {140, 64}, {136, 84}, 17, 0},
        {{142, 34}, {152, 52}, {154, 72}, {150, 96}, 15, 0},
    };
    // The bang shadow goes onto the face before the hair cap and bangs are drawn over it.
    lock_shadow(cr, f, bangs, 2, 5);
    hair_cap(cr, h, bangs, h.light, 0.6);

    // Side locks wrapped in red tubes with gold rings.
    const std::vector<Lock> sides = {
        {{50, 70}, {38, 120}, {42, 168}, {34, 216}, 15, 0},
        {{152, 70}, {162, 116}, {158, 160}, {164, 204}, 12, 0},
    };
    side_locks(cr, sides, h);
    // The tubes sit on the side locks. Their widths, 15 and 12, match the lock widths, and they
    // start at y = 140 and 134 and are 22 tall.
    for (int s = 0; s < 2; ++s) {
        const double x = s == 0 ? 40.5 : 160.5, y = s == 0 ? 140 : 134, w = s == 0 ? 15 : 12;
        rounded_rect_path(cr, x - w / 2, y, w, 22, 3);
        cloth(cr, y, y + 22, lighten(kRed, 0.2), kRedShade, hex(0x4a0810), 1.0);
        for (double yy : {y + 3.0, y + 19.0}) {
            // The gold rings at y + 3 and y + 19 are 1 px wider than the tube, so they stick out
            // 0.5 px on each side.
            cairo_rectangle(cr, x - w / 2 - 0.5, yy - 1.2, w + 1, 2.4);
            fill_ink(cr, kGold, hex(0x6a4010), 0.6);
        }
    }
    // A lantern hairpin hanging over the far temple.
    cairo_move_to(cr, 150, 58);
    cairo_curve_to(cr, 158, 64, 166, 70, 168, 80);
    paint::set(cr, hex(0x3a1a10));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    paint::ellipse_path(cr, 150, 58, 4, 4);
    fill_ink(cr, kGold, hex(0x6a4010), 0.8);
    paper_lantern(cr, 168, 80, 22, hex(0xf08a30), hex(0x5a2a10), 0.35);

    draw_marks(cr, f, e);
}

// ---------------------------------------------------------------- Oleska
namespace {

const HairInk kOleskaHair{hex(0x2a9c9a), hex(0x14565e), hex(0x8ff0dc), hex(0x0c2a38)};
const Rgb kIndigo = hex(0x343a8a), kIndigoShade = hex(0x1a1c4e), kTeal = hex(0x2cb2a8),
          kTealShade = hex(0x16706e), kFoam = hex(0xeef8fa);

FaceLook oleska_face() {
    FaceLook f;
    f.iris_dark = hex(0x0c3c66);
    f.iris = hex(0x1ea2be);
    f.iris_light = hex(0xa0fff0);
    f.lash = hex(0x0e1c34);
    f.line = hex(0x40283a);
    f.brow = hex(0x1c4a56);
    f.jaw = 0.97;
    f.tilt = 0.8;
    f.eye_w = 26;
    f.eye_h = 25.5;
    return f;
}

// Five-armed starfish ornament.
void starfish(cairo_t* cr, double x, double y, double r, double rot) {
    // A five-pointed star with inner radius 0.42r gives the starfish its thick arms.
    paint::star_path(cr, x, y, 5, r, r * 0.42, rot);
    // The gradient centre is shifted up and left by 0.2r, so the light peach is on that side.
    cairo_pattern_t* g = paint::radial(x - r * 0.2, y - r * 0.2, r,
                                       {{0.0, hexa(0xffd6a0, 1)}, {1.0, hexa(0xe0704a, 1)}});
    fill_pat_ink(cr, g, hex(0x6a2a1a), 0.9);
    // One dot per arm, at half the radius along each arm's angle (rot + k·72°). All five are
    // filled together after the loop.
    for (int k = 0; k < 5; ++k) {
        const double a = rot + k * 2 * paint::kPi / 5;
        paint::ellipse_path(cr, x + std::cos(a) * r * 0.5, y + std::sin(a) * r * 0.5, 0.9, 0.9);
    }
    paint::set(cr, hex(0xfff2e0));
    cairo_fill(cr);
}

}  // namespace

void draw_oleska(cairo_t* cr, int face) {
    const FaceLook f = oleska_face();
    const Expr e = expr_of(face);
    const HairInk& h = kOleskaHair;

    // Long wavy hair behind: locks first so only their tips show past the mass.
    draw_locks(cr,
               {{{44, 150}, {20, 190}, {40, 220}, {14, 262}, 22, 0},
                {{160, 150}, {186, 190}, {168, 224}, {194, 258}, 22, 0},
                {{70, 190}, {60, 220}, {74, 240}, {58, 270}, 18, 0},
                {{140, 190}, {150, 220}, {136, 244}, {152, 270}, 18, 0}},
               h);
    // The hair mass starts at y = 30, lower than in the other portraits; 30 and 238 are passed as
    // its span.
    hair_mass(cr,
              {{100, 30},
               {156, 40},
               {170, 100},
               {176, 160},
               {184, 210},
               {160, 236},
               {124, 220},
               {100, 230},
               {76, 220},
               {40, 238},
               {22, 206},
               {28, 150},
               {34, 90},
               {46, 44}},
              h, 30, 238);

    // Indigo dress under a short cape with a sailor collar.
    const Rgb ink = hex(0x141434);
    move(cr, {86, 172});
    curve(cr, {64, 184}, {36, 190}, {22, 210});
    curve(cr, {10, 230}, {6, 300}, {4, 360});
    line(cr, {204, 360});
    curve(cr, {202, 300}, {198, 228}, {186, 208});
    curve(cr, {172, 190}, {142, 184}, {124, 172});
    cairo_close_path(cr);
    cloth(cr, 170, 330, kIndigo, kIndigoShade, ink);
    draw_neck(cr, f, 28, 98);
    // Sailor collar: two teal flaps meeting in a V with a white stripe.
    for (double s = -1; s <= 1; s += 2) {
        // The flaps mirror about x = 104. Each runs from the neck at 104 ± 22 out to ±92 and down
        // to a point at 104 ± 2, y = 262, forming the V.
        const double cx = 104;
        move(cr, {cx + s * 22, 170});
        curve(cr, {cx + s * 50, 180}, {cx + s * 84, 190}, {cx + s * 92, 214});
        curve(cr, {cx + s * 80, 234}, {cx + s * 40, 236}, {cx + s * 2, 262});
        curve(cr, {cx + s * 6, 230}, {cx + s * 14, 196}, {cx + s * 22, 170});
        cairo_close_path(cr);
        cloth(cr, 170, 262, kTeal, kTealShade, ink);
        // Foam-crest trim: a stripe with small breaking waves along it.
        const Pt w0{cx + s * 84, 212}, w1{cx + s * 72, 226}, w2{cx + s * 38, 230},
            w3{cx + s * 10, 250};
        move(cr, w0);
        curve(cr, w1, w2, w3);
        paint::set(cr, kFoam);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        // Six wavelets at t = 1/7 … 6/7. They evaluate the same cubic Bézier as the stroke above,
        // so they sit on it. For the right flap, t = 1/7 gives about (181.6, 217.5), and the arc
        // is centred 2.2 px higher.
        for (int k = 1; k < 7; ++k) {
            const double t = k / 7.0, u = 1 - t;
            const double x =
                u * u * u * w0.x + 3 * u * u * t * w1.x + 3 * u * t * t * w2.x + t * t * t * w3.x;
            const double y =
                u * u * u * w0.y + 3 * u * u * t * w1.y + 3 * u * t * t * w2.y + t * t * t * w3.y;
            // Starting a new sub-path keeps each arc separate, so no line joins one wavelet to the
            // next.
            cairo_new_sub_path(cr);
            // The arc angles are chosen by side: 0.2π to 1.4π on the right and 0.8π to 2π on the
            // left, so the crests curl in mirror image.
            cairo_arc(cr, x, y - 2.2, 2.6, s > 0 ? 0.2 * paint::kPi : 0.8 * paint::kPi,
                      s > 0 ? 1.4 * paint::kPi : 2.0 * paint::kPi);
        }
        paint::set(cr, kFoam, 0.9);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
    }
    // Ribbon tie: two loops and tails.
    for (double s = -1; s <= 1; s += 2) {
        // Each tail hangs from the knot at (104,232) to y = 282. Each loop rises from the knot to
        // about y = 216, and the knot disc is drawn over both.
        lock_path(cr, {104, 232}, {104 + s * 6, 246}, {104 + s * 10, 260}, {104 + s * 8, 282}, 9, 6,
                  0.1);
        cloth(cr, 232, 282, lighten(kTeal, 0.2), kTealShade, ink);
        move(cr, {104, 232});
        curve(cr, {104 + s * 10, 216}, {104 + s * 28, 218}, {104 + s * 26, 230});
        curve(cr, {104 + s * 24, 242}, {104 + s * 10, 240}, {104, 232});
        cairo_close_path(cr);
        cloth(cr, 216, 242, lighten(kTeal, 0.25), kTealShade, ink);
    }
    paint::ellipse_path(cr, 104, 232, 5, 5);
    fill_ink(cr, hex(0xf4f0ff), ink, 0.9);

    draw_face(cr, f);
    draw_features(cr, f, e);

    // Side-swept bangs falling from under the brim.
    std::vector<Lock> bangs = {
        {{56, 44}, {48, 60}, {44, 80}, {42, 102}, 20, 0},
        {{70, 44}, {70, 60}, {66, 76}, {60, 92}, 18, 0},
        {{84, 44}, {90, 60}, {90, 74}, {84, 88}, 20, 0},
        {{98, 46}, {108, 62}, {110, 76}, {104, 92}, 20, 0},
        {{114, 46}, {126, 60}, {130, 72}, {126, 86}, 18, 0},
        {{130, 46}, {144, 58}, {150, 72}, {148, 90}, 16, 0},
        {{144, 48}, {156, 64}, {158, 84}, {154, 104}, 16, 0},
    };
    lock_shadow(cr, f, bangs, 2, 5);
    // The bangs are drawn as plain locks with no hair cap. The hat drawn after them covers the
    // crown.
    draw_locks(cr, bangs, h);
    // Wavy side locks down to the chest.
    side_locks(cr,
               {{{50, 76}, {30, 116}, {56, 146}, {34, 204}, 16, 0},
                {{46, 90}, {58, 130}, {26, 160}, {44, 196}, 10, 0},
                {{154, 76}, {172, 112}, {146, 148}, {168, 198}, 14, 0},
                {{158, 90}, {148, 126}, {176, 156}, {160, 188}, 9, 0}},
               h);

    // The wide hat: brim, then crown bent back, then band and starfish.
    cairo_save(cr);
    // The brim is an ellipse 98 × 17 around (100,46), turned -0.08 rad. Inside it, a smaller
    // translucent ellipse shifted 3 px down lightens the brim's middle.
    cairo_translate(cr, 100, 46);
    cairo_rotate(cr, -0.08);
    paint::ellipse_path(cr, 0, 0, 98, 17);
    cloth(cr, -17, 17, lighten(kIndigo, 0.08), kIndigoShade, ink, 1.4);
    paint::ellipse_path(cr, 0, 3, 92, 11);
    paint::set(cr, lighten(kIndigo, 0.2), 0.35);
    cairo_fill(cr);
    // Restoring drops the rotation, so the crown, band and starfish are drawn in page coordinates.
    cairo_restore(cr);
    // The crown outline bends back to a point at (22,24), left of the brim, to look like a
    // bent-back peak.
    move(cr, {46, 46});
    curve(cr, {54, 26}, {66, 12}, {80, 8});
    curve(cr, {66, 14}, {44, 18}, {22, 24});
    curve(cr, {44, 8}, {90, -2}, {122, 10});
    curve(cr, {140, 20}, {150, 32}, {156, 44});
    curve(cr, {120, 54}, {80, 54}, {46, 46});
    cairo_close_path(cr);
    cloth(cr, 4, 50, lighten(kIndigo, 0.14), kIndigoShade, ink, 1.4);
    fold(cr, {84, 12}, {70, 44}, 4, kIndigoShade, 2.4, 0.7);
    fold(cr, {120, 14}, {136, 40}, -2, lighten(kIndigo, 0.3), 2.0, 0.5);
    // The teal band follows the crown's lower edge from x = 46 to 156. The starfish and a pale
    // bead sit on it.
    move(cr, {48, 38});
    curve(cr, {80, 48}, {124, 48}, {154, 36});
    line(cr, {156, 44});
    curve(cr, {124, 56}, {80, 56}, {46, 46});
    cairo_close_path(cr);
    cloth(cr, 36, 56, lighten(kTeal, 0.15), kTealShade, ink, 1.0);
    starfish(cr, 126, 44, 9, -0.4);
    paint::ellipse_path(cr, 110, 47, 3, 3);
    fill_ink(cr, hex(0xf8f4ff), ink, 0.7);

    draw_marks(cr, f, e);
}

// ---------------------------------------------------------------- Kyuna
namespace {

const HairInk kKyunaHair{hex(0xe8e4f6), hex(0xa89ad6), hex(0xffffff), hex(0x4a3a78)};
const Rgb kViolet = hex(0x7a4ccc), kVioletShade = hex(0x44267e), kMoonWhite = hex(0xfcfbff),
          kMoonShade = hex(0xc4bde6), kSilver = hex(0xe8e0a8);

FaceLook kyuna_face() {
    FaceLook f;
    f.skin = hex(0xfff3f0);
    f.skin_shade = hex(0xe6c6d0);
    f.iris_dark = hex(0x341466);
    f.iris = hex(0x9458e0);
    f.iris_light = hex(0xf4caff);
    f.lash = hex(0x2a1c4a);
    f.line = hex(0x5a4070);
    f.brow = hex(0x8878b8);
    f.width = 0.97;
    f.lid = 0.9;
    f.tilt = -0.4;
    f.eye_h = 28;
    return f;
}

// Crescent moon ornament.
void crescent(cairo_t* cr, double x, double y, double r, double rot) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rot);
    // A full circle plus a smaller circle offset up and right. With the even-odd rule the overlap
    // is left unfilled, which leaves the crescent.
    cairo_arc(cr, 0, 0, r, 0, 2 * paint::kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, r * 0.45, -r * 0.2, r * 0.82, 2 * paint::kPi, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // The gradient centre sits at -0.4r on the lit outer side. The colour fades to kSilver at
    // 1.2r.
    cairo_pattern_t* g = paint::radial(-r * 0.4, 0, r * 1.2,
                                       {{0.0, hexa(0xfffbe0, 1)}, {1.0, with_alpha(kSilver, 1)}});
    fill_pat_ink(cr, g, hex(0x6a5a30), 0.9);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_restore(cr);
}

// A long ribbon: a loop standing up from the knot and a tail trailing down.
void kyuna_ribbon(cairo_t* cr, Pt k, int s, double tail) {
    const Rgb ink = hex(0x24123e);
    // The tail zigzags from the knot down to k.y + tail, swinging to s·14, -s·6 and s·10 at 30%,
    // 65% and 100% of its length.
    lock_path(cr, k, {k.x + s * 14, k.y + tail * 0.3}, {k.x - s * 6, k.y + tail * 0.65},
              {k.x + s * 10, k.y + tail}, 10, 8, 0.15);
    cloth(cr, k.y, k.y + tail, kViolet, kVioletShade, ink);
    move(cr, k);
    // The loop rises up to 52 px above the knot and out to s·30–34 before returning. The knot disc
    // drawn last covers where the loop and tail meet.
    curve(cr, {k.x + s * 4, k.y - 30}, {k.x + s * 24, k.y - 52}, {k.x + s * 30, k.y - 40});
    curve(cr, {k.x + s * 34, k.y - 28}, {k.x + s * 18, k.y - 8}, k);
    cairo_close_path(cr);
    cloth(cr, k.y - 52, k.y, lighten(kViolet, 0.2), kVioletShade, ink);
    fold(cr, {k.x + s * 4, k.y - 6}, {k.x + s * 22, k.y - 40}, 0, kVioletShade, 2.2, 0.7);
    paint::ellipse_path(cr, k.x, k.y, 5, 5);
    cloth(cr, k.y - 5, k.y + 5, lighten(kViolet, 0.1), kVioletShade, ink);
}

}  // namespace

void draw_kyuna(cairo_t* cr, int face) {
    const FaceLook f = kyuna_face();
    const Expr e = expr_of(face);
    const HairInk& h = kKyunaHair;

    // Long straight hair falling behind, and the trailing ribbon tails.
    draw_locks(cr,
               {{{40, 150}, {32, 200}, {30, 240}, {24, 280}, 22, 0},
                {{166, 150}, {174, 200}, {178, 240}, {184, 280}, 22, 0}},
               h);
    hair_mass(cr,
              {{100, 14},
               {154, 26},
               {170, 80},
               {172, 160},
               {182, 250},
               {150, 262},
               {104, 240},
               {56, 262},
               {22, 252},
               {30, 160},
               {32, 80},
               {46, 30}},
              h, 14, 262);
    // The ribbons are drawn after the hair mass and before the body. The left tail ends at y = 260
    // and the right at 246.
    kyuna_ribbon(cr, {40, 70}, -1, 190);
    kyuna_ribbon(cr, {162, 66}, 1, 180);

    // White dress with a high violet-edged collar and a short cape.
    const Rgb ink = hex(0x3a2a5a);
    move(cr, {88, 174});
    curve(cr, {68, 184}, {40, 190}, {26, 210});
    curve(cr, {14, 228}, {8, 300}, {6, 360});
    line(cr, {202, 360});
    curve(cr, {200, 300}, {194, 228}, {182, 208});
    curve(cr, {170, 190}, {140, 184}, {122, 174});
    cairo_close_path(cr);
    cloth(cr, 170, 330, kMoonWhite, kMoonShade, ink);
    // Cape edge in violet with silver stars.
    for (double s = -1; s <= 1; s += 2) {
        move(cr, {104 + s * 18, 178});
        curve(cr, {104 + s * 46, 190}, {104 + s * 74, 196}, {104 + s * 84, 218});
        curve(cr, {104 + s * 70, 238}, {104 + s * 40, 240}, {104 + s * 14, 236});
        curve(cr, {104 + s * 16, 212}, {104 + s * 16, 196}, {104 + s * 18, 178});
        cairo_close_path(cr);
        cloth(cr, 178, 240, lighten(kViolet, 0.1), kVioletShade, ink);
        // Three four-point silver stars on each flap, 34, 50 and 66 px from the centre, at y =
        // 214, 217 and 218.
        for (int k = 0; k < 3; ++k) {
            paint::star_path(cr, 104 + s * (34 + 16 * k), 214 + k * 3 - (k == 2 ? 2 : 0), 4, 3.2,
                             1.0, 0);
            paint::set(cr, kSilver, 0.95);
            cairo_fill(cr);
        }
    }
    draw_neck(cr, f, 27, 96);
    // High collar band.
    move(cr, {86, 160});
    curve(cr, {96, 168}, {114, 168}, {124, 160});
    line(cr, {126, 176});
    curve(cr, {114, 184}, {96, 184}, {84, 176});
    cairo_close_path(cr);
    cloth(cr, 160, 184, kMoonWhite, kMoonShade, ink);
    move(cr, {84, 176});
    curve(cr, {96, 184}, {114, 184}, {126, 176});
    paint::set(cr, kViolet);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    // The crescent brooch at (106,188) hangs just below the collar's bottom edge at 184.
    crescent(cr, 106, 188, 7, 0.3);
    // Violet sash and soft folds of the dress below the cape.
    band(cr, {10, 268}, {70, 280}, {140, 280}, {200, 266}, 14);
    cloth(cr, 258, 288, lighten(kViolet, 0.1), kVioletShade, ink);
    for (double x : {60.0, 96.0, 132.0, 160.0})
        fold(cr, {x, 244}, {x - 2, 262}, 2, kMoonShade, 1.8);

    draw_face(cr, f);
    draw_features(cr, f, e);

    // Hime cut: straight bangs, cheek-length side locks.
    std::vector<Lock> bangs = {
        {{66, 30}, {58, 48}, {54, 66}, {50, 90}, 20, 0},
        {{80, 26}, {76, 48}, {72, 66}, {68, 84}, 18, 0},
        {{94, 24}, {92, 48}, {89, 66}, {87, 84}, 18, 0},
        {{106, 24}, {106, 48}, {105, 66}, {103, 86}, 17, 0},
        {{118, 24}, {121, 48}, {121, 66}, {119, 84}, 17, 0},
        {{130, 26}, {137, 48}, {139, 66}, {136, 84}, 17, 0},
        {{142, 30}, {152, 50}, {154, 70}, {152, 92}, 16, 0},
    };
    lock_shadow(cr, f, bangs, 2, 5);
    // Here the hair-cap highlight is pure white, unlike the others, which use h.light.
    hair_cap(cr, h, bangs, hex(0xffffff), 0.8);
    side_locks(cr,
               {{{50, 66}, {44, 100}, {44, 130}, {42, 148}, 16, 2},
                {{154, 66}, {160, 100}, {160, 128}, {160, 144}, 14, 2}},
               h);
    // A second crescent, turned the other way, sits in the hair on the right side of the crown.
    crescent(cr, 142, 40, 8, -0.5);

    draw_marks(cr, f, e);
}

}  // namespace portrait
