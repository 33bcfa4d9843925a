// The second stage's last two cards were white-outs: hundreds of big additive glows stacked into
// saturated white and hid the boss, the timer and the bullets inside. Frames of those cards on
// Lunatic are drawn offscreen with the game's art and must keep saturated white (all three
// channels at least 250) to a small share of the field, the figure tools/readability measures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../tools/readability/saturation.h"
#include "assets/assets.h"
#include "boss/boss.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/game.h"
#include "field/field.h"
#include "field/hud.h"
#include "field/laser.h"
#include "field/play.h"
#include "field/player.h"
#include "kit_dir_fixture.h"

namespace {

class Readability : public KitDirTest {
  protected:
    void SetUp() override {
        KitDirTest::SetUp();
        ASSERT_EQ(symlink((std::string(TIDEGATE_GAME_DIR) + "/data").c_str(), "data"), 0);
        kept_ = field_links;
        start_kit(KIT_BACKEND_OFFSCREEN);
        SetDrawScreen(DX_SCREEN_BACK);
        asset_load();
    }
    void TearDown() override {
        field_links = kept_;
        KitDirTest::TearDown();
    }

    // Runs attack a of the second stage on Lunatic up to the given frames of its clock, with a
    // player swaying along the bottom, and returns the saturated share of each frame drawn.
    std::vector<double> shares(int a, std::initializer_list<int> frames) {
        field_reset_for_tests();
        phase = PHASE_GAME;
        game.pause = 0;
        field_links = {};
        field_links.boss_update = boss_update;
        field_links.graph_boss = graph_boss;
        field_links.graph_familiar = graph_familiar;
        field_links.graph_bshot = graph_bshot;
        field_links.graph_hp = graph_hp;
        pl.kind = 0;
        pl.x = pl.hit_x = pl.hist_x[0] = pl.hist_x[1] = 192;
        pl.y = pl.hit_y = pl.hist_y[0] = pl.hist_y[1] = 400;
        play.stage = 1;
        play.difficult = 3;
        play.point = POINT_START;
        play.back_bright = 255;
        SRand(777);
        boss_sched_fill(1);
        boss_start(1);
        boss_attack_setup(a);
        while (boss.wait) boss_update();
        std::vector<double> out;
        for (const int f : frames) {
            while (bshot.cnt < f) {
                pl.x = 192 + 120 * std::sin(bshot.cnt * 0.01);
                boss_update();
                laser_update();
            }
            ClearDrawScreen();
            graph_play();
            const bmp_t s = screen();
            out.push_back(readability::saturated_share(s.bgr.data(), s.w));
        }
        return out;
    }

    field_links_t kept_{};
};

constexpr double most_white = 0.05;

TEST_F(Readability, TheSecondStagesLastCardsStayReadableOnLunatic) {
    struct Case {
        int attack;
        const char* card;
        std::initializer_list<int> frames;
    };
    const Case cases[] = {
        {8, "Last Breath", {90, 600, 1200}},
        {9, "Fleet Requiem", {90, 900, 1828}},
    };
    for (const Case& c : cases) {
        const std::vector<double> got = shares(c.attack, c.frames);
        size_t k = 0;
        for (const int f : c.frames) {
            EXPECT_LE(got[k], most_white) << c.card << " at frame " << f;
            k++;
        }
    }
}

// Tavel's bomb: forty-eight orb lights, six per orb in its three colours, gather on the boss.
// Their light carries no green, so however many of them add up on one spot it saturates to a
// deep rose, never to the yellow or white that would hide the boss and her bullets.
TEST_F(Readability, TheBombOrbLightsNeverGlareHoweverManyGather) {
    ClearDrawScreen();
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    for (int k = 0; k < 48; k++) {
        SetDrawBlendMode(DX_BLENDMODE_ADD, 128);
        DrawRotaGraphF(224, 240, 1.0, 0, img.effect10[k % 3], TRUE);
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    const bmp_t s = screen();
    const readability::shares_t got = readability::field_shares(s.bgr.data(), s.w);
    EXPECT_EQ(got.glare, 0.0);
    EXPECT_EQ(got.white, 0.0);
    const uint8_t* centre = &s.bgr[(240 * 640 + 224) * 3];
    EXPECT_GT(centre[2], 200) << "the orbs still glow red where they gather";
}

// The figures themselves: white counts only inside the field and only when every channel is 250
// or more; glare counts any pixel whose Rec. 601 luma reaches 217, whatever its hue.
TEST(ReadabilityFigure, CountsOnlySaturatedWhiteInsideTheField) {
    std::vector<uint8_t> screen(640 * 480 * 3, 0);
    auto paint = [&](int x0, int y0, int x1, int y1, uint8_t b, uint8_t g, uint8_t r) {
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) {
                uint8_t* p = &screen[(static_cast<size_t>(y) * 640 + x) * 3];
                p[0] = b;
                p[1] = g;
                p[2] = r;
            }
    };
    paint(0, 0, 32, 480, 255, 255, 255);         // the panel's side: outside
    paint(32, 16, 64, 16 + 112, 255, 255, 255);  // 32 x 112 inside: counted
    paint(100, 100, 132, 212, 255, 255, 249);    // one channel short: not white
    paint(416, 16, 640, 480, 255, 255, 255);     // right of the field
    EXPECT_DOUBLE_EQ(readability::saturated_share(screen.data(), 640), 32.0 * 112 / (384 * 448));
}

TEST(ReadabilityFigure, GlareIsBrightnessWhateverTheHue) {
    struct Case {
        const char* what;
        uint8_t r, g, b;
        bool white, glare;
    };
    const Case cases[] = {
        {"white", 255, 255, 255, true, true},
        {"bright yellow", 255, 255, 0, false, true},  // luma 226
        {"pale cyan", 160, 255, 255, false, true},    // luma 226
        {"pure cyan", 0, 255, 255, false, false},     // luma 179
        {"orange", 255, 160, 40, false, false},       // luma 175
        {"grey at the line", 217, 217, 217, false, true},
        {"grey just under", 216, 216, 216, false, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> screen(640 * 480 * 3, 0);
        // A quarter of the field's rows, plus the panel beside them, which never counts.
        for (int y = 16; y < 16 + 112; y++)
            for (int x = 0; x < 640; x++) {
                uint8_t* p = &screen[(static_cast<size_t>(y) * 640 + x) * 3];
                p[0] = c.b;
                p[1] = c.g;
                p[2] = c.r;
            }
        const readability::shares_t got = readability::field_shares(screen.data(), 640);
        EXPECT_DOUBLE_EQ(got.white, c.white ? 0.25 : 0.0) << c.what;
        EXPECT_DOUBLE_EQ(got.glare, c.glare ? 0.25 : 0.0) << c.what;
    }
}

}  // namespace
