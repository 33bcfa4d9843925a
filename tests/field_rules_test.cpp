// Game rules: score roll-in, extends, caps, clear bonuses and the stage-end cases.
#include "field_fixture.h"

namespace {

using RulesTest = FieldTest;

TEST_F(RulesTest, ScoreRollsInOver32FramesInTensWithTheRemainderAtOnce) {
    play.score_add = 12345;
    // Of 12345, 32 shares of 380 make 12160. The first update adds one share plus the 185 left
    // over, 565 in all.
    score_update();
    EXPECT_EQ(play.score, 380u + 185u);
    // The next 31 updates, one per frame, add 380 each: 565 + 31 * 380 = 12345.
    for (int i = 1; i < 32; i++) {
        play.frame += 1;
        score_update();
    }
    EXPECT_EQ(play.score, 12345u);
    // A 33rd update adds nothing more.
    play.frame += 1;
    score_update();
    EXPECT_EQ(play.score, 12345u);
}

TEST_F(RulesTest, PausedFramesShiftTheRingSlot) {
    play.score_add = 100;  // below 320: everything lands in one slot
    // With pause_menu.cnt at 5 the whole amount is added at once, and ring slot 5 stays empty.
    pause_menu.cnt = 5;
    score_update();
    EXPECT_EQ(play.score, 100u);
    EXPECT_EQ(play.score_ring[5], 0);
}

TEST_F(RulesTest, Caps) {
    struct row {
        int life, bomb, power, graze, point;
        uint32_t score, hiscore;
        int want_life, want_bomb, want_power, want_graze, want_point;
        uint32_t want_score, want_hiscore;
    };
    const row rows[] = {
        // a 1-up at nine lives becomes two half-bombs
        {10, 6, 0, 0, 0, 0, 0, 9, 8, 0, 0, 0, 0, 0},
        // the conversion still respects the bomb cap
        {10, 15, 0, 0, 0, 0, 0, 9, 16, 0, 0, 0, 0, 0},
        {3, 20, 450, 1000000, 10000000, 0, 0, 3, 16, 400, 999999, 9999990, 0, 0},
        // score and hiscore never pass 4200000000; the high score follows in the same frame
        {3, 6, 0, 0, 0, 4200000500u, 100, 3, 6, 0, 0, 0, 4200000000u, 4200000000u},
        {3, 6, 0, 0, 0, 5000, 4000, 3, 6, 0, 0, 0, 5000, 5000},
    };
    // Rows run without SetUp, so each row sets all seven fields that play_limits reads.
    for (const row& r : rows) {
        play.life = r.life;
        play.bomb = r.bomb;
        play.power = r.power;
        play.graze = r.graze;
        play.point = r.point;
        play.score = r.score;
        play.hiscore = r.hiscore;
        // play_limits clamps bombs at 16, power at 400, graze at 999999, point at 9999990, and
        // score and hiscore at 4200000000.
        play_limits();
        EXPECT_EQ(play.life, r.want_life);
        EXPECT_EQ(play.bomb, r.want_bomb);
        EXPECT_EQ(play.power, r.want_power);
        EXPECT_EQ(play.graze, r.want_graze);
        EXPECT_EQ(play.point, r.want_point);
        EXPECT_EQ(play.score, r.want_score);
        EXPECT_EQ(play.hiscore, r.want_hiscore);
    }
}

TEST_F(RulesTest, ScoreNearTheCapSaturatesInsteadOfWrapping) {
    play.score = 4199999000u;
    play.extend_n = EXTEND_N;
    play.score_ring[0] = 200000000;  // would pass 2^32
    // 4199999000 + 200000000 = 4399999000, which is past 4294967296. score_update and play_limits
    // together leave SCORE_CAP, and the hiscore follows it.
    score_update();
    play_limits();
    EXPECT_EQ(play.score, SCORE_CAP);
    EXPECT_EQ(play.hiscore, SCORE_CAP);
}

TEST_F(RulesTest, TwoThresholdsInOneFrameGiveOneExtendPerFrame) {
    // 39999990 + 20 reaches 40000010 in one update.
    play.score = 39999990;
    play.score_ring[0] = 20;
    score_update();
    // The first update gives one extend, its sound and a message of kind 2.
    EXPECT_EQ(play.life, 4);
    EXPECT_EQ(play.extend_n, 1);
    EXPECT_EQ(se_flag[SE_EXTEND], 1);
    EXPECT_EQ(mes[0].flag, 1);
    EXPECT_EQ(mes[0].kind, 2);
    play.frame += 1;
    score_update();
    // The second threshold is paid on the next frame.
    EXPECT_EQ(play.life, 5);
    EXPECT_EQ(play.extend_n, 2);
    play.frame += 1;
    score_update();
    EXPECT_EQ(play.life, 5);  // 80000000 not reached
}

// Stages 0 to 3 and the extra stage each have their own formula, and every result is multiplied by
// 100 at the end.
TEST_F(RulesTest, ClearBonusFormulas) {
    // life 3, bomb 5, point 100000
    EXPECT_EQ(clear_bonus(0, 3, 5, 100000), ((75u - 25 + 5) * 10000 + 100000) * 100);
    EXPECT_EQ(clear_bonus(1, 3, 5, 100000), ((60u - 20 + 5) * 15000 + 100000) * 100);
    EXPECT_EQ(clear_bonus(2, 3, 5, 100000), (350000u * 2 + 20000 * 5 + 100000) * 100);
    EXPECT_EQ(clear_bonus(3, 3, 5, 100000), (400000u * 2 + 30000 * 5 + 100000) * 100);
    EXPECT_EQ(extra_clear_bonus(3, 5, 100000), ((30u - 10 + 5) * 40000 + 100000) * 100);
}

// The bonus crosses three extends as it rolls in; the caption must still read what was given,
// not a bonus worked out again from the lives those extends added.
TEST_F(RulesTest, TheClearBonusCaptionShowsWhatWasGivenThoughItsExtendsRaiseTheLives) {
    play.stage = 2;
    play.life = 3;
    play.bomb = 5;
    play.point = 100000;
    play.score = play.hiscore = 10000000;
    play.clear_flag = 1;
    // Starting from clear_cnt 295, four frames pass without the award.
    play.clear_cnt = 295;
    const uint32_t before = play.score;
    step(4);
    EXPECT_EQ(last_stage_bonus_given(), 0u) << "no caption before the award";
    step(45);  // the award, its roll-in and one extend a frame
    EXPECT_EQ(play.life, 6);
    // The award is the stage 2 formula at 3 lives: (45 * 15000 + 100000) * 100 = 77500000. As it
    // rolls in, it lifts the lives from 3 to 6.
    EXPECT_EQ(play.score - before, ((60u - 20 + 5) * 15000 + 100000) * 100);
    EXPECT_EQ(last_stage_bonus_given(), play.score - before);
}

TEST_F(RulesTest, PracticeEndsStage2After181FramesWithoutBonus) {
    game.mode = 2;
    play.stage = 2;
    play.clear_flag = 1;
    int frames = 0;
    while (!game.pause && frames < 400) {
        step();
        frames++;
        // No bonus is queued in any frame.
        EXPECT_EQ(play.score_add, 0);
    }
    EXPECT_EQ(frames, 181);
    EXPECT_EQ(game.pause, PAUSE_PLAY_END);
    EXPECT_EQ(pause_menu.kind, PAUSE_PLAY_END);
}

TEST_F(RulesTest, NormalGameGoesOnToTheNextStageAfter91Frames) {
    play.stage = 0;
    play.stage_cnt = 7500;
    play.clear_flag = 1;
    // 90 frames after the clear the stage is unchanged; the 91st frame moves on.
    step(90);
    EXPECT_EQ(play.stage, 0);
    const int frame_before = play.frame;
    step();
    EXPECT_EQ(play.stage, 1);
    EXPECT_EQ(play.stage_cnt, 0);
    EXPECT_EQ(play.clear_flag, 0);
    // The frame counter moves by exactly one over the stage switch.
    EXPECT_EQ(play.frame, frame_before + 1);
    EXPECT_EQ(boss_sched.boss_frame, 9745);
    EXPECT_EQ(boss_sched.first[1], 2);
    EXPECT_EQ(boss_sched.hp[9], 22500);
}

TEST_F(RulesTest, StageCounterStopsForABossButNotForTheStage1MidBoss) {
    boss.flag = 1;
    play.stage = 0;
    play.stage_cnt = 3210;
    // With a boss up in stage 0 the counter does not move.
    play_tail_advance(1);
    EXPECT_EQ(play.stage_cnt, 3210);
    // Stage 1's schedule is loaded for the checks below.
    boss_sched_fill(1);
    play.stage = 1;
    boss.shotkind = 1;
    play.stage_cnt = 6000;
    play_tail_advance(1);
    // In stage 1 with boss shotkind 1 the counter still moves at 6000.
    EXPECT_EQ(play.stage_cnt, 6001);
    play.stage_cnt = 6861;
    play_tail_advance(1);
    // At 6861 the counter stops.
    EXPECT_EQ(play.stage_cnt, 6861);
}

TEST_F(RulesTest, NewGameChecksAndSetsUp) {
    // Character 3 makes new_game refuse and change nothing.
    pl.kind = 3;
    new_game();
    EXPECT_EQ(play.bomb, 6);  // untouched by the refused call
    pl.kind = 1;
    config.life = 5;
    play.point = 0;
    new_game();
    EXPECT_EQ(play.life, 5);
    EXPECT_EQ(rep.extra_life, 1);
    EXPECT_EQ(play.point, 50000);
    EXPECT_EQ(play.rand_count, 0);
    // The seed lies in 0 to 1023, and no random draws are counted yet.
    EXPECT_GE(play.seed, 0);
    EXPECT_LE(play.seed, 1023);
    game.mode = 2;
    // Mode 2 starts with 9 lives, whatever config.life says.
    new_game();
    EXPECT_EQ(play.life, 9);
}

}  // namespace
