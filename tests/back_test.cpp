// Stage backgrounds and stage titles: the field fades, the brightness bombs lower, and when the
// stage title and number come and go.
#include "field/back.h"

#include <gtest/gtest.h>

#include <cstring>

#include "boss/boss.h"
#include "core/config.h"
#include "core/game.h"
#include "field/hud.h"
#include "field/play.h"
#include "field/stage_title.h"

namespace {
class BackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(&play, 0, sizeof play);
        std::memset(&boss, 0, sizeof boss);
        std::memset(mes, 0, sizeof mes);
        play.back_bright = 255;
        const int frames[4] = {605, 880, 780, 60};
        std::memcpy(stage_title_frame, frames, sizeof frames);
        phase = PHASE_GAME;
    }
};

TEST_F(BackTest, FadeBoxAtStageStartAndBeforeTheNextStage) {
    struct fade_case_t {
        int stage, stage_cnt, clear_flag, clear_cnt, want_alpha;
    };
    const fade_case_t cases[] = {
        {0, 0, 0, 0, 255},     {0, 1, 0, 0, 247},      {2, 15, 0, 0, 128},  {3, 29, 0, 0, 9},
        {1, 30, 0, 0, 0},      {0, 5000, 1, 59, 0},    {0, 5000, 1, 61, 8}, {1, 5000, 1, 75, 127},
        {1, 5000, 1, 90, 255}, {0, 5000, 1, 200, 255},  // stays black once closed
        {2, 5000, 1, 90, 0},                      // the last stage leads to the ending instead
        {3, 5000, 1, 90, 0},   {0, 10, 1, 0, 0},  // a cleared stage never fades in again
    };
    for (const fade_case_t& c : cases) {
        play.stage = c.stage;
        play.stage_cnt = c.stage_cnt;
        play.clear_flag = c.clear_flag;
        play.clear_cnt = c.clear_cnt;
        EXPECT_EQ(back_fade_alpha(), c.want_alpha)
            << c.stage << " " << c.stage_cnt << " " << c.clear_flag << " " << c.clear_cnt;
    }
}

TEST_F(BackTest, DimmedBackgroundBrightensBackByItsStep) {
    play.back_bright = 180;
    play.back_bright_step = 30;
    const int want[4] = {210, 240, 255, 255};
    for (int i = 0; i < 4; i++) {
        graph_back();
        EXPECT_EQ(play.back_bright, want[i]) << i;
    }
    EXPECT_EQ(play.back_bright_step, 0);
}

TEST_F(BackTest, BadBossKindDrawsNoSpellBackgroundAndChangesNothing) {
    boss.flag = 1;
    boss.shottype = 2;
    boss.kind = 7;
    graph_back();
    EXPECT_EQ(play.back_bright, 255);
}

// Runs the stage title and the message list as the stage update does, for one frame.
void title_frame() {
    stage_title_update();
    mes_update();
    play.stage_cnt++;
}

int title_messages() {
    int n = 0;
    for (const mes_t& m : mes) n += m.flag != 0 && m.kind == 1;
    return n;
}

TEST_F(BackTest, StageTitleAppearsAtItsFrameAndIsGone385FramesLater) {
    const int title_at[4] = {605, 880, 780, 60};
    for (int stage = 0; stage < 4; stage++) {
        SetUp();
        play.stage = stage;
        while (play.stage_cnt < title_at[stage]) title_frame();
        EXPECT_EQ(title_messages(), 0) << stage;
        title_frame();
        EXPECT_EQ(title_messages(), 2) << stage;
        int gone_after = 0;
        while (title_messages() > 0 && gone_after < 1000) {
            title_frame();
            gone_after++;
        }
        EXPECT_EQ(gone_after, 385) << stage;
    }
}

TEST_F(BackTest, TitleIsCentredAndFadesInFromZero) {
    play.stage = 0;
    play.stage_cnt = 605;
    stage_title_update();
    ASSERT_EQ(mes[0].flag, 1);
    ASSERT_EQ(mes[1].flag, 1);
    EXPECT_EQ(mes[0].alpha, 0);
    EXPECT_EQ(mes[1].alpha, 0);
    EXPECT_DOUBLE_EQ(mes[0].scale, 1.0);
    // Without a loaded image the size is 0, so the corner is the centre itself.
    EXPECT_DOUBLE_EQ(mes[1].x, 295);
    EXPECT_DOUBLE_EQ(mes[1].y, 315);
}

TEST_F(BackTest, DemoShowsItsSignAndNoStageTitle) {
    phase = PHASE_DEMO;
    play.stage = 0;
    stage_title_update();
    ASSERT_EQ(mes[0].flag, 1);
    EXPECT_EQ(mes[0].kind, 40);
    for (int i = 1; i < 900; i++) {
        play.stage_cnt = i;
        stage_title_update();
    }
    EXPECT_EQ(mes[1].flag, 0);
}
}  // namespace
