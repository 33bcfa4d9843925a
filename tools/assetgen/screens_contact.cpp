// The contact sheet: every image of data/img on one PNG, with its cell grid and its name, for
// reviewing the art at a glance. Small sheets are enlarged (nearest neighbour) to be legible.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gen.h"
#include "paint.h"

namespace {

// Cell grids the game cuts from the sheets: cols x rows cells of cw x ch from (x0,y0).
// A sheet may have several grids (enemy/all.png); sheets not listed are loaded whole.
struct Grid {
    const char* file;
    int x0, y0, cw, ch, cols, rows;
};
// Each entry whose file equals an item's relative path is drawn, so enemy/all.png gets three
// overlapping grids on one image. Offsets and cell sizes are in source pixels and are multiplied
// by the item's scale when drawn.
constexpr Grid kGrids[] = {
    {"other/board02.png", 0, 0, 18, 20, 3, 1},     {"player/00.png", 0, 0, 32, 48, 8, 3},
    {"player/01.png", 0, 0, 32, 48, 8, 3},         {"player/02.png", 0, 0, 32, 48, 8, 3},
    {"enemy/all.png", 0, 288, 32, 32, 12, 5},      {"enemy/all.png", 0, 448, 64, 64, 8, 1},
    {"enemy/all.png", 384, 320, 64, 64, 2, 2},     {"enemy/ball.png", 0, 0, 32, 32, 2, 2},
    {"enemy/circle.png", 0, 0, 32, 32, 3, 1},      {"enemy/gas0.png", 0, 0, 32, 32, 8, 1},
    {"enemy/gas1.png", 0, 0, 32, 32, 8, 1},        {"enemy/gas2.png", 0, 0, 32, 32, 8, 1},
    {"enemy/gas3.png", 0, 0, 32, 32, 8, 1},        {"enemy/bird.png", 0, 0, 32, 32, 12, 1},
    {"bullet/00.png", 0, 0, 12, 12, 8, 1},         {"bullet/01.png", 0, 0, 18, 18, 8, 1},
    {"bullet/02.png", 0, 0, 19, 19, 8, 1},         {"bullet/03.png", 0, 0, 31, 31, 8, 1},
    {"bullet/04.png", 0, 0, 64, 64, 4, 1},         {"bullet/05.png", 0, 0, 13, 18, 8, 1},
    {"bullet/06.png", 0, 0, 16, 16, 8, 1},         {"bullet/07.png", 0, 0, 16, 16, 9, 1},
    {"bullet/08.png", 0, 0, 48, 48, 8, 1},         {"bullet/09.png", 0, 0, 48, 48, 4, 1},
    {"bullet/11.png", 0, 0, 32, 32, 8, 1},         {"bullet/99.png", 0, 0, 32, 32, 8, 1},
    {"bullet/l0.png", 0, 0, 16, 16, 8, 1},         {"effect/00.png", 0, 0, 64, 64, 4, 1},
    {"effect/10.png", 0, 0, 96, 96, 3, 1},         {"other/num00.png", 0, 0, 8, 9, 11, 1},
    {"other/num01.png", 0, 0, 16, 20, 10, 1},      {"other/num02.png", 0, 0, 11, 12, 10, 1},
    {"other/num03.png", 0, 0, 8, 8, 10, 1},        {"other/num04.png", 0, 0, 27, 33, 11, 1},
    {"other/num05.png", 0, 0, 8, 8, 10, 1},        {"other/item01.png", 0, 0, 32, 32, 9, 1},
    {"other/dif.png", 0, 0, 67, 16, 1, 5},         {"player/dot00.png", 0, 0, 64, 62, 1, 1},
    {"other/mini_name.png", 0, 0, 128, 10, 1, 6},  {"other/titletip00.png", 0, 0, 157, 37, 1, 7},
    {"other/titletip01.png", 0, 0, 240, 84, 1, 5}, {"other/titletip03.png", 0, 0, 244, 37, 1, 6},
    {"other/titletip04.png", 0, 0, 230, 37, 1, 7}, {"other/timeout.png", 0, 0, 200, 32, 1, 10},
    {"other/ending3.png", 0, 0, 185, 40, 1, 18},   {"other/ending4.png", 0, 0, 197, 35, 1, 4},
    {"other/font00.png", 0, 0, 14, 14, 18, 6},     {"other/sub00.png", 0, 0, 128, 50, 1, 4},
};

// An item wider than this still gets a shelf of its own, because packing only wraps when x is past
// the left margin.
constexpr int kSheetW = 2200;
// Band above each image that holds its label; the label's baseline sits 12 px into it.
constexpr int kLabelH = 16;
// Used for the sheet margin and for the space between items and between shelves.
constexpr int kGap = 14;

// Owns its surface s from loading until draw_sheet destroys every surface after drawing.
struct Item {
    std::string rel;
    cairo_surface_t* s;
    int scale;
    // w is at least 190 so the label has room; h is the scaled image height plus kLabelH.
    int x, y, w, h;  // placed box including the label
};

// Picks the enlargement from the longer side: up to 90 gives 4, up to 300 gives 2, otherwise 1. A
// 64x62 sheet becomes 256x248; a 360x88 one stays as is.
int scale_for(int w, int h) {
    const int m = std::max(w, h);
    return m <= 90 ? 4 : (m <= 300 ? 2 : 1);
}

// The clip keeps the last partial row and column of 8 px squares inside the box.
void checker(cairo_t* cr, int x, int y, int w, int h) {
    constexpr int kSq = 8;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * kSq < h; ++j)
        for (int i = 0; i * kSq < w; ++i) {
            const double v = (i + j) % 2 ? 0.16 : 0.22;
            cairo_set_source_rgb(cr, v, v, v + 0.03);
            cairo_rectangle(cr, x + i * kSq, y + j * kSq, kSq, kSq);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

void draw_item(cairo_t* cr, const Item& it) {
    const int iw = cairo_image_surface_get_width(it.s), ih = cairo_image_surface_get_height(it.s);
    const int ox = it.x, oy = it.y + kLabelH;
    checker(cr, ox, oy, iw * it.scale, ih * it.scale);
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, it.scale, it.scale);
    cairo_set_source_surface(cr, it.s, 0, 0);
    // Nearest filtering keeps pixel edges hard when scaled up; cairo's default filter would blur
    // them.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    // Cell grid.
    cairo_set_line_width(cr, 1);
    bool gridded = false;
    for (const Grid& g : kGrids) {
        if (it.rel != g.file) continue;
        gridded = true;
        cairo_set_source_rgba(cr, 1, 0.2, 0.8, 0.75);
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.cols; ++c) {
                // The +0.5 offset and -1 size put the 1 px stroke on pixel centres inside each
                // cell. For example, a 32 px cell at scale 2 becomes a 63 px rectangle, so
                // neighbouring outlines don't overlap.
                cairo_rectangle(cr, ox + (g.x0 + c * g.cw) * it.scale + 0.5,
                                oy + (g.y0 + r * g.ch) * it.scale + 0.5, g.cw * it.scale - 1,
                                g.ch * it.scale - 1);
            }
        cairo_stroke(cr);
    }
    // Sheets with no grid entry get a cyan outline of the whole image instead of magenta cells.
    if (!gridded) {
        cairo_set_source_rgba(cr, 0.3, 0.9, 1, 0.6);
        cairo_rectangle(cr, ox + 0.5, oy + 0.5, iw * it.scale - 1, ih * it.scale - 1);
        cairo_stroke(cr);
    }
    char label[256];
    // For example, "player/00.png  256x144  (x2)": its longer side is 256, which is 300 or less,
    // so the scale is 2. snprintf cuts the label off at 255 characters.
    std::snprintf(label, sizeof label, "%s  %dx%d%s", it.rel.c_str(), iw, ih,
                  it.scale > 1 ? (it.scale == 2 ? "  (x2)" : "  (x4)") : "");
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 11);
    cairo_set_source_rgb(cr, 0.95, 0.9, 0.7);
    cairo_move_to(cr, ox, it.y + 12);
    cairo_show_text(cr, label);
}

int draw_sheet(const std::string& data_dir, const std::string& out_png) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(data_dir) / "img";
    std::vector<std::string> files;
    std::error_code ec;
    // Passing ec makes a missing or unreadable img folder end the loop instead of throwing. An
    // empty list then returns 1 below.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".png")
            files.push_back(fs::relative(it->path(), root).generic_string());
    }
    if (files.empty()) {
        std::fprintf(stderr, "assetgen: no images under %s\n", root.c_str());
        return 1;
    }
    // Sorting fixes the layout order, since directory iteration order is unspecified.
    std::sort(files.begin(), files.end());
    std::vector<Item> items;
    for (const std::string& rel : files) {
        cairo_surface_t* s = cairo_image_surface_create_from_png((root / rel).c_str());
        // An unreadable file is reported and skipped; the sheet is still drawn from the others.
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "assetgen: cannot read %s\n", rel.c_str());
            cairo_surface_destroy(s);
            continue;
        }
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        const int sc = scale_for(w, h);
        items.push_back({rel, s, sc, 0, 0, std::max(w * sc, 190), h * sc + kLabelH});
    }
    // Shelf packing, in name order.
    int x = kGap, y = kGap, shelf = 0;
    for (Item& it : items) {
        // Wraps when the item plus the right gap would pass kSheetW. For example, at x 2000 a 190
        // px item needs 2204, so it starts a new shelf at y + shelf + kGap.
        if (x + it.w + kGap > kSheetW && x > kGap) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        it.x = x;
        it.y = y;
        x += it.w + kGap;
        // The shelf height is the tallest item placed on the current row.
        shelf = std::max(shelf, it.h);
    }
    const int total_h = y + shelf + kGap;
    paint::Canvas sheet(kSheetW, total_h);
    sheet.fill(paint::hex(0x101018));
    for (const Item& it : items) draw_item(sheet.cr(), it);
    // Surfaces are freed only after every item has been drawn.
    for (Item& it : items) cairo_surface_destroy(it.s);
    return sheet.save(out_png) ? 0 : 1;
}

}  // namespace

// A non-empty data_dir is read as it is; an empty one makes a scratch folder, generates every
// image into it, draws the sheet from it, then deletes it.
int contact_sheet(const std::string& data_dir, const std::string& out_png) {
    if (!data_dir.empty()) return draw_sheet(data_dir, out_png);
    // No data folder given: draw every image into a scratch folder first.
    std::string tmpl = (std::filesystem::temp_directory_path() / "assetgen-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so tmpl then holds the created folder's path.
    if (!mkdtemp(tmpl.data())) {
        std::perror("assetgen: mkdtemp");
        return 1;
    }
    for (const char* sub : {"img/player", "img/enemy", "img/bullet", "img/effect", "img/other",
                            "img/back", "img/face"}) {
        std::filesystem::create_directories(tmpl + "/" + sub);
    }
    gen_sprites(tmpl);
    gen_screens(tmpl);
    gen_portraits(tmpl);
    // The result is kept so the scratch folder is removed whatever draw_sheet returned; remove_all
    // with ec does not throw.
    const int rc = draw_sheet(tmpl, out_png);
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
    return rc;
}
