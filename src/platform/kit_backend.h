// The kit's back ends behind one small interface.
//
// The kit's own files (image, sound and font tables, drawing state, files) are written once
// against what this header offers, and never ask which back end is running. A back end is:
//
//   a canvas   the back buffer and the images drawn into it (a quad with its paint, a solid
//              triangle or line, clear, reading pixels back);
//   a device   what a machine gives the game: the window and presenting the frame to it,
//              events, live keyboard and pad, and the sound output;
//   codecs     decoding images, rasterizing glyphs, converting Shift_JIS text, decoding music
//              (kit_music.h), chosen when the kit is linked rather than at start.
//
// Implementations:
//   kit_canvas_raster.cpp  our rasterizer (kit_raster.h): the offscreen back end, the window's
//                          raster path and the web page draw the same pixels with it
//   kit_headless.cpp       no window, no sound device, scripted input: the offscreen and null
//                          back ends (null: no canvas at all, nothing is drawn); with offline
//                          sound, its sound output is the mixer of kit_mix.cpp
//   kit_sdl_*.cpp          the SDL desktop: the window device (kit_sdl_window.cpp), its GPU
//                          canvas over SDL's accelerated renderer (kit_sdl_gpu.cpp), its sound
//                          output over SDL_mixer (kit_sdl_sound.cpp), codecs over SDL_image,
//                          SDL_ttf, fontconfig and libmpg123 (kit_sdl_codecs.cpp, kit_music.cpp)
//   kit_web_*.cpp          the web page (emscripten): the page as window device with our
//                          rasterizer's frame put on its canvas (kit_web_device.cpp), keys and
//                          pads from the page (kit_web_input.cpp), the kit's mix for Web Audio and
//                          music decoded by the browser (kit_web_sound.cpp), codecs compiled in
//                          (kit_web_codecs.cpp: stb_image, stb_truetype, iconv)
// Only the kit_sdl_* files, kit_music.cpp and kit_video.cpp (FFmpeg) include anything of SDL or
// the desktop libraries:
// the CMake target `kit_core` builds every other file of the kit with no SDL at all, and another
// platform links it with its own window device and codecs (the functions marked "platform").
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/kit_raster.h"

namespace kit {

// ---- canvas ----

// An image a canvas draws from; what is inside belongs to the canvas that made it.
struct canvas_image_t;

class canvas_t {
  public:
    virtual ~canvas_t() = default;
    // True when raster_sub is drawn exactly (otherwise the canvas darkens with an alpha blend).
    virtual bool subtractive() const = 0;

    // A copy of straight ARGB8888 pixels (w x h, rows w apart); null when it cannot be made.
    // smooth: the image starts filtered (text); images otherwise start unfiltered.
    virtual canvas_image_t* image_from_pixels(const raster_image_t& pixels, bool smooth) = 0;
    // A transparent black image that copy_to_image can fill.
    virtual canvas_image_t* image_new(int w, int h) = 0;
    virtual void image_free(canvas_image_t* img) = 0;

    // Region src of img onto the quad xy8 (corners top-left, top-right, bottom-right,
    // bottom-left; triangles 0-1-2 and 0-2-3) with texel coordinates uv8 in pixels of img,
    // sampling kept inside src. img null: a solid quad in the paint's colour. The paint carries
    // the blend, opacity, colour, filter and the draw area; the core never sends a paint that
    // shows nothing.
    virtual void quad(canvas_image_t* img, const raster_rect_t& src, const float* xy8,
                      const float* uv8, const raster_paint_t& p) = 0;
    virtual void triangle(const float* xy6, const raster_paint_t& p) = 0;
    virtual void line(int x1, int y1, int x2, int y2,
                      const raster_paint_t& p) = 0;  // both ends lit
    // The draw area changed (after a flush); later paints carry it too.
    virtual void set_area(const raster_rect_t& area) = 0;
    virtual void clear(uint32_t argb) = 0;
    // Runs or submits every draw recorded so far.
    virtual void flush() = 0;

    // Copies a rectangle of the back buffer (inside the screen) as ARGB8888 into argb, rows w
    // pixels apart; false when it cannot.
    virtual bool read(int x, int y, int w, int h, uint32_t* argb) = 0;
    // Copies a rectangle of the back buffer into img at (dx, dy) (both kept inside).
    virtual void copy_to_image(int x, int y, int w, int h, canvas_image_t* img, int dx, int dy) = 0;
};

// Our rasterizer drawing into the w x h ARGB8888 buffer px (rows pitch pixels apart).
canvas_t* raster_canvas_open(uint32_t* px, int w, int h, int pitch);
void raster_canvas_close();

// ---- device ----

// Fills frames stereo 44100 Hz s16 frames of music; called from the sound output (any thread).
using music_fill_fn = void (*)(int16_t* pcm, int frames);

class device_t {
  public:
    virtual ~device_t() = default;
    // Opens what the device needs (a window, a renderer); false after saying why on stderr.
    virtual bool open() = 0;
    virtual void close() = 0;
    // Where the frame is drawn; null when nothing is drawn.
    virtual canvas_t* canvas() = 0;
    // 1 when a player sees a window that can move (see kit_window_is_real).
    virtual bool window_is_real() = 0;

    // Handles pending events; false once the player closed the window. Waits while the window
    // is in the background unless always_run.
    virtual bool pump(bool always_run) = 0;
    // Shows the back buffer (after the canvas was flushed), with the printfDx text over it.
    virtual void present(const char* debug_text) = 0;
    virtual void set_windowed(bool windowed) = 0;
    virtual void set_title(const char* utf8) = 0;
    virtual void set_size(int w, int h) = 0;
    virtual bool window_position(int* x, int* y) = 0;  // false: none (the initial one stands)

    // Live input added to the scripted input: keys in the PC scan-code numbering (set to 1
    // those held or tapped since the last call), and the first pad's state word.
    virtual void live_keys(char* keys256) = 0;
    virtual int live_pad() = 0;

    // Sound output. audio_open starts the device with the music fill (false: no sound device,
    // the kit keeps timing plays itself).
    virtual bool audio_open(music_fill_fn fill) = 0;
    virtual void audio_close() = 0;
    // Effects play on numbered voices; an effect is a decoded sound made from a file's bytes.
    struct effect_t;
    // null when the bytes are no sound; *length_ms is its length.
    virtual effect_t* effect_load(const unsigned char* bytes, size_t size, double* length_ms) = 0;
    virtual void effect_free(effect_t* fx) = 0;
    virtual void voices_reserve(int count) = 0;  // voices 0..count-1 exist
    // A voice is playing (fx null: anything; else fx itself).
    virtual bool voice_playing(int voice, const effect_t* fx) = 0;
    virtual void voice_play(int voice, const effect_t* fx, double gain, bool loop) = 0;
    // Changes the gain of, or halts, a voice whose last effect was fx.
    virtual void voice_gain(int voice, const effect_t* fx, double gain) = 0;
    virtual void voice_halt(int voice, const effect_t* fx) = 0;
};

// The headless device (offscreen back end with draw = true, null back end without).
device_t* headless_device(bool draw);

// The offline sound output (kit_mix.cpp): what the headless device's sound operations become
// when kit_set_offline_sound asked for sound. It opens no device; mix_pull hands out the next
// frames of the mix (the music fill, then every voice), as the window's output would play them.
bool mix_open(music_fill_fn fill);
void mix_close();
device_t::effect_t* mix_effect_load(const unsigned char* bytes, size_t size, double* length_ms);
void mix_effect_free(device_t::effect_t* fx);
void mix_voices_reserve(int count);
bool mix_voice_playing(int voice, const device_t::effect_t* fx);
void mix_voice_play(int voice, const device_t::effect_t* fx, double gain, bool loop);
void mix_voice_gain(int voice, const device_t::effect_t* fx, double gain);
void mix_voice_halt(int voice, const device_t::effect_t* fx);
void mix_pull(int16_t* pcm, int frames);
// Platform: the window device of this platform.
device_t* window_device();

// ---- codecs (platform) ----

// Decodes an image file's bytes into straight ARGB8888 (null when they are no image);
// *had_alpha says whether the file had an alpha channel.
raster_image_t* image_decode(const unsigned char* bytes, size_t size, bool* had_alpha);
// Writes pixels as PNG (png) or JPEG to path; false on failure. (BMP is written by the kit.)
bool image_encode(const raster_image_t& pixels, const char* path, bool png, int jpeg_quality);

// A face at one size, rasterizing one code point at a time.
struct glyph_face_t;
constexpr int glyph_bold = 1, glyph_italic = 2;
// The face that stands for a face name (UTF-8) at a pixel size; edge > 0 makes its glyphs that
// many pixels of outline wider. family (cap bytes) receives the family really used.
glyph_face_t* glyph_face_open(const char* name, int size, int style, int edge, char* family,
                              int cap);
void glyph_face_close(glyph_face_t* face);
int glyph_face_height(glyph_face_t* face);
int glyph_advance(glyph_face_t* face, uint32_t cp);  // 0 when the face has no such glyph
// One glyph as white ARGB8888 with coverage in alpha; null when it has none. The caller frees it
// with raster_image_free.
raster_image_t* glyph_render(glyph_face_t* face, uint32_t cp);
void glyph_end();  // the font library may let go of everything

// Shift_JIS (CP932) text of len bytes as NUL-terminated UTF-8 from malloc (the caller frees it);
// null when it cannot be converted.
char* cp932_to_utf8(const char* s, int len);

// Milliseconds from a fixed start, and a pacing sleep.
long long clock_ms();
void clock_sleep(unsigned ms);

}  // namespace kit
