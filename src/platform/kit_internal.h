// State shared between the kit's own files. Only src/platform/ includes this; it includes nothing
// of SDL (the back ends are behind kit_backend.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/kit.h"
#include "platform/kit_backend.h"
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
    bool offline_sound = false;  // headless: mix sound for kit_sound_mix instead of none

    device_t* device = nullptr;  // set between DxLib_Init and DxLib_End
    canvas_t* canvas = nullptr;  // null on the null back end: nothing is drawn
};
extern core_t core;

// True when drawing calls really draw (window or offscreen back end).
inline bool drawing() { return core.canvas != nullptr; }

// Text given to the kit: UTF-8 when valid, else Shift_JIS converted. Writes into out
// (NUL-terminated, truncated to cap) and returns the length.
int to_utf8(const char* s, int len, char* out, int cap);

// Internal hooks between the files.
void graph_init();
void graph_end();
void draw_init();
void draw_end();
void draw_flush();        // runs or submits every pending draw
void draw_reset_state();  // blend, bright, area, mode back to defaults
void font_init();
void font_end();
void sound_init();
void sound_end();
void sound_update();  // once per flip: music loop, headless play timers
void input_init();
void file_end();
void debug_text_clear();
const char* debug_text();
long long now_ms();

// Image table access for the drawing code.
struct graph_view_t {
    canvas_image_t* img;  // null on the null back end: only the size is known
    int x, y, w, h;       // source rectangle inside the image
};
bool graph_get(int handle, graph_view_t* out);

// A whole file read through the kit's file layer (archive lookup slots in there).
struct file_blob_t {
    unsigned char* data = nullptr;
    size_t size = 0;
};
// What one kind of data file may be: the most bytes the game reads of one (its own files are a
// small fraction of that), its name in the messages, and a look at its first bytes (up to
// file_head_bytes; may be null) that may refuse it, saying why, before the rest is read.
constexpr size_t file_head_bytes = 64;
struct data_kind_t {
    const char* name;  // "an image"
    long long max_bytes;
    bool (*head_ok)(const char* path, const unsigned char* head, size_t n);
};
// The whole file, once its size and first bytes pass for its kind: a file larger than its kind
// allows is refused from its size, with one line on standard error, before anything is read.
bool file_load(const char* path, file_blob_t* out, const data_kind_t& kind);  // false: not loaded
// One line on standard error: path is too large to be what kind says.
void file_too_large(const char* path, long long size, const char* kind, long long max_bytes);
void file_free(file_blob_t* blob);

// Draws a region of an image onto the back buffer as a quad (corners top-left, top-right,
// bottom-right, bottom-left in xy8), always filtered (text is scaled smoothly), blended as a
// transparent image with the current blend, bright and area, modulated by rgb.
void draw_region_image(canvas_image_t* img, float sx, float sy, float sw, float sh,
                       const float* xy8, uint8_t r, uint8_t g, uint8_t b);

}  // namespace kit
