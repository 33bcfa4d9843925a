// The real main loop driven by scripted keys through the record screens: a game over whose
// name is typed into the ranking, Play Data showing it, the ending after the last stage leading
// to the post-game screens, and the title's hidden way into the ending and back.
// With TIDEGATE_SCENARIO_SHOTS=DIR set, the screens are drawn and saved there as BMPs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "game_run_fixture.h"
#include "app/links.h"
#include "app/loop.h"
#include "app/startup.h"
#include "core/fade.h"
#include "core/game.h"
#include "core/save.h"
#include "field/play.h"
#include "field/player.h"
#include "input/input.h"
#include "menu/menu.h"
#include "platform/kit.h"
#include "records/ranking.h"
#include "records/score_file.h"

namespace fs = std::filesystem;

namespace {
class RecordsScenarioTest : public GameRunTest {
  protected:
    // Title → Start → Normal → the first heroine: a live game.
    void start_normal_game() {
        tap(KEY_INPUT_Z);
        tap(KEY_INPUT_Z);
        tap(KEY_INPUT_Z, 5);
        ASSERT_EQ(phase, PHASE_GAME);
    }
    // Types a name on the grid from the end cell: down to "M", then up to the end again.
    void type_mm_and_end() {
        tap(KEY_INPUT_DOWN, 2);
        tap(KEY_INPUT_Z, 2);
        tap(KEY_INPUT_Z, 2);
        shot("name_entry");
        tap(KEY_INPUT_UP, 2);
        tap(KEY_INPUT_Z, 2);
    }
};

TEST_F(RecordsScenarioTest, AGameOverEntersTheRankingAndPlayDataShowsIt) {
    start_normal_game();
    EXPECT_EQ(score_data.play_count, 1);
    EXPECT_EQ(play.hiscore, 1000000u);
    play.life = 1;
    play.score = 3456780;
    pl_hit();
    wait(60);
    ASSERT_EQ(game.pause, PAUSE_GAME_OVER) << "game over";
    ASSERT_EQ(save.state, SAVE_RANK_NAME);
    shot("ranking_in_play");
    type_mm_and_end();
    EXPECT_EQ(save.state, SAVE_IDLE);
    const rank_t& e = score_data.rank[0][1][0];
    EXPECT_EQ(e.score, 3456790u);  // the hit itself scores 10
    EXPECT_STREQ(e.name, "MM");
    EXPECT_EQ(e.stage, 0);
    EXPECT_GT(score_data.play_time, 0u);

    // What the game-over menu's "return to title" does.
    leave_to(PHASE_TITLE);
    wait(30);
    ASSERT_EQ(phase, PHASE_TITLE);
    for (int i = 0; i < 6; i++) tap(KEY_INPUT_DOWN, 2);  // Play Data, seventh on the title
    tap(KEY_INPUT_Z);
    ASSERT_EQ(phase, PHASE_PLAY_DATA);
    EXPECT_EQ(game.data_col, 0);
    EXPECT_EQ(game.data_row, 1);
    shot("play_data_ranking");
    tap(KEY_INPUT_Z, 2);
    EXPECT_EQ(game.data_page, 1);
    shot("play_data_spells1");
    tap(KEY_INPUT_DOWN, 2);
    tap(KEY_INPUT_DOWN, 2);
    tap(KEY_INPUT_DOWN, 2);
    tap(KEY_INPUT_Z, 2);
    EXPECT_EQ(game.data_row, 4);
    EXPECT_EQ(game.data_page, 2);
    shot("play_data_extra_spells2");
    tap(KEY_INPUT_Z, 2);
    tap(KEY_INPUT_RIGHT, 2);
    EXPECT_EQ(game.data_col, 1);
    tap(KEY_INPUT_X, 6);
    shot("play_data_leaving");
    wait(30);
    EXPECT_EQ(phase, PHASE_TITLE);
    EXPECT_EQ(menu_prev, 0);
}

TEST_F(RecordsScenarioTest, TheLastStageClearedRunsTheEndingThenThePostGameScreens) {
    start_normal_game();
    play.stage = 2;
    play.score = 98765430;
    play.clear_flag = 1;
    play.clear_cnt = 320;
    wait(200);
    ASSERT_EQ(phase, PHASE_ENDING);
    EXPECT_EQ(game.state, GAME_ENDING);
    wait(1000);
    ASSERT_EQ(phase, PHASE_ENDING);
    shot("ending_1000");
    tap(KEY_INPUT_Z, 2);
    EXPECT_EQ(phase, PHASE_ENDING) << "the shot does nothing before the last line";
    while (play.ending_cnt < 4170) wait(1);
    shot("ending_4170");
    tap(KEY_INPUT_Z, 100);
    ASSERT_EQ(phase, PHASE_POST_GAME);
    ASSERT_EQ(save.state, SAVE_RANK_NAME);
    shot("post_game_ranking");
    type_mm_and_end();
    const rank_t& e = score_data.rank[0][1][0];
    EXPECT_EQ(e.stage, RANK_STAGE_CLEAR);
    EXPECT_STREQ(e.name, "MM");
    EXPECT_EQ(score_data.clear_count, 1);
    ASSERT_EQ(phase, PHASE_POST_GAME);
    EXPECT_EQ(save.state, 2) << "then the replay-save flow";
    shot("post_game_replay_list");
    tap(KEY_INPUT_X, 4);
    shot("post_game_leaving");
    EXPECT_EQ(phase, PHASE_TITLE);
    EXPECT_EQ(game.state, GAME_MENUS);
    wait(30);
    EXPECT_EQ(menu_prev, 0);
}

TEST_F(RecordsScenarioTest, TheTitleShortcutShowsTheEndingAndReturns) {
    kit_script_key(KEY_INPUT_E, 1);
    kit_script_key(KEY_INPUT_N, 1);
    kit_script_key(KEY_INPUT_D, 1);
    wait(1);
    kit_script_key(KEY_INPUT_E, 0);
    kit_script_key(KEY_INPUT_N, 0);
    kit_script_key(KEY_INPUT_D, 0);
    wait(200);
    ASSERT_EQ(phase, PHASE_ENDING);
    EXPECT_EQ(play.frame, 0);
    while (play.ending_cnt < 100) wait(1);
    tap(KEY_INPUT_Z, 1);
    EXPECT_EQ(fade.target, FADE_TO_ENDING_SHORTCUT) << "not before frame 111";
    while (play.ending_cnt < 120) wait(1);
    tap(KEY_INPUT_Z, 120);
    EXPECT_EQ(phase, PHASE_TITLE);
    EXPECT_EQ(game.state, GAME_MENUS);
    EXPECT_EQ(score_data.clear_count, 0);
}

}  // namespace
