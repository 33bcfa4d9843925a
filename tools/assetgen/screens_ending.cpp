// The ending: dawn over the closed Tidegate, a rising layer of lantern light, the story
// lines and the closing lines.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "screens.h"

namespace screens {
namespace {

// Rows above this y are shaded as sky and rows from it down as sea. The gate's base and the
// village hill are placed relative to it. It is a double, so y / kHorizon divides in floating
// point.
constexpr double kHorizon = 318;

// Builds the dawn scene in layers, each painted over the last: a per-pixel sky and sea, then with
// cairo the shut gate, the village hill and houses, the arc of homing lanterns, and a dark wash on
// the left. The result is saved as other/ending1.png.
void ending1(const std::string& dir) {
    Canvas c(640, 480);
    shade(c.surface(), [](int x, int y) {
        // Sky: t runs from 0 at the top row to just under 1 at the horizon. At y = 159, t = 0.5:
        // the base blend weight is 0.5^1.2 ≈ 0.44 and the warm tint is 0.5^5 * 0.85 ≈ 0.027, so
        // the orange only shows close to the horizon.
        if (y < kHorizon) {
            const double t = y / kHorizon;
            Rgb c = paint::mix(hex(0x0c0f33), hex(0x4a3a78), std::pow(t, 1.2));
            c = paint::mix(c, hex(0xf0a070), std::pow(t, 5) * 0.85);
            // A flattened Gaussian glow centred on the gate at (470, horizon), with weight 0.7 at
            // its centre. The 1800 divisor against 9000 makes it fall off about twice as fast
            // vertically as horizontally.
            const double dx = x - 470.0, dy = y - kHorizon;
            c = paint::mix(c, hex(0xffd8a0),
                           0.7 * std::exp(-(dx * dx / 9000.0 + dy * dy / 1800.0)));
            const double cl = paint::fbm(1301, x / 150.0, y / 28.0, 4);
            // Cloud bands appear only where the noise exceeds 0.52, reaching full strength near
            // 0.85, and they are dimmed toward the top. For cl = 0.7 at t = 0.5: 0.54 * 0.65 ≈
            // 0.35, so the final blend weight is ≈ 0.25.
            const double band = std::clamp((cl - 0.52) * 3.0, 0.0, 1.0) * (0.3 + 0.7 * t);
            c = paint::mix(c, paint::mix(hex(0x6a4a8a), hex(0xffb890), t * t), band * 0.7);
            return Rgba{c.r, c.g, c.b, 1};
        }
        // Sea: d is 0 at the horizon and nears 1 at the bottom row.
        const double d = (y - kHorizon) / (480 - kHorizon);
        Rgb c = paint::mix(hex(0x3a3466), hex(0x0a0c24), std::pow(d, 0.5));
        // The x scale of the ripples widens with depth, from 30 at the horizon to 130 at the
        // bottom. The y coordinate grows as sqrt(d), which crowds the ripples together near the
        // horizon.
        const double w = paint::fbm(1302, x / (30 + 100 * d), std::pow(d, 0.5) * 80, 3);
        // A column of light under x = 470 that widens with depth. Glints need w > 0.4: at w = 0.6
        // the term is (0.2 * 2)^2 = 0.16, and with col = 1 the blend weight is 0.24.
        const double col = std::exp(-std::pow((x - 470.0) / (30 + 90 * d), 2));
        c = paint::mix(c, hex(0xffd0a0),
                       std::min(1.0, col * std::pow(std::max(0.0, w - 0.4) * 2, 2) * 1.5));
        return Rgba{c.r, c.g, c.b, 1};
    });
    // Everything from here is drawn with cairo over the shaded sky and sea.
    cairo_t* cr = c.cr();
    // The Tidegate on the horizon, shut: two posts and a lintel, doors closed.
    const double gx = 470, gb = kHorizon + 2;
    // Two 10-px posts, 70 tall, and the 72-px closed doors between them are filled together in one
    // call.
    cairo_set_source_rgba(cr, 0.08, 0.04, 0.1, 1);
    cairo_rectangle(cr, gx - 46, gb - 70, 10, 70);
    cairo_rectangle(cr, gx + 36, gb - 70, 10, 70);
    cairo_rectangle(cr, gx - 36, gb - 58, 72, 58);
    cairo_fill(cr);
    // The lintel's top edge curves from gx-62 to gx+62 and its straight bottom edge sits 4 px in
    // from each end.
    cairo_move_to(cr, gx - 62, gb - 78);
    cairo_curve_to(cr, gx - 20, gb - 72, gx + 20, gb - 72, gx + 62, gb - 78);
    cairo_line_to(cr, gx + 58, gb - 70);
    cairo_line_to(cr, gx - 58, gb - 70);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Door seams and bands, touched by the dawn.
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0.95, 0.55, 0.45, 0.5);
    // The +0.5 offsets centre the 1-px strokes on pixel rows and columns so they stay one pixel
    // wide. The three bands sit at gb-46, gb-30 and gb-14.
    cairo_move_to(cr, gx + 0.5, gb - 56);
    cairo_line_to(cr, gx + 0.5, gb);
    for (int b = 0; b < 3; ++b) {
        cairo_move_to(cr, gx - 34, gb - 46 + b * 16 + 0.5);
        cairo_line_to(cr, gx + 34, gb - 46 + b * 16 + 0.5);
    }
    // One stroke draws the door seam and all three bands.
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 0.9, 0.35, 0.3, 0.6);
    cairo_rectangle(cr, gx - 60, gb - 78, 120, 2);
    cairo_fill(cr);
    // The village on the left shore: a hill of houses, their windows lit again.
    cairo_move_to(cr, 0, kHorizon + 40);
    cairo_curve_to(cr, 120, kHorizon + 20, 260, kHorizon + 60, 360, kHorizon + 86);
    cairo_line_to(cr, 360, 480);
    cairo_line_to(cr, 0, 480);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.03, 0.02, 0.07, 1);
    cairo_fill(cr);
    rng_t rng(1303);
    struct House {
        double x, base, w, h;
    };
    // Each entry is x, base, w, h. Entries are drawn in array order, so the lower-based houses
    // further down the list overlap the earlier ones.
    const House houses[] = {{6, 360, 44, 26},   {44, 356, 50, 30},  {92, 361, 40, 22},
                            {128, 364, 56, 28}, {178, 372, 42, 20}, {214, 378, 48, 24},
                            {258, 388, 36, 18}, {20, 398, 52, 30},  {80, 402, 46, 26},
                            {150, 408, 54, 28}, {220, 416, 40, 22}};
    for (const House& h : houses) {
        // The wall runs 40 px below base into the hill. It shares one path and one fill with the
        // roof triangle, which overhangs 6 px on each side and peaks 0.42 * w above the wall top.
        cairo_rectangle(cr, h.x, h.base - h.h, h.w, h.h + 40);
        cairo_move_to(cr, h.x - 6, h.base - h.h + 2);
        cairo_line_to(cr, h.x + h.w * 0.5, h.base - h.h - h.w * 0.42);
        cairo_line_to(cr, h.x + h.w + 6, h.base - h.h + 2);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.05, 0.03, 0.1, 1);
        cairo_fill(cr);
        // Roof edge caught by the dawn.
        cairo_move_to(cr, h.x - 6, h.base - h.h + 2);
        cairo_line_to(cr, h.x + h.w * 0.5, h.base - h.h - h.w * 0.42);
        cairo_line_to(cr, h.x + h.w + 6, h.base - h.h + 2);
        cairo_set_source_rgba(cr, 0.9, 0.6, 0.5, 0.35);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // Window count is w / 18 rounded down: w 44 gives 2, w 36 gives 2 and w 56 gives 3.
        // Windows start 8 px in, 18 px apart, with their tops 55% of the wall height above the
        // base.
        const int windows = static_cast<int>(h.w / 18);
        for (int k = 0; k < windows; ++k) {
            const double wx = h.x + 8 + k * 18, wy = h.base - h.h * 0.55;
            paint::halo(cr, wx + 2.5, wy + 3, 12, kAmber, 0.5);
            cairo_rectangle(cr, wx, wy, 5, 6);
            paint::set(cr, hex(0xffd890));
            cairo_fill(cr);
        }
        // A lantern home on its hook under the eaves.
        const double lx = h.x + h.w - 5, ly = h.base - h.h + 7;
        paint::halo(cr, lx, ly, 10, kAmber, 0.7);
        paint::ellipse_path(cr, lx, ly, 2.6, 3.4);
        paint::set(cr, hex(0xffb04a));
        cairo_fill(cr);
    }
    // Lanterns flying home: an arc from the gate to the village.
    for (int i = 0; i < 26; ++i) {
        const double t = rng.uniform();
        const double x = gx - t * 380 + rng.uniform(-30, 30);
        const double y = kHorizon - 40 - std::sin(t * kPi) * 150 + rng.uniform(-25, 25);
        const double s = 0.6 + rng.uniform(0, 0.8);
        paint::halo(cr, x, y, 16 * s, kAmber, 0.45);
        paint::glow_orb(cr, x, y, 3.5 * s, hex(0xff9a3a), 0.5, 0.95);
    }
    // Shade the left for the story text.
    cairo_pattern_t* p =
        paint::linear(0, 0, 300, 0, {{0, hexa(0x04040e, 0.55)}, {1, hexa(0x04040e, 0)}});
    paint::set_pattern(cr, p);
    cairo_rectangle(cr, 0, 0, 300, 480);
    cairo_fill(cr);
    c.save(img(dir, "other/ending1.png"));
}

// A 640x256 strip meant to repeat vertically: a faint noise haze plus 90 glowing motes. Motes near
// the top or bottom edge are also drawn one tile height away, so they continue across the seam.
void ending2(const std::string& dir) {
    // Rising motes and petals of light; a 256-px vertical tile.
    constexpr int kW = 640, kH = 256, kPy = 2;
    Canvas c(kW, kH);
    shade(c.surface(), [](int x, int y) {
        // y is scaled so the noise spans kPy units over the tile's 256 rows, and kPy is also
        // passed to tile_fbm.
        const double n = tile_fbm(1401, x / 110.0, y * kPy / static_cast<double>(kH), 1000, kPy, 4);
        // The haze alpha is 0 for n ≤ 0.5 and is capped at 0.12. For example, n = 0.6 gives 0.08.
        const double a = std::clamp((n - 0.5) * 0.8, 0.0, 0.12);
        return Rgba{0.85, 0.7, 0.9, a};
    });
    cairo_t* cr = c.cr();
    rng_t rng(1402);
    for (int i = 0; i < 90; ++i) {
        const double x = rng.uniform(0, kW), y = rng.uniform(0, kH);
        const double r = rng.uniform(0.8, 2.6);
        const Rgb col = rng.uniform() < 0.7 ? hex(0xffc47a) : hex(0xbfe8ff);
        // Copies at y-256, y and y+256 are kept only if the centre is within 20 px of the tile.
        // The copy above survives only for y ≥ 236 and the copy below only for y ≤ 20; 20 px
        // covers the largest halo, 2.6 * 5 = 13 px.
        for (int j = -1; j <= 1; ++j) {
            const double yy = y + j * kH;
            if (yy < -20 || yy > kH + 20) continue;
            paint::halo(cr, x, yy, r * 5, col, 0.4);
            paint::ellipse_path(cr, x, yy, r * 0.7, r * 0.7);
            paint::set(cr, paint::lighten(col, 0.5), 0.95);
            cairo_fill(cr);
        }
    }
    c.save(img(dir, "other/ending2.png"));
}

// The look of every story line: white fading to cream, a 2.6-px dark outline and a dark violet
// glow of radius 3.
Look story_look() {
    Look l;
    l.top = hexa(0xffffff, 1);
    l.bottom = hexa(0xffe6c0, 1);
    l.outline = hexa(0x0a0818, 1);
    l.outline_w = 2.6;
    l.glow = hex(0x1a1040);
    l.glow_r = 3;
    l.glow_alpha = 0.8;
    return l;
}

// Splits s into at most two lines that fit w at font f (shrinking f if it must).
std::vector<std::string> wrap2(cairo_t* cr, Font& f, const std::string& s, double w) {
    // f is a reference, so the caller reads the size that finally fitted. Each failed try shrinks
    // it by 0.5. If nothing fits down to 8, s is returned whole and f is left one step below the
    // last size tried.
    for (; f.size >= 8; f.size -= 0.5) {
        if (text_width(cr, f, s) <= w) return {s};
        // Best break: the space that balances the two halves.
        size_t best = std::string::npos;
        double best_score = 1e9;
        // Every space is tried as the break, and the space itself is dropped. Both halves must fit
        // within w, and the smallest width difference wins. The comparison is strict, so on a tie
        // the earliest space is kept.
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != ' ') continue;
            const double a = text_width(cr, f, s.substr(0, i)),
                         b = text_width(cr, f, s.substr(i + 1));
            if (a <= w && b <= w && std::fabs(a - b) < best_score) {
                best_score = std::fabs(a - b);
                best = i;
            }
        }
        if (best != std::string::npos) return {s.substr(0, best), s.substr(best + 1)};
    }
    return {s};
}

// Renders n lines into a single column of n cells, each cw by ch, one line per cell, with lines
// wrapped to at most two rows. lines must hold at least n entries.
void line_cells(const std::string& path, int cw, int ch, const char* const* lines, int n,
                double size, bool italic) {
    Canvas c(cw, ch * n);
    cairo_t* cr = c.cr();
    small_text_mode(cr, false);
    for (int i = 0; i < n; ++i) {
        paint::CellScope s(cr, paint::cell(i, 1, cw, ch));
        // A fresh Font for each line, so a size that wrap2 shrank for one line does not carry over
        // to the next.
        Font f{kSerif, size, false, italic};
        const std::vector<std::string> rows = wrap2(cr, f, lines[i], cw - 6);
        const double lead = f.size * 1.18;
        // Centres the block of rows vertically in the cell. With ch 40 and size 14, one row has
        // its baseline at 20 + 4.76 = 24.76. Two rows (lead 16.52) start at 16.5 and 33.02.
        double y = ch * 0.5 + f.size * 0.34 - (rows.size() - 1) * lead * 0.5;
        for (const std::string& r : rows) {
            text(cr, f, story_look(), r, 3, y);
            y += lead;
        }
    }
    c.save(path);
}

void ending3(const std::string& dir) {
    // Groups on screen: {0,1} {2} {3} {4,5} {6,7} {8,9} {10,11} {12,13,14} {15,16}, then 17.
    const char* lines[18] = {
        "When the keeper's lamp turned back to shore,", "the sea beneath the shrine lay still.",
        "Beyond it, the Tidegate stood open.",      "She set both hands on its cold, wet doors.",
        "The gate was older than the village,",     "older than the first lantern ever lit.",
        "Salt ran from its hinges like tears,",     "and slowly, slowly, the doors swung shut.",
        "On the far water, the lanterns stirred.",  "One by one they rose from the dark tide,",
        "drifting up on the warm night wind,",      "back toward the windows they had left.",
        "Each one found its house and its hook,",   "and each small flame burned steady there",
        "as if it had never wandered at all.",      "She watched from the gate until dawn,",
        "then walked home along the ebbing sand.",  "The gate is shut. The lanterns are home.",
    };
    // 18 cells of 185x40 give a 185x720 image, at size 14, upright.
    line_cells(img(dir, "other/ending3.png"), 185, 40, lines, 18, 14, false);
}

void ending4(const std::string& dir) {
    // Cell 0 the closing caption (bottom right); cells 1-3 the Normal, Hard, Lunatic lines.
    const char* lines[4] = {
        "~ Thank you for playing ~",
        "Cleared on Normal: the tide bows to you.",
        "Cleared on Hard: the sea will remember you.",
        "Cleared on Lunatic: even the moon looks away.",
    };
    // Four rows of 35 px, 197 wide.
    Canvas c(197, 140);
    cairo_t* cr = c.cr();
    small_text_mode(cr, false);
    for (int i = 0; i < 4; ++i) {
        paint::CellScope s(cr, paint::cell(i, 1, 197, 35));
        if (i == 0) {
            // The caption is fitted to 190 px from italic serif 16 and centred at x 98.5, the
            // middle of the 197-px cell.
            Font f = fit(cr, {kSerif, 16, false, true}, lines[0], 190);
            text(cr, f, look_gold(2.6, 4, 0.6), lines[0], 98.5, 23, Align::centre);
            continue;
        }
        Font f{kSerif, 13.5, false, true};
        // Wrap width 191 leaves 3 px of margin on each side. The baseline is centred on 17.5, half
        // the 35-px row, in the same way as line_cells.
        const std::vector<std::string> rows = wrap2(cr, f, lines[i], 191);
        Look l = look_moon(2.4, 3, 0.5);
        const double lead = f.size * 1.15;
        double y = 17.5 + f.size * 0.34 - (rows.size() - 1) * lead * 0.5;
        for (const std::string& r : rows) {
            text(cr, f, l, r, 3, y);
            y += lead;
        }
    }
    c.save(img(dir, "other/ending4.png"));
}

}  // namespace

// Each call builds and saves its own image, so none depends on another.
void gen_ending(const std::string& dir) {
    ending1(dir);
    ending2(dir);
    ending3(dir);
    ending4(dir);
}

}  // namespace screens
