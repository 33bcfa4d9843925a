// Shared pieces of the screen art (HUD, menus, captions, ending, backgrounds): typesetting
// with outline and glow, tileable noise, and the per-family entry points gen_screens calls.
#pragma once
#include <cairo.h>

#include <string>

#include "paint.h"

namespace screens {

using paint::Canvas;
using paint::hex;
using paint::hexa;
using paint::kPi;
using paint::Rgb;
using paint::Rgba;

// Palette of the night sea.
inline const Rgb kInk = paint::hex(0x070a1c);     // deepest night
inline const Rgb kIndigo = paint::hex(0x1a1f4e);  // field base
inline const Rgb kTeal = paint::hex(0x1d6f7a);    // water light
inline const Rgb kAmber = paint::hex(0xffb347);   // lantern light
inline const Rgb kGold = paint::hex(0xf3d27a);    // trims
inline const Rgb kCream = paint::hex(0xfff4dc);   // warm white
inline const Rgb kVermil = paint::hex(0xd9462b);  // shrine red
inline const Rgb kMoon = paint::hex(0xdfe9ff);    // moonlight

// ---- type ----
struct Font {
    const char* family;
    double size;
    bool bold = false;
    bool italic = false;
};
// Display faces: installed by the set-up script; fontconfig falls back if one is missing.
inline constexpr const char* kDisplay = "Linux Libertine Display O";
inline constexpr const char* kSerif = "Linux Libertine O";
inline constexpr const char* kSans = "Linux Biolinum O";
inline constexpr const char* kDejaSans = "DejaVu Sans";
inline constexpr const char* kDejaCond = "DejaVu Sans Condensed";
inline constexpr const char* kDejaSerif = "DejaVu Serif";
inline constexpr const char* kMono = "DejaVu Sans Mono";

struct Look {
    Rgba top{1, 1, 1, 1};     // fill at the top of the glyph box
    Rgba bottom{1, 1, 1, 1};  // fill at the baseline
    Rgba outline{0, 0, 0, 0};
    double outline_w = 0;  // full stroke width (half of it shows outside the glyph)
    Rgb glow{0, 0, 0};
    double glow_alpha = 0;
    int glow_r = 0;
    double shadow_dx = 0, shadow_dy = 0;
    double shadow_alpha = 0;
};

enum class Align { left, centre, right };

void select_font(cairo_t* cr, const Font& f);
double text_width(cairo_t* cr, const Font& f, const std::string& s);
// Largest size <= f.size (and >= min_size) at which s fits max_w.
Font fit(cairo_t* cr, Font f, const std::string& s, double max_w, double min_size = 6);
// Draws s with glow, shadow, outline and a vertical gradient fill; x is the left edge, the
// centre or the right edge by align, y the baseline.
void text(cairo_t* cr, const Font& f, const Look& look, const std::string& s, double x, double y,
          Align align = Align::left);

// Ready-made looks.
Look look_plain(Rgb fill, Rgb edge, double edge_w);
Look look_gold(double edge_w, int glow_r, double glow_alpha = 0.55);
Look look_moon(double edge_w, int glow_r, double glow_alpha = 0.5);

// Hard-edged 1-pixel dark rim around whatever is already on the surface (small pixel text).
void pixel_rim(cairo_surface_t* s, Rgb rim, double rim_alpha, bool diagonal = true);
// Text antialiasing tuned for small sizes (full hinting) or large (none).
void small_text_mode(cairo_t* cr, bool small);

// ---- tileable noise: period px and py in lattice cells ----
double tile_noise(uint32_t seed, double x, double y, int px, int py);
double tile_fbm(uint32_t seed, double x, double y, int px, int py, int octaves = 4);

// Per-pixel writer: f(x, y) -> premultiplied colour; for painted fields of noise.
template <class F>
void shade(cairo_surface_t* s, F f) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const Rgba c = f(x, y);
            auto q = [](double v) {
                const double t = v < 0 ? 0 : (v > 1 ? 1 : v);
                return static_cast<uint32_t>(t * 255.0 + 0.5);
            };
            const double a = c.a < 0 ? 0 : (c.a > 1 ? 1 : c.a);
            row[x] = (q(a) << 24) | (q(c.r * a) << 16) | (q(c.g * a) << 8) | q(c.b * a);
        }
    }
    cairo_surface_mark_dirty(s);
}

// Output path helper: data_dir + "/img/" + rel.
std::string img(const std::string& data_dir, const std::string& rel);

// ---- families ----
void gen_hud(const std::string& data_dir);       // board00-02, num00-05, dif, fps, font00
void gen_menus(const std::string& data_dir);     // title00-02, titlesub*, titletip*, timeout
void gen_captions(const std::string& data_dir);  // stage titles, messages, spell banners, names
void gen_ending(const std::string& data_dir);    // ending1-4
void gen_backs(const std::string& data_dir);     // back/*

}  // namespace screens
