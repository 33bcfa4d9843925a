// Typesetting for the screen art: cairo toy text (fontconfig picks the face) with glow, drop
// shadow, outline and a vertical gradient fill; pixel rims for tiny text; tileable noise.
#include <algorithm>
#include <cmath>
#include <vector>

#include "screens.h"

namespace screens {

// Resolves asset paths, selects and measures cairo toy fonts, shrinks a font to fit a width, and
// draws layered display text, with a pixel rim filter and tileable noise. The main path is text():
// it measures the advance and shifts x for alignment. It then draws an optional blurred glow
// through glow_pass on an offscreen surface, followed by a shadow, an outline stroke and a
// vertical gradient fill. The look_* presets fill the Look fields those layers read. pixel_rim
// edits a finished ARGB32 surface in place, and tile_noise/tile_fbm give value noise that repeats
// with a chosen period.
std::string img(const std::string& data_dir, const std::string& rel) {
    return data_dir + "/img/" + rel;
}

void select_font(cairo_t* cr, const Font& f) {
    cairo_select_font_face(cr, f.family,
                           f.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           f.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, f.size);
}

// Small text gets full hinting and hinted metrics, so glyph stems snap to whole pixels. Other text
// keeps unhinted outlines and fractional advances. Both cases use grey antialiasing. cairo copies
// the options into the context, so destroying o right away is fine.
void small_text_mode(cairo_t* cr, bool small) {
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, small ? CAIRO_HINT_STYLE_FULL : CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, small ? CAIRO_HINT_METRICS_ON : CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

// Leaves f selected on cr as a side effect. Returns the pen advance, not the inked width, so
// trailing spaces count.
double text_width(cairo_t* cr, const Font& f, const std::string& s) {
    select_font(cr, f);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

// Shrinks in 0.25 steps until the width fits or the size reaches min_size, so the result can still
// be too wide. For example, size 20 with min 14 tries at most 24 steps. Each try reselects the
// font on cr.
Font fit(cairo_t* cr, Font f, const std::string& s, double max_w, double min_size) {
    while (f.size > min_size && text_width(cr, f, s) > max_w) f.size -= 0.25;
    return f;
}

namespace {

// The ramp runs from 0.72×size above the baseline down to the baseline. Descenders below y get the
// padded bottom colour. The source keeps its own reference, so the pattern can be released at
// once.
void fill_gradient(cairo_t* cr, const Look& look, double size, double y) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - size * 0.72, 0, y);
    cairo_pattern_add_color_stop_rgba(p, 0, look.top.r, look.top.g, look.top.b, look.top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, look.bottom.r, look.bottom.g, look.bottom.b,
                                      look.bottom.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Blurred, tinted copy of the glyph outlines painted under the text.
void glow_pass(cairo_t* cr, const Font& f, const Look& look, const std::string& s, double x,
               double y, double adv) {
    // The pad covers the blur spread and the widened stroke. The box runs from one em above the
    // baseline to 0.4 em below it. All four corners go to device space, so a rotated or scaled cr
    // still gets a covering box.
    const double pad = look.glow_r * 3.0 + look.outline_w + 2;
    double xs[4] = {x - pad, x + adv + pad, x - pad, x + adv + pad};
    double ys[4] = {y - f.size - pad, y - f.size - pad, y + f.size * 0.4 + pad,
                    y + f.size * 0.4 + pad};
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        x0 = std::min(x0, xs[i]);
        x1 = std::max(x1, xs[i]);
        y0 = std::min(y0, ys[i]);
        y1 = std::max(y1, ys[i]);
    }
    // Rounds outward to whole pixels, e.g. x0 10.3 and x1 50.6 give ix 10 and w 41.
    const int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
    const int w = static_cast<int>(std::ceil(x1)) - ix, h = static_cast<int>(std::ceil(y1)) - iy;
    if (w <= 0 || h <= 0) return;
    cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* tc = cairo_create(tmp);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The translate comes first and then the transform, so tc maps user points like cr but shifted
    // so device pixel (ix,iy) lands at the origin of tmp.
    cairo_translate(tc, -ix, -iy);
    cairo_transform(tc, &m);
    // Copies cr's hinting options, so the glow shapes match the glyphs drawn later on cr.
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_get_font_options(cr, o);
    cairo_set_font_options(tc, o);
    cairo_font_options_destroy(o);
    select_font(tc, f);
    cairo_move_to(tc, x, y);
    cairo_text_path(tc, s.c_str());
    paint::set(tc, look.glow, 1.0);
    cairo_set_line_join(tc, CAIRO_LINE_JOIN_ROUND);
    // Fill plus a thick stroke fattens the glyphs before blurring, e.g. outline_w 2 and glow_r 10
    // give a width of 2+6+1=9.
    cairo_set_line_width(tc, look.outline_w + look.glow_r * 0.6 + 1);
    cairo_fill_preserve(tc);
    cairo_stroke(tc);
    cairo_destroy(tc);
    // glow_r is an int, so glow_r/2 truncates (5 gives 2), and the max keeps the radius at least
    // 1.
    paint::blur(tmp, std::max(1, look.glow_r / 2), 3);
    cairo_save(cr);
    // The identity matrix makes (ix,iy) a device position again, undoing the offset baked into
    // tmp.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, tmp, ix, iy);
    cairo_paint_with_alpha(cr, look.glow_alpha);
    cairo_restore(cr);
    cairo_surface_destroy(tmp);
}

}  // namespace

// (x,y) is the baseline start for left alignment; centre and right alignment subtract half or all
// of the advance. The layers paint in this order, each over the last: glow, shadow, outline, fill.
// save/restore keeps the font, line settings and source from leaking to the caller.
void text(cairo_t* cr, const Font& f, const Look& look, const std::string& s, double x, double y,
          Align align) {
    cairo_save(cr);
    select_font(cr, f);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    const double adv = e.x_advance;
    if (align == Align::centre) x -= adv * 0.5;
    if (align == Align::right) x -= adv;
    if (look.glow_alpha > 0 && look.glow_r > 0) glow_pass(cr, f, look, s, x, y, adv);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (look.shadow_alpha > 0) {
        cairo_move_to(cr, x + look.shadow_dx, y + look.shadow_dy);
        cairo_text_path(cr, s.c_str());
        cairo_set_source_rgba(cr, 0, 0, 0.02, look.shadow_alpha);
        // The shadow is stroked with the outline width, so its silhouette matches the outlined
        // text it sits under.
        if (look.outline_w > 0) {
            cairo_set_line_width(cr, look.outline_w);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    // The outline is stroked before the fill, so the fill covers the inner half and only
    // outline_w/2 shows outside the glyph.
    if (look.outline_w > 0 && look.outline.a > 0) {
        paint::set(cr, look.outline);
        cairo_set_line_width(cr, look.outline_w);
        cairo_stroke_preserve(cr);
    }
    fill_gradient(cr, look, f.size, y);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Top and bottom are equal, so the gradient fill is flat. Glow and shadow fields keep the Look
// defaults.
Look look_plain(Rgb fill, Rgb edge, double edge_w) {
    Look l;
    l.top = paint::with_alpha(fill, 1);
    l.bottom = l.top;
    l.outline = paint::with_alpha(edge, 1);
    l.outline_w = edge_w;
    return l;
}

Look look_gold(double edge_w, int glow_r, double glow_alpha) {
    Look l;
    l.top = paint::with_alpha(paint::hex(0xfffbe8), 1);
    l.bottom = paint::with_alpha(paint::hex(0xf0a640), 1);
    l.outline = paint::with_alpha(paint::hex(0x2a1406), 1);
    l.outline_w = edge_w;
    l.glow = paint::hex(0xff9a2e);
    l.glow_r = glow_r;
    l.glow_alpha = glow_alpha;
    return l;
}

Look look_moon(double edge_w, int glow_r, double glow_alpha) {
    Look l;
    l.top = paint::with_alpha(paint::hex(0xffffff), 1);
    l.bottom = paint::with_alpha(paint::hex(0xa9d8ff), 1);
    l.outline = paint::with_alpha(paint::hex(0x0a1030), 1);
    l.outline_w = edge_w;
    l.glow = paint::hex(0x4fb8ff);
    l.glow_r = glow_r;
    l.glow_alpha = glow_alpha;
    return l;
}

// The surface must be ARGB32, since pixels are read as 32-bit words. Pixels are copied to src
// first, so each neighbour test sees original alpha and not rim values written earlier in this
// pass. flush and mark_dirty bracket the direct access.
void pixel_rim(cairo_surface_t* s, Rgb rim, double rim_alpha, bool diagonal) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<uint32_t> src(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            src[y * w + x] = reinterpret_cast<uint32_t*>(data + y * stride)[x];
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            // Takes the highest alpha among self and the 4 edge neighbours, or all 8 when diagonal
            // is set. Out-of-range neighbours are skipped.
            uint32_t m = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!diagonal && dx != 0 && dy != 0) continue;
                    const int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                    m = std::max(m, src[yy * w + xx] >> 24);
                }
            const uint32_t p = src[y * w + x];
            const double sa = (p >> 24) / 255.0;
            // Neighbour alpha is boosted by 1.6 and capped, then scaled by rim_alpha and by this
            // pixel's transparency, so opaque pixels get no rim. Example: m 128, sa 0, rim_alpha 1
            // gives 0.80; with sa 0.5 it gives 0.40.
            const double ra = std::min(1.0, m / 255.0 * 1.6) * rim_alpha * (1 - sa);
            // cairo pixels are premultiplied, so adding rc×ra to each channel and ra to alpha
            // composites the rim under the existing pixel.
            auto ch = [&](int sh, double rc) {
                const double v = ((p >> sh) & 255) / 255.0 + rc * ra;
                return static_cast<uint32_t>(std::min(1.0, v) * 255 + 0.5) << sh;
            };
            const uint32_t a = static_cast<uint32_t>(std::min(1.0, sa + ra) * 255 + 0.5);
            row[x] = (a << 24) | ch(16, rim.r) | ch(8, rim.g) | ch(0, rim.b);
        }
    }
    cairo_surface_mark_dirty(s);
}

// Value noise: random values on integer lattice points, wrapped modulo px and py so the pattern
// repeats every px by py units. The modulo keeps negatives positive, e.g. v -1 with p 4 gives 3.
// The fraction is eased by 3t²−2t³ and blended bilinearly between the four corners. px and py must
// be nonzero.
double tile_noise(uint32_t seed, double x, double y, int px, int py) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    auto wrap = [](int v, int p) { return ((v % p) + p) % p; };
    auto at = [&](int i, int j) { return paint::rand01(seed, wrap(ix + i, px), wrap(iy + j, py)); };
    double tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
    const double b = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
    return a + (b - a) * ty;
}

// Octave o samples at frequency 2^o with weight 0.5^(o+1) and doubled periods, so every octave
// still tiles over the same extent. Seeds step by 101 so octaves differ. Dividing by norm keeps
// the range of a single octave, e.g. 3 octaves give norm 0.875. octaves must be at least 1.
double tile_fbm(uint32_t seed, double x, double y, int px, int py, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * tile_noise(seed + 101u * o, x, y, px, py);
        norm += amp;
        amp *= 0.5;
        x *= 2;
        y *= 2;
        px *= 2;
        py *= 2;
    }
    return sum / norm;
}

}  // namespace screens
