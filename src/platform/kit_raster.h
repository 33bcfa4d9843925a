// The kit's own rasterizer: affine textured triangles, boxes and lines drawn
// straight into the 640x480 ARGB8888 back buffer, with the kit's blend modes done exactly.
#pragma once

#include <cstdint>

namespace kit {

// A rectangle in pixels.
struct raster_rect_t {
    int x, y, w, h;
};

// An image kept CPU-side: straight (not premultiplied) ARGB8888, rows w pixels apart.
struct raster_image_t {
    int w, h;
    uint32_t* px;
};

raster_image_t* raster_image_new(int w, int h);  // transparent black; nullptr when out of memory
void raster_image_free(raster_image_t* img);

enum raster_op_t { raster_copy, raster_blend, raster_add, raster_sub };

// How a draw lands: the source colour is texel * (r,g,b)/255 with alpha texel.a * a/255.
struct raster_paint_t {
    int op;
    int a;        // 0..255: opacity (blend), source scale (add, sub)
    int r, g, b;  // 0..255 colour modulation
    bool linear;  // bilinear filtering
    raster_rect_t clip;
};

// The back buffer: w x h ARGB8888 pixels, rows pitch pixels apart; every call below draws into
// it (null: none). Draws are recorded and run by raster_flush (reading the buffer or freeing an
// image flushes itself).
void raster_bind(uint32_t* px, int w, int h, int pitch);
void raster_flush();
void raster_clear(uint32_t argb);

// Quad with corners xy8 (top-left, top-right, bottom-right, bottom-left) drawn as the triangles
// 0-1-2 and 0-2-3; uv8 are texel coordinates in img, sampling stays inside src. img nullptr:
// a solid quad in the paint's colour.
void raster_quad(const raster_image_t* img, const raster_rect_t& src, const float* xy8, const float* uv8,
                 const raster_paint_t& p);
void raster_tri_solid(const float* xy6, const raster_paint_t& p);
void raster_line(int x1, int y1, int x2, int y2, const raster_paint_t& p);  // both ends lit

// Copies a rectangle of the back buffer into img at (dx, dy) (the caller keeps both inside).
void raster_read(int x, int y, int w, int h, raster_image_t* img, int dx, int dy);

}  // namespace kit
