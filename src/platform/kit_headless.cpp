// The headless device: no window, no sound device, only scripted input. With a canvas it is the
// offscreen back end (our rasterizer draws into a buffer kept in memory, for screenshots and
// tests that look at pixels); without, the null back end (nothing is drawn). Sound is heard by no
// one, unless a video asked for the offline mix (kit_set_offline_sound).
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
    // Sound only when asked for (videos): the offline mixer, never a device.
    bool audio_open(music_fill_fn fill) override { return core.offline_sound && mix_open(fill); }
    void audio_close() override { mix_close(); }
    effect_t* effect_load(const unsigned char* bytes, size_t size, double* length_ms) override {
        return core.offline_sound ? mix_effect_load(bytes, size, length_ms) : nullptr;
    }
    void effect_free(effect_t* fx) override {
        if (fx != nullptr) mix_effect_free(fx);
    }
    void voices_reserve(int count) override { mix_voices_reserve(count); }
    bool voice_playing(int v, const effect_t* fx) override { return mix_voice_playing(v, fx); }
    void voice_play(int v, const effect_t* fx, double gain, bool loop) override {
        mix_voice_play(v, fx, gain, loop);
    }
    void voice_gain(int v, const effect_t* fx, double gain) override {
        mix_voice_gain(v, fx, gain);
    }
    void voice_halt(int v, const effect_t* fx) override { mix_voice_halt(v, fx); }
};

headless_device_t the_device;

}  // namespace

device_t* headless_device(bool draw) {
    the_device.draw = draw;
    return &the_device;
}

}  // namespace kit
