// The ranking: where a finished game is placed, what its entry records, the name entry driven
// by the buttons, and the registration flow over the play field and after the ending.
#include "records/ranking.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/sound.h"
#include "core/config.h"
#include "core/game.h"
#include "core/pause_menu.h"
#include "core/play.h"
#include "core/save.h"
#include "field/player.h"
#include "input/input.h"
#include "menu/menu.h"
#include "records/name_grid.h"
#include "records/post_game.h"
#include "records/save_state.h"
#include "records/score_file.h"

namespace fs = std::filesystem;

namespace {

// Runs each test in its own folder, named with the process id and the test name, so the score file
// that score_load and saving use is created there. It also zeroes the global game records and sets
// up a normal game that has just ended in a game over.
class RankingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() /
               ("tidegate_rank_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        std::memset(&game, 0, sizeof game);
        std::memset(&play, 0, sizeof play);
        std::memset(&pl, 0, sizeof pl);
        std::memset(&save, 0, sizeof save);
        std::memset(&pause_menu, 0, sizeof pause_menu);
        std::memset(se_flag, 0, sizeof se_flag);
        config.life = 3;
        // A fixed map from buttons to switch indices. hold writes switch_cnt through it, so the
        // switch a test holds is known.
        const int bits[9] = {3, 0, 1, 2, 4, 5, 6, 7, 8};
        std::memcpy(button_bit, bits, sizeof bits);
        std::memset(switch_cnt, 0, sizeof switch_cnt);
        menu_input_reset();
        // Loads from the empty folder. The tests below expect the table this yields to have
        // 1000000 at the top of character 1's Hard table.
        score_load();
        // A live normal game of character 1 on Hard, over at stage 2.
        game.state = GAME_LIVE;
        pl.kind = 1;
        play.difficult = 2;
        play.stage = 1;
        play.frame = 36000;
        phase = PHASE_GAME;
        game.pause = PAUSE_GAME_OVER;
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    // Character 1, difficulty 2: the pl.kind and play.difficult set in SetUp.
    const rank_t* table() const { return score_data.rank[1][2]; }
    // Holds a button for the live input the post-game screen reads (0 releases it).
    static void hold(int button, int count) { switch_cnt[button_bit[button]] = count; }
    // One frame with these buttons held (shot, bomb, or a direction), after a released frame.
    void press(int button) {
        // A released frame comes first, so the following frame counts as a new press rather than a
        // held one.
        std::memset(game.button, 0, sizeof game.button);
        result_update();
        game.button[button] = 1;
        // Cleared just before the pressed frame, so the tests see only the sounds that frame made.
        std::memset(se_flag, 0, sizeof se_flag);
        result_update();
        game.button[button] = 0;
    }
    fs::path old_, dir_;
};

// The table runs 1000, 900 … 100. rank_place returns the new entry's place and moves the lower
// entries down, or returns -1 and leaves the table untouched. Example: 550 beats 500 but not 600,
// so it lands at 5. A tie of 600 also goes to 5, below the old 600.
TEST(RankPlace, PlacesAsATable) {
    struct case_t {
        const char* what;
        uint32_t score;
        int place;
    };
    const case_t cases[] = {
        {"top", 2000, 0},
        {"middle", 550, 5},
        {"a tie goes below", 600, 5},
        {"last", 150, 9},
        {"one over the last", 101, 9},
        {"equal to the last is out", 100, -1},
        {"below every entry", 50, -1},
        {"a continue's digit counts", 1003, 0},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        rank_t t[10] = {};
        for (int k = 0; k < 10; k++) t[k].score = 1000 - 100 * k;
        // year marks the old 600 so that it can be told apart after the shift.
        t[4].year = 7;  // marks the entry of 600
        rank_t before[10];
        std::memcpy(before, t, sizeof t);
        ASSERT_EQ(rank_place(t, c.score), c.place);
        if (c.place < 0) {
            EXPECT_EQ(std::memcmp(t, before, sizeof t), 0);
            continue;
        }
        for (int k = 0; k < c.place; k++) EXPECT_EQ(t[k].score, before[k].score) << k;
        // Entries below the new one are the old ones moved down by one, and the old last entry
        // falls off the table.
        for (int k = c.place + 1; k < 10; k++) EXPECT_EQ(t[k].score, before[k - 1].score) << k;
        if (c.place == 5) {
            EXPECT_EQ(t[4].year, 7) << "the equal old score stays above";
        }
    }
}

// Scores past 2,147,483,647 are shown as the positive numbers they are, right-aligned.
TEST(RankScore, FullScreenRowsShowEveryScoreUnsigned) {
    // x is the left edge that keeps the right end in one column: each digit takes 9 pixels, so 1
    // digit gives 285, 7 digits give 231 and 10 digits give 204.
    struct case_t {
        uint32_t score;
        const char* text;
        int x;
    };
    const case_t cases[] = {
        {0, "0", 285},
        {1000000, "1000000", 231},
        {2147483648u, "2147483648", 204},
        {4294967295u, "4294967295", 204},
    };
    for (const case_t& c : cases) {
        char s[32];
        EXPECT_EQ(format_rank_score(c.score, s, sizeof s), c.x) << c.score;
        EXPECT_STREQ(s, c.text);
    }
}

// rank_insert adds what is still rolling in score_ring: 2500003 + 400 = 2500403. The last digit,
// 3, stays as the continue count. A config.life above SetUp's 3 marks extra_life, and stage
// records play.stage.
TEST_F(RankingTest, TheEntryRecordsScoreStageDateAndExtraLife) {
    play.score = 2500003;  // three continues
    play.score_ring[5] = 400;
    config.life = 5;
    rank_insert();
    ASSERT_EQ(play.rank, 0);
    const rank_t& e = table()[0];
    EXPECT_EQ(e.score, 2500403u);
    EXPECT_EQ(e.score % 10, 3u);
    EXPECT_EQ(e.stage, 1);
    EXPECT_EQ(e.extra_life, 1);
    EXPECT_TRUE(e.year >= 0 && e.year <= 99 && e.month >= 1 && e.month <= 12);
    EXPECT_EQ(table()[1].score, 1000000u);

    // Practice never marks the extra lives; an ended Extra stage and the ending record "clear".
    struct case_t {
        int mode, stage, state, kind, expect_stage, expect_extra;
    };
    const case_t cases[] = {{2, 2, 4, 0, 2, 0},
                            {0, 2, 4, 0, 99, 1},
                            {1, 3, 1, 2, 99, 1},
                            {1, 3, 1, 3, 3, 1},
                            {0, 2, 1, 3, 2, 1}};
    // Each case's score is 1000 above the one before, so every insert lands at place 0 and
    // table()[0] is always the case just run.
    uint32_t score = 3000000;
    for (const case_t& c : cases) {
        game.mode = c.mode;
        play.stage = c.stage;
        game.state = c.state;
        pause_menu.kind = c.kind;
        play.score = score += 1000;
        rank_insert();
        ASSERT_EQ(play.rank, 0);
        EXPECT_EQ(table()[0].stage, c.expect_stage) << c.mode << c.stage << c.state << c.kind;
        EXPECT_EQ(table()[0].extra_life, c.expect_extra) << c.mode;
    }
}

TEST_F(RankingTest, FinalScoreCountsWhatIsStillRollingInUpToTheCap) {
    // With 100 in every ring slot the sum passes the cap, and the result is expected to be exactly
    // SCORE_CAP.
    play.score = 4199999000u;
    for (int& v : play.score_ring) v = 100;
    EXPECT_EQ(rank_final_score(), SCORE_CAP);
    play.score = 123;
    for (int& v : play.score_ring) v = 0;
    play.score_ring[31] = 7;
    // 123 plus the 7 in slot 31 gives 130, so the ring's last slot counts as well.
    EXPECT_EQ(rank_final_score(), 130u);
}

// result_start and one result_update register the score and open name entry with the cursor on the
// end cell. The 36000 frames are added to play_time at once, while play_count is left unchanged
// and the entry stays nameless until entry ends.
TEST_F(RankingTest, AGameOverRegistersTypesItsNameAndSaves) {
    play.score = 5000000;
    std::strcpy(score_data.last_name, "Old");
    const int played_before = score_data.play_count;
    result_start();
    result_update();
    ASSERT_EQ(save.state, SAVE_RANK_NAME);
    EXPECT_EQ(save.select[1], name_cell_end);
    EXPECT_EQ(score_data.play_time, 36000u);
    EXPECT_EQ(score_data.clear_count, 0);
    EXPECT_EQ(score_data.play_count, played_before);
    EXPECT_STREQ(table()[0].name, "") << "named only when the entry ends";

    // The buttons, as a player types: cancel deletes, down and left walk the grid.
    struct input_t {
        int button;
        const char* name;
        int cursor;
        int sound;
    };
    const input_t inputs[] = {
        {BTN_BOMB, "Ol", name_cell_end, SE_NO},  // cancel deletes the last character
        {BTN_BOMB, "O", name_cell_end, SE_NO},
        {BTN_BOMB, "", name_cell_end, SE_NO},
        {BTN_BOMB, "", name_cell_end, SE_NO},  // empty: cancel only keeps the end cell
        {BTN_DOWN, "", 12, SE_CURSOR},         // 90 + 13 wraps to 12, "M"
        {BTN_SHOT, "M", 12, SE_YES},
        {BTN_LEFT, "M", 11, SE_CURSOR},
        {BTN_SHOT, "ML", 11, SE_YES},
        {BTN_UP, "ML", 89, SE_CURSOR},  // 11 + 78: the delete cell
        {BTN_SHOT, "M", 89, SE_NO},
        {BTN_RIGHT, "M", name_cell_end, SE_CURSOR},
    };
    // Each press must change the name, cursor and sound as the table says, and must not end the
    // entry.
    for (const input_t& in : inputs) {
        press(in.button);
        EXPECT_STREQ(score_data.last_name, in.name) << in.button;
        EXPECT_EQ(save.select[1], in.cursor) << in.button;
        EXPECT_EQ(se_flag[in.sound], 1) << in.button;
        EXPECT_EQ(save.state, SAVE_RANK_NAME);
    }
    // Shot on the end cell writes last_name into the entry, saves, and hands control to the
    // game-over menu.
    press(BTN_SHOT);  // the end cell
    EXPECT_EQ(save.state, SAVE_IDLE) << "the game-over menu takes over";
    EXPECT_STREQ(table()[0].name, "M");
    EXPECT_EQ(se_flag[SE_YES], 1);
    // Wiping score_data and loading it again proves the name, score and play time reached the
    // file.
    score_data = {};
    score_load();
    EXPECT_STREQ(score_data.rank[1][2][0].name, "M") << "saved";
    EXPECT_EQ(score_data.rank[1][2][0].score, 5000000u);
    EXPECT_EQ(score_data.play_time, 36000u);
}

// States 2 and 3 never register, even with a top score, and add no play time. State 1 with a score
// below the whole table adds its time but no entry.
TEST_F(RankingTest, ReplaysAndUnplacedGamesDoNotRegister) {
    struct case_t {
        int state;
        uint32_t score;
        uint32_t time_after;
    };
    const case_t cases[] = {{2, 9000000, 0}, {3, 9000000, 0}, {1, 100000, 36000}};
    for (const case_t& c : cases) {
        score_load();
        score_data.play_time = 0;
        game.state = c.state;
        play.score = c.score;
        result_start();
        result_update();
        EXPECT_EQ(save.state, SAVE_IDLE) << c.state;
        EXPECT_EQ(table()[0].score, 1000000u) << c.state;
        EXPECT_EQ(score_data.play_time, c.time_after) << c.state;
    }
}

// Stage 3 on difficulty 4 with clear_flag set counts one clear on the result path.
TEST_F(RankingTest, AnExtraStageEndedClearedCountsAClear) {
    play.stage = 3;
    play.difficult = 4;
    play.clear_flag = 1;
    result_start();
    result_update();
    EXPECT_EQ(score_data.clear_count, 1);
}

// After the ending, the first post-game frame registers the game as a clear and opens name entry.
TEST_F(RankingTest, AfterTheEndingNameEntryThenTheReplayFlowThenTheTitle) {
    phase = PHASE_POST_GAME;
    game.state = GAME_ENDING;
    game.pause = PAUSE_NONE;
    play.stage = 2;
    play.score = 7000000;
    fade_to_post_game();
    post_game_frame();
    ASSERT_EQ(save.state, SAVE_RANK_NAME);
    EXPECT_EQ(score_data.clear_count, 1);
    EXPECT_EQ(table()[0].stage, RANK_STAGE_CLEAR);
    post_game_frame();
    // A held shot with the cursor on the end cell, where entry starts, ends the entry.
    hold(BTN_SHOT, 1);
    post_game_frame();
    hold(BTN_SHOT, 0);
    EXPECT_EQ(save.state, 2) << "the replay-save flow follows at once, choosing a slot";
    post_game_frame();
    // Bomb declines to keep a replay.
    hold(BTN_BOMB, 1);
    post_game_frame();  // no replay kept: the flow ends
    hold(BTN_BOMB, 0);
    EXPECT_EQ(save.state, SAVE_IDLE);
    // One more frame leaves for the title, and bgm_state is left at 0.
    post_game_frame();
    EXPECT_EQ(phase, PHASE_TITLE);
    EXPECT_EQ(menu_prev, PHASE_POST_GAME);
    EXPECT_EQ(game.state, GAME_MENUS);
    EXPECT_EQ(bgm_state, 0);
}

// An unplaced game after the ending still counts its clear, then waits in SAVE_NOT_RANKED through
// frames with no key held.
TEST_F(RankingTest, AfterTheEndingAnUnplacedGameWaitsForAKey) {
    phase = PHASE_POST_GAME;
    game.state = GAME_ENDING;
    play.score = 10;
    fade_to_post_game();
    post_game_frame();
    ASSERT_EQ(save.state, SAVE_NOT_RANKED);
    EXPECT_EQ(score_data.clear_count, 1);
    for (int i = 0; i < 5; i++) post_game_frame();
    EXPECT_EQ(save.state, SAVE_NOT_RANKED);
    hold(BTN_BOMB, 1);
    // Bomb is enough to move on here, and it plays SE_NO.
    post_game_frame();
    hold(BTN_BOMB, 0);
    EXPECT_EQ(se_flag[SE_NO], 1);
    EXPECT_EQ(save.state, 2) << "any key opens the replay-save flow";
}

}  // namespace
