// A score.dat that another program keeps locked: the game waits a bounded time and says so,
// never writes over the holder, keeps its record beside the file and adds it at the next start;
// a stop request ends the wait at once. The real program, with the window back end on SDL's
// offscreen driver, keeps score.dat as a player's game does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "records/score_file.h"

namespace fs = std::filesystem;

namespace {

using bytes_t = std::vector<unsigned char>;

bytes_t slurp(const char* path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

int count_of(const std::string& s, const std::string& what) {
    int n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) n++;
    return n;
}

constexpr size_t play_count_at = 4816;
constexpr int guard_ms = 120000;  // only so that a hang fails the test instead of the suite

class ScoreLock : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("tidegate_lock_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()
                                                ->current_test_info()
                                                ->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        for (const char* d : {"data", "data_s"})
            fs::create_symlink(fs::path(TIDEGATE_GAME_DIR) / d, d);
    }
    void TearDown() override {
        if (lock_fd_ >= 0) close(lock_fd_);
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    // Another program's lock on score.dat, as a copy of the game takes it while it saves.
    void lock() {
        lock_fd_ = open("score.dat", O_RDONLY | O_CLOEXEC);
        ASSERT_GE(lock_fd_, 0);
        ASSERT_EQ(flock(lock_fd_, LOCK_EX), 0);
    }
    void unlock() {
        close(lock_fd_);
        lock_fd_ = -1;
    }
    // Starts the game here; its standard error comes through *err_fd.
    pid_t start(const std::string& args, int* err_fd) {
        int p[2];
        if (pipe(p) != 0) return -1;
        const std::string cmd = "exec '" + std::string(TIDEGATE_GAME_DIR) + "/tidegate' " + args;
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(p[1], 2);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            close(p[0]);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(p[1]);
        *err_fd = p[0];
        return pid;
    }
    // Reads standard error until it holds what (or ends); all of it so far.
    static std::string read_until(int fd, const std::string& what, std::string got = "") {
        char buf[4096];
        for (int waited = 0; got.find(what) == std::string::npos && waited < guard_ms;) {
            pollfd pf{fd, POLLIN, 0};
            if (poll(&pf, 1, 100) == 0) {
                waited += 100;
                continue;
            }
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
        }
        return got;
    }
    // Reads the rest of standard error and waits for the end: the exit status, -1 when it had
    // to be killed or did not exit by itself.
    static int finish(pid_t pid, int fd, std::string* err) {
        *err = read_until(fd, std::string(1, '\0'), *err);
        close(fd);
        int status = 0;
        for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; waited += 100) {
            if (waited >= guard_ms) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            usleep(100000);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int run(const std::string& args, std::string* err) {
        int fd = -1;
        const pid_t pid = start(args, &fd);
        *err = "";
        return pid < 0 ? -1 : finish(pid, fd, err);
    }

    fs::path old_, dir_;
    int lock_fd_ = -1;
};

TEST_F(ScoreLock, ARecordThatCannotWaitForTheLockIsKeptBesideAndAddedNextTime) {
    std::string err;
    ASSERT_EQ(run("--frames 2", &err), 0) << err;  // the first start makes score.dat
    const bytes_t before = slurp("score.dat");
    ASSERT_EQ(before.size(), SCORE_FILE_SIZE);
    lock();
    // A game is begun (one more play to save) and the program ends with the lock still held.
    EXPECT_EQ(run("--start 0,1,0 --frames 30", &err), 0) << err;
    EXPECT_NE(err.find("score.dat is locked by another program; waiting up to 3 seconds"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("kept as ./score.dat.unsaved and added at the next start"),
              std::string::npos)
        << err;
    EXPECT_TRUE(slurp("score.dat") == before) << "the holder's file is never written over";
    const bytes_t kept = slurp("score.dat.unsaved");
    ASSERT_EQ(kept.size(), 2 * SCORE_FILE_SIZE);
    EXPECT_EQ(get_le32(&kept[play_count_at]), 1) << "the run's record";
    EXPECT_EQ(get_le32(&kept[SCORE_FILE_SIZE + play_count_at]), 0) << "what it was based on";
    // Meanwhile the holder saved a play of its own; the next start adds the kept one to it.
    bytes_t theirs = before;
    put_le32(&theirs[play_count_at], 5);
    ASSERT_EQ(write_file_atomic("score.dat", theirs.data(), theirs.size()), 0);
    unlock();
    EXPECT_EQ(run("--frames 2", &err), 0) << err;
    EXPECT_NE(err.find("the record kept as ./score.dat.unsaved is added"), std::string::npos)
        << err;
    EXPECT_EQ(get_le32(&slurp("score.dat")[play_count_at]), 6);
    EXPECT_FALSE(fs::exists("score.dat.unsaved"));
    // Added once: another start finds nothing more to add.
    EXPECT_EQ(run("--frames 2", &err), 0) << err;
    EXPECT_EQ(get_le32(&slurp("score.dat")[play_count_at]), 6);
}

TEST_F(ScoreLock, AStopRequestEndsTheWaitAndTheRecordIsStillKept) {
    std::string err;
    ASSERT_EQ(run("--frames 2", &err), 0) << err;
    lock();
    int fd = -1;
    const pid_t pid = start("--start 0,1,0", &fd);
    ASSERT_GT(pid, 0);
    err = read_until(fd, "waiting up to");
    ASSERT_NE(err.find("waiting up to"), std::string::npos) << err;
    kill(pid, SIGTERM);
    EXPECT_EQ(finish(pid, fd, &err), 0) << err;
    // However the signal fell against the first wait, the program ends without waiting again.
    EXPECT_EQ(count_of(err, "waiting up to"), 1) << err;
    EXPECT_NE(err.find("kept as ./score.dat.unsaved"), std::string::npos) << err;
    EXPECT_EQ(get_le32(&slurp("score.dat.unsaved")[play_count_at]), 1);
}

}  // namespace
