// The headless device: no window, no sound device, only scripted input. With a canvas it is the
// offscreen back end (our rasterizer draws into a buffer kept in memory, for screenshots and
// tests that look at pixels); without, the null back end (nothing is drawn).
#include <cstdlib>

#include "platform/kit_internal.h"

namespace kit {
namespace {

class headless_device_t final : public device_t {
  public:
    bool draw = false;
    uint32_t* buffer = nullptr;
    canvas_t* the_canvas = nullptr;

    bool open() override {
        if (!draw) return true;
        buffer = static_cast<uint32_t*>(calloc(static_cast<size_t>(screen_w) * screen_h, 4));
        if (buffer == nullptr) return false;
        the_canvas = raster_canvas_open(buffer, screen_w, screen_h, screen_w);
        return true;
    }

    void close() override {
        if (the_canvas != nullptr) raster_canvas_close();
        free(buffer);
        buffer = nullptr;
        the_canvas = nullptr;
    }

    canvas_t* canvas() override { return the_canvas; }
    bool window_is_real() override { return false; }
    bool pump(bool) override { return true; }
    void present(const char*) override {}
    void set_windowed(bool) override {}
    void set_title(const char*) override {}
    void set_size(int, int) override {}
    bool window_position(int*, int*) override { return false; }  // stays where it was put
    void live_keys(char*) override {}
    int live_pad() override { return 0; }
    bool audio_open(music_fill_fn) override { return false; }
    void audio_close() override {}
    effect_t* effect_load(const unsigned char*, size_t, double*) override { return nullptr; }
    void effect_free(effect_t*) override {}
    void voices_reserve(int) override {}
    bool voice_playing(int, const effect_t*) override { return false; }
    void voice_play(int, const effect_t*, double, bool) override {}
    void voice_gain(int, const effect_t*, double) override {}
    void voice_halt(int, const effect_t*) override {}
};

headless_device_t the_device;

}  // namespace

device_t* headless_device(bool draw) {
    the_device.draw = draw;
    return &the_device;
}

}  // namespace kit
