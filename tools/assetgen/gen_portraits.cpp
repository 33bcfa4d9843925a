// Dialogue portraits (face/), boss name plates and the character-select art (other/psel*).
//
// Cast, portrait rows and palettes (the dialogue scripts and the sprites follow this table):
//
//   story.character  files      boss kind  who (name plate)                          palette
//   0                face00a-d  -          Tavel, lantern shrine maiden (player 0)    auburn hair,
//   amber eyes,
//                                                                                     white/red
//                                                                                     miko, amber
//                                                                                     lantern
//   1                face01a-f  -          Oleska, sea witch (player 1)               teal hair,
//   wide indigo hat,
//                                                                                     indigo dress,
//                                                                                     sea-glass
//                                                                                     eyes
//   2                face02a-f  -          Kyuna, moon girl (player 2)                silver-white
//   hair, violet
//                                                                                     eyes,
//                                                                                     white/violet,
//                                                                                     ribbons
//   10               face10*    0          Hozuki, Lantern-Keeper Kitsune (name10)    cream-gold
//   hair, fox ears,
//                                          stage 1 mid-boss and boss                 plum kimono,
//                                          orange lanterns
//   11               face11*    1          Senba, Paper-Crane Shikigami (name11)     paper white,
//   crane red,
//                                          stage 2 mid-boss                          black ink
//                                          accents
//   12               face12*    2          Shizune, Priestess of the Drowned Bell    sea-black
//   hair, verdigris
//                                          (name12) stage 2 boss, stage 3 mid-boss   bronze bells,
//                                          pale robes
//   14               face14*    4          Aurelle, Lighthouse Spirit of the         white-gold
//   hair, navy coat,
//                                          Tidegate (name14) stage 3 boss            brass, lens
//                                          halo, gold eyes
//   15               face15*    5          Mizuchi, Oracle of the Deep Tide          indigo hair
//   with glowing
//                                          (name15) Extra boss                       cyan tips,
//                                          coral horns
//   16               face20*    6          Hozuki unbound (no plate; the game shows  as Hozuki,
//   blue foxfire,
//                                          kind 0's label) Extra mid-boss            glowing eyes
//
// Face letters mean the same expression for everyone (face index = letter - 'a'):
//   a normal   b smile   c surprised   d angry   e troubled (sweat)   f smug / sly   g fierce
//   (battle)
//
// Every portrait faces the middle of the play field as the game shows it. In the files Tavel,
// Kyuna and rows 10, 11, 16 face right, Oleska and rows 12, 14, 15 face left (the game mirrors
// Oleska on the left side and rows 10, 11, 16 on the right).
#include <cstdio>
#include <string>

#include "gen.h"
#include "paint.h"
#include "portraits_kit.h"

using namespace portrait;

namespace {

constexpr int kFaceW = 208, kFaceH = 256;  // the dialogue layout centres a 208x256 picture

struct Row {
    const char* file;   // file stem under face/, e.g. "face10"
    const char* faces;  // letters present
    bool face_left;     // drawn facing left in the file
    void (*draw)(cairo_t*, int);
};

void hozuki(cairo_t* cr, int face) { draw_hozuki(cr, face, false); }
void hozuki_unbound(cairo_t* cr, int face) { draw_hozuki(cr, face, true); }

constexpr Row kRows[] = {
    {"face00", "abcd", false, draw_tavel},    {"face01", "abcdef", true, draw_oleska},
    {"face02", "abcdef", false, draw_kyuna},  {"face10", "abde", false, hozuki},
    {"face11", "af", false, draw_senba},      {"face12", "abcfg", true, draw_shizune},
    {"face14", "abef", true, draw_aurelle},   {"face15", "abcdg", true, draw_mizuchi},
    {"face20", "abc", false, hozuki_unbound},
};

// Renders one figure: design space scaled by `scale`, shifted by (ox, oy), mirrored if asked.
void render(paint::Canvas& c, void (*draw)(cairo_t*, int), int face, bool face_left, double scale,
            double ox, double oy) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    if (face_left) {
        cairo_translate(cr, c.w(), 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, scale, scale);
    draw(cr, face);
    cairo_restore(cr);
}

}  // namespace

void gen_portraits(const std::string& data_dir) {
    const std::string img = data_dir + "/img/";
    for (const Row& r : kRows) {
        for (const char* p = r.faces; *p; ++p) {
            paint::Canvas c(kFaceW, kFaceH);
            render(c, r.draw, *p - 'a', r.face_left, 1.0, 0, 0);
            fade_bottom(c.cr(), kFaceW, kFaceH, 30);
            c.save(img + "face/" + r.file + std::string(1, *p) + ".png");
        }
    }
}
