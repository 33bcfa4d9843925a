// Dialogue portraits (face/), boss name plates and the character-select art (other/psel*).
//
// Cast, portrait rows and palettes (the dialogue scripts and the sprites follow this list).
// story.character -> files, boss kind, who, palette:
//   0  face00a-d  Tavel, lantern shrine maiden (player 0): auburn hair, amber eyes, white and
//                 red miko dress, big red bow, amber paper lanterns.
//   1  face01a-f  Oleska, sea witch (player 1): teal hair, wide indigo hat with a starfish,
//                 indigo dress with a teal sailor collar, sea-glass eyes.
//   2  face02a-f  Kyuna, moon girl (player 2): silver-white hime cut, violet eyes, white and
//                 violet dress, long violet ribbons, crescent moons.
//   10 face10*    boss kind 0, stage 1 mid-boss and boss: Hozuki, Lantern-Keeper Kitsune
//                 (name10). Cream-gold hair, fox ears and tail, plum kimono, orange lanterns.
//   11 face11*    boss kind 1, stage 2 mid-boss: Senba, Paper-Crane Shikigami (name11).
//                 Ink-black bob, paper-white robe and folded wings, crane-red crest, red eyes.
//   12 face12*    boss kind 2, stage 2 boss and stage 3 mid-boss: Shizune, Priestess of the
//                 Drowned Bell (name12). Sea-black hair, bronze bells, pale robe, veil.
//   14 face14*    boss kind 4, stage 3 boss: Aurelle, Lighthouse Spirit of the Tidegate
//                 (name14). White-gold ponytail, lens halo, navy greatcoat, brass, gold eyes.
//   15 face15*    boss kind 5, Extra boss: Mizuchi, Oracle of the Deep Tide (name15).
//                 Indigo hair with glowing cyan tips, coral horns, fins, dark robe, pearls.
//   16 face20*    boss kind 6, Extra mid-boss: Hozuki unbound (no plate of her own; the game
//                 shows kind 0's label). Blue foxfire, glowing blue eyes, three tails.
//
// Face letters mean the same expression for everyone (face index = letter - 'a'):
//   a normal  b smile  c surprised  d angry  e troubled (sweat)  f smug/sly  g fierce (battle)
//
// Every portrait faces the middle of the play field as the game shows it. In the files Tavel,
// Kyuna and rows 10, 11, 16 face right, Oleska and rows 12, 14, 15 face left (the game mirrors
// Oleska on the left side and rows 10, 11, 16 on the right).
#include <cmath>
#include <string>
#include <vector>

#include "gen.h"
#include "paint.h"
#include "portraits_kit.h"

using namespace portrait;

namespace {

constexpr int kFaceW = 208, kFaceH = 256;  // the dialogue layout centres a 208x256 picture
constexpr double kFaceFade = 30;           // soft bottom edge, hidden under the text box
constexpr int kSelW = 300, kSelH = 440;    // character-select portrait
constexpr double kSelScale = 1.45;
constexpr int kSelFadeEnd = 350;  // image row where the figure has faded out (screen y 385)
constexpr int kPanelW = 320, kPanelH = 252;  // character-select description
constexpr int kPlateW = 196, kPlateH = 54;   // boss name plate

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
void render(cairo_t* cr, int w, void (*draw)(cairo_t*, int), int face, bool face_left, double scale,
            double ox, double oy) {
    cairo_save(cr);
    if (face_left) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, scale, scale);
    draw(cr, face);
    cairo_restore(cr);
}

// ---- typesetting ----

struct Type {
    const char* family;
    double size;
    bool bold, italic;
};

void text_path(cairo_t* cr, const Type& t, double x, double y, const std::string& s) {
    cairo_select_font_face(cr, t.family,
                           t.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           t.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, t.size);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
}

double text_width(cairo_t* cr, const Type& t, const std::string& s) {
    cairo_select_font_face(cr, t.family,
                           t.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           t.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, t.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

// Text with a dark outline, a vertical gradient fill and a coloured glow, painted on cr.
// x is the left edge, or the centre when centred; y the baseline.
void fancy_text(cairo_t* cr, int w, int h, const Type& t, double x, double y, const std::string& s,
                Rgb top, Rgb bottom, Rgb outline, Rgb glow, int glow_r, bool centred = false) {
    paint::Canvas layer(w, h);
    cairo_t* lc = layer.cr();
    if (centred) x -= text_width(lc, t, s) / 2;
    text_path(lc, t, x, y, s);
    paint::set(lc, outline);
    cairo_set_line_width(lc, std::max(2.0, t.size * 0.12));
    cairo_set_line_join(lc, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(lc);
    cairo_pattern_t* g =
        paint::linear(0, y - t.size * 0.8, 0, y + t.size * 0.1,
                      {{0.0, paint::with_alpha(top, 1)}, {1.0, paint::with_alpha(bottom, 1)}});
    cairo_set_source(lc, g);
    cairo_pattern_destroy(g);
    cairo_fill(lc);
    cairo_surface_flush(layer.surface());
    paint::outer_glow(cr, layer.surface(), 0, 0, glow, glow_r, 0.9);
}

// Plain text (for the small print of the panels), with a soft dark shadow.
void plain_text(cairo_t* cr, const Type& t, double x, double y, const std::string& s, Rgb c) {
    text_path(cr, t, x + 1, y + 1, s);
    paint::set(cr, hex(0x000000), 0.6);
    cairo_fill(cr);
    text_path(cr, t, x, y, s);
    paint::set(cr, c);
    cairo_fill(cr);
}

// ---- character select ----

struct Heroine {
    const char* name;
    const char* title;
    Rgb accent, glow;
    const char* shot_name;
    const char* shot[2];
    const char* bomb_name;
    const char* bomb[2];
};

const Heroine kHeroines[3] = {
    {"Tavel",
     "Lantern Shrine Maiden",
     hex(0xffb648),
     hex(0xe0402a),
     "Lantern Charms",
     {"Unfocused, her charms home in on the nearest", "foe; focused, they fly straight and fast."},
     "Hundred Lantern Procession",
     {"Eight lanterns spiral out, then hunt down foes", "and burst, sweeping bullets away."}},
    {"Oleska",
     "Witch of the Night Sea",
     hex(0x5ee8dc),
     hex(0x2a5ad0),
     "Tidal Ray",
     {"Her familiars pour out sea-light beams that",
      "pierce every foe ahead; focus draws them in."},
     "Maelstrom Pillar",
     {"A pillar of surging tide floods the column and",
      "lifts her up the screen; hold down to stay put."}},
    {"Kyuna",
     "Girl Who Fell from the Moon",
     hex(0xd4b0ff),
     hex(0x8a4ae0),
     "Moonstone Missiles",
     {"Slow missiles that burst on impact; focused,", "crescent needles fan out in a keen spread."},
     "Lunar Halo / Full Moon Night",
     {"Unfocused: a cheap halo that clears bullets.",
      "Focused: full moonlight strikes everything."}},
};

void sel_backdrop(cairo_t* cr, int k) {
    const Heroine& he = kHeroines[k];
    // Elliptical glows that fade out inside the canvas, so no edge shows on the menu.
    cairo_save(cr);
    cairo_translate(cr, kSelW * 0.5, 190);
    cairo_scale(cr, 1.0, 1.3);
    back_glow(cr, 0, 0, kSelW * 0.5 - 2, he.glow, 0.35);
    back_glow(cr, 0, -20, 110, he.accent, 0.25);
    cairo_restore(cr);
    for (int i = 0; i < 9; ++i) {
        const double x = 24 + 252 * paint::rand01(300 + k, i);
        const double y = 30 + 300 * paint::rand01(310 + k, i);
        const double r = 2 + 4 * paint::rand01(320 + k, i);
        switch (k) {
            case 0:
                paper_lantern(cr, x, y, r * 3.2, hex(0xf08a30), hex(0x5a2a10), 0.3);
                break;
            case 1:
                paint::ellipse_path(cr, x, y, r, r);
                paint::set(cr, hex(0xcff8ff), 0.2);
                cairo_fill_preserve(cr);
                paint::set(cr, hex(0xcff8ff), 0.7);
                cairo_set_line_width(cr, 1.0);
                cairo_stroke(cr);
                break;
            default:
                paint::halo(cr, x, y, r * 3, he.accent, 0.5);
                paint::star_path(cr, x, y, 4, r * 1.6, r * 0.4, 0);
                paint::set(cr, hex(0xffffff), 0.9);
                cairo_fill(cr);
                break;
        }
    }
}

void sel_portrait(const std::string& img, int k) {
    paint::Canvas c(kSelW, kSelH);
    sel_backdrop(c.cr(), k);
    const Row& r = kRows[k];
    const int face = k == 1 ? kSmug : kNormal;
    // The menu draws this centred at (163, 255), over the heading's subtitle (down to y 70)
    // and the logo (from y 390): the figure starts below the one and has faded out above the other.
    render(c.cr(), kSelW, r.draw, face, r.face_left, kSelScale, kSelW * 0.5 - 104 * kSelScale, 40);
    fade_bottom(c.cr(), kSelW, kSelFadeEnd, 110);
    cairo_save(c.cr());
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(c.cr(), 0, kSelFadeEnd, kSelW, kSelH - kSelFadeEnd);
    cairo_fill(c.cr());
    cairo_restore(c.cr());
    c.save(img + "other/psel0" + std::to_string(k) + "a.png");
}

void sel_panel(const std::string& img, int k) {
    const Heroine& he = kHeroines[k];
    paint::Canvas c(kPanelW, kPanelH);
    cairo_t* cr = c.cr();
    // Frame: a dark translucent card with an accent border.
    paint::rounded_rect_path(cr, 4, 4, kPanelW - 8, kPanelH - 8, 12);
    cairo_pattern_t* bg = paint::linear(
        0, 0, 0, kPanelH, {{0.0, paint::hexa(0x101634, 0.82)}, {1.0, paint::hexa(0x060818, 0.88)}});
    cairo_set_source(cr, bg);
    cairo_pattern_destroy(bg);
    cairo_fill_preserve(cr);
    paint::set(cr, he.accent, 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    paint::rounded_rect_path(cr, 9, 9, kPanelW - 18, kPanelH - 18, 9);
    paint::set(cr, he.accent, 0.25);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);

    const Type name{"DejaVu Serif", 32, true, false};
    const Type title{"DejaVu Serif", 13, false, true};
    const Type label{"DejaVu Sans", 13, true, false};
    const Type body{"DejaVu Sans", 11, false, false};
    fancy_text(cr, kPanelW, kPanelH, name, 22, 48, he.name, hex(0xffffff),
               paint::lighten(he.accent, 0.3), hex(0x0a0a1a), he.glow, 4);
    plain_text(cr, title, 24, 70, he.title, paint::lighten(he.accent, 0.45));
    cairo_move_to(cr, 20, 82);
    cairo_line_to(cr, kPanelW - 20, 82);
    cairo_pattern_t* rule = paint::linear(
        20, 0, kPanelW - 20, 0,
        {{0.0, paint::with_alpha(he.accent, 0.9)}, {1.0, paint::with_alpha(he.accent, 0.0)}});
    cairo_set_source(cr, rule);
    cairo_pattern_destroy(rule);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);

    auto section = [&](double y, const char* lab, const char* what, const char* const* lines) {
        plain_text(cr, label, 22, y, lab, he.accent);
        plain_text(cr, label, 22 + text_width(cr, label, lab) + 8, y, what, hex(0xffffff));
        for (int i = 0; i < 2; ++i)
            plain_text(cr, body, 26, y + 20 + 16 * i, lines[i], hex(0xd8dcf0));
    };
    section(110, "Shot:", he.shot_name, he.shot);
    section(182, "Bomb:", he.bomb_name, he.bomb);
    c.save(img + "other/psel0" + std::to_string(k) + "b.png");
}

// ---- boss name plates ----

struct Plate {
    const char* file;
    const char* name;
    const char* epithet;
    Rgb top, bottom, glow;
};

const Plate kPlates[] = {
    {"name10", "Hozuki", "Lantern-Keeper Kitsune", hex(0xfff4d8), hex(0xffa040), hex(0xe05010)},
    {"name11", "Senba", "Paper-Crane Shikigami", hex(0xffffff), hex(0xffc8cc), hex(0xd42a3a)},
    {"name12", "Shizune", "Priestess of the Drowned Bell", hex(0xeafff8), hex(0x7ad8c0),
     hex(0x1a7a6a)},
    {"name14", "Aurelle", "Lighthouse Spirit of the Tidegate", hex(0xfffbe8), hex(0xffd060),
     hex(0xc08010)},
    {"name15", "Mizuchi", "Oracle of the Deep Tide", hex(0xe8ffff), hex(0x60e0f0), hex(0x2a40c0)},
};

void name_plate(const std::string& img, const Plate& p) {
    paint::Canvas c(kPlateW, kPlateH);
    cairo_t* cr = c.cr();
    const double cx = kPlateW * 0.5;
    // A fine rule with a lantern-diamond in the middle, between epithet and name.
    cairo_move_to(cr, 14, 19);
    cairo_line_to(cr, kPlateW - 14, 19);
    cairo_pattern_t* rule = paint::linear(14, 0, kPlateW - 14, 0,
                                          {{0.0, paint::with_alpha(p.bottom, 0.0)},
                                           {0.5, paint::with_alpha(p.bottom, 0.9)},
                                           {1.0, paint::with_alpha(p.bottom, 0.0)}});
    cairo_set_source(cr, rule);
    cairo_pattern_destroy(rule);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    const Type epi{"DejaVu Serif", 10.5, false, true};
    const double ew = text_width(cr, epi, p.epithet);
    cairo_rectangle(cr, cx - ew / 2 - 6, 8, ew + 12, 14);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    plain_text(cr, epi, cx - ew / 2, 18, p.epithet, paint::lighten(p.bottom, 0.5));
    const Type big{"DejaVu Serif", 26, true, false};
    fancy_text(cr, kPlateW, kPlateH, big, cx, 46, p.name, p.top, p.bottom, hex(0x08081a), p.glow, 3,
               true);
    c.save(img + "face/" + p.file + ".png");
}

}  // namespace

void gen_portraits(const std::string& data_dir) {
    const std::string img = data_dir + "/img/";
    for (const Row& r : kRows) {
        for (const char* p = r.faces; *p; ++p) {
            paint::Canvas c(kFaceW, kFaceH);
            render(c.cr(), kFaceW, r.draw, *p - 'a', r.face_left, 1.0, 0, 0);
            fade_bottom(c.cr(), kFaceW, kFaceH, kFaceFade);
            c.save(img + "face/" + r.file + std::string(1, *p) + ".png");
        }
    }
    for (int k = 0; k < 3; ++k) {
        sel_portrait(img, k);
        sel_panel(img, k);
    }
    for (const Plate& p : kPlates) name_plate(img, p);
}
