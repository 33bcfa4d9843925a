// Each stage played through by a player who cannot be hurt and keeps firing from below: the
// mid-boss and the boss arrive, every attack of both runs, and the stage ends as it should (the
// next stage begins; the main game's clear sequence reaches its bonus 300 frames in; the Extra
// game's end-of-play menu opens), on every difficulty of the stage.
#include <filesystem>
#include <string>

#include "boss/boss.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "boss/catalogue.h"
#include "debug_text.h"
#include "field_fixture.h"

namespace {

enum stage_end_t { NEXT_STAGE, CLEAR_BONUS, PLAY_END_MENU };

struct stage_case_t {
    const char* name;
    int stage;
    int difficult_first, difficult_last;
    int seed;  // SRand(seed + difficulty)
    stage_end_t end;
    int frame_cap;
};

const stage_case_t stage_cases[] = {
    {"FirstStage", 0, 0, 3, 40, NEXT_STAGE, 40000},
    {"SecondStage", 1, 0, 3, 50, NEXT_STAGE, 60000},
    {"ThirdStage", 2, 0, 3, 60, CLEAR_BONUS, 80000},
    {"ExtraStage", 3, 4, 4, 70, PLAY_END_MENU, 150000},
};

class BossStageScenario : public FieldTest, public ::testing::WithParamInterface<stage_case_t> {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        old = std::filesystem::current_path();
        std::filesystem::current_path(TIDEGATE_GAME_DIR);
    }
    void TearDown() override { std::filesystem::current_path(old); }
    std::filesystem::path old;
};

TEST_P(BossStageScenario, BothBossesFightEveryAttackAndTheStageEnds) {
    const stage_case_t& c = GetParam();
    for (int d = c.difficult_first; d <= c.difficult_last; d++) {
        SCOPED_TRACE("difficulty " + std::to_string(d));
        FieldTest::SetUp();
        clsDx();
        field_links.boss_stage_start = boss_sched_fill;
        field_links.boss_update = boss_update;
        play.stage = c.stage;
        play.difficult = d;
        play.power = 400;
        SRand(c.seed + d);
        stage_start();
        place(d % 3, 192, 400);
        held[4] = true;  // shot
        bool attacks[BOSS_ATTACK_MAX] = {};
        int frames = 0;
        const auto running = [&c] {
            switch (c.end) {
                case NEXT_STAGE: return play.stage == c.stage;
                case CLEAR_BONUS: return play.clear_cnt < 301;
                default: return game.pause != PAUSE_PLAY_END;
            }
        };
        while (running() && frames < c.frame_cap) {
            pl.invincible = 1;  // only the test's player is untouchable
            pl.invincible_cnt = 100;
            step();
            frames++;
            if (boss.flag && boss.shotkind >= 0 && boss.shotkind < attack_count(c.stage) &&
                !boss.wait)
                attacks[boss.shotkind] = true;
        }
        if (c.end == NEXT_STAGE) {
            EXPECT_EQ(play.stage, c.stage + 1);
        } else {
            EXPECT_EQ(play.clear_flag, 1);
            EXPECT_EQ(boss.flag, 0);
        }
        if (c.end == CLEAR_BONUS) {
            EXPECT_EQ(play.clear_cnt, 301);
        }
        if (c.end == PLAY_END_MENU) {
            EXPECT_EQ(game.pause, PAUSE_PLAY_END);
        }
        for (int a = 0; a < attack_count(c.stage); a++) EXPECT_TRUE(attacks[a]) << "attack " << a;
        EXPECT_STREQ(kit::debug_text(), "");
        std::printf("%s, difficulty %d: ended after %d frames, score %u\n", c.name, d, frames,
                    play.score);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, BossStageScenario, ::testing::ValuesIn(stage_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
