// The page as the kit's window device: our rasterizer draws into memory, a presented frame is
// handed to the page as RGBA bytes (web/page.js puts them on the canvas), keys and pads come
// from the page, and the sound goes to the page's audio node.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>

#include "platform/kit_web.h"

namespace kit {
namespace {

// clang-format off
EM_JS(void, web_present, (const unsigned char* rgba, int w, int h), {
    if (Module.tgPresent) Module.tgPresent(rgba, w, h);
});
EM_JS(void, web_debug_text, (const char* text), {
    if (Module.tgDebugText) Module.tgDebugText(UTF8ToString(text));
});
EM_JS(void, web_set_title, (const char* text), {
    document.title = UTF8ToString(text);
});
EM_JS(int, web_audio_available, (), {
    return Module.tgAudioReady ? Module.tgAudioReady() : 0;
});
// clang-format on

class web_device_t final : public device_t {
  public:
    uint32_t* buffer = nullptr;
    unsigned char* rgba = nullptr;
    canvas_t* the_canvas = nullptr;
    char shown_text[4096] = "";

    bool open() override {
        const size_t n = static_cast<size_t>(screen_w) * screen_h;
        buffer = static_cast<uint32_t*>(calloc(n, 4));
        rgba = static_cast<unsigned char*>(calloc(n, 4));
        if (buffer == nullptr || rgba == nullptr) {
            close();
            return false;
        }
        the_canvas = raster_canvas_open(buffer, screen_w, screen_h, screen_w);
        web_input_open();
        return true;
    }

    void close() override {
        if (the_canvas != nullptr) raster_canvas_close();
        the_canvas = nullptr;
        web_input_close();
        free(buffer);
        free(rgba);
        buffer = nullptr;
        rgba = nullptr;
    }

    canvas_t* canvas() override { return the_canvas; }
    bool window_is_real() override { return false; }  // the page has no window to move
    bool pump(bool) override { return true; }         // events arrive between frames

    void present(const char* debug_text) override {
        // Straight ARGB words to the canvas's RGBA bytes; the frame is opaque.
        const size_t n = static_cast<size_t>(screen_w) * screen_h;
        for (size_t i = 0; i < n; i++) {
            const uint32_t c = buffer[i];
            unsigned char* p = rgba + i * 4;
            p[0] = static_cast<unsigned char>(c >> 16);
            p[1] = static_cast<unsigned char>(c >> 8);
            p[2] = static_cast<unsigned char>(c);
            p[3] = 255;
        }
        web_present(rgba, screen_w, screen_h);
        if (strcmp(debug_text, shown_text) != 0) {
            strncpy(shown_text, debug_text, sizeof shown_text - 1);
            web_debug_text(shown_text);
        }
    }

    void set_windowed(bool) override {}
    void set_title(const char* utf8) override { web_set_title(utf8); }
    void set_size(int, int) override {}
    bool window_position(int*, int*) override { return false; }
    void live_keys(char* keys256) override { web_input_keys(keys256); }
    int live_pad() override { return web_input_pad(); }

    bool audio_open(music_fill_fn fill) override {
        // The page makes its audio context before the game starts (running once the player
        // pressed a key); without Web Audio the game plays silently.
        if (!web_audio_available()) return false;
        web_audio_start(fill);
        return true;
    }
    void audio_close() override { web_audio_stop(); }
    effect_t* effect_load(const unsigned char* bytes, size_t size, double* length_ms) override {
        return web_effect_load(bytes, size, length_ms);
    }
    void effect_free(effect_t* fx) override { web_effect_free(fx); }
    void voices_reserve(int count) override { web_voices_reserve(count); }
    bool voice_playing(int voice, const effect_t* fx) override {
        return web_voice_playing(voice, fx);
    }
    void voice_play(int voice, const effect_t* fx, double gain, bool loop) override {
        web_voice_play(voice, fx, gain, loop);
    }
    void voice_gain(int voice, const effect_t* fx, double gain) override {
        web_voice_gain(voice, fx, gain);
    }
    void voice_halt(int voice, const effect_t* fx) override { web_voice_halt(voice, fx); }
};

web_device_t the_device;

}  // namespace

device_t* window_device() { return &the_device; }

}  // namespace kit
