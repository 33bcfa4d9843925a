// Faces, eyes, hair locks and shading shared by every portrait.
#include "portraits_kit.h"

#include <algorithm>
#include <cmath>

namespace portrait {

// Draws the shared parts of a portrait with cairo: expr_of turns a face number into an Expr of
// eye, brow, mouth and mark settings, and the draw_ functions combine that Expr with a FaceLook of
// colours and proportions. Most shapes pass through one pipeline. A path builder (smooth_closed,
// band_path through lock_path or plume_path, face_path, torso_path) leaves an outline on the
// context's current path, and a consumer (fill_ink, fill_pat_ink, cloth, brush, side_shade) fills
// or clips it and leaves the path empty, so an outline must be rebuilt before each further use.
// Face-level functions translate to (hx, hy) and scale by s, so their numbers are head units,
// while hair_cap, hair_mass, torso_path and kimono_collar use fixed canvas coordinates. Functions
// that change the transform, clip or operator wrap the change in cairo_save and cairo_restore.
Expr expr_of(int face) {
    Expr e;
    // Face values with no case here fall to default and return the Expr exactly as
    // default-constructed.
    switch (face) {
        case kSmile:
            e.eyes = kEyeHappy;
            e.mouth = kMouthOpenSmile;
            // brow_raise is subtracted from the brow's y in draw_brow, so positive values lift the
            // brows; 1.5 here moves them 1.5 head units up.
            e.brow_raise = 1.5;
            e.brow_tilt = 0.3;
            e.blush = 0.5;
            break;
        case kSurprised:
            e.eyes = kEyeWide;
            // open multiplies f.lid to give eye_geo's openness, so 1.12 lifts the top-lid control
            // points 12% higher than at rest.
            e.open = 1.12;
            // iris scales both iris radii (w * 0.34 and h * 0.42), so 0.78 shrinks the iris to
            // leave more white around it.
            e.iris = 0.78;
            e.brow_raise = 4.5;
            e.brow_tilt = 0.4;
            e.mouth = kMouthO;
            e.blush = 0.2;
            break;
        case kAngry:
            e.open = 0.86;
            // lid_slant lowers the inner top-lid control by slant * h * 0.42 but the outer one
            // only by slant * h * 0.12, giving a lid that slopes down toward the nose.
            e.lid_slant = 0.55;
            e.brow_raise = -2.0;
            // Negative tilt in draw_brow drops the inner end by 1.2 * 4.5 = 5.4 units and lifts
            // the outer end by 1.2 * 1.5 = 1.8, so the brow slopes down toward the nose.
            e.brow_tilt = -1.2;
            e.mouth = kMouthGrit;
            e.anger_mark = true;
            e.blush = 0.35;
            break;
        case kTroubled:
            e.open = 0.9;
            e.brow_raise = 1.0;
            // Positive tilt does the reverse: the inner brow end rises 5.4 units above the outer,
            // a worried slope.
            e.brow_tilt = 1.2;
            // look_x and look_y shift the irises in head units; draw_eye multiplies look_x by the
            // eye's mirror direction so both eyes move the same way on the picture.
            e.look_x = -2.0;
            e.look_y = 0.5;
            e.mouth = kMouthWavy;
            e.sweat = true;
            e.blush = 0.45;
            e.blush_lines = true;
            break;
        case kSmug:
            e.eyes = kEyeHalf;
            e.open = 0.62;
            e.brow_raise = 0.5;
            e.brow_tilt = -0.35;
            e.look_x = 1.5;
            e.mouth = kMouthSmirk;
            e.blush = 0.3;
            break;
        case kFierce:
            e.open = 0.95;
            e.lid_slant = 0.4;
            e.brow_raise = -1.0;
            e.brow_tilt = -0.9;
            e.mouth = kMouthShout;
            // glow adds an iris halo drawn with the ADD operator in draw_eye.
            e.glow = true;
            e.blush = 0.15;
            break;
        default:
            break;
    }
    return e;
}

// ---- paths ----

void move(cairo_t* cr, Pt p) { cairo_move_to(cr, p.x, p.y); }
// Thin wrappers that take Pt so paths read as point lists; each appends to cairo's current path.
void line(cairo_t* cr, Pt p) { cairo_line_to(cr, p.x, p.y); }
void curve(cairo_t* cr, Pt a, Pt b, Pt c) { cairo_curve_to(cr, a.x, a.y, b.x, b.y, c.x, c.y); }

// Closed curve through every point: each segment p1 to p2 gets Bezier controls p1 + (p2 - p0) / 6
// and p2 - (p3 - p1) / 6, a Catmull-Rom spline. For p0 (0,0), p1 (10,0), p2 (10,10), p3 (0,0), the
// first control is (11.67, 1.67). Fewer than three points adds nothing to the path.
void smooth_closed(cairo_t* cr, const std::vector<Pt>& p) {
    const size_t n = p.size();
    if (n < 3) return;
    move(cr, p[0]);
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i =
        // 0.
        const Pt& p0 = p[(i + n - 1) % n];
        const Pt& p1 = p[i];
        const Pt& p2 = p[(i + 1) % n];
        const Pt& p3 = p[(i + 2) % n];
        curve(cr, {p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6},
              {p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6}, p2);
    }
    // The last segment already ends at p[0]; closing the path joins the stroke there without a
    // cap.
    cairo_close_path(cr);
}

// Fills the current path, then strokes the same path in ink; fill_preserve keeps the outline alive
// for the stroke. With lw <= 0 no stroke is drawn and new_path discards the outline, so both
// branches leave the path empty for the next shape.
void fill_ink(cairo_t* cr, Rgb fill, Rgb ink, double lw, double alpha) {
    paint::set(cr, fill, alpha);
    cairo_fill_preserve(cr);
    if (lw > 0) {
        paint::set(cr, ink, alpha);
        cairo_set_line_width(cr, lw);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

// Takes ownership of pat: it is destroyed right after becoming the source, and the context keeps
// its own reference for the fill, so callers must not touch pat afterwards. The path handling
// matches fill_ink.
void fill_pat_ink(cairo_t* cr, cairo_pattern_t* pat, Rgb ink, double lw) {
    cairo_set_source(cr, pat);
    cairo_pattern_destroy(pat);
    cairo_fill_preserve(cr);
    if (lw > 0) {
        paint::set(cr, ink);
        cairo_set_line_width(cr, lw);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

// Point on the cubic Bezier a-b-c-d at parameter t, from the Bernstein weights; t = 0 gives a and
// t = 1 gives d.
static Pt bez(Pt a, Pt b, Pt c, Pt d, double t) {
    const double u = 1 - t;
    return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
            u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}
// First derivative (tangent) of the same cubic; it is zero at t = 0 when b equals a, and at t = 1
// when c equals d.
static Pt bez_d(Pt a, Pt b, Pt c, Pt d, double t) {
    const double u = 1 - t;
    return {3 * u * u * (b.x - a.x) + 6 * u * t * (c.x - b.x) + 3 * t * t * (d.x - c.x),
            3 * u * u * (b.y - a.y) + 6 * u * t * (c.y - b.y) + 3 * t * t * (d.y - c.y)};
}

// Outline of a variable-width band along a cubic; width(t) gives the full width.
template <typename W>
static void band_path(cairo_t* cr, Pt a, Pt b, Pt c, Pt d, W width) {
    // 33 samples per side, so the band is a 66-vertex polygon of straight segments.
    constexpr int kN = 32;
    Pt left[kN + 1], right[kN + 1];
    for (int i = 0; i <= kN; ++i) {
        const double t = double(i) / kN;
        const Pt p = bez(a, b, c, d, t);
        Pt dv = bez_d(a, b, c, d, t);
        double len = std::hypot(dv.x, dv.y);
        // A vanishing tangent would make the normal undefined; the chord a to d stands in, and the
        // max keeps the division finite even when a equals d.
        if (len < 1e-9) {
            dv = {d.x - a.x, d.y - a.y};
            len = std::max(1e-9, std::hypot(dv.x, dv.y));
        }
        // Rotating the unit tangent by 90 degrees gives the normal; the left edge sits half a
        // width along it and the right edge half a width against it.
        const double nx = -dv.y / len, ny = dv.x / len;
        const double hw = width(t) * 0.5;
        left[i] = {p.x + nx * hw, p.y + ny * hw};
        right[i] = {p.x - nx * hw, p.y - ny * hw};
    }
    // The left edge runs forward and the right edge backward, so the polygon closes around the
    // band without crossing itself.
    move(cr, left[0]);
    for (int i = 1; i <= kN; ++i) line(cr, left[i]);
    for (int i = kN; i >= 0; --i) line(cr, right[i]);
    cairo_close_path(cr);
}

// Width runs linearly from w0 at the root to w1 at the tip, swelled by bulge * sin(pi * t), which
// peaks at mid-length. Only when w1 <= 0 does the last 18% taper to a point.
void lock_path(cairo_t* cr, Pt a, Pt b, Pt c, Pt d, double w0, double w1, double bulge) {
    band_path(cr, a, b, c, d, [&](double t) {
        // Taper factor sqrt((1 - t) / 0.18): at t = 0.91 it is sqrt(0.5), about 0.71, and it
        // reaches 0 at t = 1; the max guards sqrt against a negative argument.
        const double tip = t > 0.82 ? std::sqrt(std::max(0.0, (1 - t) / 0.18)) : 1.0;
        return (w0 * (1 - t) + w1 * t) * (1 + bulge * std::sin(kPi * t)) *
               (w1 <= 0 ? std::max(tip, 0.0) : 1.0);
    });
}

// A plume starts blunt and ends in a point: at t = 0 the width is w * sin(0.2 * pi)^0.6, about
// 0.73 w, and at t = 1 it is 0.
void plume_path(cairo_t* cr, Pt a, Pt b, Pt c, Pt d, double w) {
    band_path(cr, a, b, c, d,
              [&](double t) { return w * std::pow(std::sin(kPi * (0.2 + 0.8 * t)), 0.6); });
}

void brush(cairo_t* cr, Pt a, Pt b, Pt c, Pt d, double w, Rgb col, double alpha) {
    // Both ends taper to zero and the 0.6 exponent fattens the middle, which reaches the full w at
    // t = 0.5. The fill consumes the path and leaves source colour col set.
    band_path(cr, a, b, c, d, [&](double t) { return w * std::pow(std::sin(kPi * t), 0.6); });
    paint::set(cr, col, alpha);
    cairo_fill(cr);
}

// Each lock is a lock_path filled with a gradient from root a to tip d (shade, then base at 30%,
// then base mixed 45% toward light), outlined in h.line, then given a strand line and a root
// glint.
void draw_locks(cairo_t* cr, const std::vector<Lock>& locks, const HairInk& h) {
    for (const Lock& k : locks) {
        lock_path(cr, k.a, k.b, k.c, k.d, k.w0, k.w1);
        cairo_pattern_t* g =
            paint::linear(k.a.x, k.a.y, k.d.x, k.d.y,
                          {{0.0, paint::with_alpha(h.shade, 1)},
                           {0.3, paint::with_alpha(h.base, 1)},
                           {1.0, paint::with_alpha(mix(h.base, h.light, 0.45), 1)}});
        fill_pat_ink(cr, g, h.line, 0.9);
        // One strand line inside the lock, and a glint near its root.
        const Pt m1 = bez(k.a, k.b, k.c, k.d, 0.15), m2 = bez(k.a, k.b, k.c, k.d, 0.85);
        const Pt c1 = bez(k.a, k.b, k.c, k.d, 0.4), c2 = bez(k.a, k.b, k.c, k.d, 0.65);
        // The offset grows with root width but never falls below 2 * 0.18 = 0.36; for w0 = 10 it
        // is 1.8.
        const double off = std::max(k.w0, 2.0) * 0.18;
        // The strand runs from t 0.15 to t 0.85 of the lock, pushed right by off (half that at the
        // third control), in shade at 0.7 alpha.
        brush(cr, {m1.x + off, m1.y}, {c1.x + off, c1.y}, {c2.x + off * 0.5, c2.y}, m2,
              std::max(0.7, k.w0 * 0.09), h.shade, 0.7);
        // The glint covers t 0.18 to 0.42, pushed left by off; its end point sits one unit below
        // g2 so the stroke keeps some length even when the lock runs nearly horizontal.
        const Pt g1 = bez(k.a, k.b, k.c, k.d, 0.18), g2 = bez(k.a, k.b, k.c, k.d, 0.42);
        brush(cr, {g1.x - off, g1.y}, {g1.x - off, (g1.y + g2.y) / 2}, {g2.x - off, g2.y},
              {g2.x - off, g2.y + 1}, std::max(0.8, k.w0 * 0.12), h.light, 0.55);
    }
}

// Head outline in head units: translated to (hx, hy) and scaled by s * width across and s down.
// cairo stores path points in device space, so the outline stays in place after the restore.
void face_path(cairo_t* cr, const FaceLook& f) {
    cairo_save(cr);
    cairo_translate(cr, f.hx, f.hy);
    cairo_scale(cr, f.s * f.width, f.s);
    const double t = f.turn, j = f.jaw;
    // Chin point: turn shifts it 12 units sideways and jaw stretches it down; turn 0.5 with jaw 1
    // puts it at (6, 50).
    const double cx = 12 * t, cy = 50 * j;
    move(cr, {-43, -36});
    curve(cr, {-46, -8}, {-45, 16 * j}, {-34, 32 * j});
    curve(cr, {-22, 45 * j}, {cx - 9, cy}, {cx, cy});
    curve(cr, {cx + 7, cy - 1}, {29, 42 * j}, {36, 28 * j});
    curve(cr, {42, 15 * j}, {43, -8}, {41, -36});
    // Crown: one curve over the top of the head (controls at y -82) back to the start point.
    curve(cr, {38, -82}, {-41, -82}, {-43, -36});
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Casts lock shadows onto the face: locks are widened 10%, offset by (dx, dy) and filled in
// skin_shade, but only inside the face outline.
void lock_shadow(cairo_t* cr, const FaceLook& f, const std::vector<Lock>& locks, double dx,
                 double dy) {
    cairo_save(cr);
    face_path(cr, f);
    // The clip is set before the translate, so the face outline stays put while the shadows move.
    cairo_clip(cr);
    cairo_translate(cr, dx, dy);
    for (const Lock& k : locks) {
        lock_path(cr, k.a, k.b, k.c, k.d, k.w0 * 1.1, k.w1);
        paint::set(cr, f.skin_shade, 0.85);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// 13 strokes spread over angles 1.14 pi to 1.86 pi; with y pointing down, these sines are
// negative, so the strokes sit on the upper arc of the ellipse. Each starts 0.35 of its length
// outside the ellipse and ends len inside it, with length and width varied per stroke through
// rand01.
void hair_shine(cairo_t* cr, double cx, double cy, double rx, double ry, double thick, Rgb c,
                double alpha) {
    // Glints combed along the hair: short strokes pointing at the crown's centre, set on an
    // arc, over a faint band.
    constexpr int kN = 13;
    for (int i = 0; i < kN; ++i) {
        const double a = kPi * (1.14 + 0.72 * (i + 0.5) / kN);
        const double ca = std::cos(a), sa = std::sin(a);
        const double len = thick * (1.1 + 0.9 * paint::rand01(77, i));
        const double w = thick * (0.45 + 0.25 * paint::rand01(78, i));
        const Pt o{cx + ca * (rx + len * 0.35), cy + sa * (ry + len * 0.35)};
        const Pt in{cx + ca * (rx - len), cy + sa * (ry - len)};
        brush(cr, o, {o.x + (in.x - o.x) * 0.33, o.y + (in.y - o.y) * 0.33},
              {o.x + (in.x - o.x) * 0.66, o.y + (in.y - o.y) * 0.66}, in, w, c, alpha);
    }
}

// Neck in head units: a column from y 20 down to bottom, flaring 8 units out at each side of the
// bottom and shifted 6 units per unit of turn.
void draw_neck(cairo_t* cr, const FaceLook& f, double width, double bottom) {
    cairo_save(cr);
    cairo_translate(cr, f.hx, f.hy);
    cairo_scale(cr, f.s, f.s);
    const double x0 = -width / 2 + 6 * f.turn, x1 = width / 2 + 6 * f.turn;
    move(cr, {x0, 20});
    curve(cr, {x0 + 1, 45}, {x0 - 1, bottom - 12}, {x0 - 8, bottom});
    line(cr, {x1 + 8, bottom});
    curve(cr, {x1 + 1, bottom - 12}, {x1 - 1, 45}, {x1, 20});
    cairo_close_path(cr);
    // The line width is in scaled units, so the outline thickens with f.s.
    fill_ink(cr, f.skin, f.line, 1.1);
    // Shadow under the jaw.
    cairo_save(cr);
    move(cr, {x0 - 1, 20});
    line(cr, {x1 + 1, 20});
    line(cr, {x1 + 1, bottom});
    line(cr, {x0 - 1, bottom});
    cairo_close_path(cr);
    // The clip rectangle spans the neck's top width plus one unit per side, so the jaw shadow
    // cannot spill sideways.
    cairo_clip(cr);
    const double cx = 12 * f.turn, cy = 50 * f.jaw;
    move(cr, {x0 - 2, 20});
    // The shadow edge follows the same chin point (12 * turn, 50 * jaw) that face_path uses and
    // reaches 13 units below it.
    curve(cr, {x0, 48 * f.jaw}, {cx - 6, cy + 12}, {cx + 2, cy + 13});
    curve(cr, {cx + 10, cy + 11}, {x1, 46 * f.jaw}, {x1 + 2, 20});
    cairo_close_path(cr);
    paint::set(cr, f.skin_shade);
    cairo_fill(cr);
    cairo_restore(cr);
    // The inner restore drops the clip and the outer one drops the head transform.
    cairo_restore(cr);
}

// Fills the head with a radial gradient whose small start circle (radius 4s) sits up and left of
// the head centre (-10s, -6s): skin lightened 25% there, plain skin at 0.6, and skin mixed 45%
// toward shade at the 58s rim.
void draw_face(cairo_t* cr, const FaceLook& f) {
    face_path(cr, f);
    cairo_pattern_t* g =
        paint::radial2(f.hx - 10 * f.s, f.hy - 6 * f.s, 4 * f.s, f.hx, f.hy, 58 * f.s,
                       {{0.0, paint::with_alpha(lighten(f.skin, 0.25), 1)},
                        {0.6, paint::with_alpha(f.skin, 1)},
                        {1.0, paint::with_alpha(mix(f.skin, f.skin_shade, 0.45), 1)}});
    fill_pat_ink(cr, g, f.line, 1.3 * f.s);
    // Far cheek turns away from the light.
    cairo_save(cr);
    face_path(cr, f);
    cairo_clip(cr);
    // The ramp runs only along x: transparent at hx + 24s, 0.7 alpha at hx + 44s. cairo gradients
    // pad by default, so everything further right stays at 0.7.
    cairo_pattern_t* sh = paint::linear(
        f.hx + 24 * f.s, 0, f.hx + 44 * f.s, 0,
        {{0.0, paint::with_alpha(f.skin_shade, 0)}, {1.0, paint::with_alpha(f.skin_shade, 0.7)}});
    cairo_set_source(cr, sh);
    cairo_pattern_destroy(sh);
    cairo_paint(cr);
    cairo_restore(cr);
}

// ---- eyes ----

struct EyeGeo {
    // Size, openness and slant; eye_geo stores them but the drawing code reads only the points
    // below.
    double w, h, o, slant;
    Pt in, out;
    Pt t1, t2;              // top lid controls
    Pt b1, b2, bm, b3, b4;  // bottom lid
};

// Eye-local coordinates centred on the eye, with +x toward the outer corner once draw_eye applies
// its mirror. Openness o lifts only the top-lid controls, and slant lowers the inner one more than
// the outer; with o 1, slant 0.55 and h 10, t1.y = -5.6 + 2.31 = -3.29. tilt raises the outer
// corner by 0.12 h per unit, and the bottom lid keeps a fixed shape.
static EyeGeo eye_geo(double w, double h, double o, double slant, double tilt) {
    EyeGeo g;
    g.w = w;
    g.h = h;
    g.o = o;
    g.slant = slant;
    g.in = {-w * 0.5, h * 0.06};
    g.out = {w * 0.5, -h * (0.1 + 0.12 * tilt)};
    g.t1 = {-w * 0.32, -h * 0.56 * o + slant * h * 0.42};
    g.t2 = {w * 0.28, -h * 0.64 * o + slant * h * 0.12};
    g.b1 = {w * 0.44, h * 0.3};
    g.b2 = {w * 0.14, h * 0.5};
    g.bm = {-w * 0.06, h * 0.47};
    g.b3 = {-w * 0.3, h * 0.44};
    g.b4 = {-w * 0.5, h * 0.3};
    return g;
}

// Closed eye outline: top lid from inner to outer corner, then the bottom lid back through bm.
static void eye_shape(cairo_t* cr, const EyeGeo& g) {
    move(cr, g.in);
    curve(cr, g.t1, g.t2, g.out);
    curve(cr, g.b1, g.b2, g.bm);
    curve(cr, g.b3, g.b4, g.in);
    cairo_close_path(cr);
}

// dir is -1 for the near eye and 1 for the far one; the x-scale mirrors the near eye so its outer
// corner points left. Happy and closed eyes are single strokes and return early. Otherwise the
// white, iris, pupil, lid shadow and highlights are drawn clipped to the eye shape, and the lashes
// and crease follow unclipped on top.
static void draw_eye(cairo_t* cr, const FaceLook& f, const Expr& e, Pt c, double w, double h,
                     int dir) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, dir, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (e.eyes == kEyeHappy) {
        // Happy eye: an upward arc plus a small flick past the outer corner.
        brush(cr, {-w * 0.48, h * 0.12}, {-w * 0.25, -h * 0.3}, {w * 0.25, -h * 0.32},
              {w * 0.5, h * 0.06}, 3.4, f.lash);
        brush(cr, {w * 0.3, -h * 0.12}, {w * 0.42, -h * 0.12}, {w * 0.52, -h * 0.06},
              {w * 0.6, -h * 0.14}, 2.0, f.lash);
        cairo_restore(cr);
        return;
    }
    if (e.eyes == kEyeClosed) {
        brush(cr, {-w * 0.48, 0}, {-w * 0.2, h * 0.22}, {w * 0.25, h * 0.2}, {w * 0.52, -h * 0.04},
              3.0, f.lash);
        cairo_restore(cr);
        return;
    }
    // Openness is the expression's open times the face's own lid value.
    const EyeGeo g = eye_geo(w, h, e.open * f.lid, e.lid_slant, f.tilt);
    eye_shape(cr, g);
    paint::set(cr, Rgb{0.99, 0.99, 1.0});
    // The white fill keeps the outline so it can become the clip; the clip then consumes it.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Iris.
    const double ix = (e.look_x + f.gaze) * dir + w * 0.03, iy = h * 0.07 + e.look_y;
    const double rx = w * 0.34 * e.iris, ry = h * 0.42 * e.iris;
    paint::ellipse_path(cr, ix, iy, rx, ry);
    cairo_pattern_t* ig = paint::linear(0, iy - ry, 0, iy + ry,
                                        {{0.0, paint::with_alpha(f.iris_dark, 1)},
                                         {0.45, paint::with_alpha(f.iris, 1)},
                                         {1.0, paint::with_alpha(f.iris_light, 1)}});
    // The iris rim is stroked in iris_dark darkened a further 30%.
    fill_pat_ink(cr, ig, darken(f.iris_dark, 0.3), 0.9);
    // Inner rim glow at the bottom of the iris.
    paint::ellipse_path(cr, ix, iy + ry * 0.5, rx * 0.72, ry * 0.36);
    cairo_pattern_t* bg = paint::radial(ix, iy + ry * 0.6, rx * 0.8,
                                        {{0.0, paint::with_alpha(lighten(f.iris_light, 0.3), 0.8)},
                                         {1.0, paint::with_alpha(f.iris_light, 0.0)}});
    cairo_set_source(cr, bg);
    cairo_pattern_destroy(bg);
    cairo_fill(cr);
    // Fine striations radiating from the pupil.
    for (int k = 0; k < 14; ++k) {
        // 14 spokes evenly spaced from 0.2 rad, each from 45% to 92% of the iris radii; all are
        // stroked together in one call.
        const double a = k * 2 * kPi / 14 + 0.2;
        move(cr, {ix + std::cos(a) * rx * 0.45, iy + std::sin(a) * ry * 0.45});
        line(cr, {ix + std::cos(a) * rx * 0.92, iy + std::sin(a) * ry * 0.92});
    }
    paint::set(cr, f.iris_dark, 0.28);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    // Pupil.
    if (f.slit)
        paint::ellipse_path(cr, ix, iy, rx * 0.16, ry * 0.78);
    else
        paint::ellipse_path(cr, ix, iy - ry * 0.06, rx * 0.46, ry * 0.5);
    paint::set(cr, darken(f.iris_dark, 0.55), 0.9);
    cairo_fill(cr);
    if (e.glow) {
        // ADD brightens the iris under the halo; OVER is restored at once because the lid shadow
        // and highlights drawn next must composite normally.
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        paint::halo(cr, ix, iy + ry * 0.2, rx * 1.2, f.iris_light, 0.55);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    // Shadow of the upper lid.
    eye_shape(cr, g);
    // Lash colour at 0.55 alpha at the top of the lid, fading to nothing just below the eye's
    // centre line, so the top of the iris reads as shaded.
    cairo_pattern_t* lg = paint::linear(
        0, -h * 0.5 * e.open, 0, h * 0.05,
        {{0.0, paint::with_alpha(f.lash, 0.55)}, {1.0, paint::with_alpha(f.lash, 0.0)}});
    cairo_set_source(cr, lg);
    cairo_pattern_destroy(lg);
    cairo_fill(cr);
    // Highlights, always lit from the upper left of the picture.
    paint::ellipse_path(cr, ix - dir * rx * 0.34, iy - ry * 0.4, rx * 0.36, ry * 0.26);
    paint::set(cr, Rgb{1, 1, 1}, 0.95);
    cairo_fill(cr);
    paint::ellipse_path(cr, ix + dir * rx * 0.42, iy + ry * 0.36, rx * 0.15, ry * 0.11);
    paint::set(cr, Rgb{1, 1, 1}, 0.85);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    // Lash line: thin at the inner corner, heavy toward the outer corner, with a flick.
    move(cr, g.in);
    curve(cr, g.t1, g.t2, g.out);
    paint::set(cr, f.lash);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    {
        // Points at 28%, 55% and 80% along the top lid; the heavy brush is pulled 0.6 to 1.2 units
        // above them and ends 0.1 w beyond the outer corner.
        const Pt p0 = bez(g.in, g.t1, g.t2, g.out, 0.28);
        const Pt p1 = bez(g.in, g.t1, g.t2, g.out, 0.55);
        const Pt p2 = bez(g.in, g.t1, g.t2, g.out, 0.8);
        const Pt p3 = {g.out.x + w * 0.1, g.out.y + h * 0.02};
        brush(cr, {p0.x, p0.y - 0.6}, {p1.x, p1.y - 1.2}, {p2.x, p2.y - 1.2}, p3, 3.6, f.lash);
        // This wedge at the outer corner is filled with the lash colour that the brush just left
        // as the source.
        move(cr, {g.out.x - w * 0.08, g.out.y - h * 0.06});
        line(cr, {g.out.x + w * 0.16, g.out.y - h * 0.06});
        line(cr, {g.out.x + w * 0.02, g.out.y + h * 0.12});
        cairo_close_path(cr);
        cairo_fill(cr);
        // Two lashes at the outer corner.
        brush(cr, {p2.x, p2.y - 1}, {p2.x + w * 0.06, p2.y - h * 0.1},
              {p2.x + w * 0.14, p2.y - h * 0.13}, {p2.x + w * 0.22, p2.y - h * 0.12}, 1.3, f.lash);
    }
    // Lower lash near the outer corner and a faint crease above the lid.
    {
        // Samples along the bottom lid's first curve, from the outer corner toward its middle.
        const Pt q0 = bez(g.out, g.b1, g.b2, g.bm, 0.12), q1 = bez(g.out, g.b1, g.b2, g.bm, 0.35);
        const Pt q2 = bez(g.out, g.b1, g.b2, g.bm, 0.6), q3 = bez(g.out, g.b1, g.b2, g.bm, 0.85);
        brush(cr, q0, q1, q2, q3, 1.3, f.lash, 0.75);
        // The crease rides higher as the eye opens and is nudged by lid_slant at its inner end.
        brush(cr, {-w * 0.05, -h * 0.52 * e.open - 3 + e.lid_slant * 3},
              {w * 0.15, -h * 0.6 * e.open - 3.2}, {w * 0.35, -h * 0.48 * e.open - 2.8},
              {w * 0.5, -h * 0.28 - 2}, 1.0, f.line, 0.5);
    }
    cairo_restore(cr);
}

static void draw_brow(cairo_t* cr, const FaceLook& f, const Expr& e, Pt c, double w, double h,
                      int dir) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, dir, 1);
    const double base = -h * 0.86 - e.brow_raise;
    const Pt in = {-w * 0.42, base + 2 - e.brow_tilt * 4.5};
    const Pt out = {w * 0.58, base + 3 + e.brow_tilt * 1.5};
    const Pt m1 = {-w * 0.1, base - 2 - e.brow_tilt * 2.5}, m2 = {w * 0.3, base - 2};
    brush(cr, in, m1, m2, out, 2.4, f.brow, 0.8);
    cairo_restore(cr);
}

// Drawn in head units inside draw_features' transform; the mouth centre follows the chin, shifting
// 12 units per unit of turn and scaling with jaw.
static void draw_mouth(cairo_t* cr, const FaceLook& f, const Expr& e) {
    const double mx = 6 + 12 * f.turn, my = 36 * f.jaw + 1;
    const Rgb inside{0.55, 0.16, 0.2}, tongue{0.93, 0.5, 0.52};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Strokes and so consumes the current path in f.mouth_line.
    auto stroke = [&](double lw) {
        paint::set(cr, f.mouth_line);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    };
    // path_fn runs twice: once for the dark fill and the clip, and again after the restore for the
    // outline, because the clipped drawing in between leaves no path.
    auto open_shape = [&](auto&& path_fn, bool teeth) {
        path_fn();
        paint::set(cr, inside);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        // Clipping with preserve and then clearing keeps the mouth as the clip while giving the
        // tongue ellipse an empty path to start from.
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        // Tongue, low in the mouth; only the part inside the mouth outline shows.
        paint::ellipse_path(cr, mx + 1, my + 8, 6, 4);
        paint::set(cr, tongue);
        cairo_fill(cr);
        if (teeth) {
            // Teeth: a white band from my - 6 to my + 2, clipped to the mouth, so only its top
            // edge shows.
            cairo_rectangle(cr, mx - 10, my - 6, 20, 8.0);
            paint::set(cr, Rgb{1, 1, 1});
            cairo_fill(cr);
        }
        cairo_restore(cr);
        path_fn();
        stroke(1.2);
    };
    // Mouth values with no case draw nothing.
    switch (e.mouth) {
        case kMouthRest:
            move(cr, {mx - 5, my});
            curve(cr, {mx - 2, my + 1.5}, {mx + 2, my + 1.2}, {mx + 5, my - 0.6});
            stroke(1.3);
            break;
        case kMouthSmile:
            move(cr, {mx - 7, my - 1.5});
            curve(cr, {mx - 3, my + 3}, {mx + 3, my + 3}, {mx + 7, my - 2});
            stroke(1.4);
            break;
        case kMouthOpenSmile:
            open_shape(
                [&] {
                    move(cr, {mx - 8, my - 2});
                    curve(cr, {mx - 3, my}, {mx + 3, my}, {mx + 8, my - 2.5});
                    curve(cr, {mx + 6, my + 9}, {mx - 5, my + 10}, {mx - 8, my - 2});
                    cairo_close_path(cr);
                },
                false);
            break;
        case kMouthO:
            open_shape([&] { paint::ellipse_path(cr, mx, my + 2, 4.2, 5.2); }, false);
            break;
        case kMouthGrit:
            open_shape(
                [&] {
                    move(cr, {mx - 8, my + 3.5});
                    curve(cr, {mx - 5, my - 2}, {mx + 5, my - 2.5}, {mx + 8, my + 3});
                    curve(cr, {mx + 5, my + 6}, {mx - 5, my + 6.5}, {mx - 8, my + 3.5});
                    cairo_close_path(cr);
                },
                true);
            break;
        case kMouthWavy:
            move(cr, {mx - 7, my + 1});
            curve(cr, {mx - 5, my - 2}, {mx - 3, my - 2}, {mx - 1, my + 0.5});
            curve(cr, {mx + 1, my + 2.5}, {mx + 4, my + 2}, {mx + 6, my - 0.5});
            stroke(1.3);
            break;
        case kMouthSmirk:
            move(cr, {mx - 6, my + 0.5});
            curve(cr, {mx - 2, my + 2.5}, {mx + 3, my + 1.5}, {mx + 7, my - 3});
            stroke(1.4);
            move(cr, {mx + 6.5, my - 4.5});
            curve(cr, {mx + 7.5, my - 3}, {mx + 8, my - 2}, {mx + 7.5, my - 1});
            stroke(0.9);
            break;
        case kMouthShout:
            open_shape(
                [&] {
                    move(cr, {mx - 7, my - 1});
                    curve(cr, {mx - 2, my - 0.5}, {mx + 2, my - 0.5}, {mx + 7, my - 1.5});
                    curve(cr, {mx + 5, my + 7}, {mx - 4, my + 7}, {mx - 7, my - 1});
                    cairo_close_path(cr);
                },
                true);
            break;
    }
}

// Paints in head units, in order: cheeks, eyes, nose, mouth; each later part covers the earlier
// ones.
void draw_features(cairo_t* cr, const FaceLook& f, const Expr& e) {
    cairo_save(cr);
    cairo_translate(cr, f.hx, f.hy);
    cairo_scale(cr, f.s, f.s);
    const double t = f.turn;
    // Cheeks first, under the eyes.
    for (int side = 0; side < 2; ++side) {
        // Cheek centres sit at x -23 and 27, both shifted 8 units per unit of turn.
        const double cx = (side == 0 ? -23 : 27) + 8 * t, cy = 20;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Squashing y to 55% makes the round halo an oval blush; e.blush is its alpha.
        cairo_scale(cr, 1.0, 0.55);
        paint::halo(cr, 0, 0, 12, Rgb{1.0, 0.45, 0.5}, e.blush);
        cairo_restore(cr);
        if (e.blush_lines) {
            for (int k = 0; k < 3; ++k) {
                // Three slanted hatch strokes, 4 units apart, centred on the cheek.
                const double x = cx - 5 + 4 * k;
                brush(cr, {x + 2, cy - 3}, {x + 1, cy - 1}, {x, cy + 1}, {x - 1, cy + 3}, 1.0,
                      Rgb{0.85, 0.3, 0.35}, 0.6);
            }
        }
    }
    // Turning narrows the far eye by 20% and widens the near eye by 5% per unit; turn 0.5 with
    // eye_w 20 gives far 18 and near 20.5.
    const double far_w = f.eye_w * (1 - 0.2 * t), near_w = f.eye_w * (1 + 0.05 * t);
    // The far eye slides 9 units per unit of turn and the near eye 8, so the eyes draw slightly
    // apart as the head turns.
    const Pt near_c{-18 + 8 * t, 3}, far_c{21 + 9 * t, 3};
    draw_eye(cr, f, e, near_c, near_w, f.eye_h, -1);
    draw_eye(cr, f, e, far_c, far_w, f.eye_h * 0.98, 1);
    // Nose: a small shaded tick.
    const double nx = 7 + 14 * t, ny = 22 * f.jaw;
    brush(cr, {nx + 0.5, ny - 5}, {nx + 2.5, ny - 1}, {nx + 2, ny + 1}, {nx - 1, ny + 2}, 1.3,
          f.line, 0.55);
    draw_mouth(cr, f, e);
    cairo_restore(cr);
}

// A separate pass in head units for brows, sweat drop and anger mark. The sweat drop sits at (46,
// -20) and the anger mark at (38, -58), whatever the turn.
void draw_marks(cairo_t* cr, const FaceLook& f, const Expr& e) {
    cairo_save(cr);
    cairo_translate(cr, f.hx, f.hy);
    cairo_scale(cr, f.s, f.s);
    {
        // Brows show through the bangs, as drawn over the hair.
        const double t = f.turn;
        // These widths and centres repeat draw_features' eye layout so each brow lines up over its
        // eye; a change to one must be copied to the other.
        const double far_w = f.eye_w * (1 - 0.2 * t), near_w = f.eye_w * (1 + 0.05 * t);
        draw_brow(cr, f, e, {-18 + 8 * t, 3}, near_w, f.eye_h, -1);
        draw_brow(cr, f, e, {21 + 9 * t, 3}, far_w, f.eye_h, 1);
    }
    if (e.sweat) {
        const double x = 46, y = -20;
        // Teardrop: point at y - 12, widest near y + 3, rounded bottom at y + 7.
        move(cr, {x, y - 12});
        curve(cr, {x + 3, y - 5}, {x + 6, y - 1}, {x + 6, y + 3});
        curve(cr, {x + 6, y + 7}, {x - 6, y + 7}, {x - 6, y + 3});
        curve(cr, {x - 6, y - 1}, {x - 3, y - 5}, {x, y - 12});
        cairo_close_path(cr);
        cairo_pattern_t* g =
            paint::linear(x, y - 12, x, y + 7,
                          {{0.0, paint::hexa(0xdff6ff, 0.9)}, {1.0, paint::hexa(0x7cc4f0, 0.95)}});
        fill_pat_ink(cr, g, paint::hex(0x3a78b8), 1.0);
        // A small white ellipse on the lower left of the drop for the highlight.
        paint::ellipse_path(cr, x - 2.5, y + 2, 1.3, 2.2);
        paint::set(cr, Rgb{1, 1, 1}, 0.95);
        cairo_fill(cr);
    }
    if (e.anger_mark) {
        // The popping-vein mark: four brackets bowing toward a common centre.
        const double x = 38, y = -58;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int q = 0; q < 4; ++q) {
            // One bracket per quadrant at 45, 135, 225 and 315 degrees: u points out from the
            // centre and v across it. Each bracket spans 5 units either side at 8 units out, and
            // both controls sit 3 units out, so it bows toward the centre.
            const double a = q * kPi / 2 + kPi / 4;
            const double ux = std::cos(a), uy = std::sin(a), vx = -uy, vy = ux;
            cairo_move_to(cr, x + ux * 8 + vx * 5, y + uy * 8 + vy * 5);
            cairo_curve_to(cr, x + ux * 3, y + uy * 3, x + ux * 3, y + uy * 3, x + ux * 8 - vx * 5,
                           y + uy * 8 - vy * 5);
        }
        // The white wide stroke keeps the path, so the narrow red stroke runs over the same path,
        // leaving a white outline.
        paint::set(cr, paint::hex(0xffffff));
        cairo_set_line_width(cr, 4.5);
        cairo_stroke_preserve(cr);
        paint::set(cr, paint::hex(0xd81c2c));
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Cloth band of even width along a curve.
void band(cairo_t* cr, Pt a, Pt b, Pt c, Pt d, double w) { lock_path(cr, a, b, c, d, w, w, 0); }

// Vertical gradient fill for cloth: light at the top, shade at the bottom.
void cloth(cairo_t* cr, double y0, double y1, Rgb light, Rgb shade, Rgb ink, double lw) {
    // The gradient varies only with y, from light at y0 to shade at y1; it fills and strokes the
    // current path.
    cairo_pattern_t* g =
        paint::linear(0, y0, 0, y1, {{0.0, with_alpha(light, 1)}, {1.0, with_alpha(shade, 1)}});
    fill_pat_ink(cr, g, ink, lw);
}

// Shade the far (right) side of the current path with a soft ramp.
void side_shade(cairo_t* cr, double x0, double x1, Rgb c, double a) {
    // The clip consumes the current path; the ramp runs from transparent at x0 to alpha a at x1,
    // and cairo's default pad keeps alpha a beyond x1.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_pattern_t* g =
        paint::linear(x0, 0, x1, 0, {{0.0, with_alpha(c, 0)}, {1.0, with_alpha(c, a)}});
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A fold line: a short tapered brush stroke.
void fold(cairo_t* cr, Pt a, Pt d, double bend, Rgb c, double w, double alpha) {
    // Controls sit at the thirds of the straight line a to d, both pushed sideways by bend, so
    // bend 0 gives a straight tapered stroke.
    const Pt b{a.x + (d.x - a.x) / 3 + bend, a.y + (d.y - a.y) / 3};
    const Pt cc{a.x + 2 * (d.x - a.x) / 3 + bend, a.y + 2 * (d.y - a.y) / 3};
    brush(cr, a, b, cc, d, w, c, alpha);
}

// Round paper lantern hanging at (x, y) (its top), height h.
void paper_lantern(cairo_t* cr, double x, double y, double h, Rgb paper, Rgb ink, double glow) {
    // The lantern body is 0.78 h wide. The glow is painted first so it lies behind the caps and
    // body.
    const double w = h * 0.78;
    paint::halo(cr, x, y + h * 0.55, h * 1.6, hex(0xffb648), glow);
    // Dark caps, each 12% of the height and 0.56 w wide, at the top and bottom.
    cairo_rectangle(cr, x - w * 0.28, y, w * 0.56, h * 0.12);
    fill_ink(cr, hex(0x2a1a14), ink, 0.8);
    cairo_rectangle(cr, x - w * 0.28, y + h * 0.88, w * 0.56, h * 0.12);
    fill_ink(cr, hex(0x2a1a14), ink, 0.8);
    paint::ellipse_path(cr, x, y + h * 0.5, w * 0.5, h * 0.42);
    cairo_pattern_t* g = paint::radial(x - w * 0.1, y + h * 0.45, w * 0.6,
                                       {{0.0, hexa(0xfff6c8, 1)},
                                        {0.5, with_alpha(paper, 1)},
                                        {1.0, with_alpha(darken(paper, 0.35), 1)}});
    fill_pat_ink(cr, g, ink, 0.9);
    for (int k = -2; k <= 2; ++k) {
        const double yy = y + h * 0.5 + k * h * 0.16;
        // Rib half-width from the ellipse equation: offset k * 0.16 h against vertical radius 0.42
        // h. For k = 2, (0.32 / 0.42)^2 is about 0.58, so half is about 0.5 w * 0.65 = 0.32 w.
        const double half = w * 0.5 * std::sqrt(std::max(0.0, 1 - std::pow(k * 0.16 / 0.42, 2)));
        cairo_move_to(cr, x - half, yy);
        cairo_curve_to(cr, x - half * 0.5, yy + 1.5, x + half * 0.5, yy + 1.5, x + half, yy);
    }
    // All five ribs are stroked in one call in paper darkened 45%, at 0.6 alpha.
    paint::set(cr, darken(paper, 0.45), 0.6);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
}

void hair_cap(cairo_t* cr, const HairInk& h, const std::vector<Lock>& bangs, Rgb shine,
              double shine_alpha) {
    // Outer arc of the cap, from (44, 100) over the crown to (158, 100), in canvas coordinates.
    auto cap = [&] {
        move(cr, {44, 100});
        curve(cr, {36, 44}, {70, 10}, {104, 12});
        curve(cr, {140, 12}, {166, 44}, {158, 100});
    };
    cap();
    // Running back along an inner arc through (104, 34) makes a crescent-shaped band rather than a
    // dome.
    curve(cr, {150, 60}, {130, 36}, {104, 34});
    curve(cr, {78, 34}, {56, 56}, {44, 100});
    cairo_close_path(cr);
    // cloth fills the crescent from y 12 to 100 and outlines it in h.line; the bangs are drawn
    // over it.
    cloth(cr, 12, 100, h.base, h.shade, h.line);
    draw_locks(cr, bangs, h);
    if (shine_alpha > 0) {
        cairo_save(cr);
        cap();
        // Closing the outer arc alone gives a full dome, so the shine can reach below the inner
        // edge.
        cairo_close_path(cr);
        cairo_clip(cr);
        hair_shine(cr, 102, 70, 48, 44, 5, shine, shine_alpha);
        cairo_restore(cr);
    }
}

// The outline is built twice because the gradient fill consumes the first copy and the clip needs
// its own.
void hair_mass(cairo_t* cr, const std::vector<Pt>& outline, const HairInk& h, double y0,
               double y1) {
    smooth_closed(cr, outline);
    cloth(cr, y0, y1, h.base, h.shade, h.line);
    cairo_save(cr);
    smooth_closed(cr, outline);
    cairo_clip(cr);
    // Darker where the head shadows the hair behind it.
    paint::halo(cr, 104, 120, 70, darken(h.shade, 0.4), 0.45);
    // Strands combed down the mass.
    double xmin = 1e9, xmax = -1e9;
    for (const Pt& p : outline) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
    }
    for (int k = 0; k < 16; ++k) {
        // Strands are evenly spaced across the extent, each shifted by up to half of 6 units
        // either way.
        const double x = xmin + (xmax - xmin) * (k + 0.5) / 16 + 6 * (paint::rand01(501, k) - 0.5);
        const double top = y0 + (y1 - y0) * (0.15 + 0.3 * paint::rand01(502, k));
        const double len = (y1 - y0) * (0.35 + 0.4 * paint::rand01(503, k));
        // Strands left of x 104 bend left and the rest bend right, so they splay away from the
        // centre.
        const double bend = (x < 104 ? -1 : 1) * 8 * paint::rand01(504, k);
        brush(cr, {x, top}, {x + bend * 0.3, top + len * 0.33}, {x + bend, top + len * 0.66},
              {x + bend * 1.2, top + len}, 1.4, k % 3 == 0 ? h.light : darken(h.shade, 0.2),
              k % 3 == 0 ? 0.35 : 0.5);
    }
    cairo_restore(cr);
}

// Shadows of the locks fall on the torso only: widened 20%, offset by (3, 5) and clipped to
// torso_path. The locks are then drawn unclipped on top.
void side_locks(cairo_t* cr, const std::vector<Lock>& locks, const HairInk& h) {
    cairo_save(cr);
    torso_path(cr);
    cairo_clip(cr);
    cairo_translate(cr, 3, 5);
    for (const Lock& k : locks) {
        lock_path(cr, k.a, k.b, k.c, k.d, k.w0 * 1.2, k.w1);
        paint::set(cr, darken(h.shade, 0.3), 0.35);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    draw_locks(cr, locks, h);
}

// Shoulders and body in canvas coordinates: from the neck base near y 172, out to x 4 and 204,
// down to y 360.
void torso_path(cairo_t* cr) {
    move(cr, {86, 172});
    curve(cr, {68, 182}, {38, 188}, {24, 208});
    curve(cr, {12, 226}, {6, 300}, {4, 360});
    line(cr, {204, 360});
    curve(cr, {202, 300}, {198, 226}, {184, 206});
    curve(cr, {172, 190}, {142, 182}, {124, 172});
    cairo_close_path(cr);
}

// Kimono front: outer collar over an inner lining, left over right, crossing near y 244.
void kimono_collar(cairo_t* cr, Rgb outer, Rgb outer_shade, Rgb lining, Rgb ink) {
    // Each side puts down a wider lining band (14) first and a narrower outer band (10) over it,
    // so a strip of lining shows along the collar. The side starting at x 126 to 132 is drawn last
    // and overlaps the other where they cross.
    band(cr, {86, 170}, {90, 190}, {98, 212}, {108, 236}, 14);
    fill_ink(cr, lining, ink, 1.0);
    band(cr, {80, 172}, {84, 196}, {92, 222}, {104, 246}, 10);
    cloth(cr, 170, 246, outer, outer_shade, ink);
    band(cr, {126, 170}, {122, 192}, {112, 214}, {96, 240}, 14);
    fill_ink(cr, lining, ink, 1.0);
    band(cr, {132, 172}, {128, 198}, {118, 222}, {100, 250}, 10);
    cloth(cr, 170, 250, outer, outer_shade, ink);
}

void torso(cairo_t* cr, Rgb light, Rgb shade, Rgb ink) {
    // The path is built twice because cloth consumes it and side_shade needs it again as a clip.
    torso_path(cr);
    cloth(cr, 170, 330, light, shade, ink);
    torso_path(cr);
    side_shade(cr, 140, 204, darken(shade, 0.2), 0.6);
}

// DEST_OUT erases the surface in proportion to the source alpha, so only the alpha matters:
// nothing is erased at h - band, and the bottom row at h is erased completely.
void fade_bottom(cairo_t* cr, int w, int h, double band) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_pattern_t* g =
        paint::linear(0, h - band, 0, h, {{0.0, paint::hexa(0, 0.0)}, {1.0, paint::hexa(0, 1.0)}});
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_rectangle(cr, 0, h - band, w, band);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Soft glow of colour c and alpha a behind the figure, at (cx, cy) with radius r.
void back_glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double a) {
    paint::halo(cr, cx, cy, r, c, a);
}

}  // namespace portrait
