// The drawing state (blend, bright, area, filter) and every drawing call, turned into quads,
// triangles and lines with their paint for the active canvas.
#include <cmath>
#include <utility>

#include "musl_math.h"  // the sine and cosine play uses, so a sprite turns where play aimed it
#include "platform/kit_internal.h"

namespace kit {
namespace {

// The most segments DrawCircle cuts a circle into, however large its radius.
constexpr int circle_segments_max = 64;

// The defaults are what draw_reset_state restores: no blend, full opacity, full brightness, the
// whole screen as the draw area, nearest sampling.
struct draw_state_t {
    int blend = DX_BLENDMODE_NOBLEND;
    int param = 255;
    uint8_t br = 255, bg = 255, bb = 255;
    raster_rect_t area{0, 0, screen_w, screen_h};
    int mode = DX_DRAWMODE_NEAREST;
};

draw_state_t st;

// The paint of a draw in the current state; false when the draw shows nothing.
inline bool paint_for(bool trans, uint8_t r, uint8_t g, uint8_t b, bool linear, raster_paint_t* p) {
    // An empty draw area shows nothing, so every image and shape draw stops here.
    if (st.area.w <= 0 || st.area.h <= 0) return false;
    // The blend parameter becomes the opacity, clamped: SetDrawBlendMode(mode, 300) draws at 255.
    int a = st.param < 0 ? 0 : st.param > 255 ? 255 : st.param;
    // Brightness scales each channel: a red of 200 under a bright of 128 paints 200*128/255 = 100.
    p->r = r * st.br / 255;
    p->g = g * st.bg / 255;
    p->b = b * st.bb / 255;
    p->a = a;
    p->linear = linear;
    p->clip = st.area;
    // The alpha, add and subtract modes use the parameter as opacity and show nothing at 0; the
    // no-blend case ignores it, paints fully opaque, and blends only when trans asks for the
    // image's own alpha.
    switch (st.blend) {
        case DX_BLENDMODE_ALPHA:
            p->op = raster_blend;
            return a > 0;
        case DX_BLENDMODE_ADD:
            p->op = raster_add;
            return a > 0;
        case DX_BLENDMODE_SUB:
            p->op = raster_sub;
            return a > 0;
        default:
            p->op = trans ? raster_blend : raster_copy;
            p->a = 255;
            return true;
    }
}

// Set by solid_begin and read by solid_quad, DrawLine and DrawCircle, so each shape draw must call
// solid_begin first.
raster_paint_t solid_paint;  // the colour of the shape being drawn

// The common path of every image draw: region (sx,sy,sw,sh) of view g onto quad xy8.
inline int draw_view(const graph_view_t& g, float sx, float sy, float sw, float sh,
                     const float* xy8, bool trans, bool turn) {
    if (g.img == nullptr) return 0;
    // Quads wholly outside the draw area cost nothing.
    float lo_x = xy8[0], hi_x = xy8[0], lo_y = xy8[1], hi_y = xy8[1];
    for (int i = 1; i < 4; i++) {
        lo_x = xy8[i * 2] < lo_x ? xy8[i * 2] : lo_x;
        hi_x = xy8[i * 2] > hi_x ? xy8[i * 2] : hi_x;
        lo_y = xy8[i * 2 + 1] < lo_y ? xy8[i * 2 + 1] : lo_y;
        hi_y = xy8[i * 2 + 1] > hi_y ? xy8[i * 2 + 1] : hi_y;
    }
    if (hi_x <= st.area.x || lo_x >= st.area.x + st.area.w || hi_y <= st.area.y ||
        lo_y >= st.area.y + st.area.h)
        return 0;
    raster_paint_t p;
    if (!paint_for(trans, 255, 255, 255, st.mode == DX_DRAWMODE_BILINEAR, &p)) return 0;
    // Texture coordinates are offset by the view's g.x and g.y, since a view may be a cell of a
    // larger sheet; turn swaps u0 and u1 to mirror horizontally, so a 32-wide view at sx 0 samples
    // u from 32 down to 0.
    float u0 = g.x + sx, u1 = g.x + sx + sw, v0 = g.y + sy, v1 = g.y + sy + sh;
    if (turn) std::swap(u0, u1);
    const float uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
    // sampling stays inside the cell, never in its neighbours on the sheet
    const raster_rect_t src{g.x + static_cast<int>(sx), g.y + static_cast<int>(sy),
                            static_cast<int>(sw), static_cast<int>(sh)};
    core.canvas->quad(g.img, src, xy8, uv, p);
    return 0;
}

// Stretches the whole view onto an axis-aligned rectangle; an unknown handle gives -1 even when
// nothing is drawn, everything else 0.
inline int draw_handle_rect(int handle, float x1, float y1, float x2, float y2, bool trans,
                            bool turn) {
    graph_view_t g;
    if (!graph_get(handle, &g)) return -1;
    if (!drawing()) return 0;
    const float xy[8] = {x1, y1, x2, y1, x2, y2, x1, y2};
    return draw_view(g, 0, 0, static_cast<float>(g.w), static_cast<float>(g.h), xy, trans, turn);
}

int draw_rota(float x, float y, double scale, double angle, int handle, bool trans, bool turn) {
    graph_view_t g;
    if (!graph_get(handle, &g)) return -1;
    if (!drawing()) return 0;
    // Half extents after scaling: a 64x32 image at scale 2 gives hw 64 and hh 32, and angle 0 (c
    // 1, s 0) puts the corners at (x-64, y-32) through (x+64, y+32).
    double hw = g.w * scale * 0.5, hh = g.h * scale * 0.5;
    double c = tg_musl_cos(angle), s = tg_musl_sin(angle);
    // corners (-hw,-hh) (hw,-hh) (hw,hh) (-hw,hh) rotated about (x,y)
    double ax = hw * c, ay = hw * s, bx = -hh * s, by = hh * c;
    const float xy[8] = {
        static_cast<float>(x - ax - bx), static_cast<float>(y - ay - by),
        static_cast<float>(x + ax - bx), static_cast<float>(y + ay - by),
        static_cast<float>(x + ax + bx), static_cast<float>(y + ay + by),
        static_cast<float>(x - ax + bx), static_cast<float>(y - ay + by),
    };
    return draw_view(g, 0, 0, static_cast<float>(g.w), static_cast<float>(g.h), xy, trans, turn);
}

// The four corners arrive in quad order (top-left, top-right, bottom-right, bottom-left) and
// always show the whole image, never mirrored.
int draw_modi(const float* xy, int handle, bool trans) {
    graph_view_t g;
    if (!graph_get(handle, &g)) return -1;
    if (!drawing()) return 0;
    return draw_view(g, 0, 0, static_cast<float>(g.w), static_cast<float>(g.h), xy, trans, false);
}

// Untextured shapes: the paint of their colour; false when nothing would show.
bool solid_begin(unsigned int color) {
    if (!drawing()) return false;
    return paint_for(false, (color >> 16) & 0xff, (color >> 8) & 0xff, color & 0xff, false,
                     &solid_paint);
}

void solid_quad(const float* xy8) {
    // A null image makes a solid quad, so the source rectangle and texture coordinates are unused
    // zeros.
    static const float uv0[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    core.canvas->quad(nullptr, raster_rect_t{}, xy8, uv0, solid_paint);
}

void solid_rect(float x1, float y1, float x2, float y2) {
    const float xy[8] = {x1, y1, x2, y1, x2, y2, x1, y2};
    solid_quad(xy);
}

}  // namespace

void draw_flush() {
    if (core.canvas != nullptr) core.canvas->flush();
}

// Recorded draws are flushed before the state changes, so they keep the area they were made with;
// then the canvas learns the reset area.
void draw_reset_state() {
    draw_flush();
    st = draw_state_t{};
    if (core.canvas != nullptr) core.canvas->set_area(st.area);
}

void draw_init() { draw_reset_state(); }

// Only resets the state: it neither flushes nor tells the canvas, which DxLib_End has already
// flushed before calling it.
void draw_end() { st = draw_state_t{}; }

// A region given in the image's own pixels, tinted by r, g, b and the brightness, always drawn
// with its alpha and bilinear sampling whatever SetDrawMode chose; here the source rectangle
// carries no sheet offset.
void draw_region_image(canvas_image_t* img, float sx, float sy, float sw, float sh,
                       const float* xy8, uint8_t r, uint8_t g, uint8_t b) {
    raster_paint_t p;
    if (!drawing() || img == nullptr || !paint_for(true, r, g, b, true, &p)) return;
    const float uv[8] = {sx, sy, sx + sw, sy, sx + sw, sy + sh, sx, sy + sh};
    const raster_rect_t src{static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(sw),
                            static_cast<int>(sh)};
    core.canvas->quad(img, src, xy8, uv, p);
}

}  // namespace kit

using namespace kit;

// Each channel is clamped to 0..255 and packed as 0xRRGGBB: GetColor(300, -5, 16) gives 0xFF0010.
unsigned int GetColor(int r, int g, int b) {
    auto c8 = [](int v) { return static_cast<unsigned int>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return (c8(r) << 16) | (c8(g) << 8) | c8(b);
}

int DrawGraph(int x, int y, int handle, int trans) {
    return DrawGraphF(static_cast<float>(x), static_cast<float>(y), handle, trans);
}

int DrawGraphF(float x, float y, int handle, int trans) {
    graph_view_t g;
    if (!graph_get(handle, &g)) return -1;
    if (!drawing()) return 0;
    const float xy[8] = {x, y, x + g.w, y, x + g.w, y + g.h, x, y + g.h};
    return draw_view(g, 0, 0, static_cast<float>(g.w), static_cast<float>(g.h), xy, trans != 0,
                     false);
}

int DrawTurnGraph(int x, int y, int handle, int trans) {
    graph_view_t g;
    if (!graph_get(handle, &g)) return -1;
    if (!drawing()) return 0;
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float xy[8] = {fx, fy, fx + g.w, fy, fx + g.w, fy + g.h, fx, fy + g.h};
    return draw_view(g, 0, 0, static_cast<float>(g.w), static_cast<float>(g.h), xy, trans != 0,
                     true);
}

int DrawExtendGraph(int x1, int y1, int x2, int y2, int handle, int trans) {
    return draw_handle_rect(handle, static_cast<float>(x1), static_cast<float>(y1),
                            static_cast<float>(x2), static_cast<float>(y2), trans != 0, false);
}

int DrawExtendGraphF(float x1, float y1, float x2, float y2, int handle, int trans) {
    return draw_handle_rect(handle, x1, y1, x2, y2, trans != 0, false);
}

int DrawRotaGraph(int x, int y, double scale, double angle, int handle, int trans, int turn) {
    return draw_rota(static_cast<float>(x), static_cast<float>(y), scale, angle, handle, trans != 0,
                     turn != 0);
}

int DrawRotaGraphF(float x, float y, double scale, double angle, int handle, int trans, int turn) {
    return draw_rota(x, y, scale, angle, handle, trans != 0, turn != 0);
}

int DrawRectGraph(int dx, int dy, int sx, int sy, int w, int h, int handle, int trans, int turn) {
    graph_view_t g;
    if (!graph_get(handle, &g)) return -1;
    if (!drawing()) return 0;
    // keep the source inside the image
    if (sx < 0) w += sx, dx -= sx, sx = 0;
    if (sy < 0) h += sy, dy -= sy, sy = 0;
    // The right and bottom are clipped against the view size; a region left empty draws nothing.
    if (sx + w > g.w) w = g.w - sx;
    if (sy + h > g.h) h = g.h - sy;
    if (w <= 0 || h <= 0) return 0;
    float x1 = static_cast<float>(dx), y1 = static_cast<float>(dy);
    float x2 = x1 + static_cast<float>(w), y2 = y1 + static_cast<float>(h);
    const float xy[8] = {x1, y1, x2, y1, x2, y2, x1, y2};
    return draw_view(g, static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(w),
                     static_cast<float>(h), xy, trans != 0, turn != 0);
}

int DrawModiGraph(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle,
                  int trans) {
    const float xy[8] = {static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                         static_cast<float>(y2), static_cast<float>(x3), static_cast<float>(y3),
                         static_cast<float>(x4), static_cast<float>(y4)};
    return draw_modi(xy, handle, trans != 0);
}

int DrawModiGraphF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                   int handle, int trans) {
    const float xy[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
    return draw_modi(xy, handle, trans != 0);
}

int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fill) {
    if (!solid_begin(color)) return 0;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
    float fx2 = static_cast<float>(x2), fy2 = static_cast<float>(y2);
    // A filled box, or one two pixels or less across, is a single rectangle; otherwise four strips
    // (top and bottom full width, left and right only between them), so no corner pixel is painted
    // twice under a blend.
    if (fill || x2 - x1 <= 2 || y2 - y1 <= 2) {
        solid_rect(fx1, fy1, fx2, fy2);
    } else {  // a one-pixel frame just inside the rectangle
        solid_rect(fx1, fy1, fx2, fy1 + 1);
        solid_rect(fx1, fy2 - 1, fx2, fy2);
        solid_rect(fx1, fy1 + 1, fx1 + 1, fy2 - 1);
        solid_rect(fx2 - 1, fy1 + 1, fx2, fy2 - 1);
    }
    return 0;
}

int DrawLine(int x1, int y1, int x2, int y2, unsigned int color) {
    // A line of its own: a triangle thinner than a pixel may light nothing.
    if (!solid_begin(color)) return 0;
    core.canvas->line(x1, y1, x2, y2, solid_paint);
    return 0;
}

int DrawCircle(int x, int y, int r, unsigned int color, int fill) {
    if (r < 0) return -1;
    // Small radii (under 4) get 12 segments, others twice the radius up to the maximum: r 10 gives
    // 20, r 40 gives 64.
    int n = r < 4 ? 12 : r * 2 < circle_segments_max ? r * 2 : circle_segments_max;
    if (!solid_begin(color)) return 0;
    // Half a pixel is added so the circle centres on the middle of pixel (x, y).
    float cx = x + 0.5f, cy = y + 0.5f, fr = static_cast<float>(r);
    const double step = 2.0 * M_PI / n;
    for (int i = 0; i < n; i++) {
        float c0 = static_cast<float>(tg_musl_cos(step * i)),
              s0 = static_cast<float>(tg_musl_sin(step * i));
        float c1 = static_cast<float>(tg_musl_cos(step * (i + 1))),
              s1 = static_cast<float>(tg_musl_sin(step * (i + 1)));
        // Filled: one triangle fan from the centre through consecutive rim points.
        if (fill) {  // real triangles: some renderers mishandle degenerate quads
            const float xy[6] = {cx, cy, cx + fr * c0, cy + fr * s0, cx + fr * c1, cy + fr * s1};
            core.canvas->triangle(xy, solid_paint);
        } else {
            // Outline: a ring from radius r-1 (clamped at 0) to r, one quad per segment.
            float ri = fr - 1.0f < 0 ? 0 : fr - 1.0f;
            const float xy[8] = {cx + ri * c0, cy + ri * s0, cx + fr * c0, cy + fr * s0,
                                 cx + fr * c1, cy + fr * s1, cx + ri * c1, cy + ri * s1};
            solid_quad(xy);
        }
    }
    return 0;
}

int SetDrawBlendMode(int mode, int param) {
    // Modes outside NOBLEND..SUB are refused with the state left unchanged; param is stored as
    // given and only clamped when a paint is made.
    if (mode < DX_BLENDMODE_NOBLEND || mode > DX_BLENDMODE_SUB) return -1;
    st.blend = mode;
    st.param = param;
    return 0;
}

int SetDrawBright(int r, int g, int b) {
    auto c8 = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    st.br = c8(r);
    st.bg = c8(g);
    st.bb = c8(b);
    return 0;
}

int SetDrawArea(int x1, int y1, int x2, int y2) {
    // The rectangle is clamped to the screen and never inverted: SetDrawArea(-10, 0, 700, 480) on
    // a 640-wide screen gives x 0, w 640.
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 > screen_w) x2 = screen_w;
    if (y2 > screen_h) y2 = screen_h;
    if (x2 < x1) x2 = x1;
    if (y2 < y1) y2 = y1;
    raster_rect_t a{x1, y1, x2 - x1, y2 - y1};
    // An unchanged area costs no flush; otherwise pending draws are flushed first so they clip to
    // the old area.
    if (a.x == st.area.x && a.y == st.area.y && a.w == st.area.w && a.h == st.area.h) return 0;
    draw_flush();
    st.area = a;
    if (core.canvas != nullptr) core.canvas->set_area(a);
    return 0;
}

int SetDrawMode(int mode) {
    // The mode reaches only draw_view; solid shapes and draw_region_image choose their own
    // sampling.
    if (mode != DX_DRAWMODE_NEAREST && mode != DX_DRAWMODE_BILINEAR) return -1;
    st.mode = mode;
    return 0;
}
