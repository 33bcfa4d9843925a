// The program frame: configuration file, transitions, the frame-skip rule, pacing, snapshots and
// the command line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/fade.h"
#include "app/loop.h"
#include "app/pacing.h"
#include "core/config.h"
#include "core/fade.h"
#include "core/file_io.h"
#include "core/game.h"
#include "core/pause_menu.h"
#include "field/play.h"
#include "input/input.h"
#include "menu/menu.h"
#include "platform/kit.h"

namespace kit {
// The text collected from printfDx; one test below clears it with clsDx first and then compares it
// whole.
const char* debug_text();
}

namespace fs = std::filesystem;

namespace {
// Runs each test in a fresh empty directory (the game reads and writes relative to it).
class TempDirTest : public ::testing::Test {
protected:
    // The folder name carries the process id and test name, so parallel runs never share it. Any
    // leftover from a crashed run is removed first. The globals are zeroed so that each test
    // starts from the same state.
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() /
               ("tidegate_app_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        std::memset(&config, 0, sizeof config);
        std::memset(&game, 0, sizeof game);
        std::memset(&fade, 0, sizeof fade);
        std::memset(&pause_menu, 0, sizeof pause_menu);
        phase = PHASE_LOADING;
    }
    // The old working folder is restored before the temporary one is removed, so later tests do
    // not run inside a deleted folder.
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    // Reads the whole file as bytes; a missing file gives an empty vector.
    static std::vector<unsigned char> slurp(const char* path) {
        std::ifstream f(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    static void spit(const char* path, const std::vector<unsigned char>& bytes) {
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    fs::path old_, dir_;
};

using ConfigTest = TempDirTest;

TEST_F(ConfigTest, FirstStartCreatesTheDefaults) {
    config_load();
    const std::vector<unsigned char> bytes = slurp("./config.dat");
    // The file is 12 little-endian 32-bit fields. Offsets 40 and 44 hold window_x and window_y, as
    // the write test reads them.
    ASSERT_EQ(bytes.size(), 48u);
    const int expected[12] = {640, 1, 3, 100, 80, 4, 5, 6, 7, 8, 100, 100};
    for (int i = 0; i < 12; i++) EXPECT_EQ(get_le32(&bytes[4 * i]), expected[i]) << i;
    EXPECT_EQ(config.life, 3);
    EXPECT_EQ(config.window_y, 100);
    EXPECT_FALSE(fs::exists("./config.dat.tmp"));
}

// Twelve bytes cover only the first three fields (window_width, always_run, life). Every later
// field takes its default even when config held something else before: bgm_volume 55 becomes 100,
// and window_x 321 becomes 100.
TEST_F(ConfigTest, ReadsLittleEndianFieldsAndAShortFileGivesDefaultsForTheRest) {
    std::vector<unsigned char> bytes(12);
    put_le32(&bytes[0], 960);
    put_le32(&bytes[4], 0);
    put_le32(&bytes[8], 7);
    spit("./config.dat", bytes);
    config.bgm_volume = 55;
    config.window_x = 321;
    config_load();
    EXPECT_EQ(config.window_width, 960);
    EXPECT_EQ(config.always_run, 0);
    EXPECT_EQ(config.life, 7);
    EXPECT_EQ(config.bgm_volume, 100);
    EXPECT_EQ(config.window_x, 100);
}

// Every field of an all-0xff file reads as -1. A window_width of -1 is kept as full screen, a
// button of -1 falls back to 4, and life comes out as 1. Reading stops after the known fields. A
// one-byte file holds no whole field, so life returns to 3.
TEST_F(ConfigTest, OversizedAndGarbageFilesLoadWithoutHarm) {
    std::vector<unsigned char> bytes(100000, 0xff);
    spit("./config.dat", bytes);
    config_load();
    EXPECT_EQ(config.window_width, -1);  // full screen
    EXPECT_EQ(config.button_shot, 4);    // no joypad bit -1: the default buttons
    EXPECT_EQ(config.life, 1);
    std::vector<unsigned char> one = {0x42};
    spit("./config.dat", one);
    config.life = 4;
    config_load();
    EXPECT_EQ(config.life, 3);
}

// The negative window_y is stored as its two's-complement little-endian word and reads back as
// -30.
TEST_F(ConfigTest, WriteReplacesTheFileWholeAndKeepsItOnFailure) {
    config_load();
    config.window_x = 250;
    config.window_y = -30;
    ASSERT_EQ(config_write(), 0);
    const std::vector<unsigned char> bytes = slurp("./config.dat");
    ASSERT_EQ(bytes.size(), 48u);
    EXPECT_EQ(get_le32(&bytes[40]), 250);
    EXPECT_EQ(get_le32(&bytes[44]), -30);

    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_EQ(entry.path().filename(), "config.dat") << "temporary file left behind";
}

// A write into a missing folder returns -1. So does a write over a non-empty directory named
// config.dat. In both cases the directory is kept and no temporary file stays, so the folder holds
// exactly one entry.
TEST_F(ConfigTest, FailedWritesLeaveNoTemporaryFiles) {
    const unsigned char bytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(write_file_atomic("./no_such_dir/config.dat", bytes, 4), -1);
    fs::create_directories("./config.dat/inside");  // cannot be replaced by a file
    EXPECT_EQ(config_write(), -1);
    EXPECT_TRUE(fs::is_directory("./config.dat"));
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(".")) {
        (void)entry;
        entries++;
    }
    EXPECT_EQ(entries, 1);
}

// Four forked children each run 200 rounds of remove, load and write. Exit code 1 means a load saw
// something other than the defaults, and 2 means a write failed. The parent waits for all of them,
// and the file that is left must be the whole 48 bytes.
TEST_F(ConfigTest, ConcurrentFirstStartsEachSeeAWholeFile) {
    // Two programs starting at once in the same folder both create the file; neither may read
    // a half-written one nor lose its own write.
    std::vector<pid_t> kids;
    for (int k = 0; k < 4; k++) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (int i = 0; i < 200; i++) {
                std::memset(&config, 0, sizeof config);
                fs::remove("./config.dat");
                config_load();
                if (config.life != 3) _exit(1);
                if (config_write() != 0) _exit(2);
            }
            _exit(0);
        }
        kids.push_back(pid);
    }
    for (pid_t pid : kids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
    }
    EXPECT_EQ(slurp("./config.dat").size(), 48u);
}

// A directory in place of the file can be neither read nor replaced. The defaults still fill
// config, overriding the 5 set just before.
TEST_F(ConfigTest, UnreadableFileGivesTheDefaults) {
    fs::create_directory("./config.dat");  // cannot be opened as a file nor replaced
    config.life = 5;
    config_load();
    EXPECT_EQ(config.life, 3);
    EXPECT_EQ(config.window_width, 640);
}

// clsDx empties the debug text, so the comparison sees only what config_load printed.
TEST_F(ConfigTest, AMissingFileThatCannotBeCreatedIsAWriteError) {
    // A link into a folder that is not there stands for a full or read-only disk: nothing to
    // read, and the defaults cannot be written.
    fs::create_symlink("gone/config.dat", "./config.dat");
    clsDx();
    config_load();
    EXPECT_EQ(config.life, 3);
    EXPECT_STREQ(kit::debug_text(), "write error(config.dat)\n");
}

using FadeTest = TempDirTest;

// After four of eight frames the alpha is 4·255/8 = 127. Restarting with another target keeps that
// alpha: cnt jumps to 8 and out becomes 16.
TEST_F(FadeTest, RetargetKeepsTheDarknessReached) {
    fade_start(8, 8, 0, 1);
    for (int i = 0; i < 4; i++) fade_update();
    ASSERT_EQ(fade.cnt, 4);
    fade_start(8, 8, 1, 1);
    EXPECT_EQ(fade.cnt, 8);
    EXPECT_EQ(fade.out, 16);
    EXPECT_EQ(fade_alpha(), 4 * 255 / 8);
}

// Leaving the loading screen sets menu_lock to 14 and switches phase on the first update. After
// that, 13 frames are drawn: 255, then 11/12 of it, down to 255/12 at the twelfth, and -1 at the
// thirteenth.
TEST_F(FadeTest, StartUpTransitionSwitchesAtOnceThenBrightens) {
    phase = PHASE_LOADING;
    leave_to(PHASE_TITLE);
    EXPECT_EQ(menu_lock, 14);
    fade_update();
    EXPECT_EQ(phase, PHASE_TITLE);
    std::vector<int> alphas;
    while (fade.flag) {
        alphas.push_back(fade_alpha());
        fade_update();
    }
    // Black on the first drawn frame, then brightening until clear 12 frames later.
    ASSERT_GE(alphas.size(), 13u);
    EXPECT_EQ(alphas[0], 255);
    EXPECT_EQ(alphas[1], 11 * 255 / 12);
    EXPECT_EQ(alphas[11], 255 / 12);
    EXPECT_EQ(alphas[12], -1);
}

// With a fade-out length of 1, a single update reaches the target. Each case starts from a live
// game with the play-end pause set.
TEST_F(FadeTest, TargetActions) {
    struct {
        int target, phase, state;
    } cases[] = {{FADE_TO_TITLE, PHASE_TITLE, 0},
                 {FADE_TO_REPLAY_LIST, PHASE_REPLAY_LIST, 0},
                 {FADE_DEMO_END, PHASE_TITLE, 0},
                 {FADE_TO_ENDING, PHASE_ENDING, 4},
                 {FADE_TO_ENDING_SHORTCUT, PHASE_ENDING, 4},
                 {7, PHASE_GAME, 1}};  // any other target is only seen
    for (const auto& c : cases) {
        std::memset(&fade, 0, sizeof fade);
        phase = PHASE_GAME;
        game.state = GAME_LIVE;
        game.pause = PAUSE_PLAY_END;
        fade_start(1, 0, c.target, 0);
        fade_update();
        EXPECT_EQ(phase, c.phase) << c.target;
        EXPECT_EQ(game.state, c.state) << c.target;
    }
}

// While the pause menu is open, 50 updates leave cnt at 1; the first update after it closes moves
// it to 2.
TEST_F(FadeTest, PausedRunOutToTheEndingWaits) {
    fade_start(80, 180, FADE_TO_ENDING, 30);
    fade_update();
    pause_menu.kind = PAUSE_MENU;
    for (int i = 0; i < 50; i++) fade_update();
    EXPECT_EQ(fade.cnt, 1);
    pause_menu.kind = PAUSE_NONE;
    fade_update();
    EXPECT_EQ(fade.cnt, 2);
}

// BTN_SKIP is a held-frame count. A replay draws the frames where it is 0 or a multiple of 4, and
// the ending draws where it is 0 or a multiple of 8. A paused replay, a game and the title are
// never skipped.
TEST_F(FadeTest, FastForwardShowsEveryFourthReplayFrameAndEveryEighthEndingFrame) {
    struct {
        int phase, state, pause, skip;
        bool skipped;
    } cases[] = {
        {PHASE_REPLAY, 2, 0, 0, false}, {PHASE_REPLAY, 2, 0, 1, true},
        {PHASE_REPLAY, 2, 0, 3, true},  {PHASE_REPLAY, 2, 0, 4, false},
        {PHASE_REPLAY, 2, 1, 3, false},  // paused replays run at normal pace
        {PHASE_DEMO, 3, 0, 5, true},    {PHASE_GAME, 1, 0, 3, false},
        {PHASE_TITLE, 0, 0, 3, false},  {PHASE_ENDING, 4, 0, 4, true},
        {PHASE_ENDING, 4, 0, 8, false}, {PHASE_ENDING, 4, 0, 0, false},
    };
    for (const auto& c : cases) {
        phase = c.phase;
        game.state = c.state;
        game.pause = c.pause;
        game.button[BTN_SKIP] = c.skip;
        EXPECT_EQ(frame_skipped(), c.skipped) << c.phase << " skip " << c.skip;
    }
}

// cli_parse gives 0 for a usable command line, 1 for --help and 2 for an error. The failing cases
// include --start with two fields or with a first field of 3, --no-draw without --headless,
// --practice without --start, a negative --frames, and --shot without a colon.
TEST(CliTest, Parsing) {
    struct {
        std::vector<const char*> args;
        int result;
    } cases[] = {
        {{"--headless", "--no-draw", "--frames", "300", "--summary"}, 0},
        {{"--shot", "12:/tmp/a.bmp"}, 0},
        {{"--start", "2,3,0,400"}, 0},
        {{"--start", "0,1,0", "--practice", "7000"}, 0},
        {{"--help"}, 1},
        {{"--bogus"}, 2},
        {{"--frames"}, 2},
        {{"--frames", "-3"}, 2},
        {{"--shot", "12"}, 2},
        {{"--start", "3,1,0"}, 2},
        {{"--start", "0,1"}, 2},
        {{"--no-draw"}, 2},
        {{"--practice", "5"}, 2},
    };
    for (auto& c : cases) {
        std::vector<char*> argv = {const_cast<char*>("tidegate")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        cli_t out;
        EXPECT_EQ(cli_parse(static_cast<int>(argv.size()), argv.data(), out), c.result)
            << c.args[0];
    }
    // --start fills chara, difficult, stage and power in that order; --shot splits at the colon
    // into a frame and a file name.
    cli_t o;
    char* argv[] = {const_cast<char*>("tidegate"), const_cast<char*>("--start"),
                    const_cast<char*>("2,3,1,400"), const_cast<char*>("--shot"),
                    const_cast<char*>("5:x.bmp")};
    ASSERT_EQ(cli_parse(5, argv, o), 0);
    EXPECT_EQ(o.start_chara, 2);
    EXPECT_EQ(o.start_difficult, 3);
    EXPECT_EQ(o.start_stage, 1);
    EXPECT_EQ(o.start_power, 400);
    ASSERT_EQ(o.shots.size(), 1u);
    EXPECT_EQ(o.shots[0].frame, 5);
    EXPECT_EQ(o.shots[0].file, "x.bmp");
}
}  // namespace
