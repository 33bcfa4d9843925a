// Hold counts, merging, the replay button code, and the shared menu cursor.
#include <gtest/gtest.h>

#include <cstring>

#include "assets/sound.h"
#include "core/game.h"
#include "input/input.h"
#include "platform/kit.h"

namespace {
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(key_cnt, 0, sizeof key_cnt);
        std::memset(pad_cnt, 0, sizeof pad_cnt);
        std::memset(switch_cnt, 0, sizeof switch_cnt);
        std::memset(se_flag, 0, sizeof se_flag);
        std::memset(&game, 0, sizeof game);
        const int defaults[9] = {3, 0, 1, 2, 4, 5, 6, 7, 8};
        std::memcpy(button_bit, defaults, sizeof defaults);
        menu_dir = menu_dir_cnt = menu_decide = menu_decide_cnt = 0;
    }
    // One menu frame with the given logical buttons held (live counts advance like the loop's).
    int menu_frame(int* sel, int n, bool down, bool shot = false, bool bomb = false) {
        game.button[BTN_DOWN] = down ? game.button[BTN_DOWN] + 1 : 0;
        game.button[BTN_SHOT] = shot ? game.button[BTN_SHOT] + 1 : 0;
        game.button[BTN_BOMB] = bomb ? game.button[BTN_BOMB] + 1 : 0;
        menu_input();
        return menu_cursor(sel, n, 0);
    }
};

TEST_F(InputTest, MergeTakesTheLargerOfKeyAndPadNotTheSum) {
    key_cnt[KEY_INPUT_Z] = 5;
    pad_cnt[4] = 3;
    input_merge();
    EXPECT_EQ(switch_cnt[4], 5);
    pad_cnt[4] = 9;
    input_merge();
    EXPECT_EQ(switch_cnt[4], 9);
}

TEST_F(InputTest, OutOfRangeBitReadsMinusOneAndTouchesNothing) {
    button_bit[4] = 16;
    input_merge();
    EXPECT_EQ(CheckStateSwitch(16), -1);
    EXPECT_EQ(CheckStatePad(-1), -1);
    input_live();
    EXPECT_EQ(game.button[BTN_SHOT], -1);
}

TEST_F(InputTest, CodeRoundTripsPressesAndHolds) {
    struct {
        int counts[9];
        unsigned short code;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {{1, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
        {{2, 0, 0, 0, 0, 0, 0, 0, 0}, 2},
        {{0, 0, 0, 0, 1, 0, 0, 0, 0}, 81},
        {{0, 0, 0, 0, 0, 0, 0, 5, 0}, 0},  // pause is never recorded
        {{9, 9, 9, 9, 9, 9, 9, 9, 9}, 6560},
        {{0, 0, 0, 0, 0, 0, 0, 0, 1}, 2187},  // skip is digit 7
    };
    for (const auto& c : cases) EXPECT_EQ(input_encode(c.counts), c.code);
}

TEST_F(InputTest, DecodeRebuildsHoldCountsAndLeavesPauseAlone) {
    int b[9] = {0, 0, 0, 0, 0, 0, 0, 7, 0};
    const unsigned short held_shot = 2 * 81;
    input_decode(held_shot, b);
    EXPECT_EQ(b[BTN_SHOT], 2);  // a hold begun before the first replayed frame
    input_decode(held_shot, b);
    EXPECT_EQ(b[BTN_SHOT], 3);
    input_decode(0, b);
    EXPECT_EQ(b[BTN_SHOT], 0);
    input_decode(81, b);
    EXPECT_EQ(b[BTN_SHOT], 1);
    EXPECT_EQ(b[BTN_PAUSE], 7);
}

TEST_F(InputTest, HeldDirectionMovesAtFramesZeroEighteenTwentyFourThirty) {
    int sel = 0;
    int moves_at[40];
    int n = 0;
    for (int f = 0; f <= 30; f++) {
        const int before = sel;
        menu_frame(&sel, 7, true);
        if (sel != before) moves_at[n++] = f;
    }
    ASSERT_EQ(n, 4);
    EXPECT_EQ(moves_at[0], 0);
    EXPECT_EQ(moves_at[1], 18);
    EXPECT_EQ(moves_at[2], 24);
    EXPECT_EQ(moves_at[3], 30);
    EXPECT_EQ(sel, 4);
    EXPECT_EQ(se_flag[SE_CURSOR], 1);
}

TEST_F(InputTest, CursorWrapsBothWays) {
    int sel = 6;
    menu_frame(&sel, 7, true);
    EXPECT_EQ(sel, 0);
    game.button[BTN_DOWN] = 0;
    game.button[BTN_UP] = 1;
    menu_input();
    menu_cursor(&sel, 7, 0);
    EXPECT_EQ(sel, 6);
}

TEST_F(InputTest, DecideOnceAndCancelWithoutReleaseDoesNotCancel) {
    int sel = 2;
    EXPECT_EQ(menu_frame(&sel, 7, false, true), 2);
    EXPECT_EQ(menu_frame(&sel, 7, false, true), -1);
    // Shot released into bomb without a gap: the count continues, so no cancel.
    EXPECT_EQ(menu_frame(&sel, 7, false, false, true), -1);
    menu_frame(&sel, 7, false);
    EXPECT_EQ(menu_frame(&sel, 7, false, false, true), -2);
}

TEST_F(InputTest, HeldShotAcrossAScreenChangeDoesNotDecide) {
    int sel = 0;
    menu_frame(&sel, 7, false, true);
    menu_input_reset();
    for (int f = 0; f < 20; f++) EXPECT_EQ(menu_frame(&sel, 7, false, true), -1);
    menu_frame(&sel, 7, false);
    EXPECT_EQ(menu_frame(&sel, 7, false, true), 0);
}

TEST_F(InputTest, NameCursorWrapsWithinRowsAndColumns) {
    struct {
        int from, dir, to;
    } cases[] = {
        {0, 1, 78},   // up from the top row wraps to the bottom row
        {80, 3, 2},   // down from the bottom row wraps to the top
        {13, 2, 25},  // left from column 0 wraps within the row
        {25, 4, 13},  // right from column 12 wraps within the row
        {5, 4, 6},
        {5, 2, 4},
    };
    for (const auto& c : cases) {
        int sel = c.from;
        menu_dir = c.dir;
        menu_dir_cnt = 0;
        name_cursor(&sel);
        EXPECT_EQ(sel, c.to) << "from " << c.from << " dir " << c.dir;
    }
}
}  // namespace
