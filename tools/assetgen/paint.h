// Shared drawing toolkit of the asset generator: canvases written as PNG through cairo,
// sheet/cell layout, colours, gradients, glows, soft shadows and seeded noise.
// Everything here is deterministic: no rand(), no clock; noise comes from an integer hash.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "rng.h"

namespace paint {

constexpr double kPi = 3.14159265358979323846;

// ---- colours ----
struct Rgb {
    double r = 0, g = 0, b = 0;
};
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};
Rgb hex(uint32_t rrggbb);                   // 0xRRGGBB
Rgba hexa(uint32_t rrggbb, double a);       // 0xRRGGBB with alpha
Rgb hsv(double h_deg, double s, double v);  // h in degrees, s/v in 0..1
Rgb mix(Rgb a, Rgb b, double t);            // a..b, t in 0..1
Rgb lighten(Rgb c, double t);               // towards white
Rgb darken(Rgb c, double t);                // towards black
Rgba with_alpha(Rgb c, double a);
void set(cairo_t* cr, Rgb c, double a = 1.0);  // cairo_set_source_rgba
void set(cairo_t* cr, Rgba c);

// ---- canvas: a transparent ARGB32 cairo image surface plus its context ----
class Canvas {
  public:
    Canvas(int w, int h);  // fully transparent
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surf_; }
    int w() const { return w_; }
    int h() const { return h_; }
    // Writes the PNG, creating parent folders; reports a failure on stderr and returns false.
    bool save(const std::string& path);
    void clear();  // back to fully transparent
    void fill(Rgb c, double a = 1.0);

  private:
    int w_, h_;
    cairo_surface_t* surf_;
    cairo_t* cr_;
};

// Writes any cairo image surface as PNG (parent folders created). False on failure.
bool save_png(cairo_surface_t* s, const std::string& path);

// ---- sheets and cells ----
struct Cell {
    double x, y, w, h;  // top-left and size in the sheet
    double cx() const { return x + w * 0.5; }
    double cy() const { return y + h * 0.5; }
};
// Cell `index` of a grid with `cols` columns of cw x ch cells starting at (ox, oy), row-major.
Cell cell(int index, int cols, int cw, int ch, int ox = 0, int oy = 0);
// Cell at (col, row).
Cell cell_at(int col, int row, int cw, int ch, int ox = 0, int oy = 0);
// RAII scope: saves the context, clips to the cell and translates so (0,0) is its top-left.
// With centre=true the origin is the cell's centre instead.
class CellScope {
  public:
    CellScope(cairo_t* cr, const Cell& c, bool centre = false);
    ~CellScope();
    CellScope(const CellScope&) = delete;
    CellScope& operator=(const CellScope&) = delete;

  private:
    cairo_t* cr_;
};

// ---- paths ----
void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry);
void rounded_rect_path(cairo_t* cr, double x, double y, double w, double h, double r);
// Star with n points, outer radius ro, inner ri, first point at angle a0 (radians, 0 = +x).
void star_path(cairo_t* cr, double cx, double cy, int n, double ro, double ri, double a0);

// ---- gradients (the returned pattern is owned by the caller: cairo_pattern_destroy) ----
struct Stop {
    double offset;
    Rgba color;
};
cairo_pattern_t* radial(double cx, double cy, double r, std::initializer_list<Stop> stops);
cairo_pattern_t* radial2(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                         std::initializer_list<Stop> stops);
cairo_pattern_t* linear(double x0, double y0, double x1, double y1,
                        std::initializer_list<Stop> stops);
// Sets the pattern as source and releases the caller's reference.
void set_pattern(cairo_t* cr, cairo_pattern_t* p);

// ---- glows and shading ----
// A glowing orb: white-hot core, saturated body, soft halo fading to transparent at r.
// core is the fraction of r that is white (0..1).
void glow_orb(cairo_t* cr, double cx, double cy, double r, Rgb color, double core = 0.35,
              double alpha = 1.0);
// A soft round halo only (no core), alpha at the centre fading to 0 at r.
void halo(cairo_t* cr, double cx, double cy, double r, Rgb color, double alpha);
// Soft elliptical drop shadow.
void soft_shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
// Strokes the current path (preserved) several times, wide and faint to narrow and bright,
// for neon-like lines; the path is cleared afterwards.
void glow_stroke(cairo_t* cr, Rgb color, double width, double glow_width, double alpha = 1.0);
// Box-blurs a whole surface (premultiplied ARGB32) `passes` times with radius r.
void blur(cairo_surface_t* s, int r, int passes = 2);
// Draws the surface src at (x,y) on cr, blurred copy underneath tinted `color`: an outer glow.
void outer_glow(cairo_t* cr, cairo_surface_t* src, double x, double y, Rgb color, int radius,
                double alpha);

// ---- deterministic noise ----
uint32_t hash3(uint32_t seed, int32_t x, int32_t y);
double rand01(uint32_t seed, int32_t x, int32_t y = 0);          // [0,1)
double value_noise(uint32_t seed, double x, double y);           // smooth, [0,1)
double fbm(uint32_t seed, double x, double y, int octaves = 4);  // [0,1)

}  // namespace paint

namespace paint {
// Draws a 1-px outline of colour c (alpha a) around everything opaque on the surface, under it:
// the silhouette grown by one pixel in eight directions. Keeps small sprites readable.
void outline(cairo_surface_t* s, Rgb c, double a = 1.0);
// Paints src onto cr at (x,y) clipped to the rectangle (clip_x, clip_y, clip_w, clip_h).
void paint_clipped(cairo_t* cr, cairo_surface_t* src, double x, double y, double clip_x,
                   double clip_y, double clip_w, double clip_h, double alpha = 1.0);
}  // namespace paint
