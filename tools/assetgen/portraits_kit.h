// Building blocks of the bust-up portraits: tapered hair locks, anime faces with their
// expressions, line art and soft cel shading. Every figure is drawn in one design space,
// 208 pixels wide, eye line near y 100, body continuing down to y 360, facing right.
#pragma once
#include <cairo.h>

#include <initializer_list>
#include <vector>

#include "paint.h"

namespace portrait {

using paint::darken;
using paint::hex;
using paint::hexa;
using paint::kPi;
using paint::lighten;
using paint::mix;
using paint::Rgb;
using paint::rounded_rect_path;
using paint::with_alpha;

struct Pt {
    double x, y;
};

// Face index = file letter - 'a'; the meaning is shared by every character.
enum Face { kNormal, kSmile, kSurprised, kAngry, kTroubled, kSmug, kFierce };

enum EyeStyle { kEyeOpen, kEyeHappy, kEyeHalf, kEyeWide, kEyeClosed };
enum Mouth {
    kMouthRest,
    kMouthSmile,
    kMouthOpenSmile,
    kMouthO,
    kMouthGrit,
    kMouthWavy,
    kMouthSmirk,
    kMouthShout
};

struct Expr {
    EyeStyle eyes = kEyeOpen;
    double open = 1.0;    // lid opening 0..1.15
    double iris = 1.0;    // iris scale (small when startled)
    double look_x = 0.0;  // gaze offset in pixels
    double look_y = 0.0;
    double brow_raise = 0.0;  // whole brow up (+) or down (-)
    double brow_tilt = 0.0;   // inner end up (+, worried) or down (-, cross)
    double lid_slant = 0.0;   // inner part of the upper lid lowered (cross/fierce)
    Mouth mouth = kMouthRest;
    double blush = 0.25;
    bool blush_lines = false;
    bool sweat = false;
    bool anger_mark = false;
    bool glow = false;  // irises lit from inside
};
Expr expr_of(int face);

// Look of one face: colours and proportions.
struct FaceLook {
    double hx = 100, hy = 100;  // face centre on the eye line
    double s = 1.0;             // scale
    double turn = 0.3;          // 0 = frontal, + = turned to the right
    double jaw = 1.0;           // chin length factor
    double width = 1.0;         // face width factor
    Rgb skin{1.0, 0.92, 0.86};
    Rgb skin_shade{0.93, 0.74, 0.70};
    Rgb line{0.35, 0.18, 0.16};
    Rgb lash{0.20, 0.09, 0.08};
    Rgb iris_dark, iris, iris_light;
    Rgb brow{0.35, 0.18, 0.12};
    Rgb mouth_line{0.55, 0.22, 0.22};
    double eye_w = 25, eye_h = 27;
    double gaze = 1.5;  // irises shifted toward the facing side
    double tilt = 0.0;  // outer eye corners up (+, sharp) or down (-, gentle)
    double lid = 1.0;   // resting lid opening (below 1: sleepy or sorrowful)
    bool slit = false;  // slit pupil (fox, dragon)
};

// ---- small path and paint helpers ----
void move(cairo_t* cr, Pt p);
void line(cairo_t* cr, Pt p);
void curve(cairo_t* cr, Pt a, Pt b, Pt c);
// Closed polygon through the points with smooth (Catmull-Rom) edges.
void smooth_closed(cairo_t* cr, const std::vector<Pt>& pts);
// Fills the current path with a colour, then strokes it in `ink` (path cleared).
void fill_ink(cairo_t* cr, Rgb fill, Rgb ink, double lw, double alpha = 1.0);
// Fills with a pattern (consumed), then strokes (path cleared).
void fill_pat_ink(cairo_t* cr, cairo_pattern_t* pat, Rgb ink, double lw);
// Tapered lock of hair, ribbon tail or tuft along a cubic curve: width w0 at a, w1 at d,
// swelling by `bulge` in the middle.
void lock_path(cairo_t* cr, Pt a, Pt b, Pt c, Pt d, double w0, double w1, double bulge = 0.15);
// A plume: widest a third of the way along, round at the root, pointed at d (fox tails).
void plume_path(cairo_t* cr, Pt a, Pt b, Pt c, Pt d, double w);
// A tapered stroke (a brush line): thick in the middle, pointed at both ends.
void brush(cairo_t* cr, Pt a, Pt b, Pt c, Pt d, double w, Rgb col, double alpha = 1.0);

struct Lock {
    Pt a, b, c, d;
    double w0, w1;
};
struct HairInk {
    Rgb base, shade, light, line;
};
// Draws locks with a root-to-tip gradient, outline and a strand line each.
void draw_locks(cairo_t* cr, const std::vector<Lock>& locks, const HairInk& h);
// Shadow the locks cast on the face: the same shapes shifted down, clipped to the face.
void lock_shadow(cairo_t* cr, const FaceLook& f, const std::vector<Lock>& locks, double dx,
                 double dy);
// Glossy band across the crown, clipped to the current clip.
void hair_shine(cairo_t* cr, double cx, double cy, double rx, double ry, double thick, Rgb c,
                double alpha);

// Cloth band of even width along a curve.
void band(cairo_t* cr, Pt a, Pt b, Pt c, Pt d, double w);
// Fills the current path with a vertical light-to-shade gradient and inks it.
void cloth(cairo_t* cr, double y0, double y1, Rgb light, Rgb shade, Rgb ink, double lw = 1.2);
// Shades the right side of the current path with a soft ramp from x0 to x1 (path cleared).
void side_shade(cairo_t* cr, double x0, double x1, Rgb c, double a);
// A fold line: a short tapered brush stroke from a to d, bent sideways by `bend`.
void fold(cairo_t* cr, Pt a, Pt d, double bend, Rgb c, double w = 1.4, double alpha = 0.6);
// Round paper lantern hanging from (x, y), h tall, with a warm halo of strength `glow`.
void paper_lantern(cairo_t* cr, double x, double y, double h, Rgb paper, Rgb ink, double glow);
// The crown of the head down to the hairline, the bangs over it and a glossy band.
void hair_cap(cairo_t* cr, const HairInk& h, const std::vector<Lock>& bangs, Rgb shine,
              double shine_alpha);
// The mass of hair behind the head: filled, shadowed near the head and combed into strands.
void hair_mass(cairo_t* cr, const std::vector<Pt>& outline, const HairInk& h, double y0, double y1);
// Locks falling over the shoulders, with the shadow they cast on the torso.
void side_locks(cairo_t* cr, const std::vector<Lock>& locks, const HairInk& h);
// Shoulders and chest shared by most figures (path only).
void torso_path(cairo_t* cr);
// The torso filled as cloth with its far side shaded.
void torso(cairo_t* cr, Rgb light, Rgb shade, Rgb ink);
// Kimono front: outer collar over a lining, left over right, crossing near y 244.
void kimono_collar(cairo_t* cr, Rgb outer, Rgb outer_shade, Rgb lining, Rgb ink);

// ---- the face ----
void face_path(cairo_t* cr, const FaceLook& f);
void draw_neck(cairo_t* cr, const FaceLook& f, double width, double bottom);
void draw_face(cairo_t* cr, const FaceLook& f);                     // skin with soft shading
void draw_features(cairo_t* cr, const FaceLook& f, const Expr& e);  // eyes, brows, nose, mouth
void draw_marks(cairo_t* cr, const FaceLook& f, const Expr& e);     // sweat, anger (over hair)

// Erases the bottom `band` pixels of a w x h canvas with a soft ramp.
void fade_bottom(cairo_t* cr, int w, int h, double band);
// Soft ambient light around a figure (for the character-select art).
void back_glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double a);

// ---- the cast: each draws one figure in design space, facing right, with expression `face` ----
void draw_tavel(cairo_t* cr, int face);
void draw_oleska(cairo_t* cr, int face);
void draw_kyuna(cairo_t* cr, int face);
void draw_hozuki(cairo_t* cr, int face, bool unbound);
void draw_senba(cairo_t* cr, int face);
void draw_shizune(cairo_t* cr, int face);
void draw_aurelle(cairo_t* cr, int face);
void draw_mizuchi(cairo_t* cr, int face);

}  // namespace portrait
