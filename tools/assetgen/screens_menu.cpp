// Menu art: the title logo, the menu background and footer, the screen headings and every
// menu word (title entries, difficulties, options, key configuration, pause and end menus).
#include <cmath>
#include <string>

#include "screens.h"

namespace screens {
namespace {

// ---- the menu background: moonlit sea with a shrine gate and drifting lanterns ----

constexpr double kHorizon = 292;

Rgba sky_at(int x, int y) {
    const double t = y / kHorizon;
    Rgb c = paint::mix(hex(0x060818), hex(0x1b2a5c), std::pow(t, 1.4));
    // Moonlit clouds: fbm bands, brighter near the moon.
    const double n = paint::fbm(7, x / 160.0, y / 46.0, 5);
    const double band = std::max(0.0, n - 0.48) * 2.6;
    const double dx = x - 470.0, dy = y - 92.0;
    const double near = std::exp(-(dx * dx + dy * dy) / (2 * 170.0 * 170.0));
    c = paint::mix(c, paint::mix(hex(0x2a3a78), hex(0xc7d4f4), near * 0.8), std::min(1.0, band));
    // Moon halo.
    c = paint::mix(c, hex(0x9fb6ee), 0.45 * std::exp(-(dx * dx + dy * dy) / (2 * 70.0 * 70.0)));
    return {c.r, c.g, c.b, 1};
}

Rgba sea_at(int x, int y) {
    const double d = (y - kHorizon) / (480 - kHorizon);  // 0 at the horizon
    Rgb c = paint::mix(hex(0x142650), hex(0x050a1a), std::pow(d, 0.6));
    // Ripples, compressed toward the horizon.
    const double ry = std::pow(d, 0.5) * 90;
    const double w = paint::fbm(19, x / (30 + 120 * d), ry, 3);
    // Moon path: a column of broken light under the moon.
    const double col = std::exp(-std::pow((x - 470.0) / (26 + 70 * d), 2));
    const double glint = std::pow(std::max(0.0, w - 0.45) * 2.2, 2);
    c = paint::mix(c, hex(0xdce6ff), std::min(1.0, col * glint * 1.6));
    c = paint::mix(c, hex(0x2f6f8f), glint * 0.25 * (1 - d));
    return {c.r, c.g, c.b, 1};
}

void torii(cairo_t* cr, double cx, double base, double s) {
    const Rgb body = hex(0x2a0a10);
    paint::set(cr, body);
    // Pillars, leaning in slightly.
    for (int k = -1; k <= 1; k += 2) {
        cairo_move_to(cr, cx + k * 40 * s - 5 * s, base);
        cairo_line_to(cr, cx + k * 37 * s - 4 * s, base - 118 * s);
        cairo_line_to(cr, cx + k * 37 * s + 4 * s, base - 118 * s);
        cairo_line_to(cr, cx + k * 40 * s + 5 * s, base);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // Tie beam.
    cairo_rectangle(cr, cx - 50 * s, base - 100 * s, 100 * s, 7 * s);
    cairo_fill(cr);
    // Top beam with upswept ends.
    cairo_move_to(cr, cx - 66 * s, base - 130 * s);
    cairo_curve_to(cr, cx - 30 * s, base - 122 * s, cx + 30 * s, base - 122 * s, cx + 66 * s,
                   base - 130 * s);
    cairo_line_to(cr, cx + 62 * s, base - 119 * s);
    cairo_curve_to(cr, cx + 30 * s, base - 113 * s, cx - 30 * s, base - 113 * s, cx - 62 * s,
                   base - 119 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 3 * s, base - 118 * s, 6 * s, 18 * s);
    cairo_fill(cr);
    // Moonlit rim on the right edges.
    cairo_set_source_rgba(cr, 0.95, 0.45, 0.35, 0.45);
    cairo_set_line_width(cr, 1.2 * s);
    for (int k = -1; k <= 1; k += 2) {
        cairo_move_to(cr, cx + k * 37 * s + 4 * s, base - 116 * s);
        cairo_line_to(cr, cx + k * 40 * s + 5 * s, base - 4 * s);
        cairo_stroke(cr);
    }
    // Reflection.
    cairo_save(cr);
    cairo_translate(cr, 0, 2 * base);
    cairo_scale(cr, 1, -1);
    cairo_push_group(cr);
    for (int k = -1; k <= 1; k += 2) {
        cairo_rectangle(cr, cx + k * 40 * s - 5 * s, base - 118 * s, 10 * s, 118 * s);
    }
    cairo_rectangle(cr, cx - 66 * s, base - 130 * s, 132 * s, 12 * s);
    paint::set(cr, hex(0x000000));
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.35);
    cairo_restore(cr);
}

// A floating box lantern (toro) on the water with its broken reflection.
void float_lantern(cairo_t* cr, double x, double y, double s, double warm) {
    const Rgb hot = paint::mix(hex(0xffc46a), hex(0xff7a3a), warm);
    paint::halo(cr, x, y, 18 * s, hot, 0.4);
    // Reflection: a few wobbling dashes below.
    for (int k = 0; k < 4; ++k) {
        const double yy = y + (4 + k * 3.2) * s, hw = (3.4 - k * 0.5) * s;
        const double off = std::sin(x * 0.7 + k * 2.1) * 1.2 * s;
        cairo_rectangle(cr, x - hw + off, yy, hw * 2, 1.3 * s);
        paint::set(cr, hot, 0.5 - k * 0.1);
        cairo_fill(cr);
    }
    // Wooden float, then the paper box glowing from inside.
    cairo_rectangle(cr, x - 4.2 * s, y + 1.6 * s, 8.4 * s, 1.6 * s);
    cairo_set_source_rgba(cr, 0.12, 0.06, 0.04, 0.95);
    cairo_fill(cr);
    cairo_rectangle(cr, x - 3.2 * s, y - 4.4 * s, 6.4 * s, 6.0 * s);
    cairo_pattern_t* b =
        paint::linear(0, y - 4.4 * s, 0, y + 1.6 * s,
                      {{0, paint::hexa(0xfff6dc, 1)}, {1, paint::with_alpha(hot, 1)}});
    paint::set_pattern(cr, b);
    cairo_fill(cr);
    cairo_rectangle(cr, x - 3.6 * s, y - 5.4 * s, 7.2 * s, 1.2 * s);
    cairo_set_source_rgba(cr, 0.12, 0.06, 0.04, 0.95);
    cairo_fill(cr);
}

void title01(const std::string& dir) {
    Canvas c(640, 480);
    cairo_t* cr = c.cr();
    shade(c.surface(), [](int x, int y) { return y < kHorizon ? sky_at(x, y) : sea_at(x, y); });
    // Stars, sparse, away from the moon.
    rng_t rng(404);
    for (int i = 0; i < 170; ++i) {
        const double x = rng.uniform(0, 640), y = rng.uniform(0, kHorizon - 20);
        const double b = rng.uniform(0.25, 1.0);
        if (std::hypot(x - 470, y - 92) < 90) continue;
        cairo_arc(cr, x, y, 0.5 + b * 0.7, 0, 2 * paint::kPi);
        cairo_set_source_rgba(cr, 0.85, 0.9, 1.0, b * 0.8);
        cairo_fill(cr);
    }
    // Moon.
    paint::halo(cr, 470, 92, 120, hex(0x8fa8ff), 0.35);
    paint::ellipse_path(cr, 470, 92, 34, 34);
    cairo_pattern_t* moon = paint::radial(
        460, 84, 40, {{0, hexa(0xfffdf2, 1)}, {0.7, hexa(0xf1ecd8, 1)}, {1, hexa(0xcdd6f0, 1)}});
    paint::set_pattern(cr, moon);
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2.1, r = 8 + (i * 37 % 17);
        paint::ellipse_path(cr, 470 + std::cos(a) * r, 92 + std::sin(a) * r * 0.9,
                            2.5 + i % 3 * 1.5, 2.5 + i % 3 * 1.5);
        cairo_set_source_rgba(cr, 0.62, 0.66, 0.78, 0.22);
        cairo_fill(cr);
    }
    // Far islands on the horizon.
    cairo_move_to(cr, 0, kHorizon);
    for (int x = 0; x <= 640; x += 4) {
        const double h = 10 * paint::fbm(3, x / 70.0, 0.5, 3) +
                         22 * std::exp(-std::pow((x - 90) / 70.0, 2)) +
                         14 * std::exp(-std::pow((x - 610) / 50.0, 2));
        cairo_line_to(cr, x, kHorizon - h + 6);
    }
    cairo_line_to(cr, 640, kHorizon);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.04, 0.05, 0.14, 0.95);
    cairo_fill(cr);
    // Horizon mist.
    cairo_pattern_t* mist = paint::linear(
        0, kHorizon - 18, 0, kHorizon + 20,
        {{0, hexa(0x6a7fc0, 0)}, {0.5, hexa(0x6a7fc0, 0.22)}, {1, hexa(0x6a7fc0, 0)}});
    paint::set_pattern(cr, mist);
    cairo_rectangle(cr, 0, kHorizon - 18, 640, 38);
    cairo_fill(cr);
    // The gate standing in the shallows.
    torii(cr, 96, 352, 1.05);
    // Lanterns drifting out to sea: smaller toward the horizon.
    // None in the title menu's column (entries at x 456.., y 157..416), whose words would
    // otherwise sit on bright lights.
    rng_t lr(77);
    for (int placed = 0; placed < 46;) {
        const double d = std::pow(lr.uniform(), 1.6);  // 0 far, 1 near
        const double y = kHorizon + 6 + d * 170;
        const double x = lr.uniform(170, 640);
        const double s = 0.35 + d * 1.3;
        const double warm = lr.uniform();
        const double reach = 18 * s;  // the glow's radius
        if (x + reach > 446 && x - reach < 632 && y + reach > 150 && y - reach < 420) continue;
        float_lantern(cr, x, y, s, warm);
        placed++;
    }
    // Vignette keeps the menu words readable.
    cairo_pattern_t* v =
        paint::radial(330, 230, 420, {{0.55, hexa(0x000000, 0)}, {1, hexa(0x000008, 0.55)}});
    paint::set_pattern(cr, v);
    cairo_paint(cr);
    c.save(img(dir, "other/title01.png"));
}

// ---- the logo ----

void title00(const std::string& dir) {
    Canvas c(328, 140);
    cairo_t* cr = c.cr();
    small_text_mode(cr, false);
    // A lantern glow behind the capital.
    paint::halo(cr, 48, 58, 56, kAmber, 0.35);
    Look big = look_gold(4.0, 8, 0.75);
    big.shadow_dx = 2;
    big.shadow_dy = 3;
    big.shadow_alpha = 0.6;
    Font f = fit(cr, {kDisplay, 84}, "Tidegate", 300);
    text(cr, f, big, "Tidegate", 164, 82, Align::centre);
    // Wave rule between the name and the subtitle.
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, 40, 98);
    for (int x = 40; x <= 288; x += 2) {
        cairo_line_to(cr, x, 98 + 2.2 * std::sin((x - 40) * 0.16));
    }
    cairo_pattern_t* p = paint::linear(
        40, 0, 288, 0,
        {{0, hexa(0x7fd7e6, 0)}, {0.5, hexa(0xbfefff, 0.95)}, {1, hexa(0x7fd7e6, 0)}});
    paint::set_pattern(cr, p);
    cairo_stroke(cr);
    Look sub = look_moon(3.0, 5, 0.55);
    text(cr, {kSerif, 25, false, true}, sub, "~ Lantern Reverie ~", 164, 126, Align::centre);
    c.save(img(dir, "other/title00.png"));
}

void title02(const std::string& dir) {
    Canvas c(250, 41);
    cairo_t* cr = c.cr();
    small_text_mode(cr, false);
    cairo_pattern_t* p =
        paint::linear(0, 0, 240, 0, {{0, hexa(0xf3d27a, 0)}, {1, hexa(0xf3d27a, 0.85)}});
    paint::set_pattern(cr, p);
    cairo_rectangle(cr, 0, 11, 240, 1);
    cairo_fill(cr);
    Look l = look_moon(2.2, 2, 0.35);
    text(cr, {kSerif, 13, false, true}, l, "Tidegate ~ Lantern Reverie", 240, 26, Align::right);
    Look g = look_gold(2.0, 2, 0.3);
    text(cr, {kSans, 11, true}, g, "ver 1.03a", 240, 38, Align::right);
    c.save(img(dir, "other/title02.png"));
}

// ---- headings at (37,20) ----

void heading(const std::string& dir, const char* file, const char* word, const char* sub) {
    Canvas c(360, 66);
    cairo_t* cr = c.cr();
    small_text_mode(cr, false);
    // Kept in the top 60 rows: the replay list's first row starts just below the heading.
    text(cr, {kDisplay, 38}, look_gold(3.2, 6, 0.6), word, 8, 36);
    cairo_pattern_t* p = paint::linear(
        4, 0, 350, 0,
        {{0, hexa(0xf3d27a, 0.95)}, {0.7, hexa(0x7fd7e6, 0.5)}, {1, hexa(0x7fd7e6, 0)}});
    paint::set_pattern(cr, p);
    cairo_rectangle(cr, 4, 42, 346, 1.5);
    cairo_fill(cr);
    text(cr, {kSerif, 14, false, true}, look_moon(2.2, 2, 0.45), sub, 12, 55);
    c.save(img(dir, std::string("other/") + file));
}

// ---- menu words ----

Look word_look() {
    // White so the game's tints (pulse, grey) read true; a warm foot and a dark edge.
    Look l;
    l.top = hexa(0xffffff, 1);
    l.bottom = hexa(0xffe9c4, 1);
    l.outline = hexa(0x0b0d24, 1);
    l.outline_w = 3.0;
    l.glow = hex(0x3a5fd0);
    l.glow_r = 4;
    l.glow_alpha = 0.55;
    return l;
}

void diamond(cairo_t* cr, double x, double y, double r) {
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x + r * 0.75, y);
    cairo_line_to(cr, x, y + r);
    cairo_line_to(cr, x - r * 0.75, y);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.15);
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    paint::set(cr, hex(0xffe6b0));
    cairo_fill(cr);
}

// One column of word cells: words left-aligned after a small diamond, fitted to max_w.
void word_column(const std::string& path, int cw, int ch, const char* const* words, int n,
                 const double* max_w, double size) {
    Canvas c(cw, ch * n);
    cairo_t* cr = c.cr();
    small_text_mode(cr, false);
    const Look l = word_look();
    for (int i = 0; i < n; ++i) {
        paint::CellScope s(cr, paint::cell(i, 1, cw, ch));
        diamond(cr, 8, ch * 0.5, 4.5);
        Font f = fit(cr, {kSerif, size, true}, words[i], max_w[i] - 18);
        text(cr, f, l, words[i], 17, ch * 0.5 + f.size * 0.34);
    }
    c.save(path);
}

void titletip00(const std::string& dir) {
    const char* words[7] = {"Start",   "Extra Start", "Practice Start", "Replay", "Play Data",
                            "Options", "Quit"};
    const double w[7] = {155, 155, 155, 155, 155, 155, 155};
    word_column(img(dir, "other/titletip00.png"), 157, 37, words, 7, w, 22);
}

// The two title entries added after the first seven: the spell practice and the music room.
void titletip06(const std::string& dir) {
    const char* words[2] = {"Spell Practice", "Music Room"};
    const double w[2] = {155, 155};
    word_column(img(dir, "other/titletip06.png"), 157, 37, words, 2, w, 22);
}

// The panel the spell-card list and the music room's pieces sit on, in the practice card's style.
void list_card(const std::string& dir) {
    const int w = 576, h = 344;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    paint::rounded_rect_path(cr, 1.5, 1.5, w - 3, h - 3, 12);
    cairo_pattern_t* bg = paint::linear(
        0, 0, 0, h, {{0.0, paint::hexa(0x101634, 0.86)}, {1.0, paint::hexa(0x060818, 0.92)}});
    cairo_set_source(cr, bg);
    cairo_pattern_destroy(bg);
    cairo_fill_preserve(cr);
    paint::set(cr, hex(0xffe6b0), 0.75);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    paint::rounded_rect_path(cr, 6, 6, w - 12, h - 12, 9);
    paint::set(cr, hex(0xffe6b0), 0.22);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    c.save(img(dir, "other/list_card.png"));
}

// The end of a practised card: two headings and the two choices, in the pause menu's style.
void spellres(const std::string& dir) {
    const char* words[4] = {"Get Spell Card Bonus", "Failed", "Retry", "Back to list"};
    Canvas c(260, 32 * 4);
    cairo_t* cr = c.cr();
    small_text_mode(cr, false);
    for (int i = 0; i < 4; ++i) {
        paint::CellScope s(cr, paint::cell(i, 1, 260, 32));
        if (i < 2) {
            Look l = word_look();
            l.bottom = hexa(i == 0 ? 0xffe28a : 0xd8e6ff, 1);
            l.glow = hex(i == 0 ? 0xd08a2a : 0x6a8cff);
            l.glow_r = 5;
            l.glow_alpha = 0.75;
            Font f = fit(cr, {kDisplay, 28}, words[i], 250);
            text(cr, f, l, words[i], 130, 25, Align::centre);
        } else {
            Font f = fit(cr, {kSerif, 21, true}, words[i], 240);
            text(cr, f, word_look(), words[i], 130, 23, Align::centre);
        }
    }
    c.save(img(dir, "other/spellres.png"));
}

void titletip03(const std::string& dir) {
    // Values are drawn over x 537..614 on rows 0-2 (cell x 168..): keep the labels left of it.
    const char* words[6] = {"Starting Lives", "Music Volume", "Effect Volume",
                            "Key Config",     "Default",      "Save & Exit"};
    const double w[6] = {160, 160, 160, 200, 200, 200};
    word_column(img(dir, "other/titletip03.png"), 244, 37, words, 6, w, 21);
}

void titletip04(const std::string& dir) {
    // The cell runs past the screen edge and the button number sits from x 571: labels stay
    // in the left ~92 px; the two last rows have no number and may run to the screen edge.
    const char* words[7] = {"Shot", "Bomb", "Slow", "Pause", "Skip", "Default", "Save & Exit"};
    const double w[7] = {92, 92, 92, 92, 92, 150, 150};
    word_column(img(dir, "other/titletip04.png"), 230, 37, words, 7, w, 21);
}

// Practice entries (Stage 1 .. Stage 3 Boss) on 18-pixel rows, and the card they sit on.
void titletip05(const std::string& dir) {
    const char* words[6] = {"Stage 1", "Stage 1 Boss", "Stage 2",
                            "Stage 2 Boss", "Stage 3", "Stage 3 Boss"};
    const double w[6] = {140, 140, 140, 140, 140, 140};
    word_column(img(dir, "other/titletip05.png"), 140, 18, words, 6, w, 15);
}

void practice_card(const std::string& dir) {
    const int w = 157, h = 152;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    paint::rounded_rect_path(cr, 1.5, 1.5, w - 3, h - 3, 10);
    cairo_pattern_t* bg =
        paint::linear(0, 0, 0, h, {{0.0, paint::hexa(0x101634, 0.86)}, {1.0, paint::hexa(0x060818, 0.92)}});
    cairo_set_source(cr, bg);
    cairo_pattern_destroy(bg);
    cairo_fill_preserve(cr);
    paint::set(cr, hex(0xffe6b0), 0.75);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    paint::rounded_rect_path(cr, 6, 6, w - 12, h - 12, 7);
    paint::set(cr, hex(0xffe6b0), 0.22);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    c.save(img(dir, "other/practice_card.png"));
}

void titletip01(const std::string& dir) {
    struct Lv {
        const char* word;
        const char* line;
        uint32_t top, bottom, glow;
    };
    const Lv lv[5] = {
        {"Easy", "For a calm night's crossing", 0xeafff0, 0x5fdc8a, 0x1f9a55},
        {"Normal", "The tide as it was meant to rise", 0xeaf6ff, 0x62b4ff, 0x2266cc},
        {"Hard", "For sailors who know the dark", 0xfff3e0, 0xffa040, 0xc85414},
        {"Lunatic", "Madness under a full moon", 0xffeefa, 0xe46cff, 0x9a2ad0},
        {"Extra", "Beyond the gate, where lanterns sleep", 0xfff0f0, 0xff5a6a, 0xc01830},
    };
    Canvas c(240, 84 * 5);
    cairo_t* cr = c.cr();
    small_text_mode(cr, false);
    for (int i = 0; i < 5; ++i) {
        paint::CellScope s(cr, paint::cell(i, 1, 240, 84));
        // A soft plate so the entry reads on any part of the background.
        cairo_pattern_t* plate = paint::linear(
            0, 0, 240, 0,
            {{0, hexa(0x050818, 0.75)}, {0.75, hexa(0x050818, 0.45)}, {1, hexa(0x050818, 0)}});
        paint::set_pattern(cr, plate);
        paint::rounded_rect_path(cr, 2, 8, 236, 70, 10);
        cairo_fill(cr);
        cairo_pattern_t* rule =
            paint::linear(0, 0, 236, 0, {{0, hexa(lv[i].bottom, 0.9)}, {1, hexa(lv[i].bottom, 0)}});
        paint::set_pattern(cr, rule);
        cairo_rectangle(cr, 10, 55, 220, 1.5);
        cairo_fill(cr);
        Look l;
        l.top = hexa(lv[i].top, 1);
        l.bottom = hexa(lv[i].bottom, 1);
        l.outline = hexa(0x080816, 1);
        l.outline_w = 3.5;
        l.glow = hex(lv[i].glow);
        l.glow_r = 7;
        l.glow_alpha = 0.85;
        text(cr, {kDisplay, 44}, l, lv[i].word, 14, 49);
        Font sf = fit(cr, {kSerif, 14, false, true}, lv[i].line, 220);
        text(cr, sf, look_plain(hex(0xf2ecdf), hex(0x080816), 2.4), lv[i].line, 14, 72);
    }
    c.save(img(dir, "other/titletip01.png"));
}

void timeout(const std::string& dir) {
    // Cells by what they do: headings 0, 4, 7, 8; items 1-3, 5, 6, 9.
    const char* words[10] = {"Paused",      "Resume",      "Return to Menu", "Retry",
                             "Well Played", "Save Replay", "Watch Again",    "Replay Over",
                             "Game Over",   "Continue"};
    const bool heading_cell[10] = {true,  false, false, false, true,
                                   false, false, true,  true,  false};
    Canvas c(200, 320);
    cairo_t* cr = c.cr();
    small_text_mode(cr, false);
    for (int i = 0; i < 10; ++i) {
        paint::CellScope s(cr, paint::cell(i, 1, 200, 32));
        if (heading_cell[i]) {
            Look l = word_look();
            l.bottom = hexa(0xd8e6ff, 1);
            l.glow = hex(0x6a8cff);
            l.glow_r = 5;
            l.glow_alpha = 0.75;
            Font f = fit(cr, {kDisplay, 30}, words[i], 160);
            text(cr, f, l, words[i], 100, 25, Align::centre);
            const double half = text_width(cr, f, words[i]) * 0.5;
            for (int side = -1; side <= 1; side += 2) {
                cairo_pattern_t* p =
                    paint::linear(100 + side * (half + 4), 0, 100 + side * (half + 26), 0,
                                  {{0, hexa(0xffffff, 0.9)}, {1, hexa(0xffffff, 0)}});
                paint::set_pattern(cr, p);
                cairo_rectangle(cr, side < 0 ? 100 - half - 26 : 100 + half + 4, 16, 22, 1.5);
                cairo_fill(cr);
            }
        } else {
            Font f = fit(cr, {kSerif, 21, true}, words[i], 190);
            text(cr, f, word_look(), words[i], 100, 23, Align::centre);
        }
    }
    c.save(img(dir, "other/timeout.png"));
}

}  // namespace

void gen_menus(const std::string& dir) {
    title00(dir);
    title01(dir);
    title02(dir);
    heading(dir, "titlesub00.png", "Difficulty", "Choose how high the tide will rise");
    heading(dir, "titlesub01.png", "Heroine", "Choose who walks the shore tonight");
    heading(dir, "titlesub02.png", "Replay", "Nights remembered by the lanterns");
    heading(dir, "titlesub03.png", "Records", "Scores, spell cards and hours at sea");
    heading(dir, "titlesub04.png", "Save Replay", "Keep this night among the lanterns");
    heading(dir, "titlesub05.png", "Spell Practice", "Face one card again, until it yields");
    heading(dir, "titlesub06.png", "Music Room", "The songs the lanterns remember");
    titletip06(dir);
    list_card(dir);
    spellres(dir);
    titletip00(dir);
    titletip01(dir);
    titletip03(dir);
    titletip04(dir);
    titletip05(dir);
    practice_card(dir);
    timeout(dir);
}

}  // namespace screens
