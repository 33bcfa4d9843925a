// The GPU canvas: every draw becomes textured triangles in one batch, submitted with a single
// SDL_RenderGeometry per run of the same texture and blend; state changes flush the batch.
#include "platform/kit_sdl.h"

namespace kit {

// The texture size is kept because quad receives texel coordinates and divides them by w and h.
struct canvas_image_t {
    SDL_Texture* tex;
    int w, h;
};

namespace {

// Indices are 1.5 times the vertex count because a quad adds 4 vertices and 6 indices; a triangle
// adds 3 of each and fits within that ratio.
constexpr int batch_max_verts = 16384;
constexpr int batch_max_indices = batch_max_verts * 3 / 2;

class gpu_canvas_t final : public canvas_t {
  public:
    SDL_Renderer* r = nullptr;
    SDL_Texture* target = nullptr;
    // Whether the renderer accepts sub_blend; open checks this on a 1x1 texture.
    bool sub_ok = false;
    // Reverse subtract: the colour becomes dst - src*srcAlpha, and the destination alpha is kept
    // (ZERO, ONE, ADD).
    SDL_BlendMode sub_blend{};
    // The clip area; a full-screen area means no clip rectangle at all.
    raster_rect_t area{0, 0, screen_w, screen_h};

    SDL_Vertex verts[batch_max_verts];
    int indices[batch_max_indices];
    int nverts = 0;
    int nindices = 0;
    // The texture and blend shared by every queued vertex; a null texture means solid-colour
    // geometry.
    SDL_Texture* batch_tex = nullptr;
    SDL_BlendMode batch_blend = SDL_BLENDMODE_NONE;
    // The texture whose filter last matched a draw (saves asking SDL for every sprite).
    SDL_Texture* scale_checked_tex = nullptr;
    bool scale_checked_linear = false;

    // Resets the batch without drawing it; each gpu_canvas_open runs this on the same object.
    void open(SDL_Renderer* renderer, SDL_Texture* back) {
        r = renderer;
        target = back;
        nverts = nindices = 0;
        batch_tex = nullptr;
        scale_checked_tex = nullptr;
        area = raster_rect_t{0, 0, screen_w, screen_h};
        sub_blend = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
            SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
        sub_ok = false;
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (t != nullptr) {
            sub_ok = SDL_SetTextureBlendMode(t, sub_blend) == 0;
            SDL_DestroyTexture(t);
        }
    }

    void apply_area() {
        // A full-screen area removes clipping instead of setting a rectangle the size of the
        // screen.
        if (area.x == 0 && area.y == 0 && area.w == screen_w && area.h == screen_h) {
            SDL_RenderSetClipRect(r, nullptr);
        } else {
            const SDL_Rect a{area.x, area.y, area.w, area.h};
            SDL_RenderSetClipRect(r, &a);
        }
    }

    // The renderer's blend mode and vertex colour for a paint.
    void blend_of(const raster_paint_t& p, SDL_BlendMode* bm, SDL_Color* c) const {
        *c = SDL_Color{static_cast<Uint8>(p.r), static_cast<Uint8>(p.g), static_cast<Uint8>(p.b),
                       static_cast<Uint8>(p.a)};
        switch (p.op) {
            case raster_blend:
                *bm = SDL_BLENDMODE_BLEND;
                break;
            case raster_add:
                *bm = SDL_BLENDMODE_ADD;
                break;
            case raster_sub:
                // Without subtractive blending, black blended at alpha a darkens instead; a=128
                // roughly halves the destination.
                if (sub_ok) {
                    *bm = sub_blend;
                } else {  // no subtractive blending here: darken instead
                    *bm = SDL_BLENDMODE_BLEND;
                    c->r = c->g = c->b = 0;
                }
                break;
            default:
                *bm = SDL_BLENDMODE_NONE;
                break;
        }
    }

    void prepare(SDL_Texture* tex, SDL_BlendMode bm, int nv, int ni, bool linear) {
        // One SDL_RenderGeometry call takes a single texture and blend, so any change of either,
        // or a batch that would overflow, sends what is queued first.
        if (tex != batch_tex || bm != batch_blend || nverts + nv > batch_max_verts ||
            nindices + ni > batch_max_indices) {
            flush();
            batch_tex = tex;
            batch_blend = bm;
        }
        // The filter is a texture property; caching the last match skips querying SDL for each
        // sprite of the same texture.
        if (tex != nullptr && (tex != scale_checked_tex || linear != scale_checked_linear)) {
            scale_checked_tex = tex;
            scale_checked_linear = linear;
            SDL_ScaleMode want = linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
            SDL_ScaleMode have;
            if (SDL_GetTextureScaleMode(tex, &have) == 0 && have != want) {
                flush();
                SDL_RenderFlush(r);  // queued draws keep the filter they were made with
                SDL_SetTextureScaleMode(tex, want);
            }
        }
    }

    void push_vertex(float x, float y, SDL_Color c, float u, float v) {
        // No bounds check here: prepare has already made room for the counts passed to it.
        SDL_Vertex& vx = verts[nverts++];
        vx.position.x = x;
        vx.position.y = y;
        vx.color = c;
        vx.tex_coord.x = u;
        vx.tex_coord.y = v;
    }

    bool subtractive() const override { return sub_ok; }

    canvas_image_t* make(SDL_Texture* tex, int w, int h, bool smooth) {
        if (tex == nullptr) return nullptr;
        // Sets the texture's initial filter; a null texture stays null.
        SDL_SetTextureScaleMode(tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        return new canvas_image_t{tex, w, h};
    }

    canvas_image_t* image_from_pixels(const raster_image_t& px, bool smooth) override {
        SDL_Texture* tex =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, px.w, px.h);
        // The pitch of w*4 bytes matches the image rows.
        if (tex != nullptr && SDL_UpdateTexture(tex, nullptr, px.px, px.w * 4) != 0) {
            SDL_DestroyTexture(tex);
            tex = nullptr;
        }
        return make(tex, px.w, px.h, smooth);
    }

    canvas_image_t* image_new(int w, int h) override {
        // Target access lets copy_to_image render into the texture on the GPU.
        return make(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h),
                    w, h, false);
    }

    void image_free(canvas_image_t* img) override {
        if (img == nullptr) return;
        flush();  // a pending batch may still point at it
        // The cache is forgotten because a later texture may get the same address.
        scale_checked_tex = nullptr;
        SDL_DestroyTexture(img->tex);
        delete img;
    }

    void quad(canvas_image_t* img, const raster_rect_t&, const float* xy8, const float* uv8,
              const raster_paint_t& p) override {
        SDL_BlendMode bm;
        SDL_Color c;
        blend_of(p, &bm, &c);
        SDL_Texture* tex = img != nullptr ? img->tex : nullptr;
        prepare(tex, bm, 4, 6, p.linear);
        // Indices refer to vertex positions within the current batch.
        const int base = nverts;
        if (img != nullptr) {
            // Texel coordinates are turned into 0..1; for example, u=32 on a 64-wide image becomes
            // 0.5.
            const float iw = 1.0f / static_cast<float>(img->w),
                        ih = 1.0f / static_cast<float>(img->h);
            for (int i = 0; i < 4; i++)
                push_vertex(xy8[i * 2], xy8[i * 2 + 1], c, uv8[i * 2] * iw, uv8[i * 2 + 1] * ih);
        } else {
            for (int i = 0; i < 4; i++) push_vertex(xy8[i * 2], xy8[i * 2 + 1], c, 0, 0);
        }
        // The two triangles 0-1-2 and 0-2-3 share the diagonal between corners 0 and 2.
        int* ix = indices + nindices;
        ix[0] = base;
        ix[1] = base + 1;
        ix[2] = base + 2;
        ix[3] = base;
        ix[4] = base + 2;
        ix[5] = base + 3;
        nindices += 6;
    }

    void triangle(const float* xy6, const raster_paint_t& p) override {
        SDL_BlendMode bm;
        SDL_Color c;
        blend_of(p, &bm, &c);
        prepare(nullptr, bm, 3, 3, false);
        for (int i = 0; i < 3; i++) {
            // Each vertex gets its own index; nothing is shared between triangles.
            indices[nindices++] = nverts;
            push_vertex(xy6[i * 2], xy6[i * 2 + 1], c, 0, 0);
        }
    }

    void line(int x1, int y1, int x2, int y2, const raster_paint_t& p) override {
        // SDL's own line: a triangle thinner than a pixel may light nothing
        SDL_BlendMode bm;
        SDL_Color c;
        blend_of(p, &bm, &c);
        // prepare with zero counts only brings the batch state up to date; the flush then sends
        // all pending geometry, so the line lands after earlier draws.
        prepare(nullptr, bm, 0, 0, false);
        flush();
        // The line uses the renderer's draw blend mode, not the batch.
        SDL_SetRenderDrawBlendMode(r, bm);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLine(r, x1, y1, x2, y2);
    }

    void set_area(const raster_rect_t& a) override {
        area = a;
        apply_area();
    }

    void clear(uint32_t argb) override {
        flush();
        // For example, 0x80FF0000 unpacks to r=255, g=0, b=0, a=128.
        SDL_SetRenderDrawColor(r, (argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff, argb >> 24);
        SDL_RenderClear(r);
    }

    void flush() override {
        // An empty batch draws nothing; the counters are reset anyway.
        if (nindices == 0) {
            nverts = nindices = 0;
            return;
        }
        // Textured batches carry their blend on the texture, and solid ones on the renderer's draw
        // blend mode.
        if (batch_tex != nullptr)
            SDL_SetTextureBlendMode(batch_tex, batch_blend);
        else
            SDL_SetRenderDrawBlendMode(r, batch_blend);
        SDL_RenderGeometry(r, batch_tex, verts, nverts, indices, nindices);
        nverts = nindices = 0;
    }

    bool read(int x, int y, int w, int h, uint32_t* argb) override {
        flush();
        const SDL_Rect rect{x, y, w, h};
        // Flushed first so the pixels read include every queued draw.
        return SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_ARGB8888, argb, w * 4) == 0;
    }

    void copy_to_image(int x, int y, int w, int h, canvas_image_t* img, int dx, int dy) override {
        flush();
        const SDL_Rect src{x, y, w, h};
        const SDL_Rect dst{dx, dy, w, h};
        int access = 0;
        // The texture's access decides the path: a GPU copy for target textures, a CPU round trip
        // for the rest.
        SDL_QueryTexture(img->tex, nullptr, &access, nullptr, nullptr);
        if (access == SDL_TEXTUREACCESS_TARGET) {
            // Stay on the GPU: copy the back buffer texture into the image.
            SDL_SetRenderTarget(r, img->tex);
            // NONE makes the image receive the exact pixels, alpha included, instead of blending
            // them onto its contents.
            SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(r, target, &src, &dst);
            // Back on the back buffer, the draw area is applied again so later draws are clipped
            // to area.
            SDL_SetRenderTarget(r, target);
            apply_area();
            return;
        }
        // Static textures cannot be rendered into, so the pixels are read into a surface and
        // uploaded into dst.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s == nullptr) return;
        if (SDL_RenderReadPixels(r, &src, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0)
            SDL_UpdateTexture(img->tex, &dst, s->pixels, s->pitch);
        SDL_FreeSurface(s);
    }
};

// The one canvas, created on first open and reused by every later open.
gpu_canvas_t* the_canvas = nullptr;

}  // namespace

canvas_t* gpu_canvas_open(SDL_Renderer* r, SDL_Texture* target) {
    if (the_canvas == nullptr) the_canvas = new gpu_canvas_t;  // large: the batch lives in it
    the_canvas->open(r, target);
    return the_canvas;
}

void gpu_canvas_close() {
    // Pending vertices are dropped without being drawn; the object is kept for the next open.
    if (the_canvas != nullptr) the_canvas->nverts = the_canvas->nindices = 0;
}

void gpu_canvas_after_present() {
    // After present the target is bound again, so the clip is set again from area.
    if (the_canvas != nullptr) the_canvas->apply_area();
}

}  // namespace kit
