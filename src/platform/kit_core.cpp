// Start-up, shut-down, the window and the per-frame message pump and flip.
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/kit_icon.h"
#include "platform/kit_internal.h"

namespace kit {

core_t core;

namespace {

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

// A renderer that draws on the CPU (SDL's software one, or GL by llvmpipe, softpipe or swrast as
// under Xvfb) is slower at thousands of blended sprites than the kit's own rasterizer plus one
// texture upload a frame. TIDEGATE_RENDER=raster or =gpu forces either path.
bool renderer_is_software() {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(core.renderer, &info) != 0) return false;
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0)
        return true;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    // the renderer's GL context is current here
    using get_string_fn = const unsigned char* (*)(unsigned int);
    auto get_string = reinterpret_cast<get_string_fn>(SDL_GL_GetProcAddress("glGetString"));
    if (get_string == nullptr) return false;
    const char* name = reinterpret_cast<const char*>(get_string(0x1F01));  // GL_RENDERER
    if (name == nullptr) return false;
    static const char* const soft_names[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
    for (const char* soft : soft_names)
        if (std::strstr(name, soft) != nullptr) return true;
    return false;
}

bool window_wants_raster() {
    const char* force = SDL_getenv("TIDEGATE_RENDER");
    if (force != nullptr && std::strcmp(force, "raster") == 0) return true;
    if (force != nullptr && std::strcmp(force, "gpu") == 0) return false;
    return renderer_is_software();
}

bool create_window_backend() {
    if (!open_display()) return false;
    int w = static_cast<int>(lround(screen_w * core.rate_x));
    int h = static_cast<int>(lround(screen_h * core.rate_y));
    if (w < 64) w = 64;
    if (h < 48) h = 48;
    int x = core.init_x >= 0 ? core.init_x : SDL_WINDOWPOS_CENTERED;
    int y = core.init_y >= 0 ? core.init_y : SDL_WINDOWPOS_CENTERED;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (!core.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    char title[512];
    to_utf8(core.title, -1, title, sizeof title);
    core.window = SDL_CreateWindow(title, x, y, w, h, flags);
    if (core.window == nullptr) {
        fprintf(stderr, "kit: window: %s\n", SDL_GetError());
        return false;
    }
    watch_display();
    if (SDL_Surface* icon = make_icon()) {
        SDL_SetWindowIcon(core.window, icon);
        SDL_FreeSurface(icon);
    }
    // opengles2 is the one renderer here that takes the composed subtractive blend mode.
    const char* tries[] = {"opengles2", "", nullptr};
    for (int i = 0; tries[i] != nullptr && core.renderer == nullptr; i++) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, tries[i]);
        core.renderer = SDL_CreateRenderer(core.window, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    if (core.renderer == nullptr)
        core.renderer = SDL_CreateRenderer(core.window, -1, SDL_RENDERER_SOFTWARE);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    if (core.renderer == nullptr) {
        fprintf(stderr, "kit: renderer: %s\n", SDL_GetError());
        return false;
    }
    const bool raster = window_wants_raster();
    if (raster) {  // our rasterizer draws the frame; the renderer only shows it
        core.soft_surface =
            SDL_CreateRGBSurfaceWithFormat(0, screen_w, screen_h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (core.soft_surface == nullptr) {
            fprintf(stderr, "kit: back buffer: %s\n", SDL_GetError());
            return false;
        }
        raster_bind(core.soft_surface);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // the window scale-up
    core.target = SDL_CreateTexture(
        core.renderer, SDL_PIXELFORMAT_ARGB8888,
        raster ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET, screen_w, screen_h);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (core.target == nullptr) {
        fprintf(stderr, "kit: back buffer: %s\n", SDL_GetError());
        return false;
    }
    if (!raster) SDL_SetRenderTarget(core.renderer, core.target);
    SDL_StopTextInput();  // keys only: no input-method window over the game
    if (!core.windowed) SDL_ShowCursor(SDL_DISABLE);
    return true;
}

bool create_offscreen_backend() {
    core.soft_surface =
        SDL_CreateRGBSurfaceWithFormat(0, screen_w, screen_h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (core.soft_surface == nullptr) return false;
    // The renderer only stands for "drawing is on"; the kit's own rasterizer fills the surface.
    core.renderer = SDL_CreateSoftwareRenderer(core.soft_surface);
    raster_bind(core.soft_surface);
    return core.renderer != nullptr;
}

void detect_subtractive() {
    core.subtractive = false;
    if (core.renderer == nullptr) return;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(core.renderer, &info) == 0)
        snprintf(core.renderer_name, sizeof core.renderer_name, "%s", info.name);
    if (rastering()) {  // the kit's rasterizer subtracts properly
        core.subtractive = true;
        return;
    }
    SDL_Texture* t =
        SDL_CreateTexture(core.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (t == nullptr) return;
    SDL_BlendMode sub = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    core.subtractive = SDL_SetTextureBlendMode(t, sub) == 0;
    SDL_DestroyTexture(t);
}

void destroy_backend() {
    if (core.target != nullptr) SDL_DestroyTexture(core.target);
    if (core.renderer != nullptr) SDL_DestroyRenderer(core.renderer);
    if (core.window != nullptr) SDL_DestroyWindow(core.window);
    if (core.soft_surface != nullptr) SDL_FreeSurface(core.soft_surface);
    raster_bind(nullptr);
    core.target = nullptr;
    core.renderer = nullptr;
    core.window = nullptr;
    core.soft_surface = nullptr;
    core.subtractive = false;
    core.renderer_name[0] = '\0';
}

// Focus as the window events report it: a window that was never told it lost focus counts as
// active (some X servers without a window manager never send focus events at all).
bool inactive = false;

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
    if (e.type == SDL_QUIT) core.quit = true;
    track_focus(e);
    input_event(e);
}

// While the window is in the background and the game did not ask to keep running, wait here.
void wait_while_inactive() {
    if (core.always_run || core.window == nullptr) return;
    while (inactive && !core.quit) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 100)) handle_event(e);
    }
}

}  // namespace
}  // namespace kit

using kit::core;
using kit::screen_h;
using kit::screen_w;

void kit_select_backend(int backend) {
    if (core.inited) return;
    if (backend >= KIT_BACKEND_WINDOW && backend <= KIT_BACKEND_NULL) core.backend = backend;
}

int kit_backend() { return core.backend; }

int kit_window_is_real() {
    if (!core.inited || core.backend != KIT_BACKEND_WINDOW || core.window == nullptr) return 0;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return 0;
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
                   std::strcmp(driver, "evdev") != 0
               ? 1
               : 0;
}

void kit_set_virtual_clock(int enabled) {
    core.virtual_clock = enabled != 0;
    core.virtual_ms = 0;
    core.flip_count = 0;
}

int kit_subtractive_supported() { return core.subtractive ? 1 : 0; }

int DxLib_Init() {
    if (core.inited) return 0;
    core.quit = false;
    kit::inactive = false;
    core.flip_count = 0;
    core.virtual_ms = 0;
    if (SDL_Init(0) != 0) return -1;
    bool ok = true;
    switch (core.backend) {
        case KIT_BACKEND_WINDOW:
            ok = kit::create_window_backend();
            break;
        case KIT_BACKEND_OFFSCREEN:
            ok = kit::create_offscreen_backend();
            break;
        default:
            break;
    }
    if (!ok) {
        kit::destroy_backend();
        SDL_Quit();
        return -1;
    }
    kit::detect_subtractive();
    IMG_Init(IMG_INIT_PNG);
    kit::graph_init();
    kit::draw_init();
    kit::font_init();
    kit::sound_init();
    kit::input_init();
    core.inited = true;
    if (kit::rastering()) {
        kit::raster_clear(0xff000000u);
    } else if (core.renderer != nullptr) {
        SDL_SetRenderDrawColor(core.renderer, 0, 0, 0, 255);
        SDL_RenderClear(core.renderer);
    }
    return 0;
}

int DxLib_End() {
    if (!core.inited) return -1;
    kit::draw_flush();
    kit::input_end();
    kit::sound_end();
    kit::font_end();
    kit::draw_end();
    kit::graph_end();
    kit::file_end();
    IMG_Quit();
    kit::destroy_backend();
    SDL_Quit();
    core.inited = false;
    return 0;
}

int ProcessMessage() {
    if (!core.inited) return -1;
    if (core.window != nullptr) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) kit::handle_event(e);
        kit::wait_while_inactive();
    }
    return core.quit ? -1 : 0;
}

int ScreenFlip() {
    if (!core.inited) return -1;
    kit::draw_flush();
    if (core.window != nullptr) {
        SDL_Renderer* r = core.renderer;
        if (kit::rastering())
            SDL_UpdateTexture(core.target, nullptr, core.soft_surface->pixels,
                              core.soft_surface->pitch);
        else
            SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        int ww = 0, wh = 0;
        SDL_GetRendererOutputSize(r, &ww, &wh);
        SDL_Rect dst{0, 0, ww, wh};
        if (!core.windowed) {  // letterbox, keeping 4:3
            if (ww * screen_h > wh * screen_w) {
                dst.w = wh * screen_w / screen_h;
                dst.x = (ww - dst.w) / 2;
            } else {
                dst.h = ww * screen_h / screen_w;
                dst.y = (wh - dst.h) / 2;
            }
        }
        SDL_RenderCopy(r, core.target, nullptr, &dst);
        kit::font_draw_debug_text(r, ww, wh);
        SDL_RenderPresent(r);
        if (!kit::rastering()) SDL_SetRenderTarget(r, core.target);
        kit::draw_reset_target();
    }
    if (core.virtual_clock) {
        // 16, 17, 17: three frames of 50 ms, so a virtual second is 60 flips.
        core.virtual_ms += (core.flip_count % 3 == 0) ? 16 : 17;
    }
    core.flip_count++;
    kit::sound_update();
    return 0;
}

int ClearDrawScreen() {
    if (!core.inited) return -1;
    if (core.renderer == nullptr) return 0;
    kit::draw_flush();
    if (kit::rastering()) {
        kit::raster_clear(0xff000000u);
        return 0;
    }
    SDL_SetRenderDrawColor(core.renderer, 0, 0, 0, 255);
    SDL_RenderClear(core.renderer);
    return 0;
}

int SetDrawScreen(int screen) {
    if (screen != DX_SCREEN_BACK && screen != DX_SCREEN_FRONT) return -1;
    return 0;
}

int ChangeWindowMode(int windowed) {
    core.windowed = windowed != 0;
    if (core.window != nullptr) {
        SDL_SetWindowFullscreen(core.window, core.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_ShowCursor(core.windowed ? SDL_ENABLE : SDL_DISABLE);
    }
    return 0;
}

int SetMainWindowText(const char* text) {
    snprintf(core.title, sizeof core.title, "%s", text != nullptr ? text : "");
    if (core.window != nullptr) {
        char t[512];
        kit::to_utf8(core.title, -1, t, sizeof t);
        SDL_SetWindowTitle(core.window, t);
    }
    return 0;
}

int SetWindowIconID(int id) {
    core.icon_id = id;  // the icon is drawn by the kit; any id selects it
    return 0;
}

int SetWindowInitPosition(int x, int y) {
    core.init_x = x;
    core.init_y = y;
    return 0;
}

int SetWindowSizeExtendRate(double rate, double rate_y) {
    if (!(rate > 0.0)) return -1;
    core.rate_x = rate;
    core.rate_y = rate_y > 0.0 ? rate_y : rate;
    if (core.window != nullptr && core.windowed)
        SDL_SetWindowSize(core.window, static_cast<int>(lround(kit::screen_w * core.rate_x)),
                          static_cast<int>(lround(kit::screen_h * core.rate_y)));
    return 0;
}

int SetAlwaysRunFlag(int flag) {
    core.always_run = flag != 0;
    return 0;
}

int SetOutApplicationLogValidFlag(int) { return 0; }  // the kit keeps no log file

int GetWindowPosition(int* x, int* y) {
    if (!core.inited) return -1;
    // Headless runs have a virtual window that stays where it was put.
    int wx = core.init_x >= 0 ? core.init_x : 0, wy = core.init_y >= 0 ? core.init_y : 0;
    if (core.window != nullptr) SDL_GetWindowPosition(core.window, &wx, &wy);
    if (x != nullptr) *x = wx;
    if (y != nullptr) *y = wy;
    return 0;
}

// Archive settings, read by the file layer (kit_archive.cpp) when it opens a path.
namespace kit {
char archive_key[13] = "";
bool archive_enabled = false;
char archive_ext[16] = "arc";
}  // namespace kit

int SetDXArchiveKeyString(const char* key) {
    snprintf(kit::archive_key, sizeof kit::archive_key, "%s", key != nullptr ? key : "");
    return 0;
}

int SetUseDXArchiveFlag(int flag) {
    kit::archive_enabled = flag != 0;
    return 0;
}

int SetDXArchiveExtension(const char* ext) {
    snprintf(kit::archive_ext, sizeof kit::archive_ext, "%s", ext != nullptr ? ext : "");
    return 0;
}
