// The options and key-configuration screens: limits, repeat timing, defaults, saving,
// cancelling back to the file, and the joypad assignment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/sound.h"
#include "core/config.h"
#include "core/game.h"
#include "input/input.h"
#include "menu/menu.h"

namespace fs = std::filesystem;

namespace {
// Each test starts on the options screen with known config values and the default button table, in
// its own empty temporary directory removed in TearDown.
class OptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("tidegate_options_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        std::memset(key_cnt, 0, sizeof key_cnt);
        std::memset(pad_cnt, 0, sizeof pad_cnt);
        std::memset(se_flag, 0, sizeof se_flag);
        std::memset(&game, 0, sizeof game);
        const int defaults[9] = {3, 0, 1, 2, 4, 5, 6, 7, 8};
        std::memcpy(button_bit, defaults, sizeof defaults);
        // Lives 3, music 100, effects 80 and shot on bit 4; the first three are also what the
        // defaults row restores.
        const config_t cfg = {640, 1, 3, 100, 80, 4, 5, 6, 7, 8, 100, 100};
        config = cfg;
        menu_dir = menu_dir_cnt = menu_decide = menu_decide_cnt = 0;
        menu_prev = menu_anim_cnt = menu_result = 0;
        menu_lock = 0;
        phase = PHASE_OPTIONS;
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    // The same frame step as MenuTest: sound flags cleared and each logical button's held count
    // advanced or reset before menu_update.
    void frame(const std::vector<int>& held) {
        std::memset(se_flag, 0, sizeof se_flag);
        for (int k = 0; k < 9; k++) {
            bool on = false;
            for (int b : held) on = on || b == k;
            game.button[k] = on ? game.button[k] + 1 : 0;
        }
        menu_update();
    }
    fs::path old_, dir_;
};

// Lives step by one within 1 to 7, with a click only when the value changes; pressing toward a
// limit already reached changes nothing and stays silent.
TEST_F(OptionsTest, LivesStayWithinOneToSevenWithoutTheClick) {
    struct life_case_t {
        int start, button, want;
        int want_click;
    };
    const life_case_t cases[] = {
        {7, BTN_RIGHT, 7, 0}, {1, BTN_LEFT, 1, 0},  {3, BTN_RIGHT, 4, 1},
        {3, BTN_LEFT, 2, 1},  {6, BTN_RIGHT, 7, 1},
    };
    for (const life_case_t& c : cases) {
        // Clearing the count and the repeat state makes each case a fresh press; the empty frame
        // at the end releases the button again.
        game.button[c.button] = 0;
        menu_dir = menu_dir_cnt = 0;
        game.option_sel = 0;
        config.life = c.start;
        frame({c.button});
        EXPECT_EQ(config.life, c.want) << c.start;
        EXPECT_EQ(se_flag[SE_CURSOR], c.want_click) << c.start;
        frame({});
    }
}

// Held right steps music by 5 at once, then after a delay every 6 frames: moves at frames 0, 18,
// 24, 30, …; the twentieth move reaches 100 at frame 126.
TEST_F(OptionsTest, HeldRightOnMusicRepeatsThenStopsAtHundred) {
    game.option_sel = 1;
    config.bgm_volume = 0;
    std::vector<int> moved_at;
    for (int f = 0; f <= 200; f++) {
        const int before = config.bgm_volume;
        frame({BTN_RIGHT});
        if (config.bgm_volume != before) {
            moved_at.push_back(f);
            EXPECT_EQ(config.bgm_volume, before + 5) << f;
            EXPECT_EQ(se_flag[SE_CURSOR], 1) << f;
        } else if (f == 0 || (f > 12 && f % 6 == 0)) {
            EXPECT_EQ(config.bgm_volume, 100) << f;
            EXPECT_EQ(se_flag[SE_CURSOR], 0) << "no click at the limit, frame " << f;
        }
    }
    ASSERT_EQ(moved_at.size(), 20u);  // 0 -> 100 in twenty steps
    const int first[4] = {0, 18, 24, 30};
    for (int i = 0; i < 4; i++) EXPECT_EQ(moved_at[i], first[i]);
    EXPECT_EQ(config.bgm_volume, 100);
}

// On the effects row the shot sound is requested as a preview every frame the row is selected,
// even with no input and when left at 0 cannot lower the value.
TEST_F(OptionsTest, EffectRowPreviewsTheShotSound) {
    game.option_sel = 2;
    config.se_volume = 0;
    frame({BTN_LEFT});
    EXPECT_EQ(config.se_volume, 0);
    EXPECT_EQ(se_flag[SE_PSHOT], 1);
    EXPECT_EQ(se_flag[SE_CURSOR], 0);
    frame({});
    EXPECT_EQ(se_flag[SE_PSHOT], 1);
    frame({BTN_RIGHT});
    EXPECT_EQ(config.se_volume, 5);
    game.option_sel = 3;
    frame({});
    // Row 3 leads to the key configuration, so left and right do nothing there.
    frame({BTN_RIGHT});  // rows without a value neither step nor click
    EXPECT_EQ(se_flag[SE_PSHOT], 0);
    EXPECT_EQ(se_flag[SE_CURSOR], 0);
}

// Row 4 restores lives 3, music 100 and effects 80 but keeps the joypad assignment (shot stays on
// bit 9).
TEST_F(OptionsTest, DefaultsLeaveTheJoypadAlone) {
    config.life = 7;
    config.bgm_volume = 15;
    config.se_volume = 5;
    config.button_shot = 9;
    game.option_sel = 4;
    frame({BTN_SHOT});
    EXPECT_EQ(config.life, 3);
    EXPECT_EQ(config.bgm_volume, 100);
    EXPECT_EQ(config.se_volume, 80);
    EXPECT_EQ(config.button_shot, 9);
    EXPECT_EQ(phase, PHASE_OPTIONS);
    EXPECT_EQ(se_flag[SE_YES], 1);
}

// Row 5 saves and leaves for the title with a decision's animation; config_load then reads back
// what was saved.
TEST_F(OptionsTest, SaveWritesTheFileAndReturnsToTheTitle) {
    config.life = 5;
    config.bgm_volume = 35;
    game.option_sel = 5;
    frame({BTN_SHOT});
    EXPECT_EQ(phase, PHASE_TITLE);
    EXPECT_EQ(menu_prev, PHASE_OPTIONS);
    EXPECT_EQ(menu_result, 1);
    config.life = 1;
    config.bgm_volume = 0;
    config_load();
    EXPECT_EQ(config.life, 5);
    EXPECT_EQ(config.bgm_volume, 35);
}

// Shot is moved to pad button 9 on the key-configuration screen; then lives and effects are edited
// and cancelled.
TEST_F(OptionsTest, CancelMovesToSaveRowThenRestoresTheFileButNotTheKeys) {
    config_save();  // the file holds lives 3, volumes 100 and 80, shot on bit 4
    // The key configuration stored shot = bit 9; then values are edited and cancelled.
    game.option_sel = 3;
    frame({BTN_SHOT});
    ASSERT_EQ(phase, PHASE_KEYCONF);
    // Thirty frames outlast the 24-frame decision animation, during which input is ignored.
    for (int i = 0; i < 30; i++) frame({});
    pad_cnt[9] = 1;
    game.keyconf_sel = 0;
    frame({});
    pad_cnt[9] = 0;
    game.keyconf_sel = 6;
    frame({BTN_SHOT});
    ASSERT_EQ(phase, PHASE_OPTIONS);
    EXPECT_EQ(button_bit[BTN_SHOT], 9);
    for (int i = 0; i < 30; i++) frame({});
    config.life = 6;
    config.se_volume = 20;
    game.option_sel = 1;
    // The first cancel only moves to the save row (5), keeping the edits.
    frame({BTN_BOMB});
    EXPECT_EQ(game.option_sel, 5);
    EXPECT_EQ(phase, PHASE_OPTIONS);
    EXPECT_EQ(config.life, 6);
    frame({});
    // The second fresh cancel leaves with result 0 and reloads the file saved at the start of the
    // test.
    frame({BTN_BOMB});
    EXPECT_EQ(phase, PHASE_TITLE);
    EXPECT_EQ(menu_prev, PHASE_OPTIONS);
    EXPECT_EQ(menu_result, 0);
    EXPECT_EQ(se_flag[SE_NO], 1);
    EXPECT_EQ(config.life, 3);
    EXPECT_EQ(config.se_volume, 80);
    EXPECT_EQ(config.button_shot, 4);    // the file's assignment...
    EXPECT_EQ(button_bit[BTN_SHOT], 9);  // ...but the one in use stays
}

// Works on keyconf_bit, the screen's copy of the five non-direction assignments, starting at bits
// 4 to 8.
class KeyconfTest : public OptionsTest {
  protected:
    void SetUp() override {
        OptionsTest::SetUp();
        phase = PHASE_KEYCONF;
        const int keys[5] = {4, 5, 6, 7, 8};
        std::memcpy(keyconf_bit, keys, sizeof keys);
    }
};

// Pressing bomb's button 5 on the shot row swaps the two rows' bits.
TEST_F(KeyconfTest, PressingAnotherRowsButtonSwapsThem) {
    game.keyconf_sel = 0;
    pad_cnt[5] = 1;  // joypad button 2, which bomb has
    frame({});
    EXPECT_EQ(keyconf_bit[0], 5);
    EXPECT_EQ(keyconf_bit[1], 4);
    EXPECT_EQ(se_flag[SE_YES], 1);
    pad_cnt[5] = 2;  // still held: already the row's own button, nothing more happens
    frame({});
    EXPECT_EQ(keyconf_bit[0], 5);
    EXPECT_EQ(keyconf_bit[1], 4);
    EXPECT_EQ(se_flag[SE_YES], 0);
    pad_cnt[5] = 0;
    // Button 12 belongs to no row, so row 3 takes it alone.
    pad_cnt[12] = 1;  // a free button: nobody else changes
    game.keyconf_sel = 3;
    frame({});
    const int want[5] = {5, 4, 6, 12, 8};
    for (int i = 0; i < 5; i++) EXPECT_EQ(keyconf_bit[i], want[i]) << i;
    // Directions (bits 0..3) can never be taken.
    pad_cnt[12] = 0;
    pad_cnt[0] = pad_cnt[3] = 1;
    frame({});
    EXPECT_EQ(keyconf_bit[3], 12);
}

// Row 5 restores bits 4 to 8 in the copy only, leaving lives and the stored shot bit; row 6 stores
// the copy into the config fields and into button_bit 4 to 8, then returns to the options with a
// decision.
TEST_F(KeyconfTest, SaveStoresTheCopyAndDefaultsOnlyTouchKeys) {
    const int edited[5] = {9, 10, 11, 12, 13};
    std::memcpy(keyconf_bit, edited, sizeof edited);
    config.life = 6;
    game.keyconf_sel = 5;
    frame({BTN_SHOT});
    for (int i = 0; i < 5; i++) EXPECT_EQ(keyconf_bit[i], 4 + i);
    EXPECT_EQ(config.life, 6);
    EXPECT_EQ(config.button_shot, 4);
    std::memcpy(keyconf_bit, edited, sizeof edited);
    // An empty frame releases shot so the next press is fresh.
    frame({});
    game.keyconf_sel = 6;
    frame({BTN_SHOT});
    EXPECT_EQ(phase, PHASE_OPTIONS);
    EXPECT_EQ(menu_prev, PHASE_KEYCONF);
    EXPECT_EQ(menu_result, 1);
    EXPECT_EQ(config.button_shot, 9);
    EXPECT_EQ(config.button_skip, 13);
    for (int i = 0; i < 5; i++) EXPECT_EQ(button_bit[4 + i], 9 + i);
}

// Cancel does nothing on the assignment rows 0 to 4, moves from row 5 to row 6 with the cancel
// sound, and on row 6 leaves without storing the edited copy.
TEST_F(KeyconfTest, CancelSteps) {
    game.keyconf_sel = 2;
    frame({BTN_BOMB});  // rows 0..4: nothing
    EXPECT_EQ(game.keyconf_sel, 2);
    EXPECT_EQ(se_flag[SE_NO], 0);
    frame({});
    game.keyconf_sel = 5;
    frame({BTN_BOMB});
    EXPECT_EQ(game.keyconf_sel, 6);
    EXPECT_EQ(se_flag[SE_NO], 1);
    keyconf_bit[0] = 11;
    frame({});
    frame({BTN_BOMB});
    EXPECT_EQ(phase, PHASE_OPTIONS);
    EXPECT_EQ(menu_prev, PHASE_KEYCONF);
    EXPECT_EQ(config.button_shot, 4);  // nothing stored
    EXPECT_EQ(button_bit[BTN_SHOT], 4);
}
}  // namespace
