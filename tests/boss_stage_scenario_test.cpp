// The first stage played through by a player who cannot be hurt and keeps firing from below:
// the mid-boss and the boss arrive, every attack of both runs, and the stage clears into the
// second stage, on every difficulty.
#include <filesystem>
#include <string>

#include "boss/boss.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "debug_text.h"
#include "field_fixture.h"

namespace {

class BossStageScenario : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        old = std::filesystem::current_path();
        std::filesystem::current_path(TIDEGATE_GAME_DIR);
    }
    void TearDown() override { std::filesystem::current_path(old); }
    std::filesystem::path old;
};

TEST_F(BossStageScenario, FirstStageFightsBothBossesAndClears) {
    for (int d = 0; d < 4; d++) {
        FieldTest::SetUp();
        clsDx();
        field_links.boss_stage_start = boss_sched_fill;
        field_links.boss_update = boss_update;
        play.stage = 0;
        play.difficult = d;
        play.power = 400;
        SRand(40 + d);
        stage_start();
        place(d % 3, 192, 400);
        held[4] = true;  // shot
        bool attacks[7] = {};
        int frames = 0;
        while (play.stage == 0 && frames < 40000) {
            pl.invincible = 1;  // only the test's player is untouchable
            pl.invincible_cnt = 100;
            step();
            frames++;
            if (boss.flag && boss.shotkind >= 0 && boss.shotkind < 7 && !boss.wait)
                attacks[boss.shotkind] = true;
        }
        EXPECT_EQ(play.stage, 1) << "difficulty " << d;
        for (int a = 0; a < 7; a++)
            EXPECT_TRUE(attacks[a]) << "difficulty " << d << " attack " << a;
        EXPECT_STREQ(kit::debug_text(), "") << "difficulty " << d;
        std::printf("difficulty %d: stage cleared after %d frames, score %u\n", d, frames,
                    play.score);
    }
}

// The third stage: both bosses and all twelve attacks, the boss's defeat ends the main game
// (the clear sequence starts; its bonus comes 300 frames in).
TEST_F(BossStageScenario, ThirdStageFightsBothBossesAndClears) {
    for (int d = 0; d < 4; d++) {
        FieldTest::SetUp();
        clsDx();
        field_links.boss_stage_start = boss_sched_fill;
        field_links.boss_update = boss_update;
        play.stage = 2;
        play.difficult = d;
        play.power = 400;
        SRand(60 + d);
        stage_start();
        place(d % 3, 192, 400);
        held[4] = true;  // shot
        bool attacks[12] = {};
        int frames = 0;
        while (play.clear_cnt < 301 && frames < 80000) {
            pl.invincible = 1;
            pl.invincible_cnt = 100;
            step();
            frames++;
            if (boss.flag && boss.shotkind >= 0 && boss.shotkind < 12 && !boss.wait)
                attacks[boss.shotkind] = true;
        }
        EXPECT_EQ(play.clear_flag, 1) << "difficulty " << d;
        EXPECT_EQ(play.clear_cnt, 301) << "difficulty " << d;
        EXPECT_EQ(boss.flag, 0) << "difficulty " << d;
        for (int a = 0; a < 12; a++)
            EXPECT_TRUE(attacks[a]) << "difficulty " << d << " attack " << a;
        EXPECT_STREQ(kit::debug_text(), "") << "difficulty " << d;
        std::printf("difficulty %d: main game cleared after %d frames, score %u\n", d, frames,
                    play.score);
    }
}

}  // namespace
