// The asset generator's drawing toolkit: canvases, colours, gradients, glows, shadows, noise.
#include "paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace paint {

// ---- colours ----
Rgb hex(uint32_t v) {
    // Each byte is shifted down and scaled to 0..1. For example, 0x336699 gives 51/255 = 0.2,
    // 102/255 = 0.4 and 153/255 = 0.6.
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
Rgba hexa(uint32_t v, double a) {
    const Rgb c = hex(v);
    return {c.r, c.g, c.b, a};
}
Rgb hsv(double h, double s, double v) {
    // fmod keeps the sign of h, so negative hues are wrapped back into 0..360. For example, -30
    // becomes 330, and 360 becomes 0.
    h = std::fmod(h, 360.0);
    if (h < 0) h += 360.0;
    const double c = v * s;
    // c is the chroma and x is the second-largest component. Worked example with h=90, s=1, v=1:
    // c=1 and x = 1 - |fmod(1.5, 2) - 1| = 0.5.
    const double x = c * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1));
    const double m = v - c;
    double r = 0, g = 0, b = 0;
    // With h now in [0, 360), the sector index is 0..5, and sector 5 lands in default. The h=90
    // example falls in sector 1 and gives r=0.5, g=1, b=0, with m=0 added to each.
    switch (static_cast<int>(h / 60.0)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m};
}
Rgb mix(Rgb a, Rgb b, double t) {
    // t is not clamped, so values outside 0..1 extrapolate past a or b instead of stopping at
    // them.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighten(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
Rgb darken(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }
Rgba with_alpha(Rgb c, double a) { return {c.r, c.g, c.b, a}; }
void set(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }
void set(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// ---- canvas ----
Canvas::Canvas(int w, int h)
    : w_(w),
      h_(h),
      surf_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      cr_(cairo_create(surf_)) {
    // Ends construction with an explicit clear, so the canvas is fully transparent before any
    // drawing.
    clear();
}
Canvas::~Canvas() {
    // The context is destroyed before the surface it draws on.
    cairo_destroy(cr_);
    cairo_surface_destroy(surf_);
}
bool Canvas::save(const std::string& path) { return save_png(surf_, path); }
void Canvas::clear() {
    cairo_save(cr_);
    // The CLEAR operator zeroes every pixel, alpha included, whatever the source is. Because of
    // save/restore, the context's previous operator is back in force afterwards.
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
}
void Canvas::fill(Rgb c, double a) {
    cairo_save(cr_);
    // The SOURCE operator replaces pixels instead of blending over them. fill(c, 0.5) therefore
    // leaves every pixel exactly half-transparent, whatever was drawn before.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    set(cr_, c, a);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

bool save_png(cairo_surface_t* s, const std::string& path) {
    // Flushing pushes pending cairo drawing into the pixels before they are encoded.
    cairo_surface_flush(s);
    std::error_code ec;
    const std::filesystem::path p(path);
    // A failure to create the folder only goes into ec. The write below then fails and is reported
    // there, so it does not throw.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    const cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(),
                     cairo_status_to_string(st));
        return false;
    }
    return true;
}

// ---- cells ----
Cell cell(int index, int cols, int cw, int ch, int ox, int oy) {
    // Grid layout is row-major, and cols must be non-zero because it is used as a divisor. For
    // example, index 7 with cols 3 gives column 1, row 2.
    return cell_at(index % cols, index / cols, cw, ch, ox, oy);
}
Cell cell_at(int col, int row, int cw, int ch, int ox, int oy) {
    return {double(ox + col * cw), double(oy + row * ch), double(cw), double(ch)};
}
CellScope::CellScope(cairo_t* cr, const Cell& c, bool centre) : cr_(cr) {
    // The clip is set before the translation, so the rectangle uses the sheet's coordinates. The
    // destructor's restore undoes both, which means scopes must nest.
    cairo_save(cr);
    cairo_rectangle(cr, c.x, c.y, c.w, c.h);
    cairo_clip(cr);
    if (centre)
        cairo_translate(cr, c.cx(), c.cy());
    else
        cairo_translate(cr, c.x, c.y);
}
CellScope::~CellScope() { cairo_restore(cr_); }

// ---- paths ----
void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Non-positive radii add nothing, because scaling the matrix by zero would make it
    // non-invertible.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The scale is undone by the restore after the arc is added. The path keeps its ellipse shape,
    // while a later stroke uses the unscaled matrix, so the line width is not stretched.
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}
void rounded_rect_path(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is capped at half the shorter side. For example, w=20, h=10, r=8 gives r=5, so
    // the short ends become full semicircles.
    r = std::min(r, std::min(w, h) * 0.5);
    cairo_new_sub_path(cr);
    // The four corner arcs go clockwise from the top-right corner. Each cairo_arc adds a straight
    // edge from the previous arc's end.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}
void star_path(cairo_t* cr, double cx, double cy, int n, double ro, double ri, double a0) {
    cairo_new_sub_path(cr);
    // The star has 2n vertices, alternating outer and inner radius, spaced pi/n apart. For n=5
    // that is 10 vertices 36 degrees apart. After new_sub_path, the first line_to acts as a move.
    for (int i = 0; i < 2 * n; ++i) {
        const double a = a0 + i * kPi / n;
        const double r = (i % 2 == 0) ? ro : ri;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// ---- gradients ----
static void add_stops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.offset, s.color.r, s.color.g, s.color.b, s.color.a);
}
cairo_pattern_t* radial(double cx, double cy, double r, std::initializer_list<Stop> stops) {
    // This is a radial2 call whose inner circle has radius 0 at the same centre, so offset 0 is
    // the centre point.
    return radial2(cx, cy, 0, cx, cy, r, stops);
}
cairo_pattern_t* radial2(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                         std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1);
    add_stops(p, stops);
    return p;
}
cairo_pattern_t* linear(double x0, double y0, double x1, double y1,
                        std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    add_stops(p, stops);
    return p;
}
void set_pattern(cairo_t* cr, cairo_pattern_t* p) {
    cairo_set_source(cr, p);
    // cairo_set_source keeps its own reference, so the pattern stays alive for drawing. The caller
    // must not use p after this call.
    cairo_pattern_destroy(p);
}

// ---- glows ----
void glow_orb(cairo_t* cr, double cx, double cy, double r, Rgb c, double core, double alpha) {
    // The 0.95 cap keeps the stops in increasing order. With core 0.35, body = 0.35 + 0.65*0.45 =
    // 0.6425, and the next stop is at 0.6425 + 0.3575*0.4 = 0.7855.
    core = std::clamp(core, 0.0, 0.95);
    const double body = core + (1 - core) * 0.45;
    const Rgb hot = lighten(c, 0.55);
    set_pattern(cr, radial(cx, cy, r,
                           {{0, {1, 1, 1, alpha}},
                            {core * 0.8, {1, 1, 1, alpha}},
                            {core, {hot.r, hot.g, hot.b, alpha}},
                            {body, {c.r, c.g, c.b, alpha * 0.85}},
                            {body + (1 - body) * 0.4, {c.r, c.g, c.b, alpha * 0.3}},
                            {1, {c.r, c.g, c.b, 0}}}));
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
}
void halo(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    set_pattern(cr, radial(cx, cy, r,
                           {{0, {c.r, c.g, c.b, alpha}},
                            {0.4, {c.r, c.g, c.b, alpha * 0.45}},
                            {1, {c.r, c.g, c.b, 0}}}));
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
}
void soft_shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A unit-circle gradient under a scaled matrix gives an elliptical falloff that reaches zero
    // at rx and ry.
    cairo_scale(cr, rx, ry);
    set_pattern(
        cr,
        radial(0, 0, 1, {{0, {0, 0, 0, alpha}}, {0.5, {0, 0, 0, alpha * 0.6}}, {1, {0, 0, 0, 0}}}));
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
}
void glow_stroke(cairo_t* cr, Rgb c, double width, double glow_width, double alpha) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    constexpr int kLayers = 4;
    // Four halo layers are drawn, widest and faintest first. With width 2 and glow_width 10, they
    // are 10, 8, 6 and 4 wide, with alpha times 0.036, 0.081, 0.126 and 0.171.
    for (int i = kLayers; i >= 1; --i) {
        const double t = double(i) / kLayers;
        cairo_set_line_width(cr, width + (glow_width - width) * t);
        set(cr, c, alpha * 0.18 * (1.2 - t));
        cairo_stroke_preserve(cr);
    }
    cairo_set_line_width(cr, width);
    set(cr, lighten(c, 0.35), alpha);
    cairo_stroke_preserve(cr);
    // The bright centre line is 40% of the width but never thinner than 0.5.
    cairo_set_line_width(cr, std::max(0.5, width * 0.4));
    set(cr, lighten(c, 0.85), alpha);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void blur(cairo_surface_t* s, int r, int passes) {
    if (r <= 0) return;
    // The pixels are edited directly as 4-byte words, so the code needs ARGB32. Pending drawing is
    // flushed first, and the surface is marked dirty at the end.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    // One buffer sized to the longer side serves both rows and columns. Each line is copied into
    // it before blurring, so values written back in place never feed into the sums of later
    // pixels.
    std::vector<uint32_t> buf(static_cast<size_t>(std::max(w, h)));
    auto px = [&](int x, int y) -> uint32_t& {
        return *reinterpret_cast<uint32_t*>(data + y * stride + x * 4);
    };
    // One 1-D box pass over a line of n pixels fetched by get/put.
    auto pass_line = [&](int n, auto get) {
        for (int i = 0; i < n; ++i) buf[i] = get(i);
        for (int i = 0; i < n; ++i) {
            uint32_t sum[4] = {0, 0, 0, 0};
            // The divisor stays at 2r+1 even where taps fall off the line. Missing taps therefore
            // count as zero. For example, with r=1 at i=0, two pixels are summed and divided by 3,
            // so the borders fade.
            int cnt = 2 * r + 1;
            for (int k = -r; k <= r; ++k) {
                const int j = i + k;
                if (j < 0 || j >= n) continue;
                const uint32_t v = buf[j];
                for (int ch = 0; ch < 4; ++ch) sum[ch] += (v >> (ch * 8)) & 255;
            }
            uint32_t out = 0;
            // Adding cnt/2 rounds to the nearest value. Each channel's average is at most 255, so
            // the channels never carry into each other when packed.
            for (int ch = 0; ch < 4; ++ch) out |= ((sum[ch] + cnt / 2) / cnt) << (ch * 8);
            get(i) = out;
        }
    };
    for (int p = 0; p < passes; ++p) {
        // Each pass blurs all rows, then all columns.
        for (int y = 0; y < h; ++y) pass_line(w, [&](int i) -> uint32_t& { return px(i, y); });
        for (int x = 0; x < w; ++x) pass_line(h, [&](int i) -> uint32_t& { return px(x, i); });
    }
    cairo_surface_mark_dirty(s);
}

void outer_glow(cairo_t* cr, cairo_surface_t* src, double x, double y, Rgb color, int radius,
                double alpha) {
    const int w = cairo_image_surface_get_width(src);
    const int h = cairo_image_surface_get_height(src);
    // The padding is three radii, which matches the three blur passes below, each of which spreads
    // by one radius. For example, radius 4 on a 16x16 source gives a 40x40 glow surface.
    const int pad = radius * 3;
    cairo_surface_t* g = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w + 2 * pad, h + 2 * pad);
    cairo_t* gc = cairo_create(g);
    // Tint the silhouette, then blur it.
    set(gc, color, 1.0);
    // The source's alpha acts as a mask, giving a silhouette filled with the solid glow colour,
    // offset by pad.
    cairo_mask_surface(gc, src, pad, pad);
    cairo_destroy(gc);
    blur(g, radius, 3);
    cairo_save(cr);
    // The glow is placed at (x - pad, y - pad) so that its silhouette lines up with src. src is
    // then painted at full opacity on top.
    cairo_set_source_surface(cr, g, x - pad, y - pad);
    cairo_paint_with_alpha(cr, alpha);
    cairo_set_source_surface(cr, src, x, y);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(g);
}

// ---- noise ----
uint32_t hash3(uint32_t seed, int32_t x, int32_t y) {
    return hash_u32(seed ^ hash_u32(static_cast<uint32_t>(x) * 0x9E3779B1u ^
                                    hash_u32(static_cast<uint32_t>(y) + 0x85EBCA77u)));
}
double rand01(uint32_t seed, int32_t x, int32_t y) {
    // The top 24 bits are divided by 2^24, so even an all-ones hash gives 16777215/16777216, which
    // is still below 1.
    return (hash3(seed, x, y) >> 8) * (1.0 / 16777216.0);
}
double value_noise(uint32_t seed, double x, double y) {
    // floor, not truncation, picks the lattice cell for negative input. For example, x = -0.5
    // lands in cell -1 with tx = 0.5.
    const double fx = std::floor(x), fy = std::floor(y);
    const int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    double tx = x - fx, ty = y - fy;
    // Smoothstep weights flatten the interpolation at the lattice points. For example, t = 0.25
    // becomes 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = rand01(seed, ix, iy), b = rand01(seed, ix + 1, iy);
    const double c = rand01(seed, ix, iy + 1), d = rand01(seed, ix + 1, iy + 1);
    const double top = a + (b - a) * tx, bot = c + (d - c) * tx;
    return top + (bot - top) * ty;
}
double fbm(uint32_t seed, double x, double y, int octaves) {
    double sum = 0, amp = 0.5, norm = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        // Each octave uses the seed offset by 101*i, doubles the frequency and halves the weight.
        // Dividing by the summed weights (0.9375 for four octaves) keeps the result in [0, 1).
        // This needs octaves >= 1, because with none, norm stays 0.
        sum += amp * value_noise(seed + static_cast<uint32_t>(i) * 101u, x * f, y * f);
        norm += amp;
        amp *= 0.5;
        f *= 2;
    }
    return sum / norm;
}

}  // namespace paint

namespace paint {
void outline(cairo_surface_t* s, Rgb c, double a) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    auto alpha_at = [&](int x, int y) -> uint32_t {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return (*reinterpret_cast<uint32_t*>(data + y * stride + x * 4)) >> 24;
    };
    // grown holds, for each pixel, the largest alpha in its 3x3 neighbourhood. It is computed in
    // full before any pixel is rewritten, so the outline grows by exactly one pixel and not
    // cumulatively.
    std::vector<uint32_t> grown(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t m = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) m = std::max(m, alpha_at(x + dx, y + dy));
            grown[static_cast<size_t>(y) * w + x] = m;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t& p = *reinterpret_cast<uint32_t*>(data + y * stride + x * 4);
            const double sa = (p >> 24) / 255.0;
            const double oa = grown[static_cast<size_t>(y) * w + x] / 255.0 * a;
            // Pixels with no opaque neighbour are left untouched.
            if (oa <= 0) continue;
            // src over outline, premultiplied
            const double k = 1 - sa;
            const double rr = ((p >> 16) & 255) + c.r * 255 * oa * k;
            const double gg = ((p >> 8) & 255) + c.g * 255 * oa * k;
            const double bb = (p & 255) + c.b * 255 * oa * k;
            const double aa = (sa + oa * k) * 255;
            auto q = [](double v) {
                // Each value is rounded and clamped to a byte before being packed back.
                return static_cast<uint32_t>(std::clamp(v + 0.5, 0.0, 255.0));
            };
            p = (q(aa) << 24) | (q(rr) << 16) | (q(gg) << 8) | q(bb);
        }
    cairo_surface_mark_dirty(s);
}

void paint_clipped(cairo_t* cr, cairo_surface_t* src, double x, double y, double clip_x,
                   double clip_y, double clip_w, double clip_h, double alpha) {
    cairo_save(cr);
    cairo_rectangle(cr, clip_x, clip_y, clip_w, clip_h);
    // The clip and the later alpha paint are scoped by save/restore, so the caller's clip and
    // source come back afterwards.
    cairo_clip(cr);
    cairo_set_source_surface(cr, src, x, y);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}
}  // namespace paint
