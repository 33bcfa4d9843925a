// The SDL desktop's window device: the window, its renderer and back buffer (drawn by the GPU
// canvas, or by our rasterizer and uploaded once a frame), focus, events and presenting.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/kit_icon.h"
#include "platform/kit_sdl.h"

namespace kit {

// Sound output over SDL_mixer (kit_sdl_sound.cpp).
bool sdl_audio_open(music_fill_fn fill);
void sdl_audio_close();
device_t::effect_t* sdl_effect_load(const unsigned char* bytes, size_t size, double* length_ms);
void sdl_effect_free(device_t::effect_t* fx);
void sdl_voices_reserve(int count);
bool sdl_voice_playing(int voice, const device_t::effect_t* fx);
void sdl_voice_play(int voice, const device_t::effect_t* fx, double gain, bool loop);
void sdl_voice_gain(int voice, const device_t::effect_t* fx, double gain);
void sdl_voice_halt(int voice, const device_t::effect_t* fx);

namespace {

// Draws the icon into a temporary ARGB buffer, then copies it row by row, because the surface's
// pitch may be wider than the icon's width times 4 bytes. Returns null if the surface cannot be
// made, and the window then simply has no icon.
SDL_Surface* make_icon() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, window_icon_size, window_icon_size, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return nullptr;
    uint32_t px[window_icon_size * window_icon_size];
    icon_draw(window_icon_size, px);
    for (int y = 0; y < window_icon_size; y++)
        std::memcpy(static_cast<char*>(s->pixels) + y * s->pitch, px + y * window_icon_size,
                    sizeof px[0] * window_icon_size);
    return s;
}

// The single desktop device. create builds the window, renderer, back buffer and canvas in that
// order. pump and present run once a frame. close tears everything down and nulls each pointer, so
// it also works after a create that failed partway.
class window_device_t final : public device_t {
  public:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;        // the 640x480 back buffer shown on the window
    SDL_Surface* soft_surface = nullptr;  // raster path: the pixels our rasterizer draws
    canvas_t* the_canvas = nullptr;
    // Focus as the window events report it: a window that was never told it lost focus counts
    // as active (some X servers without a window manager never send focus events at all).
    bool inactive = false;
    bool quit = false;

    // A renderer that draws on the CPU (SDL's software one, or GL by llvmpipe, softpipe or
    // swrast as under Xvfb) is slower at thousands of blended sprites than the kit's own
    // rasterizer plus one texture upload a frame. TIDEGATE_RENDER=raster or =gpu forces either.
    bool renderer_is_software() {
        SDL_RendererInfo info;
        // If the renderer cannot be queried, it is treated as hardware and the GPU path is kept.
        if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
        if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0)
            return true;
        // Only OpenGL renderers are checked further. Any other accelerated renderer counts as
        // hardware.
        if (std::strncmp(info.name, "opengl", 6) != 0) return false;
        // the renderer's GL context is current here
        using get_string_fn = const unsigned char* (*)(unsigned int);
        auto get_string = reinterpret_cast<get_string_fn>(SDL_GL_GetProcAddress("glGetString"));
        if (get_string == nullptr) return false;
        const char* name = reinterpret_cast<const char*>(get_string(0x1F01));  // GL_RENDERER
        if (name == nullptr) return false;
        static const char* const soft_names[] = {"llvmpipe", "softpipe", "swrast",
                                                 "Software Rasterizer"};
        for (const char* soft : soft_names)
            if (std::strstr(name, soft) != nullptr) return true;
        return false;
    }

    // Only the exact values "raster" and "gpu" force a path. Any other value falls back to
    // detecting a software renderer.
    bool wants_raster() {
        const char* force = SDL_getenv("TIDEGATE_RENDER");
        if (force != nullptr && std::strcmp(force, "raster") == 0) return true;
        if (force != nullptr && std::strcmp(force, "gpu") == 0) return false;
        return renderer_is_software();
    }

    bool create() {
        if (!open_display()) return false;
        // The window size is the 640x480 screen times the rate, with a floor of 64x48. For
        // example, a rate of 1.5 gives 960x720.
        int w = static_cast<int>(lround(screen_w * core.rate_x));
        int h = static_cast<int>(lround(screen_h * core.rate_y));
        if (w < 64) w = 64;
        if (h < 48) h = 48;
        // A negative initial position means the window is centred.
        int x = core.init_x >= 0 ? core.init_x : SDL_WINDOWPOS_CENTERED;
        int y = core.init_y >= 0 ? core.init_y : SDL_WINDOWPOS_CENTERED;
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
        if (!core.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        char title[512];
        to_utf8(core.title, -1, title, sizeof title);
        window = SDL_CreateWindow(title, x, y, w, h, flags);
        if (window == nullptr) {
            fprintf(stderr, "kit: window: %s\n", SDL_GetError());
            return false;
        }
        watch_display();
        if (SDL_Surface* icon = make_icon()) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        }
        // opengles2 is the one renderer here that takes the composed subtractive blend mode.
        const char* tries[] = {"opengles2", "", nullptr};
        // Tries "opengles2", then "" (SDL's own choice); the null ends the list. Each attempt
        // needs acceleration and render targets. Only if both fail does a software renderer come
        // next.
        for (int i = 0; tries[i] != nullptr && renderer == nullptr; i++) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, tries[i]);
            renderer = SDL_CreateRenderer(window, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        }
        if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        // Clears the hint so it does not force the driver of any later renderer.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
        if (renderer == nullptr) {
            fprintf(stderr, "kit: renderer: %s\n", SDL_GetError());
            return false;
        }
        // Decided only once a renderer exists, because detection queries that renderer's GL
        // strings.
        const bool raster = wants_raster();
        if (raster) {  // our rasterizer draws the frame; the renderer only shows it
            soft_surface =
                SDL_CreateRGBSurfaceWithFormat(0, screen_w, screen_h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (soft_surface == nullptr) {
                fprintf(stderr, "kit: back buffer: %s\n", SDL_GetError());
                return false;
            }
        }
        // SDL reads the scale hint when a texture is created, so only the back buffer gets linear
        // scaling. Setting it back to nearest keeps textures created later sharp.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // the window scale-up
        // A streaming texture on the raster path, refilled from soft_surface at each present. A
        // render-target texture on the GPU path, drawn into directly.
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                   raster ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET,
                                   screen_w, screen_h);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        if (target == nullptr) {
            fprintf(stderr, "kit: back buffer: %s\n", SDL_GetError());
            return false;
        }
        if (raster) {
            // The pitch is in bytes, so pitch / 4 is the row length in 32-bit pixels.
            the_canvas = raster_canvas_open(static_cast<uint32_t*>(soft_surface->pixels), screen_w,
                                            screen_h, soft_surface->pitch / 4);
        } else {
            // On the GPU path the back buffer stays the render target between presents, so canvas
            // drawing lands in it.
            SDL_SetRenderTarget(renderer, target);
            the_canvas = gpu_canvas_open(renderer, target);
        }
        SDL_StopTextInput();  // keys only: no input-method window over the game
        if (!core.windowed) SDL_ShowCursor(SDL_DISABLE);
        return true;
    }

    // SDL_Init(0) brings up only SDL's core; video, input and audio subsystems are started
    // separately. If create fails, close undoes whatever part of it succeeded.
    bool open() override {
        inactive = false;
        quit = false;
        if (SDL_Init(0) != 0) return false;
        if (!create()) {
            close();
            return false;
        }
        sdl_input_open();
        return true;
    }

    void close() override {
        // A null window means create never got far, so input is left alone.
        if (window != nullptr) sdl_input_close();
        debug_overlay_end();
        // The raster canvas exists exactly when soft_surface does, and the GPU canvas exists when
        // there is a target but no soft_surface, so only the canvas that was opened is closed.
        if (soft_surface != nullptr) raster_canvas_close();
        if (target != nullptr && soft_surface == nullptr) gpu_canvas_close();
        if (target != nullptr) SDL_DestroyTexture(target);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        if (soft_surface != nullptr) SDL_FreeSurface(soft_surface);
        target = nullptr;
        renderer = nullptr;
        window = nullptr;
        soft_surface = nullptr;
        the_canvas = nullptr;
        SDL_Quit();
    }

    canvas_t* canvas() override { return the_canvas; }

    // False for drivers with no visible output, such as the offscreen one tests choose, so the
    // game can tell when nothing is shown.
    bool window_is_real() override {
        if (window == nullptr) return false;
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver == nullptr) return false;
        return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
               std::strcmp(driver, "evdev") != 0;
    }

    // Minimising also counts as losing focus, and restoring counts as gaining it.
    void track_focus(const SDL_Event& e) {
        if (e.type != SDL_WINDOWEVENT) return;
        switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                inactive = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                inactive = false;
                break;
            default:
                break;
        }
    }

    void handle_event(const SDL_Event& e) {
        if (e.type == SDL_QUIT) quit = true;
        track_focus(e);
        sdl_input_event(e);
    }

    // Drains all pending events first. Then, while the window is inactive, it blocks instead of
    // returning, waking at least every 100 ms to see whether a stop was requested. Returns false
    // once a quit event has arrived.
    bool pump(bool always_run) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle_event(e);
        // While the window is in the background and the game did not ask to keep running, wait.
        while (!always_run && inactive && !quit && !kit_stop_requested()) {
            if (SDL_WaitEventTimeout(&e, 100)) handle_event(e);
        }
        return !quit;
    }

    void present(const char* debug_text) override {
        // On the raster path the frame is uploaded here. On the GPU path the render target is
        // switched to the window so the back buffer can be copied onto it.
        const bool raster = soft_surface != nullptr;
        if (raster)
            SDL_UpdateTexture(target, nullptr, soft_surface->pixels, soft_surface->pitch);
        else
            SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        int ww = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer, &ww, &wh);
        SDL_Rect dst{0, 0, ww, wh};
        // Example: a 1920x1080 output with the 640x480 screen gives 1920*480 = 921600 > 1080*640 =
        // 691200, so dst.w = 1080*640/480 = 1440 and dst.x = 240. In a window the image is
        // stretched over the whole output.
        if (!core.windowed) {  // letterbox, keeping 4:3
            if (ww * screen_h > wh * screen_w) {
                dst.w = wh * screen_w / screen_h;
                dst.x = (ww - dst.w) / 2;
            } else {
                dst.h = ww * screen_h / screen_w;
                dst.y = (wh - dst.h) / 2;
            }
        }
        SDL_RenderCopy(renderer, target, nullptr, &dst);
        debug_overlay_draw(renderer, ww, wh, debug_text);
        SDL_RenderPresent(renderer);
        // Points drawing back at the back buffer so the next frame's canvas calls go there, then
        // lets the GPU canvas run its after-present step.
        if (!raster) {
            SDL_SetRenderTarget(renderer, target);
            gpu_canvas_after_present();
        }
    }

    // The cursor is hidden only in full screen, matching what create does.
    void set_windowed(bool windowed) override {
        SDL_SetWindowFullscreen(window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_ShowCursor(windowed ? SDL_ENABLE : SDL_DISABLE);
    }

    void set_title(const char* utf8) override { SDL_SetWindowTitle(window, utf8); }

    void set_size(int w, int h) override { SDL_SetWindowSize(window, w, h); }

    // Always reports success; SDL fills x and y directly.
    bool window_position(int* x, int* y) override {
        SDL_GetWindowPosition(window, x, y);
        return true;
    }

    void live_keys(char* keys256) override { sdl_input_keys(keys256); }
    int live_pad() override { return sdl_input_pad(); }

    bool audio_open(music_fill_fn fill) override { return sdl_audio_open(fill); }
    void audio_close() override { sdl_audio_close(); }
    effect_t* effect_load(const unsigned char* bytes, size_t size, double* length_ms) override {
        return sdl_effect_load(bytes, size, length_ms);
    }
    void effect_free(effect_t* fx) override { sdl_effect_free(fx); }
    void voices_reserve(int count) override { sdl_voices_reserve(count); }
    bool voice_playing(int voice, const effect_t* fx) override {
        return sdl_voice_playing(voice, fx);
    }
    void voice_play(int voice, const effect_t* fx, double gain, bool loop) override {
        sdl_voice_play(voice, fx, gain, loop);
    }
    void voice_gain(int voice, const effect_t* fx, double gain) override {
        sdl_voice_gain(voice, fx, gain);
    }
    void voice_halt(int voice, const effect_t* fx) override { sdl_voice_halt(voice, fx); }
};

// The one static device; window_device hands out its address, so every caller shares the same
// window and state.
window_device_t the_device;

}  // namespace

// Callers get the same instance on every call; open must succeed before the other members are
// used.
device_t* window_device() { return &the_device; }

}  // namespace kit
