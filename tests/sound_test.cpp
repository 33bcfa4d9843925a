// The sound step: effect restarts, volumes, and which track plays when.
#include "assets/sound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "boss/boss.h"
#include "core/config.h"
#include "core/game.h"
#include "field/play.h"
#include "platform/kit.h"

namespace {

namespace fs = std::filesystem;

void reset_sound_state() {
    std::memset(se_flag, 0, sizeof se_flag);
    std::memset(se_handle, 0, sizeof se_handle);
    std::memset(se_cnt, 0, sizeof se_cnt);
    bgm_handle = 0;
    bgm_state = 2;  // no music unless a test asks for it
    std::memset(&game, 0, sizeof game);
    std::memset(&play, 0, sizeof play);
    std::memset(&boss, 0, sizeof boss);
    config.bgm_volume = 100;
    config.se_volume = 100;
    sound_heard = true;  // the kit's play timers stand in for a device
}

// The null back end, run from a folder holding data/se and data/music.
class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        ASSERT_EQ(chdir(TIDEGATE_GAME_DIR), 0);
        kit_select_backend(KIT_BACKEND_NULL);
        ASSERT_EQ(DxLib_Init(), 0);
        reset_sound_state();
    }
    void TearDown() override {
        DxLib_End();
        kit_select_backend(KIT_BACKEND_WINDOW);
        ASSERT_EQ(chdir(old_dir), 0);
    }
    // One main-loop frame as far as sound goes: requests, the step, the flip.
    void frame(const std::vector<int>& requests) {
        std::memset(se_flag, 0, sizeof se_flag);
        for (int slot : requests) se_flag[slot] = 1;
        sound_update();
        ScreenFlip();
    }
    char old_dir[4096];
};

TEST_F(SoundTest, RapidRequestsRestartOnlyAsTheRuleAllows) {
    struct case_t {
        int slot;
        int every;  // request on frames that are multiples of this
        std::vector<int> starts;
    };
    const case_t cases[] = {
        {SE_PSHOT, 1, {0, 4, 7, 10, 13, 16}},
        {SE_DAMAGE, 1, {0, 6, 11, 16}},
        {SE_ESHOT, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
        {SE_PSHOT, 2, {0, 4, 8, 12, 16}},  // a request while the count is below 4 is dropped
        // Once the sound has ended the count is back at 0 and the next request plays at once.
        {SE_PSHOT, 9, {0, 9}},
    };
    sound_load_effects();
    for (const case_t& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + " every " + std::to_string(c.every));
        ASSERT_GT(se_handle[c.slot], 0);
        // Let any earlier play finish.
        for (int f = 0; f < 60; f++) frame({});
        std::vector<int> starts;
        int before = kit_sound_play_count(se_handle[c.slot]);
        for (int f = 0; f < 18; f++) {
            frame(f % c.every == 0 ? std::vector<int>{c.slot} : std::vector<int>{});
            const int now = kit_sound_play_count(se_handle[c.slot]);
            if (now != before) starts.push_back(f);
            before = now;
        }
        EXPECT_EQ(starts, c.starts);
    }
}

TEST_F(SoundTest, RequestsForSlotsWithoutASoundPlayNothing) {
    sound_load_effects();
    for (int slot : {0, 12, 18, 19, 24, 29, 99}) EXPECT_EQ(se_handle[slot], 0);
    frame({0, 12, 29, 99});
    frame({0, 12, 29, 99});
    for (int slot = 0; slot < SE_SLOTS; slot++) {
        if (se_handle[slot] > 0) {
            EXPECT_EQ(kit_sound_play_count(se_handle[slot]), 0) << slot;
        }
    }
}

// With no one to hear them, effects are not loaded, requests play nothing and no music is chosen.
TEST_F(SoundTest, UnheardRunLoadsAndPlaysNothing) {
    sound_heard = false;
    sound_load_effects();
    for (int slot = 0; slot < SE_SLOTS; slot++) EXPECT_EQ(se_handle[slot], 0) << slot;
    bgm_state = 0;
    for (int f = 0; f < 3; f++) frame({SE_PSHOT, SE_BOMB});
    EXPECT_EQ(bgm_handle, 0);
    EXPECT_EQ(bgm_state, 0);
    for (int slot = 0; slot < SE_SLOTS; slot++) EXPECT_EQ(se_cnt[slot], 0) << slot;
}

TEST(SoundVolume, PercentToKitVolume) {
    const struct {
        double v;
        int kit;
    } cases[] = {{-5, 0},    {0, 0},     {0.99, 0},  {1, 0},      {2, 1505},
                 {10, 5000}, {50, 8494}, {56, 8740}, {100, 10000}};
    for (const auto& c : cases) EXPECT_EQ(volume_pal(c.v), c.kit) << c.v;
}

TEST_F(SoundTest, EffectVolumesAreEachSlotsShare) {
    sound_load_effects();
    se_volume_apply(80);
    const struct {
        int slot, kit;
    } cases[] = {
        {SE_ESHOT, 9515},   // 80
        {SE_PSHOT, 8740},   // 70 % of 80 = 56
        {SE_GRAZE, 9286},   // 72
        {SE_DAMAGE, 8580},  // 52
        {SE_LASER, 9162},   // 68
        {SE_CURSOR, 9162},  // 68
        {SE_NO, 9471},      // 78.4
        {SE_PI, 9515},
    };
    for (const auto& c : cases) EXPECT_EQ(kit_sound_volume(se_handle[c.slot]), c.kit) << c.slot;
    se_volume_apply(0);
    for (int slot = 0; slot < SE_SLOTS; slot++) {
        if (se_handle[slot] > 0) {
            EXPECT_EQ(kit_sound_volume(se_handle[slot]), 0) << slot;
        }
    }
}

// Runs the step from a scratch folder that holds only the one track expected, so a wrong choice
// leaves no playable handle.
class MusicChoiceTest : public SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        scratch = fs::temp_directory_path() / ("tidegate_sound_" + std::to_string(getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "data/music");
        ASSERT_EQ(chdir(scratch.c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(TIDEGATE_GAME_DIR), 0);
        fs::remove_all(scratch);
        SoundTest::TearDown();
    }
    void only_track(const std::string& name) {
        for (const auto& e : fs::directory_iterator(scratch / "data/music")) fs::remove(e.path());
        fs::copy_file(fs::path(TIDEGATE_GAME_DIR) / "data/music" / name,
                      scratch / "data/music" / name);
    }
    fs::path scratch;
};

TEST_F(MusicChoiceTest, TrackFollowsProgramStateStageAndBoss) {
    const struct {
        int state, stage, boss_flag;
        const char* file;
    } cases[] = {
        {0, 0, 0, "title.mp3"}, {0, 2, 1, "title.mp3"}, {4, 2, 0, "ending.mp3"},
        {1, 0, 0, "1_0.mp3"},   {1, 0, 1, "1_1.mp3"},   {2, 1, 0, "2_0.mp3"},
        {3, 1, 1, "2_1.mp3"},   {1, 2, 0, "3_0.mp3"},   {2, 2, 1, "3_1.mp3"},
        {1, 3, 0, "4_0.mp3"},   {1, 3, 1, "4_1.mp3"},
    };
    config.bgm_volume = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        only_track(c.file);
        game.state = c.state;
        play.stage = c.stage;
        play.frame = 100;
        boss.flag = c.boss_flag;
        bgm_state = 0;
        frame({});
        EXPECT_EQ(bgm_state, 2);
        ASSERT_GT(bgm_handle, 0);
        EXPECT_EQ(CheckSoundMem(bgm_handle), 1);
        EXPECT_EQ(kit_sound_volume(bgm_handle), 8494);
    }
}

TEST_F(MusicChoiceTest, UnsettledBossFlagRetriesNextFrame) {
    only_track("2_1.mp3");
    game.state = GAME_LIVE;
    play.stage = 1;
    boss.flag = 2;
    bgm_state = 0;
    frame({});
    EXPECT_EQ(bgm_state, 0);
    EXPECT_EQ(bgm_handle, 0);
    boss.flag = 1;
    frame({});
    EXPECT_EQ(bgm_state, 2);
    EXPECT_GT(bgm_handle, 0);
}

TEST_F(MusicChoiceTest, ExtraStageMusicStartsOnPlayFrame30) {
    only_track("4_0.mp3");
    game.state = GAME_LIVE;
    play.stage = 3;
    bgm_state = 0;
    for (play.frame = 0; play.frame < 30; play.frame++) {
        frame({});
        ASSERT_EQ(bgm_state, 1) << play.frame;
    }
    ASSERT_GT(bgm_handle, 0);
    EXPECT_EQ(kit_sound_play_count(bgm_handle), 0);
    frame({});
    EXPECT_EQ(bgm_state, 2);
    EXPECT_EQ(kit_sound_play_count(bgm_handle), 1);
}

TEST_F(MusicChoiceTest, TitleAfterAnEarlyExtraQuitStartsAtOnce) {
    only_track("title.mp3");
    game.state = GAME_MENUS;
    play.stage = 3;  // left over from an Extra game quit in its first half second
    play.frame = 10;
    bgm_state = 0;
    frame({});
    EXPECT_EQ(bgm_state, 2);
    EXPECT_EQ(CheckSoundMem(bgm_handle), 1);
}

// Half a second past its end each track is half a second past its loop point.
TEST_F(MusicChoiceTest, TracksWrapToTheirLoopPoints) {
    const struct {
        int state, stage, boss_flag;
        const char* file;
        int loop_ms;
    } cases[] = {
        {0, 0, 0, "title.mp3", 37000}, {4, 0, 0, "ending.mp3", 0},  {1, 0, 0, "1_0.mp3", 28000},
        {1, 0, 1, "1_1.mp3", 14000},   {1, 1, 0, "2_0.mp3", 21000}, {1, 1, 1, "2_1.mp3", 1},
        {1, 2, 0, "3_0.mp3", 0},       {1, 2, 1, "3_1.mp3", 3001},  {1, 3, 0, "4_0.mp3", 1500},
        {1, 3, 1, "4_1.mp3", 8250},
    };
    constexpr double frame_ms = 1000.0 / 60.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        only_track(c.file);
        game.state = c.state;
        play.stage = c.stage;
        play.frame = 100;
        boss.flag = c.boss_flag;
        bgm_state = 0;
        frame({});
        ASSERT_GT(bgm_handle, 0);
        int frames = 1;
        int last = kit_sound_position(bgm_handle);
        while (frames < 200 * 60) {
            frame({});
            frames++;
            const int pos = kit_sound_position(bgm_handle);
            if (pos < last) break;  // wrapped
            last = pos;
        }
        for (int f = 0; f < 30; f++) frame({});
        EXPECT_NEAR(kit_sound_position(bgm_handle), c.loop_ms + 30 * frame_ms, 20);
        EXPECT_GT(last, c.loop_ms + 30000);  // at least half a minute before each wrap
    }
}

// Each change of track releases the old handle, so a long session never runs out of them.
TEST_F(MusicChoiceTest, TrackChangesDoNotExhaustHandles) {
    only_track("title.mp3");
    fs::copy_file(fs::path(TIDEGATE_GAME_DIR) / "data/music/ending.mp3",
                  scratch / "data/music/ending.mp3");
    for (int i = 0; i < 600; i++) {
        game.state = i % 2 ? GAME_ENDING : GAME_MENUS;
        bgm_state = 0;
        frame({});
        ASSERT_GT(bgm_handle, 0) << i;
    }
    EXPECT_EQ(CheckSoundMem(bgm_handle), 1);
}

}  // namespace
