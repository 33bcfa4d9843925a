// Files that are not what they seem: a save follows a link to the file it names and never
// replaces a device, a pipe, a socket or a folder; a reader never waits on a pipe or reads a
// device that never ends; the command line refuses such targets before it writes anything.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "core/file_io.h"
#include "field/enemy.h"
#include "platform/kit.h"
#include "records/replay_file.h"
#include "records/score_file.h"
#include "story/talk.h"
#include "core/game.h"
#include "field/play.h"
#include "field/stage_title.h"
#include "stderr_capture.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, because the
// failed stream yields an empty range.
std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}
// Truncates any old contents, so the file holds exactly s.
void spit(const fs::path& p, const std::string& s) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << s;
}

// Binding a Unix socket leaves a socket file at the name. The file stays after the descriptor is
// closed, and snprintf cuts a name too long for sun_path.
void socket_at(const char* name) {
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s", name);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    close(s);
}

// Runs f in a child process that is stopped after 20 s if it has not returned by then: 0 when
// f returned true, 1 when it returned false, -1 when it hung (or crashed).
int in_child(const std::function<bool()>& f) {
    // Flushing before fork keeps buffered output from being written twice, once by the parent and
    // once by the child.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // If f hangs, SIGALRM ends the child. Since that is not a normal exit, WIFEXITED is false
        // and the caller sees -1.
        alarm(20);
        // _exit leaves the child without running exit handlers or the test framework's own
        // teardown a second time.
        _exit(f() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class FileTargets : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        // The folder name holds the pid and the test name, so each test, and each concurrent run,
        // gets its own folder.
        dir_ = fs::temp_directory_path() /
               ("tidegate_targets_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes anything left by an earlier run with the same name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Relative names in the tests land in this folder.
        fs::current_path(dir_);
    }
    void TearDown() override {
        // Leaves the folder before deleting it.
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    // mkfifo must succeed, or the test stops here.
    static void fifo(const char* name) { ASSERT_EQ(mkfifo(name, 0644), 0); }
    fs::path old_, dir_;
};

// What stands at the name before the save, and where the new bytes must end up (empty: the
// save is refused and everything stays as it was).
struct target_case_t {
    const char* what;
    std::function<void()> make;
    // An empty string means the save is refused.
    const char* lands_in;
    const char* refusal;  // what kit_save_target calls it
};

std::vector<target_case_t> target_cases() {
    // create_symlink(to, at) makes at a link whose contents are to.
    auto link = [](const char* to, const char* at) { fs::create_symlink(to, at); };
    return {
        {"nothing yet", [] {}, "x", nullptr},
        {"a regular file", [] { spit("x", "old"); }, "x", nullptr},
        {"a link to a file",
         [=] {
             spit("real", "old");
             // An absolute link.
             link((fs::current_path() / "real").c_str(), "x");
         },
         "real", nullptr},
        {"a relative link into a folder",
         [=] {
             fs::create_directories("sub/deeper");
             spit("sub/deeper/real", "old");
             fs::create_directory("links");
             // The inner link is read relative to links/, so ../sub/deeper/real names the real
             // file. x adds a second link in front of it.
             link("../sub/deeper/real", "links/x");
             link("links/x", "x");
         },
         "sub/deeper/real", nullptr},
        {"a link to nothing yet", [=] { link("made", "x"); }, "made", nullptr},
        {"a folder", [] { fs::create_directory("x"); }, "", "a folder"},
        {"a named pipe", [] { mkfifo("x", 0644); }, "", "a named pipe"},
        {"a link to a device", [=] { link("/dev/null", "x"); }, "", "a device"},
        {"a link to a named pipe",
         [=] {
             mkfifo("pipe", 0644);
             link("pipe", "x");
         },
         "", "a named pipe"},
        {"a socket", [] { socket_at("x"); }, "", "a socket"},
        {"links in a loop",
         [=] {
             // x and y name each other, so resolving either never ends.
             link("y", "x");
             link("x", "y");
         },
         "", "a link that does not end"},
    };
}

TEST_F(FileTargets, ASaveFollowsLinksAndReplacesOnlyRegularFiles) {
    for (const target_case_t& c : target_cases()) {
        SCOPED_TRACE(c.what);
        // Cases reuse the same names, so the folder is emptied first.
        for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
        c.make();
        // symlink_status looks at x itself rather than at what it links to.
        const auto kind_before = fs::symlink_status("x").type();
        char real[4096];
        // kit_save_target writes the resolved path into real, or returns the reason for refusing.
        const char* why = kit_save_target("x", real, sizeof real);
        // A null result and a null refusal both compare as "".
        EXPECT_STREQ(why == nullptr ? "" : why, c.refusal == nullptr ? "" : c.refusal);
        const int rc = write_file_atomic("x", "new", 3);
        if (c.refusal != nullptr) {
            EXPECT_EQ(rc, -1);
            EXPECT_EQ(fs::symlink_status("x").type(), kind_before) << "left as it was";
            continue;
        }
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(slurp(c.lands_in), "new");
        // real names the same file that received the bytes.
        EXPECT_TRUE(fs::equivalent(real, c.lands_in));
        // A missing name becomes a regular file, and any other target keeps its type.
        EXPECT_EQ(fs::symlink_status("x").type(), kind_before == fs::file_type::not_found
                                                      ? fs::file_type::regular
                                                      : kind_before)
            << "a link stays a link";
        // The temporary file was made beside the real file, and nothing is left of it.
        for (const auto& e : fs::recursive_directory_iterator("."))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos);
    }
}

TEST_F(FileTargets, ThePictureSaverReplacesWhatALinkNamesAndNeverAPipe) {
    kit_select_backend(KIT_BACKEND_OFFSCREEN);
    ASSERT_EQ(DxLib_Init(), 0);
    spit("real.bmp", "old");
    fs::create_symlink("real.bmp", "shot.bmp");
    // The save goes through the link and writes a bitmap, which starts with "BM", into real.bmp.
    EXPECT_EQ(SaveDrawScreen(0, 0, 640, 480, "shot.bmp"), 0);
    EXPECT_TRUE(fs::is_symlink("shot.bmp"));
    EXPECT_EQ(slurp("real.bmp").substr(0, 2), "BM");
    fifo("pipe.bmp");
    // A pipe is refused with -1 and left as a pipe.
    EXPECT_EQ(SaveDrawScreen(0, 0, 640, 480, "pipe.bmp"), -1);
    EXPECT_EQ(fs::symlink_status("pipe.bmp").type(), fs::file_type::fifo);
    DxLib_End();
    // Puts back the window back end for the tests that follow.
    kit_select_backend(KIT_BACKEND_WINDOW);
}

TEST_F(FileTargets, ThePictureSaverNeverWritesThroughALinkNorOverAReadOnlyFile) {
    kit_select_backend(KIT_BACKEND_OFFSCREEN);
    ASSERT_EQ(DxLib_Init(), 0);
    // A name built from the pid, standing where the first case plants a link to victim.txt.
    const std::string old_temporary = "shot.bmp." + std::to_string(getpid()) + ".tmp";
    struct case_t {
        const char* what;
        std::function<void()> make;
        int rc;
        const char* shot_holds;  // the start of shot.bmp afterwards
    };
    const case_t cases[] = {
        {"a link planted where the temporary file used to go",
         [&] { fs::create_symlink("victim.txt", old_temporary); }, 0, "BM"},
        {"a read-only picture",
         [] {
             spit("shot.bmp", "mine");
             fs::permissions("shot.bmp", fs::perms::owner_read | fs::perms::group_read |
                                             fs::perms::others_read);
         },
         -1, "mine"},
        {"a link to a read-only picture",
         [] {
             spit("kept.bmp", "mine");
             fs::permissions("kept.bmp", fs::perms::owner_read);
             fs::create_symlink("kept.bmp", "shot.bmp");
         },
         -1, "mine"},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
        spit("victim.txt", "victim");
        c.make();
        // The mode is kept so that a refused save can be shown to leave it unchanged.
        const auto mode_before = fs::status("shot.bmp").permissions();
        EXPECT_EQ(SaveDrawScreen(0, 0, 640, 480, "shot.bmp"), c.rc);
        // The save succeeds in the first case, yet victim.txt still holds its own bytes.
        EXPECT_TRUE(slurp("victim.txt") == "victim") << "the file a planted link names is untouched";
        EXPECT_EQ(slurp("shot.bmp").substr(0, std::strlen(c.shot_holds)), c.shot_holds);
        if (c.rc != 0) {
            EXPECT_EQ(fs::status("shot.bmp").permissions(), mode_before);
        }
        // Any name starting with "shot.bmp." other than the planted link would be a leftover
        // temporary file.
        for (const auto& e : fs::directory_iterator("."))
            EXPECT_TRUE(e.path().filename().string().rfind("shot.bmp.", 0) != 0 ||
                        e.path().filename() == old_temporary)
                << "no temporary file is left: " << e.path();
    }
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
}

TEST_F(FileTargets, APictureLoadedWhenShownThatCannotBeReadIsNamedOnce) {
    fs::create_directories("data/img/other");
    // A dangling link makes the image unreadable.
    fs::create_symlink("nowhere.png", "data/img/other/demo.png");
    kit_select_backend(KIT_BACKEND_NULL);
    ASSERT_EQ(DxLib_Init(), 0);
    // The demo phase with stage_cnt 0 is the case in which stage_title_update loads the sign.
    phase = PHASE_DEMO;
    play.stage_cnt = 0;
    const std::string err = stderr_of([] {
        stage_title_update();  // a demo shows its sign as it starts
        stage_title_update();  // and the next demo again
    });
    const std::string line = "missing or unreadable image ./data/img/other/demo.png\n";
    EXPECT_NE(err.find(line), std::string::npos) << err;
    // The first and last positions match only when the line appears once.
    EXPECT_EQ(err.find(line), err.rfind(line)) << "named once: " << err;
    phase = PHASE_TITLE;
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
}

TEST_F(FileTargets, ThePlayersFilesBehindLinksStayLinks) {
    // score.dat and config.dat kept elsewhere (a synced folder, say) and linked in.
    fs::create_directory("elsewhere");
    // With false here, the loads and saves below go to score.dat on disk, which is why score_load
    // leaves a file to rename.
    score_keep_in_memory(false);
    score_load();  // makes the default file
    fs::rename("score.dat", "elsewhere/score.dat");
    fs::create_symlink("elsewhere/score.dat", "score.dat");
    score_load();
    score_data.play_count = 41;
    // The save goes through the link into elsewhere/score.dat.
    score_save();
    EXPECT_TRUE(fs::is_symlink("score.dat"));
    score_load();
    EXPECT_EQ(score_data.play_count, 41);
    // A damaged file behind the link is kept aside beside the file itself.
    spit("elsewhere/score.dat", "junk");
    score_load();
    EXPECT_TRUE(fs::is_symlink("score.dat"));
    EXPECT_EQ(slurp("elsewhere/score.dat.bad"), "junk");
    EXPECT_EQ(slurp("elsewhere/score.dat").size(), SCORE_FILE_SIZE);
    // No .bad file is made beside the link itself.
    EXPECT_FALSE(fs::exists("score.dat.bad"));
}

TEST_F(FileTargets, ReadersNeverWaitOnAPipeNorReadADeviceForever) {
    fifo("pipe");
    // /dev/zero never ends, and opening a pipe that has no writer can block.
    fs::create_symlink("/dev/zero", "zero");
    struct reader_t {
        const char* what;
        std::function<bool(const char*)> refuses;
    };
    const reader_t readers[] = {
        {"a player's file",
         [](const char* p) {
             char b[64];
             return read_player_file(p, b, sizeof b) == file_unreadable;
         }},
        {"a loose file's first bytes",
         [](const char* p) {
             char b[64];
             return read_file_prefix(p, b, sizeof b) == -1;
         }},
        {"a replay file",
         [](const char* p) {
             const char* why = nullptr;
             // The reason must be exactly "not a regular file".
             return rep_file_load(p, &why) == -1 && std::strcmp(why, "not a regular file") == 0;
         }},
        {"a data file", [](const char* p) { return FileRead_open(p) == 0; }},
        {"a schedule", [](const char* p) { return !order_load_file(p); }},
        {"a script",
         [](const char* p) {
             talk_load(p);
             // The script is refused when no story text was loaded.
             return story[0].text[0] == '\0';
         }},
    };
    for (const reader_t& r : readers)
        for (const char* at : {"pipe", "zero"}) {
            SCOPED_TRACE(std::string(r.what) + " at " + at);
            // Each reader runs in a child, so a hang shows as -1 instead of stalling the whole
            // run.
            EXPECT_EQ(in_child([&] { return r.refuses(at); }), 0);
        }
}

TEST_F(FileTargets, APipeForTheScoreFileOrAReplaySlotIsNeitherWaitedOnNorReplaced) {
    score_keep_in_memory(false);
    fifo("score.dat");
    EXPECT_EQ(in_child([] {
                  score_load();
                  score_data.play_count = 3;
                  score_save();
                  // The load falls back to the defaults, and the save leaves the pipe alone.
                  return score_hiscore(0, 0) == 1000000u;  // the defaults
              }),
              0);
    EXPECT_EQ(fs::symlink_status("score.dat").type(), fs::file_type::fifo);
    fs::create_directory("replay");
    char slot[64];
    // Builds the path of replay slot 4 so a pipe can stand there.
    rep_slot_path(4, slot, sizeof slot);
    fifo(slot);
    EXPECT_EQ(in_child([] {
                  rep_list_load(4);
                  // A slot that cannot be read is listed as "damaged".
                  return std::strcmp(rep_list[4].name, "damaged") == 0;
              }),
              0);
}

TEST_F(FileTargets, AScheduleOrScriptLongerThanTheFormatAllowsIsCutAtItsCap) {
    // Two header lines, a comment filling the cap, then an entry that must not be read.
    const std::string entry = "7,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17\n";
    // A comment line as long as ORDER_FILE_MAX pushes the entry past the cap.
    spit("long.csv", "h\nh\n#" + std::string(ORDER_FILE_MAX, 'c') + "\n" + entry);
    EXPECT_TRUE(order_load_file("long.csv"));
    EXPECT_EQ(order[0].frame, 0) << "nothing past the cap";
    spit("short.csv", "h\nh\n" + entry);
    EXPECT_TRUE(order_load_file("short.csv"));
    // The same entry within the cap is read, with frame 7.
    EXPECT_EQ(order[0].frame, 7);
    const std::string line = "0,1,0,0,0,said\r\n";
    // The script gets the same treatment with STORY_FILE_MAX.
    spit("long.txt", "h\r\n/" + std::string(STORY_FILE_MAX, 'c') + "\n" + line);
    talk_load("long.txt");
    EXPECT_EQ(story[0].text[0], '\0') << "nothing past the cap";
    spit("short.txt", "h\r\n" + line);
    talk_load("short.txt");
    EXPECT_STREQ(story[0].text, "said ");  // (the CR of the line end shows as a space)
}

// The program itself, started from a folder of its own that borrows the built game's data.
class ProgramTargets : public FileTargets {
  protected:
    void SetUp() override {
        FileTargets::SetUp();
        // The program reads its data through links to the built game's data and data_s folders.
        for (const char* d : {"data", "data_s"})
            fs::create_symlink(fs::path(TIDEGATE_GAME_DIR) / d, d);
    }
    struct outcome_t {
        int status = -1;
        std::string err;
    };
    outcome_t run(const std::string& args) {
        // The shell applies 2>&1 before >/dev/null, so stderr goes into the pipe and stdout is
        // thrown away; err therefore holds only the error output.
        const std::string cmd = "timeout 60 '" + std::string(TIDEGATE_GAME_DIR) +
                                "/tidegate' " + args + " 2>&1 >/dev/null";
        outcome_t o;
        FILE* p = popen(cmd.c_str(), "r");
        // If popen fails, the status stays at -1.
        if (!p) return o;
        std::array<char, 4096> buf;
        while (std::fgets(buf.data(), buf.size(), p)) o.err += buf.data();
        const int rc = pclose(p);
        // pclose gives the shell's wait status. timeout exits with 124 if it had to stop the game,
        // which none of the checks expect.
        o.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        return o;
    }
};

TEST_F(ProgramTargets, ShotAndRecordTargetsThatAreNotFilesAreRefusedWithExitOne) {
    fifo("pipe");
    fs::create_directory("folder");
    fs::create_symlink("/dev/null", "null");
    struct case_t {
        const char* args;
        const char* says;
    };
    const case_t cases[] = {
        {"--headless --frames 3 --shot 1:pipe", "--shot 1: pipe is a named pipe, not a regular file"},
        {"--headless --frames 3 --shot 2:null", "--shot 2: null is a device, not a regular file"},
        {"--headless --frames 3 --start 0,1,0 --record folder", "--record: folder is a folder"},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.args);
        const outcome_t o = run(c.args);
        EXPECT_EQ(o.status, 1) << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    }
    // Every refused target is left exactly as it was.
    EXPECT_EQ(fs::symlink_status("pipe").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_directory("folder"));
    EXPECT_TRUE(fs::is_symlink("null"));
    // A link to a file: the picture goes into the file and the link stays.
    spit("real.bmp", "");
    fs::create_symlink("real.bmp", "shot.bmp");
    const outcome_t o = run("--headless --frames 3 --shot 1:shot.bmp");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(fs::is_symlink("shot.bmp"));
    EXPECT_EQ(slurp("real.bmp").substr(0, 2), "BM");
}

TEST_F(ProgramTargets, AShotOntoAReadOnlyFileIsRefusedAsARecordIs) {
    for (const char* f : {"shot.bmp", "game.rpy"}) {
        spit(f, "mine");
        fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    struct case_t {
        const char* args;
        const char* file;
        const char* says;
    };
    const case_t cases[] = {
        {"--headless --frames 3 --shot 1:shot.bmp", "shot.bmp", "--shot 1: cannot write shot.bmp"},
        {"--headless --frames 3 --start 0,1,0 --record game.rpy", "game.rpy",
         "cannot write the replay to game.rpy"},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.args);
        const outcome_t o = run(c.args);
        EXPECT_EQ(o.status, 1) << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        EXPECT_EQ(slurp(c.file), "mine");
        // The refusal leaves the owner without write permission.
        EXPECT_EQ(fs::status(c.file).permissions() & fs::perms::owner_write, fs::perms::none);
    }
}

TEST_F(ProgramTargets, PipesWhereThePlayersFilesAndReplaysBelongDoNotHangTheGame) {
    fifo("config.dat");
    fifo("pipe.rpy");
    const outcome_t run1 = run("--headless --frames 30");
    // A pipe in place of config.dat is reported as unreadable but does not stop a normal run, and
    // the pipe stays.
    EXPECT_EQ(run1.status, 0) << run1.err;
    EXPECT_NE(run1.err.find("config.dat cannot be read"), std::string::npos) << run1.err;
    EXPECT_EQ(fs::symlink_status("config.dat").type(), fs::file_type::fifo);
    for (const char* opt : {"--replay", "--verify"}) {
        const outcome_t o = run(std::string("--headless --frames 30 ") + opt + " pipe.rpy");
        // Both --replay and --verify refuse a pipe with exit status 2.
        EXPECT_EQ(o.status, 2) << opt << ": " << o.err;
        EXPECT_NE(o.err.find("not a regular file"), std::string::npos) << o.err;
    }
}

}  // namespace
