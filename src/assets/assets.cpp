// Loads every image, sound, colour and font once, in catalogue order, before the title.
#include "assets/assets.h"

#include <sys/stat.h>

#include <cstdio>

#include "assets/sound.h"
#include "core/config.h"
#include "core/game.h"
#include "platform/kit.h"

// Every handle the game draws with. An image that fails to load leaves whatever LoadGraph or
// LoadDivGraph returned in its slot.
img_t img;
// asset_load resets both to zero. Each load or load_div call adds one to the total, so a whole
// sprite sheet counts as one image.
int asset_images_total, asset_images_missing;

namespace {
// A missing picture leaves its handles empty (nothing is drawn); it is named once here.
void count_image(const char* path, bool ok) {
    asset_images_total++;
    if (ok) return;
    asset_images_missing++;
    std::fprintf(stderr, "tidegate: missing or unreadable image %s\n", path);
}

int load(const char* rel) {
    char path[128];
    std::snprintf(path, sizeof path, "./data/img/%s", rel);
    // Only a handle above zero counts as loaded. The handle is returned even on failure.
    const int h = LoadGraph(path, 0);
    count_image(path, h > 0);
    return h;
}

void load_div(const char* rel, int n, int cols, int rows, int w, int h, int* table) {
    char path[128];
    std::snprintf(path, sizeof path, "./data/img/%s", rel);
    // LoadDivGraph returns 0 on success. It cuts n cells of w by h pixels, cols across and rows
    // down, into table in reading order.
    count_image(path, LoadDivGraph(path, n, cols, rows, w, h, table, 0) == 0);
}

void load_images() {
    char name[64];
    img.board[0] = load("other/board00.png");
    img.board[1] = load("other/board01.png");
    const int icons = load("other/board02.png");
    // Three icons of 18 by 20 pixels sit side by side at x 0, 18 and 36.
    for (int i = 0; i < 3; i++) img.board_icon[i] = DerivationGraph(18 * i, 0, 18, 20, icons);
    for (int c = 0; c < 3; c++) {
        std::snprintf(name, sizeof name, "player/%02d.png", c);
        // Each character sheet gives 24 frames of 32 by 48: eight across, three down.
        load_div(name, 24, 8, 3, 32, 48, img.player[c]);
    }
    const int all = load("enemy/all.png");
    // Sixty 32-pixel cells, twelve to a row, start at y 288. For example, i = 13 gives x 32, y
    // 320.
    for (int i = 0; i < 60; i++)
        img.enemy[i] = DerivationGraph(32 * (i % 12), 288 + 32 * (i / 12), 32, 32, all);
    // Eight 64-pixel enemies run along y 448. The four after them come from the listed corners.
    for (int i = 0; i < 8; i++) img.enemy_large[i] = DerivationGraph(64 * i, 448, 64, 64, all);
    constexpr int large_xy[4][2] = {{384, 320}, {448, 320}, {384, 384}, {448, 384}};
    for (int i = 0; i < 4; i++)
        img.enemy_large[8 + i] = DerivationGraph(large_xy[i][0], large_xy[i][1], 64, 64, all);
    load_div("enemy/ball.png", 4, 2, 2, 32, 32, img.ball);
    const int circle = load("enemy/circle.png");
    constexpr int circle_x[3] = {64, 0, 32};
    // Index 0 is cut from x 64, index 1 from x 0 and index 2 from x 32.
    for (int i = 0; i < 3; i++) img.circle[i] = DerivationGraph(circle_x[i], 0, 32, 32, circle);
    img.marker = load("player/marker.png");
    for (int c = 0; c < 3; c++) {
        std::snprintf(name, sizeof name, "other/psel%02da.png", c);
        img.psel_portrait[c] = load(name);
    }
    for (int c = 0; c < 3; c++) {
        std::snprintf(name, sizeof name, "other/psel%02db.png", c);
        img.psel_desc[c] = load(name);
    }
    for (int g = 0; g < 4; g++) {
        std::snprintf(name, sizeof name, "enemy/gas%d.png", g);
        load_div(name, 8, 8, 1, 32, 32, img.gas[g]);
    }
    load_div("enemy/bird.png", 12, 12, 1, 32, 32, img.bird);

    load_div("bullet/00.png", 8, 8, 1, 12, 12, img.bullet[0]);
    // The sheet fills indices 0 to 7. The ninth handle comes from its own file.
    img.bullet[0][8] = load("bullet/00_b.png");
    load_div("bullet/01.png", 8, 8, 1, 18, 18, img.bullet[1]);
    load_div("bullet/02.png", 8, 8, 1, 19, 19, img.bullet[2]);
    load_div("bullet/03.png", 8, 8, 1, 31, 31, img.bullet[3]);
    load_div("bullet/04.png", 4, 4, 1, 64, 64, img.bullet[4]);
    load_div("bullet/05.png", 8, 8, 1, 13, 18, img.bullet[5]);
    load_div("bullet/06.png", 8, 8, 1, 16, 16, img.bullet[6]);
    load_div("bullet/07.png", 9, 9, 1, 16, 16, img.bullet[7]);
    load_div("bullet/08.png", 8, 8, 1, 48, 48, img.bullet[8]);
    load_div("bullet/09.png", 4, 4, 1, 48, 48, img.bullet[9]);
    load_div("bullet/11.png", 8, 8, 1, 32, 32, img.bullet11);
    load_div("bullet/99.png", 8, 8, 1, 32, 32, img.bullet_flash);
    load_div("bullet/l0.png", 8, 8, 1, 16, 16, img.laser);

    load_div("effect/00.png", 4, 4, 1, 64, 64, img.effect00);
    load_div("effect/10.png", 3, 3, 1, 96, 96, img.effect10);
    // The sheet fills indices 0 to 2 and this file fills 4. Index 3 is not set here.
    img.effect10[4] = load("effect/11.png");
    img.effect02 = load("effect/02.png");
    img.leaf = load("effect/leaf.png");
    img.effect12 = load("effect/12.png");

    load_div("other/num00.png", 11, 11, 1, 8, 9, img.num00);
    load_div("other/num01.png", 10, 10, 1, 16, 20, img.num01);
    load_div("other/num02.png", 10, 10, 1, 11, 12, img.num02);
    load_div("other/num03.png", 10, 10, 1, 8, 8, img.num03);
    load_div("other/num04.png", 11, 11, 1, 27, 33, img.num04);
    load_div("other/num05.png", 10, 10, 1, 8, 8, img.num05);
    load_div("other/item01.png", 9, 9, 1, 32, 32, img.item);

    // Index 5 is read from p99, not p05.
    constexpr const char* pshot_files[9] = {"p00", "p01", "p02", "p03", "p04",
                                            "p99", "p06", "p07", "p08"};
    for (int i = 0; i < 9; i++) {
        std::snprintf(name, sizeof name, "bullet/%s.png", pshot_files[i]);
        img.pshot[i] = load(name);
    }
    load_div("other/dif.png", 5, 1, 5, 67, 16, img.dif);
    for (int c = 0; c < 3; c++) {
        std::snprintf(name, sizeof name, "player/opt%02d.png", c);
        img.option[c] = load(name);
    }
    img.bs[0] = load("player/bs00.png");
    img.bs[1] = load("player/bs01.png");
    img.bs[2] = load("player/bs02.png");
    img.bs[4] = load("player/bs04.png");
    img.bs[5] = load("player/bs05.png");
    // bs[3] is never loaded. bs[6] shares bs[0]'s handle instead of loading its own.
    img.bs[6] = img.bs[0];
    img.bs_b[4] = load("player/bs04b.png");
    img.bs_b[5] = load("player/bs05b.png");
    // Only the 64 by 62 cut is kept. The handle of the whole file is not stored.
    img.dot = DerivationGraph(0, 0, 64, 62, load("player/dot00.png"));

    constexpr const char* backs[6] = {"01", "02", "03", "ex", "exb", "bomb"};
    for (int i = 0; i < 6; i++) {
        std::snprintf(name, sizeof name, "back/%s.png", backs[i]);
        img.back[i] = load(name);
    }
    for (int s = 0; s < 3; s++)
        for (int l = 0; l < 2; l++) {
            // 'b' + l gives the letters b and c. For example, s = 0 and l = 1 load back/01c.png.
            std::snprintf(name, sizeof name, "back/%02d%c.png", s + 1, 'b' + l);
            img.back_layer[s][l] = load(name);
        }
    img.hp = load("other/hp.png");
    img.hp_sp = load("other/hp_sp.png");
    img.ring = load("other/ring.png");
    for (int i = 0; i < 3; i++) {
        std::snprintf(name, sizeof name, "other/spell%02d.png", i + 1);
        img.spell[i] = load(name);
    }
    img.bonus = load("other/bonus.png");
    img.failed = load("other/failed.png");
    img.mini_failed = load("other/mini_failed.png");
    img.star = load("other/star.png");
    img.fps = load("other/fps.png");
    img.bs04hn[0] = load("player/bs04hn1.png");
    img.bs04hn[1] = load("player/bs04hn2.png");
    img.photo = load("bullet/photo.png");
    img.camera = load("back/camera.png");
    // A blank 248 by 180 image made in memory: it is not read from disk and not counted.
    img.film = MakeGraph(248, 180);
    load_div("other/mini_name.png", 6, 1, 6, 128, 10, img.mini_name);
    // Index 6 reuses the handle of index 0.
    img.mini_name[6] = img.mini_name[0];
    for (int i = 0; i < 3; i++) {
        std::snprintf(name, sizeof name, "other/title%02d.png", i);
        img.title[i] = load(name);
    }
    for (int i = 0; i < 5; i++) {
        std::snprintf(name, sizeof name, "other/titlesub%02d.png", i);
        img.titlesub[i] = load(name);
    }
    load_div("other/titletip00.png", 7, 1, 7, 157, 37, img.titletip00);
    load_div("other/titletip01.png", 5, 1, 5, 240, 84, img.titletip01);
    load_div("other/titletip03.png", 6, 1, 6, 244, 37, img.titletip03);
    load_div("other/titletip04.png", 7, 1, 7, 230, 37, img.titletip04);
    load_div("other/timeout.png", 10, 1, 10, 200, 32, img.timeout);

    // Portrait rows and the faces each row has; the rest stay empty.
    struct face_row_t {
        int row;
        const char* file;   // face/face%s%c.png
        const char* faces;  // letters; face index = letter - 'a'
    };
    // Row 6 has no entry. For example, {4, "11", "af"} loads face11a.png into face[4][0] and
    // face11f.png into face[4][5]; faces not listed are not loaded.
    constexpr face_row_t faces[] = {{0, "00", "abcd"}, {1, "01", "abcdef"}, {2, "02", "abcdef"},
                                    {3, "10", "abde"},  {4, "11", "af"},     {5, "12", "abcfg"},
                                    {7, "14", "abef"},  {8, "15", "abcdg"},  {9, "20", "abc"}};
    for (const face_row_t& f : faces)
        for (const char* c = f.faces; *c; c++) {
            std::snprintf(name, sizeof name, "face/face%s%c.png", f.file, *c);
            img.face[f.row][*c - 'a'] = load(name);
        }
    img.ending[0] = load("other/ending1.png");
    img.ending[1] = load("other/ending2.png");
    load_div("other/ending3.png", 18, 1, 18, 185, 40, img.ending_text);
    load_div("other/ending4.png", 4, 1, 4, 197, 35, img.ending_close);
}

}  // namespace

void assets_load_fonts() {
    // Text is only ever drawn: with nothing to draw on, the faces (and the font search behind
    // them) are never needed.
    if (kit_backend() == KIT_BACKEND_NULL) return;
    // A face that is really installed measures these 13 full-width characters at 192 pixels.
    static const char* const test = "１２３４５６７８９０ＡＢＣ";
    // The first face is created before the test, because the test measures text drawn with it.
    game.font[0] = CreateFontToHandle("HGPｺﾞｼｯｸE", 15, 2, DX_FONTTYPE_ANTIALIASING_EDGE_4X4,
                                      -1, -1, 0, -1);
    // The face passed the test, so a second handle of the same face is made. It also gets the
    // tighter spacing.
    if (GetDrawFormatStringWidthToHandle(game.font[0], "%s", test) == 192) {
        game.font[1] = CreateFontToHandle("HGPｺﾞｼｯｸE", 15, 2,
                                          DX_FONTTYPE_ANTIALIASING_EDGE_4X4, -1, -1, 0, -1);
        SetFontSpaceToHandle(-1, game.font[1]);
    } else {
        // The first handle is deleted before being replaced, so it does not linger. The two
        // fallback faces take both slots.
        DeleteFontToHandle(game.font[0]);
        game.font[0] = CreateFontToHandle("ＭＳ Ｐゴシック", 15, 2,
                                          DX_FONTTYPE_ANTIALIASING_EDGE_4X4, -1, -1, 0, -1);
        game.font[1] = CreateFontToHandle("ＭＳ ゴシック", 15, 2, DX_FONTTYPE_ANTIALIASING_EDGE_4X4,
                                          -1, -1, 0, -1);
    }
    // Runs on both paths, so font[0] always ends with a spacing of -1.
    SetFontSpaceToHandle(-1, game.font[0]);
}

bool data_folder_present() {
    struct stat st;
    char folder[4096], archive[4096];
    // True when ./data is a directory or ./data.arc is a regular file. Each path is first resolved
    // through kit_data_path.
    return (stat(kit_data_path("./data", folder, sizeof folder), &st) == 0 && S_ISDIR(st.st_mode)) ||
           (stat(kit_data_path("./data.arc", archive, sizeof archive), &st) == 0 &&
            S_ISREG(st.st_mode));
}

void asset_load() {
    asset_images_total = 0;
    asset_images_missing = 0;
    load_images();
    // Effects are loaded before their volume is applied, so the configured level reaches them.
    sound_load_effects();
    se_volume_apply(config.se_volume);
    game.white = GetColor(255, 255, 255);
    game.black = GetColor(0, 0, 0);
    game.talk_color[0] = GetColor(128, 255, 255);
    game.talk_color[1] = GetColor(255, 128, 128);
    assets_load_fonts();
    // 108 glyphs of 14 by 14 pixels, 18 across and 6 down. Cell k holds character code k + 32.
    load_div("other/font00.png", 108, 18, 6, 14, 14, img.glyph);
    // The extend caption can appear on any frame of play; it is kept loaded so that play never
    // touches the disk.
    img.mes_extend = load("other/mes_extend.png");
}

// Counts bytes from the start while each lies between 32 and 129, stopping at the first other byte
// (the terminator included) or at 128. For example, "AB\n" gives 2.
int draw_text_length(const char* s) {
    int n = 0;
    while (n < 128) {
        const int c = static_cast<unsigned char>(s[n]);
        // The range keeps c - 32 between 0 and 97, inside the 108 glyph cells.
        if (c < 32 || c > 129) break;
        n++;
    }
    return n;
}

void draw_text(double x, double y, const char* s) {
    const int n = draw_text_length(s);
    for (int i = 0; i < n; i++) {
        const int c = static_cast<unsigned char>(s[i]);
        // Characters advance a fixed 9 pixels although each cell is 14 wide. The third character,
        // for example, is drawn at x + 18.
        DrawGraphF(static_cast<float>(x + 9 * i), static_cast<float>(y), img.glyph[c - 32], TRUE);
    }
}
