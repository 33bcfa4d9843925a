// Every drawing call becomes textured triangles in one batch, submitted with a single
// SDL_RenderGeometry per run of the same texture and blend; state changes flush the batch.
#include <cmath>
#include <utility>

#include "core/play_math.h"
#include "platform/kit_internal.h"

namespace kit {
namespace {

constexpr int batch_max_verts = 16384;
constexpr int batch_max_indices = batch_max_verts * 3 / 2;
constexpr int circle_segments_max = 64;

struct draw_state_t {
    int blend = DX_BLENDMODE_NOBLEND;
    int param = 255;
    Uint8 br = 255, bg = 255, bb = 255;
    SDL_Rect area{0, 0, screen_w, screen_h};
    int mode = DX_DRAWMODE_NEAREST;
};

draw_state_t st;

SDL_Vertex verts[batch_max_verts];
int indices[batch_max_indices];
int nverts = 0;
int nindices = 0;
SDL_Texture* batch_tex = nullptr;
SDL_BlendMode batch_blend = SDL_BLENDMODE_NONE;
SDL_BlendMode sub_blend;
// The texture whose filter last matched the draw mode (saves asking SDL for every sprite).
SDL_Texture* scale_checked_tex = nullptr;
int scale_checked_mode = -1;

void apply_area() {
    if (core.renderer == nullptr || rastering()) return;  // the rasterizer clips each draw
    const SDL_Rect& a = st.area;
    if (a.x == 0 && a.y == 0 && a.w == screen_w && a.h == screen_h)
        SDL_RenderSetClipRect(core.renderer, nullptr);
    else
        SDL_RenderSetClipRect(core.renderer, &a);
}

// Blend mode and vertex colour for the current state; false when the draw shows nothing.
inline bool blend_for(bool trans, Uint8 r, Uint8 g, Uint8 b, SDL_BlendMode* bm, SDL_Color* c) {
    if (st.area.w <= 0 || st.area.h <= 0) return false;  // SDL reads an empty clip as none
    int p = st.param < 0 ? 0 : st.param > 255 ? 255 : st.param;
    c->r = static_cast<Uint8>(r * st.br / 255);
    c->g = static_cast<Uint8>(g * st.bg / 255);
    c->b = static_cast<Uint8>(b * st.bb / 255);
    c->a = static_cast<Uint8>(p);
    switch (st.blend) {
        case DX_BLENDMODE_ALPHA:
            *bm = SDL_BLENDMODE_BLEND;
            return p > 0;
        case DX_BLENDMODE_ADD:
            *bm = SDL_BLENDMODE_ADD;
            return p > 0;
        case DX_BLENDMODE_SUB:
            if (core.subtractive) {
                *bm = sub_blend;
            } else {  // software renderer: darken instead of subtracting
                *bm = SDL_BLENDMODE_BLEND;
                c->r = c->g = c->b = 0;
            }
            return p > 0;
        default:
            *bm = trans ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
            c->a = 255;
            return true;
    }
}

// The offscreen rasterizer's view of the same state; false when the draw shows nothing.
inline bool paint_for(bool trans, Uint8 r, Uint8 g, Uint8 b, bool linear, raster_paint_t* p) {
    if (st.area.w <= 0 || st.area.h <= 0) return false;
    int a = st.param < 0 ? 0 : st.param > 255 ? 255 : st.param;
    p->r = r * st.br / 255;
    p->g = g * st.bg / 255;
    p->b = b * st.bb / 255;
    p->a = a;
    p->linear = linear;
    p->clip = st.area;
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

raster_paint_t solid_paint;  // the colour of the shape being drawn (offscreen)

inline void prepare(SDL_Texture* tex, SDL_BlendMode bm, int nv, int ni) {
    if (tex != batch_tex || bm != batch_blend || nverts + nv > batch_max_verts ||
        nindices + ni > batch_max_indices) {
        draw_flush();
        batch_tex = tex;
        batch_blend = bm;
    }
    if (tex != nullptr && (tex != scale_checked_tex || st.mode != scale_checked_mode)) {
        scale_checked_tex = tex;
        scale_checked_mode = st.mode;
        SDL_ScaleMode want =
            st.mode == DX_DRAWMODE_BILINEAR ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
        SDL_ScaleMode have;
        if (SDL_GetTextureScaleMode(tex, &have) == 0 && have != want) {
            draw_flush();
            SDL_RenderFlush(core.renderer);  // queued draws keep the filter they were made with
            SDL_SetTextureScaleMode(tex, want);
        }
    }
}

inline void push_quad(const float* xy8, const float* uv8, SDL_Color c) {
    int base = nverts;
    for (int i = 0; i < 4; i++) {
        SDL_Vertex& v = verts[nverts++];
        v.position.x = xy8[i * 2];
        v.position.y = xy8[i * 2 + 1];
        v.color = c;
        v.tex_coord.x = uv8[i * 2];
        v.tex_coord.y = uv8[i * 2 + 1];
    }
    int* ix = indices + nindices;
    ix[0] = base;
    ix[1] = base + 1;
    ix[2] = base + 2;
    ix[3] = base;
    ix[4] = base + 2;
    ix[5] = base + 3;
    nindices += 6;
}

inline void push_tri(float x0, float y0, float x1, float y1, float x2, float y2, SDL_Color c) {
    const float xy[6] = {x0, y0, x1, y1, x2, y2};
    if (rastering()) {
        raster_tri_solid(xy, solid_paint);
        return;
    }
    for (int i = 0; i < 3; i++) {
        SDL_Vertex& v = verts[nverts];
        v.position.x = xy[i * 2];
        v.position.y = xy[i * 2 + 1];
        v.color = c;
        v.tex_coord.x = 0;
        v.tex_coord.y = 0;
        indices[nindices++] = nverts++;
    }
}

// The common path of every image draw: region (sx,sy,sw,sh) of view g onto quad xy8.
inline int draw_view(const graph_view_t& g, float sx, float sy, float sw, float sh,
                     const float* xy8, bool trans, bool turn) {
    if (g.tex == nullptr && g.img == nullptr) return 0;
    // Quads wholly outside the draw area cost the renderer nothing.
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
    if (g.img != nullptr) {
        raster_paint_t p;
        if (!paint_for(trans, 255, 255, 255, st.mode == DX_DRAWMODE_BILINEAR, &p)) return 0;
        float u0 = g.x + sx, u1 = g.x + sx + sw, v0 = g.y + sy, v1 = g.y + sy + sh;
        if (turn) std::swap(u0, u1);
        const float uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
        // sampling stays inside the cell, never in its neighbours on the sheet
        const SDL_Rect src{g.x + static_cast<int>(sx), g.y + static_cast<int>(sy),
                           static_cast<int>(sw), static_cast<int>(sh)};
        raster_quad(g.img, src, xy8, uv, p);
        return 0;
    }
    SDL_BlendMode bm;
    SDL_Color c;
    if (!blend_for(trans, 255, 255, 255, &bm, &c)) return 0;
    prepare(g.tex, bm, 4, 6);
    float iw = 1.0f / static_cast<float>(g.tex_w), ih = 1.0f / static_cast<float>(g.tex_h);
    float u0 = (g.x + sx) * iw, u1 = (g.x + sx + sw) * iw;
    float v0 = (g.y + sy) * ih, v1 = (g.y + sy + sh) * ih;
    if (turn) {
        float t = u0;
        u0 = u1;
        u1 = t;
    }
    const float uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
    push_quad(xy8, uv, c);
    return 0;
}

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
    double hw = g.w * scale * 0.5, hh = g.h * scale * 0.5;
    double c = pm::cos(angle), s = pm::sin(angle);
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

int draw_modi(const float* xy, int handle, bool trans) {
    graph_view_t g;
    if (!graph_get(handle, &g)) return -1;
    if (!drawing()) return 0;
    return draw_view(g, 0, 0, static_cast<float>(g.w), static_cast<float>(g.h), xy, trans, false);
}

// Untextured shapes share the batch with texture nullptr.
bool solid_begin(unsigned int color, int nv, int ni, SDL_Color* c) {
    if (!drawing()) return false;
    *c = SDL_Color{0, 0, 0, 0};
    if (rastering())
        return paint_for(false, (color >> 16) & 0xff, (color >> 8) & 0xff, color & 0xff, false,
                         &solid_paint);
    SDL_BlendMode bm;
    if (!blend_for(false, (color >> 16) & 0xff, (color >> 8) & 0xff, color & 0xff, &bm, c))
        return false;
    prepare(nullptr, bm, nv, ni);
    return true;
}

void solid_quad(const float* xy8, SDL_Color c) {
    static const float uv0[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    if (rastering()) {
        raster_quad(nullptr, SDL_Rect{}, xy8, uv0, solid_paint);
        return;
    }
    push_quad(xy8, uv0, c);
}

void solid_rect(float x1, float y1, float x2, float y2, SDL_Color c) {
    const float xy[8] = {x1, y1, x2, y1, x2, y2, x1, y2};
    solid_quad(xy, c);
}

}  // namespace

void draw_flush() {
    if (rastering()) raster_flush();
    if (nindices == 0 || core.renderer == nullptr) {
        nverts = nindices = 0;
        return;
    }
    if (batch_tex != nullptr) {
        SDL_SetTextureBlendMode(batch_tex, batch_blend);
    } else {
        SDL_SetRenderDrawBlendMode(core.renderer, batch_blend);
    }
    SDL_RenderGeometry(core.renderer, batch_tex, verts, nverts, indices, nindices);
    nverts = nindices = 0;
}

void draw_forget_textures() {
    draw_flush();
    scale_checked_tex = nullptr;
}

void draw_reset_state() {
    draw_flush();
    st = draw_state_t{};
    apply_area();
}

void draw_reset_target() { apply_area(); }

void draw_init() {
    nverts = nindices = 0;
    batch_tex = nullptr;
    scale_checked_tex = nullptr;
    sub_blend = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                                           SDL_BLENDOPERATION_REV_SUBTRACT, SDL_BLENDFACTOR_ZERO,
                                           SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    draw_reset_state();
}

void draw_end() {
    nverts = nindices = 0;
    batch_tex = nullptr;
    scale_checked_tex = nullptr;
    st = draw_state_t{};
}

void draw_region(SDL_Texture* tex, int tex_w, int tex_h, float sx, float sy, float sw, float sh,
                 const float* xy8, bool trans, Uint8 r, Uint8 g, Uint8 b) {
    if (!drawing() || tex == nullptr) return;
    SDL_BlendMode bm;
    SDL_Color c;
    if (!blend_for(trans, r, g, b, &bm, &c)) return;
    if (tex != batch_tex || bm != batch_blend || nverts + 4 > batch_max_verts) {
        draw_flush();
        batch_tex = tex;
        batch_blend = bm;
    }
    float iw = 1.0f / static_cast<float>(tex_w), ih = 1.0f / static_cast<float>(tex_h);
    const float uv[8] = {sx * iw,        sy * ih,        (sx + sw) * iw, sy * ih,
                         (sx + sw) * iw, (sy + sh) * ih, sx * iw,        (sy + sh) * ih};
    push_quad(xy8, uv, c);
}

void draw_region_image(const raster_image_t* img, float sx, float sy, float sw, float sh,
                       const float* xy8, Uint8 r, Uint8 g, Uint8 b) {
    raster_paint_t p;
    if (img == nullptr || !paint_for(true, r, g, b, true, &p)) return;
    const float uv[8] = {sx, sy, sx + sw, sy, sx + sw, sy + sh, sx, sy + sh};
    const SDL_Rect src{static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(sw),
                       static_cast<int>(sh)};
    raster_quad(img, src, xy8, uv, p);
}

}  // namespace kit

using namespace kit;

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
    SDL_Color c;
    if (!solid_begin(color, 16, 24, &c)) return 0;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
    float fx2 = static_cast<float>(x2), fy2 = static_cast<float>(y2);
    if (fill || x2 - x1 <= 2 || y2 - y1 <= 2) {
        solid_rect(fx1, fy1, fx2, fy2, c);
    } else {  // a one-pixel frame just inside the rectangle
        solid_rect(fx1, fy1, fx2, fy1 + 1, c);
        solid_rect(fx1, fy2 - 1, fx2, fy2, c);
        solid_rect(fx1, fy1 + 1, fx1 + 1, fy2 - 1, c);
        solid_rect(fx2 - 1, fy1 + 1, fx2, fy2 - 1, c);
    }
    return 0;
}

int DrawLine(int x1, int y1, int x2, int y2, unsigned int color) {
    // SDL's own line: the software rasterizer drops triangles thinner than a pixel.
    SDL_Color c;
    if (!solid_begin(color, 0, 0, &c)) return 0;
    if (rastering()) {
        raster_line(x1, y1, x2, y2, solid_paint);
        return 0;
    }
    draw_flush();
    SDL_SetRenderDrawBlendMode(core.renderer, batch_blend);
    SDL_SetRenderDrawColor(core.renderer, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLine(core.renderer, x1, y1, x2, y2);
    return 0;
}

int DrawCircle(int x, int y, int r, unsigned int color, int fill) {
    if (r < 0) return -1;
    int n = r < 4 ? 12 : r * 2 < circle_segments_max ? r * 2 : circle_segments_max;
    SDL_Color c;
    if (!solid_begin(color, n * 4 + 1, n * 6, &c)) return 0;
    float cx = x + 0.5f, cy = y + 0.5f, fr = static_cast<float>(r);
    const double step = 2.0 * M_PI / n;
    for (int i = 0; i < n; i++) {
        float c0 = static_cast<float>(pm::cos(step * i)), s0 = static_cast<float>(pm::sin(step * i));
        float c1 = static_cast<float>(pm::cos(step * (i + 1))),
              s1 = static_cast<float>(pm::sin(step * (i + 1)));
        if (fill) {  // real triangles: the software renderer mishandles degenerate ones
            push_tri(cx, cy, cx + fr * c0, cy + fr * s0, cx + fr * c1, cy + fr * s1, c);
        } else {
            float ri = fr - 1.0f < 0 ? 0 : fr - 1.0f;
            const float xy[8] = {cx + ri * c0, cy + ri * s0, cx + fr * c0, cy + fr * s0,
                                 cx + fr * c1, cy + fr * s1, cx + ri * c1, cy + ri * s1};
            solid_quad(xy, c);
        }
    }
    return 0;
}

int SetDrawBlendMode(int mode, int param) {
    if (mode < DX_BLENDMODE_NOBLEND || mode > DX_BLENDMODE_SUB) return -1;
    st.blend = mode;
    st.param = param;
    return 0;
}

int SetDrawBright(int r, int g, int b) {
    auto c8 = [](int v) { return static_cast<Uint8>(v < 0 ? 0 : v > 255 ? 255 : v); };
    st.br = c8(r);
    st.bg = c8(g);
    st.bb = c8(b);
    return 0;
}

int SetDrawArea(int x1, int y1, int x2, int y2) {
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 > screen_w) x2 = screen_w;
    if (y2 > screen_h) y2 = screen_h;
    if (x2 < x1) x2 = x1;
    if (y2 < y1) y2 = y1;
    SDL_Rect a{x1, y1, x2 - x1, y2 - y1};
    if (a.x == st.area.x && a.y == st.area.y && a.w == st.area.w && a.h == st.area.h) return 0;
    draw_flush();
    st.area = a;
    apply_area();
    return 0;
}

int SetDrawMode(int mode) {
    if (mode != DX_DRAWMODE_NEAREST && mode != DX_DRAWMODE_BILINEAR) return -1;
    st.mode = mode;
    return 0;
}
