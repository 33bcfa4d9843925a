// Internals of the play-object art: one drawing function per family, shared palette.
#pragma once
#include <string>

#include "paint.h"

namespace sprites {

using paint::Canvas;
using paint::kPi;
using paint::Rgb;

// Bullet colours 0..8: red, orange, yellow, green, cyan, blue, purple, white, rose.
// Each has a saturated rim and a deep edge; cores are always white.
struct Hue {
    paint::Rgb rim;
    paint::Rgb deep;
};
const Hue& bullet_hue(int colour);

void draw_bullets(const std::string& img);  // bullet/*.png
void draw_players(const std::string& img);  // player/00-02, opt*, dot00, marker
void draw_bosses(const std::string& img);   // player/bs*.png
void draw_enemies(const std::string& img);  // enemy/*.png
void draw_effects(const std::string& img);  // effect/*.png and play-field pieces of other/

// Paints the crisp art `body` onto the sheet at (x,y) with a blurred halo of `glow` under it,
// all clipped to the cell (x,y,w,h).
void glow_into_cell(cairo_t* sheet, cairo_surface_t* body, double x, double y, paint::Rgb glow,
                    int radius, double alpha);

}  // namespace sprites
