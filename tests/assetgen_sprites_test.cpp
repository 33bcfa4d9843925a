// The generated play-object art, checked where a wrong picture breaks play: sheet sizes that the
// cell cutting relies on, and every cell of every cut sheet holding visible art (an empty cell
// is an invisible bullet, enemy or item).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit_dir_fixture.h"
#include "platform/kit.h"

namespace {

std::string art(const char* rel) { return std::string(TIDEGATE_GAME_DIR) + "/data/img/" + rel; }

struct SpriteArt : KitDirTest {
    void SetUp() override {
        KitDirTest::SetUp();
        start_kit(KIT_BACKEND_OFFSCREEN);
        SetDrawScreen(DX_SCREEN_BACK);
    }
};

// A sheet cut into n cells of cw x ch, one row of `cols` columns.
struct Sheet {
    const char* file;
    int n, cols, cw, ch;
};
const Sheet kSheets[] = {
    {"player/00.png", 24, 8, 32, 48},   {"player/01.png", 24, 8, 32, 48},
    {"player/02.png", 24, 8, 32, 48},   {"enemy/ball.png", 4, 2, 32, 32},
    {"enemy/circle.png", 3, 3, 32, 32}, {"enemy/gas0.png", 8, 8, 32, 32},
    {"enemy/gas1.png", 8, 8, 32, 32},   {"enemy/gas2.png", 8, 8, 32, 32},
    {"enemy/gas3.png", 8, 8, 32, 32},   {"enemy/bird.png", 12, 12, 32, 32},
    {"bullet/00.png", 8, 8, 12, 12},    {"bullet/01.png", 8, 8, 18, 18},
    {"bullet/02.png", 8, 8, 19, 19},    {"bullet/03.png", 8, 8, 31, 31},
    {"bullet/04.png", 4, 4, 64, 64},    {"bullet/05.png", 8, 8, 13, 18},
    {"bullet/06.png", 8, 8, 16, 16},    {"bullet/07.png", 9, 9, 16, 16},
    {"bullet/08.png", 8, 8, 48, 48},    {"bullet/09.png", 4, 4, 48, 48},
    {"bullet/11.png", 8, 8, 32, 32},    {"bullet/99.png", 8, 8, 32, 32},
    {"bullet/l0.png", 8, 8, 16, 16},    {"effect/00.png", 4, 4, 64, 64},
    {"effect/10.png", 3, 3, 96, 96},    {"other/item01.png", 9, 9, 32, 32},
};

TEST_F(SpriteArt, SheetsMatchTheirCellLayoutsAndSinglesExist) {
    for (const Sheet& s : kSheets) {
        const int h = LoadGraph(art(s.file).c_str());
        ASSERT_GT(h, 0) << s.file;
        int w = 0, hh = 0;
        GetGraphSize(h, &w, &hh);
        EXPECT_EQ(w, s.cols * s.cw) << s.file;
        EXPECT_EQ(hh, (s.n / s.cols) * s.ch) << s.file;
    }
    {
        const int h = LoadGraph(art("enemy/all.png").c_str());
        int w = 0, hh = 0;
        GetGraphSize(h, &w, &hh);
        EXPECT_EQ(w, 512);
        EXPECT_EQ(hh, 512);
        const int dot = LoadGraph(art("player/dot00.png").c_str());
        GetGraphSize(dot, &w, &hh);
        EXPECT_GE(w, 64);
        EXPECT_GE(hh, 62);
    }
    for (const char* f :
         {"bullet/00_b.png",  "bullet/p00.png",   "bullet/p01.png",     "bullet/p02.png",
          "bullet/p03.png",   "bullet/p04.png",   "bullet/p99.png",     "bullet/p06.png",
          "bullet/p07.png",   "bullet/p08.png",   "bullet/photo.png",   "effect/11.png",
          "effect/02.png",    "effect/leaf.png",  "effect/12.png",      "player/opt00.png",
          "player/opt01.png", "player/opt02.png", "player/marker.png",  "player/bs00.png",
          "player/bs01.png",  "player/bs02.png",  "player/bs04.png",    "player/bs05.png",
          "player/bs04b.png", "player/bs05b.png", "player/bs04hn1.png", "player/bs04hn2.png",
          "other/star.png",   "other/ring.png",   "other/hp.png",       "other/hp_sp.png"}) {
        EXPECT_GT(LoadGraph(art(f).c_str()), 0) << f;
    }
}

// Draws each cell on black and counts lit pixels inside its box.
int lit_pixels_of_cell(int handle, int cw, int ch) {
    ClearDrawScreen();
    DrawGraph(0, 0, handle, TRUE);
    if (SaveDrawScreen(0, 0, cw, ch, "cell.bmp") != 0) return -1;
    bmp_t cell;
    if (!read_bmp("cell.bmp", &cell)) return -1;
    int lit = 0;
    for (int y = 0; y < ch && y < cell.h; ++y)
        for (int x = 0; x < cw && x < cell.w; ++x) {
            int r, g, b;
            cell.px(x, y, &r, &g, &b);
            if (r + g + b > 60) ++lit;
        }
    return lit;
}

TEST_F(SpriteArt, EveryCellHoldsVisibleArt) {
    for (const Sheet& s : kSheets) {
        std::vector<int> cells(s.n, -1);
        ASSERT_EQ(
            LoadDivGraph(art(s.file).c_str(), s.n, s.cols, s.n / s.cols, s.cw, s.ch, cells.data()),
            0)
            << s.file;
        for (int i = 0; i < s.n; ++i) {
            // A bullet's core alone is a handful of pixels; ask for a few.
            EXPECT_GE(lit_pixels_of_cell(cells[i], s.cw, s.ch), 6) << s.file << " cell " << i;
        }
    }
    // The enemy sheet's cut cells: kinds 1..5 in rows from y = 288, kind 0 along y = 448 and in
    // the 2x2 block at (384, 320).
    const int sheet = LoadGraph(art("enemy/all.png").c_str());
    ASSERT_GT(sheet, 0);
    for (int k = 0; k < 60; ++k) {
        const int c = DerivationGraph(32 * (k % 12), 288 + 32 * (k / 12), 32, 32, sheet);
        EXPECT_GE(lit_pixels_of_cell(c, 32, 32), 40) << "small enemy cell " << k;
    }
    for (int f = 0; f < 12; ++f) {
        const int x = f < 8 ? 64 * f : 384 + 64 * ((f - 8) % 2);
        const int y = f < 8 ? 448 : 320 + 64 * ((f - 8) / 2);
        const int c = DerivationGraph(x, y, 64, 64, sheet);
        EXPECT_GE(lit_pixels_of_cell(c, 64, 64), 200) << "large enemy frame " << f;
    }
}

}  // namespace
