// Golden replays: a few thousand frames of each stage, recorded once with --record from a
// scripted player. Playing them back must still reach the summaries kept beside them and pass
// --verify, so a change of play logic that breaks old replays is caught here.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/loop.h"
#include "core/config.h"
#include "replay_fixture.h"
#include "run_command.h"

namespace fs = std::filesystem;

namespace {

// One recorded replay: the file stem under the golden folder and the --start text (with any
// further options) passed on the recording command line.
struct golden_t {
    const char* name;   // tests/golden/<name>.rpy and <name>.summary
    const char* start;  // how it was recorded
};
// Three stages played in practice, plus the extra stage; the extra entry carries no --practice,
// since the command line refuses practice for that start.
const golden_t goldens[] = {
    {"stage1", "0,1,0 --practice 0"},
    {"stage2", "1,2,1 --practice 0"},
    {"stage3", "2,3,2 --practice 0"},
    {"extra", "0,4,3"},
};
constexpr int record_frames = 4000;
// Playback asks for 200 frames more than were recorded, so the run is never stopped before the
// last recorded frame.
constexpr int play_frames = record_frames + 200;

fs::path golden_dir() { return fs::path(TIDEGATE_SOURCE_DIR) / "tests" / "golden"; }

std::string run(const std::string& args, int* status) { return run_game(args, status); }

// Plays a replay headless with drawing off and returns what the game prints for --summary; the
// path is single-quoted so a path with spaces stays one argument.
std::string playback_summary(const fs::path& rpy, int* status) {
    return run("--headless --no-draw --replay '" + rpy.string() + "' --frames " +
                   std::to_string(play_frames) + " --summary",
               status);
}

// Reads the whole file as text; a missing summary gives an empty string, so the comparison fails
// instead of the read throwing.
std::string read_file(const fs::path& p) {
    std::ifstream f(p);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(GoldenReplays, PlayBackToTheirSummariesAndVerify) {
    for (const golden_t& g : goldens) {
        const fs::path rpy = golden_dir() / (std::string(g.name) + ".rpy");
        // ASSERT ends the test at the first missing replay, since nothing else can be checked for
        // it.
        ASSERT_TRUE(fs::exists(rpy)) << rpy;
        int status = -1;
        EXPECT_EQ(playback_summary(rpy, &status), read_file(golden_dir() / (std::string(g.name) + ".summary")))
            << g.name;
        EXPECT_EQ(status, 0);
        const std::string said = run("--verify '" + rpy.string() + "'", &status);
        // rfind at position 0 is a prefix test: the verify report must begin with "ok ".
        EXPECT_EQ(said.rfind("ok ", 0), 0u) << g.name << ": " << said;
        EXPECT_EQ(status, 0) << g.name;
    }
}

TEST(GoldenReplays, CommandLineRecordsAndRefuses) {
    const fs::path dir = fs::temp_directory_path() / ("tidegate_cli_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path rec = dir / "rec.rpy", junk = dir / "junk.rpy";
    int status = -1;
    run("--headless --no-draw --start 1,0,2,100 --frames 300 --record '" + rec.string() + "'",
        &status);
    EXPECT_EQ(status, 0);
    // With these numbers the file must be 2 × 297 + 7490 = 8084 bytes.
    EXPECT_EQ(fs::file_size(rec), 2u * 297 + 7490);  // frames 0..297 were played
    EXPECT_EQ(run("--verify '" + rec.string() + "'", &status), "ok 298 frames\n");
    EXPECT_EQ(status, 0);
    // Nine thousand 'x' bytes, a file no recording wrote, which both --verify and --replay must
    // refuse with status 2.
    std::ofstream(junk, std::ios::binary) << std::string(9000, 'x');
    run("--verify '" + junk.string() + "'", &status);
    EXPECT_EQ(status, 2);
    run("--headless --no-draw --replay '" + junk.string() + "' --frames 10", &status);
    EXPECT_EQ(status, 2);
    run("--headless --no-draw --replay '" + rec.string() + ",0' --frames 10", &status);
    EXPECT_EQ(status, 2);  // the recording holds the third stage only
    // Without --start no stage is played, so the run exits with 1 and must leave no replay file
    // behind.
    run("--headless --no-draw --frames 10 --record '" + (dir / "none.rpy").string() + "'", &status);
    EXPECT_EQ(status, 1);  // no game was played
    EXPECT_FALSE(fs::exists(dir / "none.rpy"));
    fs::remove_all(dir);
}

// Makes the golden files again (run by hand with --gtest_also_run_disabled_tests, and commit
// the new files with a word on why play changed).
TEST(GoldenReplays, DISABLED_Record) {
    // Runs program_main in this process rather than as a child, so loop_before_frame can hand the
    // scripted player's input to each frame; the game reads data and data_s through links from a
    // temporary working folder.
    const fs::path old = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("tidegate_golden_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::create_directory_symlink(fs::path(TIDEGATE_GAME_DIR) / "data", dir / "data");
    fs::create_directory_symlink(fs::path(TIDEGATE_GAME_DIR) / "data_s", dir / "data_s");
    fs::current_path(dir);
    for (const golden_t& g : goldens) {
        const fs::path rpy = golden_dir() / (std::string(g.name) + ".rpy");
        // The command line is split at each space below, so neither the golden folder's path nor
        // any start text may hold a space.
        std::string args = std::string("tidegate --headless --no-draw --start ") + g.start +
                           " --frames " + std::to_string(record_frames) + " --record " + rpy.string();
        std::vector<std::string> words;
        for (size_t at = 0; at < args.size();) {
            const size_t sp = args.find(' ', at);
            words.push_back(args.substr(at, sp == std::string::npos ? std::string::npos : sp - at));
            at = sp == std::string::npos ? args.size() : sp + 1;
        }
        std::vector<char*> argv;
        // The pointers point into words, which must stay alive and unchanged until program_main
        // returns.
        for (std::string& w : words) argv.push_back(w.data());
        kit_script_clear();
        loop_before_frame = ReplayLoopTest::script_player;
        EXPECT_EQ(program_main(static_cast<int>(argv.size()), argv.data()), 0) << g.name;
        loop_before_frame = nullptr;
        kit_script_clear();
        // The back end selection is put back to the window one after each recording.
        kit_select_backend(KIT_BACKEND_WINDOW);
        int status = -1;
        // The summary kept is the one a playback of the fresh file prints, the same command the
        // first test compares against.
        std::ofstream(golden_dir() / (std::string(g.name) + ".summary")) << playback_summary(rpy, &status);
    }
    fs::current_path(old);
    fs::remove_all(dir);
}

}  // namespace
