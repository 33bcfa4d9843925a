// The real main loop driven by scripted keys, as a player would go from the title into a game,
// into practice, into the Extra stage, and through the options.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game_run_fixture.h"
#include "app/links.h"
#include "app/loop.h"
#include "app/startup.h"
#include "core/config.h"
#include "core/fade.h"
#include "core/game.h"
#include "field/play.h"
#include "field/player.h"
#include "input/input.h"
#include "menu/menu.h"
#include "platform/kit.h"

namespace fs = std::filesystem;

namespace {
// Adds nothing to GameRunTest; it only groups these scenarios, each of which drives the loop from
// the title with tap and then reads the globals the menus set.
class MenuScenarioTest : public GameRunTest {};

// A normal game must start in mode 0 on stage 0 with no power; the chosen difficulty and heroine
// are read back from play.difficult and pl.kind.
TEST_F(MenuScenarioTest, TitleToAHardGameWithTheSecondHeroine) {
    tap(KEY_INPUT_Z);
    EXPECT_EQ(phase, PHASE_DIFFICULTY);
    tap(KEY_INPUT_DOWN, 2);
    tap(KEY_INPUT_Z);
    EXPECT_EQ(phase, PHASE_CHARA);
    tap(KEY_INPUT_RIGHT, 2);
    tap(KEY_INPUT_Z, 5);
    EXPECT_EQ(phase, PHASE_GAME);
    EXPECT_EQ(game.state, GAME_LIVE);
    EXPECT_EQ(game.mode, 0);
    EXPECT_EQ(play.difficult, 2);
    EXPECT_EQ(pl.kind, 1);
    EXPECT_EQ(play.stage, 0);
    EXPECT_EQ(play.power, 0);
}

// The Extra start ignores the normal difficulty choice: the run is checked to be mode 1 at
// difficulty 4 on stage index 3.
TEST_F(MenuScenarioTest, ExtraStartLeadsToTheExtraStage) {
    tap(KEY_INPUT_DOWN, 2);
    tap(KEY_INPUT_Z);
    EXPECT_EQ(phase, PHASE_EXTRA);
    tap(KEY_INPUT_Z);
    EXPECT_EQ(phase, PHASE_EXTRA_CHARA);
    tap(KEY_INPUT_LEFT, 2);
    tap(KEY_INPUT_Z, 5);
    EXPECT_EQ(phase, PHASE_GAME);
    EXPECT_EQ(game.mode, 1);
    EXPECT_EQ(play.difficult, 4);
    EXPECT_EQ(play.stage, 3);
    EXPECT_EQ(pl.kind, 2);
}

// Practice maps the chosen section to a stage and a frame count: Stage 2 Boss lands on stage index
// 1 at stage_cnt 9705 with power 400.
TEST_F(MenuScenarioTest, PracticeStartsAtTheChosenSection) {
    tap(KEY_INPUT_DOWN, 2);
    tap(KEY_INPUT_DOWN, 2);
    tap(KEY_INPUT_Z);
    EXPECT_EQ(phase, PHASE_PRACTICE_DIFFICULTY);
    tap(KEY_INPUT_UP, 2);  // Easy
    tap(KEY_INPUT_Z);
    tap(KEY_INPUT_Z, 2);
    EXPECT_EQ(phase, PHASE_PRACTICE);
    for (int i = 0; i < 3; i++) tap(KEY_INPUT_DOWN, 2);  // Stage 2 Boss
    tap(KEY_INPUT_Z, 1);
    EXPECT_EQ(phase, PHASE_GAME);
    EXPECT_EQ(game.mode, 2);
    EXPECT_EQ(play.difficult, 0);
    EXPECT_EQ(play.stage, 1);
    EXPECT_EQ(play.stage_cnt, 9705);
    EXPECT_EQ(play.power, 400);
}

// Zeroing the two fields before config_load means they can only come back as 4 and 95 if the save
// step wrote them to the file.
TEST_F(MenuScenarioTest, OptionsSaveWritesTheFileAndTheTitleComesBack) {
    tap(KEY_INPUT_UP, 2);
    tap(KEY_INPUT_UP, 2);
    tap(KEY_INPUT_Z);
    EXPECT_EQ(phase, PHASE_OPTIONS);
    tap(KEY_INPUT_RIGHT, 2);  // lives 3 -> 4
    tap(KEY_INPUT_DOWN, 2);
    tap(KEY_INPUT_LEFT, 2);  // music 100 -> 95
    tap(KEY_INPUT_UP, 2);
    tap(KEY_INPUT_UP, 2);  // wraps to save and exit
    tap(KEY_INPUT_Z);
    EXPECT_EQ(phase, PHASE_TITLE);
    config.life = 0;
    config.bgm_volume = 0;
    config_load();
    EXPECT_EQ(config.life, 4);
    EXPECT_EQ(config.bgm_volume, 95);
}
}  // namespace
