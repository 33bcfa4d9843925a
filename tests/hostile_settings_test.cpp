// Damaged, oversized, protected and missing settings and data files, and command lines the menus
// could never produce: each is refused or repaired with a message, nothing is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/snapshot.h"
#include "app/startup.h"
#include "core/config.h"
#include "core/file_io.h"
#include "field/enemy.h"
#include "input/input.h"
#include "platform/kit.h"
#include "run_command.h"

namespace fs = std::filesystem;

namespace {
using bytes_t = std::vector<unsigned char>;

// Reads every byte of the file; a missing or unreadable file gives an empty vector.
bytes_t slurp(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}
// Creates or truncates the file and writes the bytes exactly.
void spit(const fs::path& path, const bytes_t& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
// Packs each value as four little-endian bytes in the order given, the layout config.dat is read
// in; record({960, 0, 6}) gives 12 bytes.
bytes_t record(std::initializer_list<int> fields) {
    bytes_t b;
    for (int v : fields) {
        unsigned char le[4];
        put_le32(le, v);
        b.insert(b.end(), le, le + 4);
    }
    return b;
}
// Counts matches by stepping one character past each hit, so overlapping matches are counted; the
// tests use it on "\n" to count lines of messages.
int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

// The values a load gives for any field it cannot take from the file, in config_t's field order:
// width, always_run, life, two volumes, five buttons, window x and y.
constexpr config_t defaults = {640, 1, 3, 100, 80, 4, 5, 6, 7, 8, 100, 100};

// Compares the whole struct byte for byte and, on a mismatch, prints every field of the loaded
// config in that same order.
void expect_config(const config_t& want, const char* what) {
    EXPECT_EQ(std::memcmp(&config, &want, sizeof want), 0)
        << what << ": " << config.window_width << "," << config.always_run << "," << config.life
        << "," << config.bgm_volume << "," << config.se_volume << "," << config.button_shot << ","
        << config.button_bomb << "," << config.button_slow << "," << config.button_pause << ","
        << config.button_skip << "," << config.window_x << "," << config.window_y;
}

// Each test runs in its own empty folder (the game reads and writes relative to it).
class HostileFiles : public ::testing::Test {
protected:
    // The folder name holds the process id and the test's name, so tests and parallel runs do not
    // share a folder; config is zeroed so a field a load leaves untouched shows as 0.
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() /
               ("tidegate_hostile_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        std::memset(&config, 0, sizeof config);
    }
    // Tests strip permissions from files, so owner rights are added back to everything before
    // removal; the error_code overloads keep cleanup from throwing when something is already gone.
    void TearDown() override {
        fs::current_path(old_);
        std::error_code ec;
        for (auto& e : fs::recursive_directory_iterator(dir_, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    // config_load with its standard error caught.
    std::string load() {
        ::testing::internal::CaptureStderr();
        config_load();
        return ::testing::internal::GetCapturedStderr();
    }
    // Runs the game in this test's folder; returns what it wrote to standard error.
    std::string game(const std::string& args, int* status, const std::string& env = "") {
        // Runs the built game from this test's folder under a 60-second timeout; stderr is sent to
        // the pipe before stdout goes to /dev/null, so only standard error comes back, and an
        // empty env list adds nothing.
        const std::string cmd = "cd '" + dir_.string() + "' && env " + env + " timeout 60 '" +
                                std::string(TIDEGATE_GAME_DIR) + "/tidegate' " + args +
                                " 2>&1 >/dev/null";
        return run_command(cmd, status);
    }
    void link_data() {
        // One link to the whole data folder, for tests that need a game able to start.
        fs::create_directory_symlink(fs::path(TIDEGATE_GAME_DIR) / "data", dir_ / "data");
    }
    fs::path old_, dir_;
};

// ---- settings out of range ----

TEST_F(HostileFiles, SettingsOutOfRangeAreBroughtIntoRangeAndInRangeOnesKept) {
    struct {
        const char* what;
        config_t file;
        config_t want;
    } cases[] = {
        {"in range, kept exactly",
         {960, 0, 7, 0, 100, 15, 4, 9, 12, 5, -20, 3000},
         {960, 0, 7, 0, 100, 15, 4, 9, 12, 5, -20, 3000}},
        {"full screen and odd volumes kept", {0, 1, 1, 37, 83, 4, 5, 6, 7, 8, 0, 0},
         {0, 1, 1, 37, 83, 4, 5, 6, 7, 8, 0, 0}},
        {"all INT_MAX",
         {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX,
          INT_MAX, INT_MAX},
         {640, 1, 7, 100, 100, 4, 5, 6, 7, 8, 100000, 100000}},
        {"all INT_MIN",
         {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN,
          INT_MIN, INT_MIN},
         {INT_MIN, 1, 1, 0, 0, 4, 5, 6, 7, 8, -100000, -100000}},
        {"a huge window", {100000, 1, 3, 100, 80, 4, 5, 6, 7, 8, 100, 100}, defaults},
        {"two buttons on one bit", {640, 1, 3, 100, 80, 9, 9, 6, 7, 8, 100, 100}, defaults},
        {"a button below the assignable bits", {640, 1, 3, 100, 80, 4, 5, 6, 7, 0, 100, 100},
         defaults},
    };
    // Each case's file is written as twelve fields and loaded; for example "two buttons on one
    // bit" puts shot and bomb both on 9, and all five buttons come back as the defaults 4 to 8.
    for (auto& c : cases) {
        const config_t& f = c.file;
        spit("config.dat", record({f.window_width, f.always_run, f.life, f.bgm_volume, f.se_volume,
                                   f.button_shot, f.button_bomb, f.button_slow, f.button_pause,
                                   f.button_skip, f.window_x, f.window_y}));
        const std::string err = load();
        expect_config(c.want, c.what);
        const bool changed = std::memcmp(&c.file, &c.want, sizeof c.want) != 0;
        // A load that changed anything must say so in exactly one line containing "out of range",
        // and an in-range file must print nothing.
        EXPECT_EQ(count_of(err, "\n"), changed ? 1 : 0) << c.what << ": " << err;
        if (changed) {
            EXPECT_NE(err.find("out of range"), std::string::npos) << err;
        }
    }
}

TEST_F(HostileFiles, RandomBytesAlwaysLoadIntoRange) {
    unsigned seed = 12345;
    for (int round = 0; round < 200; round++) {
        bytes_t b(48);
        // A fixed-seed linear congruential generator, so every run writes the same 200 files; each
        // byte is bits 16 to 23 of the state, and 48 bytes fill all twelve fields.
        for (auto& x : b) x = static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 16);
        spit("config.dat", b);
        load();
        EXPECT_GE(config.life, 1);
        EXPECT_LE(config.life, 7);
        EXPECT_GE(config.bgm_volume, 0);
        EXPECT_LE(config.bgm_volume, 100);
        EXPECT_GE(config.se_volume, 0);
        EXPECT_LE(config.se_volume, 100);
        EXPECT_LE(config.window_width, 7680);
        // The five button fields are read as consecutive ints starting at button_shot; each must
        // lie in 4 to 15 and differ from every earlier one.
        const int* buttons = &config.button_shot;
        for (int i = 0; i < 5; i++) {
            EXPECT_GE(buttons[i], 4);
            EXPECT_LE(buttons[i], 15);
            for (int j = 0; j < i; j++) EXPECT_NE(buttons[i], buttons[j]);
        }
    }
}

TEST_F(HostileFiles, ShortOrEmptyFileGivesDefaultsForTheMissingFields) {
    spit("config.dat", {});
    // Set to 0 first so the check shows that loading the empty file filled them with defaults.
    config.life = 0;
    config.button_shot = 0;
    load();
    expect_config(defaults, "empty file");
    // Three whole fields and half of the fourth: the three are kept.
    bytes_t b = record({960, 0, 6});
    b.push_back(7);
    b.push_back(0);
    spit("config.dat", b);
    load();
    config_t want = defaults;
    want.window_width = 960;
    want.always_run = 0;
    want.life = 6;
    expect_config(want, "14 bytes");
    EXPECT_EQ(slurp("config.dat").size(), 14u) << "loading alone never rewrites the file";
}

TEST_F(HostileFiles, HugeWindowWidthFallsBackToTheDefaultAndTheGameGoesOn) {
    link_data();
    // Width 100000 is the only value out of range here.
    spit("config.dat", record({100000, 1, 3, 100, 80, 4, 5, 6, 7, 8, 100, 100}));
    int status = -1;
    // A real (windowed) start on SDL's offscreen display driver.
    const std::string err = game("--frames 5", &status, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(status, 0) << err;
    // The message names both the width used and the one refused.
    EXPECT_NE(err.find("window_width 640 (not 100000)"), std::string::npos) << err;
}

// ---- protected and odd files ----

TEST_F(HostileFiles, UnreadableConfigIsReportedAndLeftAlone) {
    const bytes_t mine = record({960, 0, 6, 50, 50, 4, 5, 6, 7, 8, 10, 10});
    spit("config.dat", mine);
    // No permissions at all, so the load cannot open the file.
    fs::permissions("config.dat", fs::perms::none);
    struct stat before;
    // Inode and mode are taken first, so a write that replaced the file with a new one, or changed
    // its mode, shows up afterwards.
    ASSERT_EQ(stat("config.dat", &before), 0);
    const std::string err = load();
    expect_config(defaults, "unreadable file");
    EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
    config.window_x = 333;  // as if the window had moved
    // config_write returns -1 for the unreadable file and must leave it as it was.
    EXPECT_EQ(config_write(), -1);
    struct stat after;
    ASSERT_EQ(stat("config.dat", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(after.st_mode, before.st_mode);
    // Read permission is given back only to compare the bytes with what was written.
    fs::permissions("config.dat", fs::perms::owner_read);
    EXPECT_EQ(slurp("config.dat"), mine);
}

TEST_F(HostileFiles, ReadOnlyConfigIsReadButNeverReplaced) {
    const bytes_t mine = record({960, 0, 6, 50, 50, 4, 5, 6, 7, 8, 10, 10});
    spit("config.dat", mine);
    fs::permissions("config.dat", fs::perms::owner_read | fs::perms::group_read);
    load();
    EXPECT_EQ(config.life, 6);
    config.life = 2;
    // The read-only file is refused with -1 and its bytes stay as written.
    EXPECT_EQ(config_write(), -1);
    EXPECT_EQ(slurp("config.dat"), mine);
    // Any writable file is replaced as before.
    fs::permissions("config.dat", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(config_write(), 0);
    // Byte 8 is the low byte of the third field, life, which was set to 2.
    EXPECT_EQ(slurp("config.dat")[8], 2);
}

TEST_F(HostileFiles, FolderNamedConfigDatGivesDefaultsAndAMessage) {
    // A folder where the file belongs: the load reports it as unreadable and leaves the folder in
    // place.
    fs::create_directory("config.dat");
    const std::string err = load();
    expect_config(defaults, "a folder");
    EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_directory("config.dat"));
}

TEST_F(HostileFiles, SnapshotNumberingTreatsAnyExistingNameAsTaken) {
    // The offscreen back end gives snapshot a back buffer to save without a window.
    kit_select_backend(KIT_BACKEND_OFFSCREEN);
    ASSERT_EQ(DxLib_Init(), 0);
    SetDrawScreen(DX_SCREEN_BACK);
    // All key counts are cleared so that only P, set below, is held.
    std::memset(key_cnt, 0, sizeof key_cnt);
    fs::create_directory("snapshot");
    spit("snapshot/ozra000.bmp", {1, 2, 3});
    fs::permissions("snapshot/ozra000.bmp", fs::perms::none);  // the player's, not readable
    fs::create_symlink("nowhere.bmp", "snapshot/ozra001.bmp");  // a link to nothing
    // P held for one frame asks snapshot for a picture; ozra000 and ozra001 both exist as names,
    // so the picture must go to ozra002 and the dangling link must not be followed.
    key_cnt[KEY_INPUT_P] = 1;
    snapshot();
    DxLib_End();
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status("snapshot/ozra001.bmp")));
    EXPECT_FALSE(fs::exists("snapshot/nowhere.bmp"));
    EXPECT_TRUE(fs::exists("snapshot/ozra002.bmp"));
    fs::permissions("snapshot/ozra000.bmp", fs::perms::owner_read);
    EXPECT_EQ(slurp("snapshot/ozra000.bmp"), (bytes_t{1, 2, 3}));
}

TEST_F(HostileFiles, HeadlessRunNeverWritesTheWindowPosition) {
    link_data();
    // A damaged 4 KB file with a negative position (a virtual window would put it at 0).
    bytes_t b = record({640, 1, 3, 100, 80, 4, 5, 6, 7, 8, -40, -70});
    // Padded to 4096 bytes with 0xab; the whole file is compared afterwards, so any rewrite at all
    // is caught.
    b.resize(4096, 0xab);
    spit("config.dat", b);
    for (const char* args : {"--headless --frames 5", "--headless --no-draw --frames 5"}) {
        int status = -1;
        const std::string err = game(args, &status);
        EXPECT_EQ(status, 0) << err;
        EXPECT_EQ(slurp("config.dat"), b) << args;
    }
    // Nor does a window on a display driver that only pretends.
    int status = -1;
    game("--frames 5", &status, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(slurp("config.dat"), b) << "offscreen window";
}

TEST_F(HostileFiles, StaleTemporaryFilesOfOursAreRemovedAtStartUp) {
    fs::create_directories("replay");
    fs::create_directories("snapshot");
    const char* stale[] = {"config.dat.Ab12Cd", "score.dat.000000", "replay/ozra_03.rpy.q1w2e3",
                           "snapshot/ozra007.bmp.4242.tmp"};
    const char* kept[] = {"config.dat.Ab12C", "config.dat.Ab12Cde", "config.dat.Ab-2Cd",
                          "other.dat.abcdef", "replay/ozra_3.rpy.q1w2e3", "replay/notes.abcdef",
                          "ozra_03.rpy.q1w2e3", "snapshot/ozra007.bmp.tmp", "score.dat.bad123", "config.dat"};
    const time_t old_time = std::time(nullptr) - 3600;
    const utimbuf old_times{old_time, old_time};
    for (const char* f : stale) spit(f, {1});
    for (const char* f : kept) spit(f, {1});
    fs::create_directory("config.dat.zzzzzz");  // a folder is never ours to remove
    // Dates every file and folder an hour back, so age alone sets config.dat.fresh1, written
    // afterwards, apart from the stale names.
    for (auto& e : fs::recursive_directory_iterator("."))
        utime(e.path().c_str(), &old_times);
    spit("config.dat.fresh1", {1});  // another copy of the game saving right now
    // Only the names in stale may disappear; each name in kept differs from a stale one in length,
    // characters, base name or folder, and the young file and the folder must remain.
    startup();
    for (const char* f : stale) EXPECT_FALSE(fs::exists(f)) << f;
    for (const char* f : kept) EXPECT_TRUE(fs::exists(f)) << f;
    EXPECT_TRUE(fs::is_directory("config.dat.zzzzzz"));
    EXPECT_TRUE(fs::exists("config.dat.fresh1"));
}

// ---- missing data ----

TEST_F(HostileFiles, MissingDataFolderIsNamedAndTheRunFails) {
    // No data link is made, so the game must name the missing folder by its full path and fail
    // before it writes config.dat.
    int status = -1;
    const std::string err = game("--headless --no-draw --frames 5", &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(err.find(dir_.string() + "/data"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists("config.dat")) << "nothing is written before the data is found";
}

TEST_F(HostileFiles, MissingImagesAreNamedOnceAndNoImagesAtAllFails) {
    // data/ with every folder linked except img/other, where every file but one is linked.
    const fs::path real = fs::path(TIDEGATE_GAME_DIR) / "data";
    // img/other is a real folder so one file can be left out of it; every other entry is a link
    // into the built data.
    fs::create_directories("data/img/other");
    for (auto& e : fs::directory_iterator(real))
        if (e.path().filename() != "img") fs::create_directory_symlink(e.path(), "data" / e.path().filename());
    for (auto& e : fs::directory_iterator(real / "img"))
        if (e.path().filename() != "other")
            fs::create_directory_symlink(e.path(), "data/img" / e.path().filename());
    for (auto& e : fs::directory_iterator(real / "img/other"))
        if (e.path().filename() != "psel00a.png")
            fs::create_symlink(e.path(), "data/img/other" / e.path().filename());
    int status = -1;
    std::string err = game("--headless --frames 30", &status);
    EXPECT_EQ(status, 0) << err;
    // The absent picture must appear in exactly one message, with one use of the word missing.
    EXPECT_EQ(count_of(err, "psel00a.png"), 1) << err;
    EXPECT_EQ(count_of(err, "missing"), 1) << err;
    // Not one image: nothing could be shown.
    fs::remove_all("data/img");
    // An empty img folder: with no picture at all the run must fail and say "no image".
    fs::create_directories("data/img");
    err = game("--headless --frames 30", &status);
    EXPECT_NE(status, 0) << err;
    EXPECT_NE(err.find("no image"), std::string::npos) << err;
}

// ---- the schedule ----

TEST_F(HostileFiles, ScheduleNumbersAreKeptWithinBounds) {
    fs::create_directories("data/csv");
    // A CSV with a comment line, a header line and one row holding huge and extreme numbers.
    spit("data/csv/orderL1.csv",
         [] {
             const std::string t =
                 "# t\nh\n10,0,0,1e300,-1e300,-2147483648,2147483647,99999999999,0,0,0,0,0,0,"
                 "1e308,5,6\n";
             return bytes_t(t.begin(), t.end());
         }());
    ::testing::internal::CaptureStderr();
    order_load(0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Each extreme value comes back at plus or minus 1000000, a plain 5 is kept, and the file is
    // named in one line of standard error.
    EXPECT_EQ(order[0].frame, 10);
    EXPECT_EQ(order[0].hp, -1000000);
    EXPECT_EQ(order[0].muteki_cnt, 1000000);
    EXPECT_EQ(order[0].shot_time, 1000000);
    EXPECT_DOUBLE_EQ(order[0].x, 1e6);
    EXPECT_DOUBLE_EQ(order[0].y, -1e6);
    EXPECT_DOUBLE_EQ(order[0].param[0], 1e6);
    EXPECT_DOUBLE_EQ(order[0].param[1], 5);
    EXPECT_EQ(count_of(err, "\n"), 1) << err;
    EXPECT_NE(err.find("orderL1.csv"), std::string::npos) << err;
}

// ---- the command line ----

TEST(HostileCommandLine, StartsTheMenusCouldNeverMakeAreRefused) {
    struct {
        std::vector<const char*> args;
        int result;
        const char* reason;  // part of the message on standard error
    } cases[] = {
        {{"--start", "0,1,0,0,5"}, 2, "bad or missing value"},
        {{"--start", "0,4,0"}, 2, "Extra difficulty"},
        {{"--start", "0,1,3"}, 2, "Extra stage"},
        {{"--start", "0,4,3", "--practice", "0"}, 2, "no practice"},
        {{"--frames", "9223372036854775808"}, 2, "--frames"},
        {{"--frames", "99999999999999"}, 2, "--frames"},
        {{"--shot", "99999999999999999999:x.bmp"}, 2, "--shot"},
        {{"--headless", "--no-draw", "--shot", "3:x.bmp"}, 2, "--no-draw"},
        {{"--start", "0,4,3", "--frames", "34359738368"}, 0, ""},
        {{"--start", "1,3,2,400", "--practice", "0"}, 0, ""},
    };
    for (auto& c : cases) {
        // argv[0] stands for the program name; cli_parse takes char**, hence the casts on the
        // literals.
        std::vector<char*> argv = {const_cast<char*>("tidegate")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        cli_t out;
        ::testing::internal::CaptureStderr();
        // Status 2 means refused; the accepted cases return 0, among them a --frames count too
        // large for 32 bits.
        const int r = cli_parse(static_cast<int>(argv.size()), argv.data(), out);
        const std::string err = ::testing::internal::GetCapturedStderr();
        // Every case has at least two arguments, so args[1] is always there for the message.
        EXPECT_EQ(r, c.result) << c.args[0] << " " << c.args[1];
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
}

TEST_F(HostileFiles, ShotToAnUnwritablePathSaysSoAndFails) {
    link_data();
    int status = -1;
    const std::string err =
        game("--headless --frames 4 --shot 2:" + (dir_ / "no_such_folder/x.bmp").string(), &status);
    EXPECT_EQ(status, 1) << err;
    EXPECT_NE(err.find("no_such_folder/x.bmp"), std::string::npos) << err;
    // A plain name in the test folder must succeed and leave ok.bmp there.
    game("--headless --frames 4 --shot 2:ok.bmp", &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(fs::exists("ok.bmp"));
}

TEST_F(HostileFiles, AssetGeneratorTakesNoOptionForAFolder) {
    struct {
        const char* args;
        int status;
        const char* out;  // expected on its output
    } cases[] = {
        {"--help", 0, "usage: assetgen"},
        {"-h", 0, "usage: assetgen"},
        {"--bogus", 2, "unknown option '--bogus'"},
        {"", 2, "usage: assetgen"},
        {"a b", 2, "usage: assetgen"},
    };
    for (auto& c : cases) {
        // TIDEGATE_ASSETGEN is a string literal joined to the quotes at compile time; each run is
        // in the empty test folder, so anything it creates shows up in the is_empty check.
        const std::string cmd = "cd '" + dir_.string() + "' && '" TIDEGATE_ASSETGEN "' " +
                                std::string(c.args) + " 2>&1";
        int status;
        const std::string out = run_command(cmd, &status);
        // Help exits 0, while an empty or two-word command line and an unknown option exit 2.
        EXPECT_EQ(status, c.status) << c.args;
        EXPECT_NE(out.find(c.out), std::string::npos) << c.args << ": " << out;
        EXPECT_TRUE(fs::is_empty(dir_)) << c.args << " created something";
    }
}

}  // namespace
