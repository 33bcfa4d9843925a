// State shared between the kit's own files. Only src/platform/ includes this (and SDL).
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/kit.h"
#include "platform/kit_raster.h"

namespace kit {

constexpr int screen_w = 640;
constexpr int screen_h = 480;

struct core_t {
    int backend = KIT_BACKEND_WINDOW;
    bool inited = false;
    bool virtual_clock = false;
    long long virtual_ms = 0;
    int flip_count = 0;
    bool quit = false;

    // settings made before DxLib_Init
    bool windowed = true;
    char title[256] = "";
    int icon_id = 0;
    int init_x = -1, init_y = -1;  // -1: let the window manager place it
    double rate_x = 1.0, rate_y = 1.0;
    bool always_run = false;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;     // window: accelerated; offscreen: software
    SDL_Texture* target = nullptr;        // window: the 640x480 back buffer
    SDL_Surface* soft_surface = nullptr;  // offscreen: the 640x480 back buffer
    bool subtractive = false;
    char renderer_name[32] = "";
};
extern core_t core;

// True when drawing calls really draw (window or offscreen back end).
inline bool drawing() { return core.renderer != nullptr; }
// True on the offscreen back end: images live CPU-side and the kit's rasterizer draws them.
inline bool rastering() { return core.soft_surface != nullptr; }

// Text given to the kit: UTF-8 when valid, else Shift_JIS converted. Writes into out
// (NUL-terminated, truncated to cap) and returns the length.
int to_utf8(const char* s, int len, char* out, int cap);

// Internal hooks between the files.
void graph_init();
void graph_end();
void draw_init();
void draw_end();
void draw_flush();            // submits the pending sprite batch
void draw_forget_textures();  // a texture is about to go: drop what is remembered about it
void draw_reset_state();      // blend, bright, area, mode back to defaults
void draw_reset_target();     // re-applies the clip after the back buffer was re-bound
void font_init();
void font_end();
void font_draw_debug_text(SDL_Renderer* r, int w, int h);  // printfDx overlay, window only
bool open_display();               // a real display, or one line saying why not
void watch_display();              // a lost display ends the game with a plain message
void sound_library_quiet(bool quiet);  // keeps the sound library's own failure lines off stderr
void sound_init();
void sound_end();
void sound_update();  // once per flip: music loop, headless play timers
void input_init();
void input_end();
void input_event(const SDL_Event& e);
void file_end();
void debug_text_clear();
const char* debug_text();
long long now_ms();

// Image table access for the drawing code.
struct graph_view_t {
    SDL_Texture* tex;
    const raster_image_t* img;  // offscreen: the pixels instead of a texture
    int x, y, w, h;             // source rectangle inside the texture
    int tex_w, tex_h;
};
bool graph_get(int handle, graph_view_t* out);

// A whole file read through the kit's file layer (archive lookup slots in there).
struct file_blob_t {
    unsigned char* data = nullptr;
    size_t size = 0;
};
bool file_load(const char* path, file_blob_t* out);  // false when missing or unreadable
void file_free(file_blob_t* blob);

// Draws a region of a texture onto the back buffer as a quad (corners top-left, top-right,
// bottom-right, bottom-left in xy8) with the current blend, bright and area, modulated by rgb.
void draw_region(SDL_Texture* tex, int tex_w, int tex_h, float sx, float sy, float sw, float sh,
                 const float* xy8, bool trans, Uint8 r, Uint8 g, Uint8 b);
// The same for an offscreen image, always filtered (text is scaled smoothly).
void draw_region_image(const raster_image_t* img, float sx, float sy, float sw, float sh,
                       const float* xy8, Uint8 r, Uint8 g, Uint8 b);

}  // namespace kit
