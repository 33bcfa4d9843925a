// Captions inside the play field: stage titles and numbers, the demo sign, extend and stage
// clear, the spell-card banners and cut-in stripe, bonus results and the boss name strip.
#include <cmath>
#include <string>

#include "screens.h"

namespace screens {
namespace {

// A soft horizontal wash that fades out at both ends, to seat a caption on any background.
void wash(cairo_t* cr, double x, double y, double w, double h, Rgb c, double a) {
    cairo_pattern_t* p = paint::linear(x, 0, x + w, 0,
                                       {{0, paint::with_alpha(c, 0)},
                                        {0.2, paint::with_alpha(c, a)},
                                        {0.8, paint::with_alpha(c, a)},
                                        {1, paint::with_alpha(c, 0)}});
    paint::set_pattern(cr, p);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void rule(cairo_t* cr, double x, double y, double w, Rgb c, double a) {
    cairo_pattern_t* p = paint::linear(x, 0, x + w, 0,
                                       {{0, paint::with_alpha(c, 0)},
                                        {0.5, paint::with_alpha(c, a)},
                                        {1, paint::with_alpha(c, 0)}});
    paint::set_pattern(cr, p);
    cairo_rectangle(cr, x, y, w, 1.3);
    cairo_fill(cr);
}

// ---- stage titles ----

struct Title {
    const char* file;
    const char* name;
    const char* line;
    bool strange;  // the Extra stage: violet instead of gold
};

void stage_title(const std::string& dir, const Title& t) {
    constexpr int kW = 360, kH = 88;
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    small_text_mode(cr, false);
    wash(cr, 0, 14, kW, 58, hex(0x040818), 0.45);
    Look l = look_gold(3.4, 7, 0.7);
    if (t.strange) {
        l.top = hexa(0xfff0ff, 1);
        l.bottom = hexa(0xc58cff, 1);
        l.glow = hex(0x8a3cff);
    }
    Font f = fit(cr, {kDisplay, 36}, t.name, kW - 24);
    text(cr, f, l, t.name, kW * 0.5, 50, Align::centre);
    rule(cr, 20, 59, kW - 40, t.strange ? hex(0xd8a8ff) : hex(0xbfefff), 0.9);
    Font sf = fit(cr, {kSerif, 14, false, true}, t.line, kW - 30);
    text(cr, sf, look_moon(2.4, 3, 0.45), t.line, kW * 0.5, 77, Align::centre);
    c.save(img(dir, std::string("other/") + t.file));
}

void sub00(const std::string& dir) {
    const char* words[4] = {"Stage 1", "Stage 2", "Stage 3", "Extra Stage"};
    Canvas c(128, 200);
    cairo_t* cr = c.cr();
    small_text_mode(cr, false);
    for (int i = 0; i < 4; ++i) {
        paint::CellScope s(cr, paint::cell(i, 1, 128, 50));
        Look l = look_moon(3.0, 5, 0.6);
        if (i == 3) l.glow = hex(0x9a4cff);
        Font f = fit(cr, {kSerif, 26, true, true}, words[i], 118);
        text(cr, f, l, words[i], 64, 31, Align::centre);
        rule(cr, 8, 38, 112, hex(0xf3d27a), 0.9);
    }
    c.save(img(dir, "other/sub00.png"));
}

// ---- single captions ----

void caption(const std::string& dir, const char* file, int w, int h, const char* word, double size,
             const Look& l, const char* line = nullptr) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    small_text_mode(cr, false);
    Font f = fit(cr, {kDisplay, size}, word, w - 16);
    const double base = line ? h * 0.58 : h * 0.5 + f.size * 0.34;
    text(cr, f, l, word, w * 0.5, base, Align::centre);
    if (line) {
        rule(cr, 10, base + 6, w - 20, hex(0xf3d27a), 0.85);
        Font sf = fit(cr, {kSerif, 13, false, true}, line, w - 20);
        text(cr, sf, look_moon(2.2, 2, 0.4), line, w * 0.5, h - 6, Align::centre);
    }
    c.save(img(dir, std::string("other/") + file));
}

// ---- spell banners ----

void spell01(const std::string& dir) {
    // 256x44, stretched from the right edge of the field; the card name is right-aligned
    // at x 405 (11 px from the right), in rows 20..36. At rest the top rows lie under the
    // boss's life bar and timer, so nothing is written there.
    Canvas c(256, 44);
    cairo_t* cr = c.cr();
    small_text_mode(cr, false);
    cairo_pattern_t* band = paint::linear(
        0, 0, 256, 0,
        {{0, hexa(0x1a0a2a, 0)}, {0.35, hexa(0x1a0a2a, 0.55)}, {1, hexa(0x3a0c1c, 0.92)}});
    paint::set_pattern(cr, band);
    cairo_rectangle(cr, 0, 16, 256, 24);
    cairo_fill(cr);
    // Gold rules above and below the name.
    for (double y : {15.5, 40.0}) {
        cairo_pattern_t* p = paint::linear(
            0, 0, 256, 0,
            {{0, hexa(0xf3d27a, 0)}, {0.6, hexa(0xf3d27a, 0.8)}, {1, hexa(0xfff2c0, 1)}});
        paint::set_pattern(cr, p);
        cairo_rectangle(cr, 0, y, 256, y < 20 ? 1 : 1.5);
        cairo_fill(cr);
    }
    // Seigaiha arcs behind, faint.
    cairo_save(cr);
    cairo_rectangle(cr, 100, 16, 156, 24);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1);
    for (int col = 0; col < 14; ++col)
        for (int row = 0; row < 4; ++row) {
            const double cx = 100 + col * 12 + (row % 2) * 6, cy = 20 + row * 6;
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, 5.5, paint::kPi, 2 * paint::kPi);
        }
    cairo_set_source_rgba(cr, 1, 0.7, 0.5, 0.12);
    cairo_stroke(cr);
    cairo_restore(cr);
    c.save(img(dir, "other/spell01.png"));
}

void spell02(const std::string& dir) {
    // At (224,50): bonus digits over x 38..100, history counts over x 139..174 (separator 153).
    Canvas c(180, 19);
    cairo_t* cr = c.cr();
    wash(cr, -20, 2, 210, 15, hex(0x050818), 0.6);
    small_text_mode(cr, true);
    cairo_set_source_rgb(cr, 1.0, 0.86, 0.55);
    select_font(cr, {kDejaCond, 9, true});
    cairo_move_to(cr, 4, 13);
    cairo_show_text(cr, "Bonus");
    cairo_set_source_rgb(cr, 0.7, 0.9, 1.0);
    cairo_move_to(cr, 104, 13);
    cairo_show_text(cr, "History");
    pixel_rim(c.surface(), hex(0x080a20), 0.9);
    c.save(img(dir, "other/spell02.png"));
}

void spell03(const std::string& dir) {
    // Drawn turned by pi/3 so its upward axis runs along -pi/6; the words read bottom to top.
    constexpr int kW = 28, kH = 128;
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    small_text_mode(cr, false);
    cairo_pattern_t* p = paint::linear(
        0, 0, kW, 0, {{0, hexa(0x3a8cff, 0)}, {0.5, hexa(0x3a8cff, 0.35)}, {1, hexa(0x3a8cff, 0)}});
    paint::set_pattern(cr, p);
    cairo_rectangle(cr, 0, 0, kW, kH);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, kW * 0.5, kH);
    cairo_rotate(cr, -paint::kPi / 2);
    Look l;
    l.top = hexa(0xffffff, 1);
    l.bottom = hexa(0xffd27a, 1);
    l.glow = hex(0xff8a3a);
    l.glow_r = 3;
    l.glow_alpha = 0.8;
    text(cr, {kSerif, 14.5, true, true}, l, "Spell Card", 64, 5, Align::centre);
    cairo_restore(cr);
    for (int x : {2, kW - 3}) {
        cairo_rectangle(cr, x, 0, 1, kH);
        cairo_set_source_rgba(cr, 1, 0.85, 0.55, 0.45);
        cairo_fill(cr);
    }
    c.save(img(dir, "other/spell03.png"));
}

void bonus(const std::string& dir) {
    // 240x35 stretched to (104,110); the play screen puts the amount's digits just below it.
    Canvas c(240, 35);
    cairo_t* cr = c.cr();
    small_text_mode(cr, false);
    wash(cr, 0, 3, 240, 29, hex(0x050818), 0.5);
    rule(cr, 10, 32, 220, hex(0xf3d27a), 1);
    Font f = fit(cr, {kDisplay, 25}, "Get Spell Card Bonus!", 226);
    text(cr, f, look_gold(3.0, 4, 0.75), "Get Spell Card Bonus!", 120, 25, Align::centre);
    c.save(img(dir, "other/bonus.png"));
}

void failed(const std::string& dir) {
    Canvas c(160, 32);
    cairo_t* cr = c.cr();
    small_text_mode(cr, false);
    wash(cr, 0, 4, 160, 24, hex(0x050818), 0.5);
    Look l = look_moon(2.8, 4, 0.5);
    l.bottom = hexa(0x8aa0c8, 1);
    l.glow = hex(0x3a4c8a);
    text(cr, {kDisplay, 22}, l, "Bonus Failed", 80, 23, Align::centre);
    c.save(img(dir, "other/failed.png"));
}

void mini_failed(const std::string& dir) {
    Canvas c(56, 11);
    cairo_t* cr = c.cr();
    small_text_mode(cr, true);
    select_font(cr, {kDejaCond, 9, true});
    cairo_text_extents_t e;
    cairo_text_extents(cr, "Failed", &e);
    cairo_set_source_rgb(cr, 1.0, 0.55, 0.55);
    cairo_move_to(cr, std::round(28 - e.x_advance * 0.5), 9);
    cairo_show_text(cr, "Failed");
    pixel_rim(c.surface(), hex(0x140410), 0.95);
    c.save(img(dir, "other/mini_failed.png"));
}

void mini_name(const std::string& dir) {
    // By boss kind: 0 the first stage's pair, 1 the second stage's mid-boss, 2 the second
    // stage's boss (also the third stage's mid-boss), 3 no boss of ours (left blank), 4 the
    // third stage's boss, 5 the Extra stage's boss.
    // Short names: up to eight spell-card stars are drawn over the strip's left end (10 pixels
    // apart from x 32 on screen, the label starts at 36), so a name keeps to the right third.
    const char* names[6] = {"Hozuki", "Senba", "Shizune", "", "Aurelle", "Mizuchi"};
    Canvas c(128, 60);
    cairo_t* cr = c.cr();
    small_text_mode(cr, true);
    for (int i = 0; i < 6; ++i) {
        paint::CellScope s(cr, paint::cell(i, 1, 128, 10));
        Font f = fit(cr, {kDejaCond, 9, true}, names[i], 124);
        select_font(cr, f);
        cairo_set_source_rgb(cr, 1.0, 0.93, 0.8);
        // Right-aligned: the spell-card stars are drawn from the strip's left end.
        cairo_move_to(cr, std::round(127 - text_width(cr, f, names[i])), 8);
        cairo_show_text(cr, names[i]);
    }
    pixel_rim(c.surface(), hex(0x0a0818), 0.95);
    c.save(img(dir, "other/mini_name.png"));
}

}  // namespace

void gen_captions(const std::string& dir) {
    sub00(dir);
    stage_title(dir, {"sub01.png", "Lanterns on the Ebb Tide",
                      "a festival night, and the sea gone strangely still", false});
    stage_title(dir, {"sub02.png", "The Drowned Shrine Road",
                      "gates beneath the water, a path of paper light", false});
    stage_title(dir, {"sub03.png", "Beyond the Tidegate",
                      "where the sea keeps everything it borrows", false});
    stage_title(dir, {"sub0X.png", "Sea of Unlit Lanterns",
                      "the deep place that every flame forgets", true});
    Look demo = look_moon(3.0, 6, 0.7);
    caption(dir, "demo.png", 220, 48, "Demo Play", 34, demo);
    Look ext = look_gold(3.2, 7, 0.85);
    ext.top = hexa(0xffffff, 1);
    ext.bottom = hexa(0xff9ab8, 1);
    ext.glow = hex(0xff4f8a);
    caption(dir, "mes_extend.png", 200, 46, "Extend!", 36, ext);
    caption(dir, "cns.png", 320, 78, "Stage Clear", 46, look_gold(3.6, 8, 0.8),
            "the tide draws back, the lanterns drift on");
    spell01(dir);
    spell02(dir);
    spell03(dir);
    bonus(dir);
    failed(dir);
    mini_failed(dir);
    mini_name(dir);
}

}  // namespace screens
