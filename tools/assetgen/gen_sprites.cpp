// Play-object art: heroines, options, bosses, enemies, bullets, shots, effects and items.
#include <cairo.h>

#include "gen.h"
#include "sprites.h"

namespace sprites {

// Looks up the pair of Hue colours used for a bullet colour index. The table is a function-local
// static, so it is built on the first call and the returned reference stays valid for the rest of
// the program.
const Hue& bullet_hue(int colour) {
    static const Hue kHues[9] = {
        {paint::hex(0xff3048), paint::hex(0x8a0020)},  // 0 red
        {paint::hex(0xff8a1a), paint::hex(0x8f3a00)},  // 1 orange
        {paint::hex(0xffe030), paint::hex(0x8a6a00)},  // 2 yellow
        {paint::hex(0x3ee070), paint::hex(0x0a6a2a)},  // 3 green
        {paint::hex(0x30d8ff), paint::hex(0x00607f)},  // 4 cyan
        {paint::hex(0x4068ff), paint::hex(0x101c8a)},  // 5 blue
        {paint::hex(0xb450ff), paint::hex(0x4a108a)},  // 6 purple
        {paint::hex(0xb8c0dc), paint::hex(0x505878)},  // 7 white
        {paint::hex(0xff5ec8), paint::hex(0x8a1060)},  // 8 rose
    };
    // Any index outside 0..8 falls back to entry 7. For example, bullet_hue(-1) and bullet_hue(12)
    // both return the same pair as bullet_hue(7).
    return kHues[colour < 0 || colour > 8 ? 7 : colour];
}

// Draws body at (x, y) together with its outer glow. It first clips to a body-sized rectangle at
// that spot, so the blurred halo that outer_glow spreads beyond the body cannot bleed into
// neighbouring cells of the sheet.
void glow_into_cell(cairo_t* sheet, cairo_surface_t* body, double x, double y, paint::Rgb glow,
                    int radius, double alpha) {
    const int w = cairo_image_surface_get_width(body);
    const int h = cairo_image_surface_get_height(body);
    cairo_save(sheet);
    cairo_rectangle(sheet, x, y, w, h);
    cairo_clip(sheet);
    paint::outer_glow(sheet, body, x, y, glow, radius, alpha);
    // Restoring here drops the clip, so later drawing on the sheet is unclipped again.
    cairo_restore(sheet);
}

}  // namespace sprites

void gen_sprites(const std::string& data_dir) {
    // Every sprite family is given the img subfolder of data_dir, not data_dir itself.
    const std::string img = data_dir + "/img";
    sprites::draw_bullets(img);
    sprites::draw_players(img);
    sprites::draw_bosses(img);
    sprites::draw_enemies(img);
    sprites::draw_effects(img);
}
