// The real program: headless runs of the executable, and snapshots through the main loop.
#include "app/loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/snapshot.h"
#include "core/config.h"
#include "core/game.h"
#include "input/input.h"
#include "platform/kit.h"
#include "run_command.h"

namespace fs = std::filesystem;

namespace {
std::string run(const std::string& args, int* status = nullptr) { return run_game(args, status); }

std::string field(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    const size_t from = at + key.size() + 3;
    return json.substr(from, json.find_first_of(",}", from) - from);
}

TEST(HeadlessRun, SameOptionsGiveTheSameSummary) {
    const std::string args = "--headless --no-draw --start 2,3,0,400 --frames 3000 --summary";
    const std::string a = run(args), b = run(args);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_EQ(field(a, "digest").size(), 18u);  // 16 hex digits in quotes
}

// Every drawn frame costs the sanitizer build dozens of times more: the Release build compares the
// long run, the sanitizers watch a shorter one of the same game.
#ifdef __SANITIZE_ADDRESS__
constexpr const char* drawn_frames = "300";
#else
constexpr const char* drawn_frames = "1500";
#endif

TEST(HeadlessRun, DrawingNeverChangesPlayState) {
    const std::string tail = std::string("--frames ") + drawn_frames + " --start 0,1,0 --summary";
    const std::string drawn = run("--headless " + tail);
    const std::string null = run("--headless --no-draw " + tail);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(field(drawn, "digest"), field(null, "digest"));
    EXPECT_EQ(field(drawn, "rand_count"), field(null, "rand_count"));
}

TEST(HeadlessRun, StartsAtTheRequestedStageAndStopsOnTime) {
    const std::string s = run("--headless --no-draw --start 1,4,3 --frames 20 --summary");
    EXPECT_EQ(field(s, "stage"), "3");
    EXPECT_EQ(field(s, "power"), "100");  // the Extra stage starts at power 100
    EXPECT_EQ(field(s, "phase"), "50");
    const std::string t = run("--headless --no-draw --frames 30 --summary");
    EXPECT_EQ(field(t, "phase"), "10");  // loaded and at the title
}

TEST(HeadlessRun, WithoutAFrameLimitTheRunEndsWhereItsPlayEnds) {
    // Nothing presses a button in these runs: without an end they would sit at the screen that
    // waits for one. `timeout` only keeps a broken build from hanging the suite.
    struct case_t {
        const char* args;
        const char* phase;
        const char* life;  // "" when it does not matter
    } const cases[] = {
        {"--start 0,0,0", "50", "0"},  // a game lost: the game-over menu
        {"--spell 0,0,0", "50", ""},   // a spell card fought: its result
        {"--replay '" TIDEGATE_SOURCE_DIR "/tests/golden/stage1.rpy'", "60", ""},  // the end of play
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.args);
        int status = -1;
        const std::string s = run_command("cd '" TIDEGATE_GAME_DIR "' && timeout 300 ./tidegate "
                                          "--headless --no-draw --summary " +
                                              std::string(c.args) + " 2>/dev/null",
                                          &status);
        EXPECT_EQ(status, 0) << "124: it never ended";
        EXPECT_EQ(field(s, "phase"), c.phase) << s;
        if (*c.life) {
            EXPECT_EQ(field(s, "life"), c.life) << s;
        }
    }
}

TEST(HeadlessRun, UnknownOptionExitsWithUsage) {
    int status = 0;
    run("--no-such-option", &status);
    EXPECT_EQ(status, 2);
    run("--help", &status);
    EXPECT_EQ(status, 0);
}

class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("tidegate_snap_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        kit_select_backend(KIT_BACKEND_OFFSCREEN);
        ASSERT_EQ(DxLib_Init(), 0);
        SetDrawScreen(DX_SCREEN_BACK);
        std::memset(key_cnt, 0, sizeof key_cnt);
    }
    void TearDown() override {
        DxLib_End();
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    void press_p() {
        key_cnt[KEY_INPUT_P] = 1;
        snapshot();
    }
    fs::path old_, dir_;
};

TEST_F(SnapshotTest, TakesTheFirstFreeNumberAndHoldingSavesOnce) {
    press_p();
    EXPECT_TRUE(fs::exists("snapshot/ozra000.bmp"));
    EXPECT_EQ(fs::file_size("snapshot/ozra000.bmp"), 54u + 640u * 480u * 3u);
    key_cnt[KEY_INPUT_P] = 2;  // held
    snapshot();
    EXPECT_FALSE(fs::exists("snapshot/ozra001.bmp"));
    for (int i = 1; i <= 4; i++) press_p();
    fs::remove("snapshot/ozra002.bmp");
    press_p();
    EXPECT_TRUE(fs::exists("snapshot/ozra002.bmp"));
    EXPECT_FALSE(fs::exists("snapshot/ozra005.bmp"));
}
}  // namespace
