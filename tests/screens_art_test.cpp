// The generated screen art, checked where a wrong picture breaks the game: sheet sizes that
// the cell cutting relies on, the play window of the panel frame, and the bitmap font.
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

struct ScreenArt : KitDirTest {
    void SetUp() override {
        KitDirTest::SetUp();
        start_kit(KIT_BACKEND_OFFSCREEN);
        SetDrawScreen(DX_SCREEN_BACK);
    }
};

// Sheets cut into cells must be exactly cells x count, or every cell after the first shifts.
TEST_F(ScreenArt, SheetSizesMatchTheirCellLayouts) {
    struct Case {
        const char* file;
        int w, h;
    };
    const Case cases[] = {
        {"other/board00.png", 640, 480},    {"other/board02.png", 54, 20},
        {"other/num00.png", 88, 9},         {"other/num01.png", 160, 20},
        {"other/num02.png", 110, 12},       {"other/num03.png", 80, 8},
        {"other/num04.png", 297, 33},       {"other/num05.png", 80, 8},
        {"other/dif.png", 67, 80},          {"other/font00.png", 252, 84},
        {"other/mini_name.png", 128, 60},   {"other/sub00.png", 128, 200},
        {"other/titletip00.png", 157, 259}, {"other/titletip01.png", 240, 420},
        {"other/titletip03.png", 244, 222}, {"other/titletip04.png", 230, 259},
        {"other/timeout.png", 200, 320},    {"other/ending1.png", 640, 480},
        {"other/ending2.png", 640, 256},    {"other/ending3.png", 185, 720},
        {"other/ending4.png", 197, 140},    {"other/title01.png", 640, 480},
        {"back/01b.png", 384, 448},         {"back/02b.png", 384, 448},
        {"back/03b.png", 384, 448},         {"back/01c.png", 256, 256},
        {"back/02c.png", 384, 384},         {"back/03c.png", 384, 384},
        {"back/bomb.png", 384, 384},        {"back/camera.png", 384, 448},
        {"back/ex.png", 384, 600},
    };
    for (const Case& c : cases) {
        const int h = LoadGraph(art(c.file).c_str());
        ASSERT_GT(h, 0) << c.file;
        int w = 0, hh = 0;
        GetGraphSize(h, &w, &hh);
        EXPECT_EQ(w, c.w) << c.file;
        EXPECT_EQ(hh, c.h) << c.file;
    }
    // The swaying backgrounds must cover the tilted, swaying field: 780 high, >= 553 wide.
    for (const char* f : {"back/01.png", "back/02.png", "back/03.png"}) {
        const int h = LoadGraph(art(f).c_str());
        int w = 0, hh = 0;
        GetGraphSize(h, &w, &hh);
        EXPECT_EQ(hh, 780) << f;
        EXPECT_GE(w, 553) << f;
    }
}

// The panel frame is drawn over every play object: its window must be clear and the rest solid.
TEST_F(ScreenArt, PanelFrameHasAClearWindowAndASolidFrame) {
    const int board = LoadGraph(art("other/board00.png").c_str());
    ASSERT_GT(board, 0);
    DrawBox(0, 0, 640, 480, GetColor(255, 0, 255), 1);
    DrawGraph(0, 0, board, 1);
    const bmp_t s = screen();
    ASSERT_EQ(s.w, 640);
    int inside_bad = 0, outside_bad = 0;
    for (int y = 0; y < 480; y += 2) {
        for (int x = 0; x < 640; x += 2) {
            int r, g, b;
            s.px(x, y, &r, &g, &b);
            const bool magenta = r > 250 && g < 5 && b > 250;
            const bool in_field = x >= 32 && x < 416 && y >= 16 && y < 464;
            if (in_field && !magenta) ++inside_bad;
            if (!in_field && magenta) ++outside_bad;
        }
    }
    EXPECT_EQ(inside_bad, 0) << "the play window is not fully transparent";
    EXPECT_EQ(outside_bad, 0) << "the frame lets the screen behind show through";
}

// Every printable character and the three name-entry marks must have a visible glyph, and the
// space must stay empty; draw_text places glyphs 9 px apart, so ink must stay in the cell.
TEST_F(ScreenArt, BitmapFontHasAGlyphForEveryReachableCode) {
    int glyph[108];
    ASSERT_EQ(LoadDivGraph(art("other/font00.png").c_str(), 108, 18, 6, 14, 14, glyph), 0);
    DrawBox(0, 0, 640, 480, GetColor(0, 0, 0), 1);
    for (int k = 0; k < 98; ++k) DrawGraph((k % 32) * 20, (k / 32) * 20, glyph[k], 1);
    const bmp_t s = screen();
    for (int k = 0; k < 98; ++k) {
        int bright = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 14; ++x) {
                int r, g, b;
                s.px((k % 32) * 20 + x, (k / 32) * 20 + y, &r, &g, &b);
                if (r > 200 && g > 200 && b > 200) ++bright;
            }
        if (k == 0) {
            EXPECT_EQ(bright, 0) << "space";
        } else {
            EXPECT_GT(bright, 0) << "code " << 32 + k;
        }
    }
}

}  // namespace
