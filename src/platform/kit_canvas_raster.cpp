// The canvas of our own rasterizer: images are raster images, the back buffer is a block of
// ARGB8888 pixels the device shows (or only keeps, when headless).
#include <cstring>

#include "platform/kit_backend.h"

namespace kit {

// Each canvas image wraps one raster image; image_free releases both the pixels and this wrapper,
// so neither may be freed on its own.
struct canvas_image_t {
    raster_image_t* px;
};

namespace {

// Every draw is handed straight to the rasterizer's free functions, which paint into the buffer
// given to raster_bind; fb and its sizes are kept here only so read can copy pixels out.
class raster_canvas_t final : public canvas_t {
  public:
    uint32_t* fb = nullptr;
    int fb_w = 0, fb_h = 0, fb_pitch = 0;

    bool subtractive() const override { return true; }  // subtracts exactly

    // The smooth flag is ignored because filtering comes from each paint's linear flag; the copy
    // takes w*h*4 bytes, so the source rows must be exactly w pixels apart.
    canvas_image_t* image_from_pixels(const raster_image_t& pixels, bool) override {
        raster_image_t* img = raster_image_new(pixels.w, pixels.h);
        if (img == nullptr) return nullptr;
        memcpy(img->px, pixels.px, static_cast<size_t>(pixels.w) * pixels.h * 4);
        return new canvas_image_t{img};
    }

    canvas_image_t* image_new(int w, int h) override {
        raster_image_t* img = raster_image_new(w, h);
        return img != nullptr ? new canvas_image_t{img} : nullptr;
    }

    void image_free(canvas_image_t* img) override {
        if (img == nullptr) return;
        raster_image_free(img->px);
        delete img;
    }

    void quad(canvas_image_t* img, const raster_rect_t& src, const float* xy8, const float* uv8,
              const raster_paint_t& p) override {
        raster_quad(img != nullptr ? img->px : nullptr, src, xy8, uv8, p);
    }

    void triangle(const float* xy6, const raster_paint_t& p) override { raster_tri_solid(xy6, p); }

    void line(int x1, int y1, int x2, int y2, const raster_paint_t& p) override {
        raster_line(x1, y1, x2, y2, p);
    }

    // Nothing to do: each paint already carries its clip rectangle.
    void set_area(const raster_rect_t&) override {}  // every paint carries its area

    void clear(uint32_t argb) override { raster_clear(argb); }

    void flush() override { raster_flush(); }

    // The flush comes first so recorded draws reach fb before copying; rows step by fb_pitch, the
    // rectangle is not checked here, and the result is always true.
    bool read(int x, int y, int w, int h, uint32_t* argb) override {
        raster_flush();
        for (int r = 0; r < h; r++)
            memcpy(argb + static_cast<size_t>(r) * w, fb + (y + r) * fb_pitch + x,
                   static_cast<size_t>(w) * 4);
        return true;
    }

    void copy_to_image(int x, int y, int w, int h, canvas_image_t* img, int dx, int dy) override {
        if (img != nullptr) raster_read(x, y, w, h, img->px, dx, dy);
    }
};

// The single canvas: each raster_canvas_open rebinds it and returns the same pointer.
raster_canvas_t the_canvas;

}  // namespace

canvas_t* raster_canvas_open(uint32_t* px, int w, int h, int pitch) {
    the_canvas.fb = px;
    the_canvas.fb_w = w;
    the_canvas.fb_h = h;
    the_canvas.fb_pitch = pitch;
    raster_bind(px, w, h, pitch);
    return &the_canvas;
}

// Unbinds the rasterizer and drops fb; the sizes are left as they were.
void raster_canvas_close() {
    raster_bind(nullptr, 0, 0, 0);
    the_canvas.fb = nullptr;
}

}  // namespace kit
