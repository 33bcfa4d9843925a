// The score file: the default bytes, every field at its offset through a real save and reload,
// damaged files kept aside and repaired, unreadable files left alone, two programs starting
// together, and saves held back during play.
#include "records/score_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/game.h"
#include "core/play.h"
#include "field/player.h"
#include "platform/kit.h"

namespace kit {
// Declared here so the tests can read the messages score_load prints; clsDx empties that text
// before each start.
const char* debug_text();
}

namespace fs = std::filesystem;

namespace {

using bytes_t = std::vector<unsigned char>;

// Each test gets a folder named by process and test, so forked children and separate tests never
// share a score file. The record and game state start zeroed, in the title phase, where saves are
// not held back.
class ScoreFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() /
               ("tidegate_score_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        std::memset(&score_data, 0, sizeof score_data);
        std::memset(&game, 0, sizeof game);
        phase = PHASE_TITLE;
    }
    void TearDown() override {
        // Flushing before the working folder changes back lets any held-back save land in the
        // temporary folder, which is then removed.
        score_flush();
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    static bytes_t slurp(const char* path) {
        std::ifstream f(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    static void spit(const char* path, const bytes_t& b) {
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    // Builds the file a first start writes. It is all zero except the fifteen ranking tables from
    // offset 4824, which hold ten 44-byte entries each, scored 1000000 down to 100000 in steps of
    // 100000, with the year at -1.
    static bytes_t default_bytes() {
        bytes_t b(SCORE_FILE_SIZE, 0);
        for (int t = 0; t < 15; t++)
            for (int k = 0; k < 10; k++) {
                const size_t at = 4824 + 44 * (10 * t + k);
                put_le32(&b[at], 1000000 - 100000 * k);
                put_le32(&b[at + 4], -1);
            }
        return b;
    }
    // Records compare by their file images (the record has padding that no file holds).
    static bytes_t image(const score_data_t& s) {
        bytes_t b(SCORE_FILE_SIZE);
        score_encode(s, b.data());
        return b;
    }
    // Returns the sorted names of everything in the folder, so checks on kept and stray files do
    // not depend on directory order.
    static std::vector<std::string> files() {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(".")) out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path old_, dir_;
};

TEST_F(ScoreFileTest, FirstStartWritesTheDefaultBytes) {
    score_load();
    EXPECT_EQ(slurp("./score.dat"), default_bytes());
    // Each table tops at 1000000, and its tenth place is 1000000 − 9 × 100000 = 100000.
    EXPECT_EQ(score_hiscore(2, 4), 1000000u);
    EXPECT_EQ(score_data.rank[1][3][9].score, 100000u);
    EXPECT_EQ(score_data.rank[1][3][9].year, -1);
    EXPECT_EQ(files(), std::vector<std::string>{"score.dat"});
}

TEST_F(ScoreFileTest, EveryFieldSitsAtItsOffsetThroughASaveAndAReload) {
    score_load();
    score_data.spell_capture[1][2][3] = 0x01020304;
    score_data.spell_challenge[2][4][12] = 77;
    std::memcpy(score_data.last_name, "Marin_7", 8);
    score_data.play_time = 0xfedcba98u;
    score_data.play_count = 12;
    score_data.clear_count = 3;
    rank_t& e = score_data.rank[2][1][4];
    e = {4100000000u, 24, 12, 31, 23, 59, RANK_STAGE_CLEAR, 1, "ABCDEFGH"};
    score_save();
    const bytes_t b = slurp("./score.dat");
    ASSERT_EQ(b.size(), SCORE_FILE_SIZE);
    // Captures start at 0 as 3 × 5 × 40 four-byte counts, so [1][2][3] sits at 4 × ((1 × 5 + 2) ×
    // 40 + 3) = 1132. Challenges follow at 2400, so [2][4][12] sits at 2400 + 4 × 572 = 4688. Then
    // come the 12-byte last name at 4800, play time at 4812, play count at 4816, clear count at
    // 4820 and the tables at 4824.
    EXPECT_EQ(get_le32(&b[4 * ((1 * 5 + 2) * 40 + 3)]), 0x01020304);
    EXPECT_EQ(get_le32(&b[2400 + 4 * ((2 * 5 + 4) * 40 + 12)]), 77);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[4800])), "Marin_7");
    // The unused tail of the name field stays zero in the file.
    EXPECT_EQ(b[4809] | b[4810] | b[4811], 0);
    EXPECT_EQ(static_cast<uint32_t>(get_le32(&b[4812])), 0xfedcba98u);
    EXPECT_EQ(get_le32(&b[4816]), 12);
    EXPECT_EQ(get_le32(&b[4820]), 3);
    // Entry [2][1][4] is in table 2 × 5 + 1 = 11 at place 4, so it starts at 4824 + 44 × 114 =
    // 9840.
    const size_t at = 4824 + 44 * ((2 * 5 + 1) * 10 + 4);
    // The eight integers are score, date, time, stage and extra life. RANK_STAGE_CLEAR is stored
    // as 99, and 4100000000 reads back as a negative int32. The name follows at +32.
    const int expected[8] = {static_cast<int>(4100000000u), 24, 12, 31, 23, 59, 99, 1};
    for (int f = 0; f < 8; f++) EXPECT_EQ(get_le32(&b[at + 4 * f]), expected[f]) << f;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[at + 32])), "ABCDEFGH");

    // The reload must rebuild the same file image and leave no other file behind.
    const bytes_t saved = image(score_data);
    std::memset(&score_data, 0, sizeof score_data);
    score_load();
    EXPECT_EQ(image(score_data), saved);
    EXPECT_EQ(files(), std::vector<std::string>{"score.dat"});
}

TEST_F(ScoreFileTest, DamagedFilesAreKeptAsideRepairedAndNeverCrash) {
    // Table 0 × 5 + 1 = 1, place 7, is 1 × 10 + 7 = 17 entries into the tables.
    const size_t cap_at = 4824 + 44 * 17;  // character 0, difficulty 1, place 7
    struct case_t {
        const char* what;
        void (*damage)(bytes_t&);
        void (*expect)();
    };
    const case_t cases[] = {
        {"short", [](bytes_t& b) { b.resize(4830); },
         [] {
             EXPECT_EQ(score_data.rank[0][0][0].score, 1000000u);  // past the end: defaults
             // The play count at 4816 lies inside the 4830 bytes kept, so its 5 survives.
             EXPECT_EQ(score_data.play_count, 5);
         }},
        {"long", [](bytes_t& b) { b.resize(50000, 0xee); },
         [] { EXPECT_EQ(score_data.play_count, 5); }},
        {"empty", [](bytes_t& b) { b.clear(); }, [] { EXPECT_EQ(score_data.play_count, 0); }},
        {"negative counts",
         [](bytes_t& b) {
             put_le32(&b[4816], -3);
             // 2400 + 40 is the challenge count of card 10 in the first table; both negative
             // counts read back as 0.
             put_le32(&b[2400 + 40], -1);
         },
         [] {
             EXPECT_EQ(score_data.play_count, 0);
             EXPECT_EQ(score_data.spell_challenge[0][0][10], 0);
         }},
        {"last name without terminator", [](bytes_t& b) { std::memset(&b[4800], 'Q', 9); },
         [] { EXPECT_STREQ(score_last_name(), "QQQQQQQQ"); }},
        {"rank name without terminator and unprintable",
         [](bytes_t& b) {
             // Twelve letters fill entry 0's name field with no zero, and the load keeps the first
             // eight. Entry 1's name stops at its unprintable byte, leaving "ab".
             std::memset(&b[4824 + 32], 'W', 12);
             std::memcpy(&b[4824 + 4], "\x05\0\0\0\x01\0\0\0\x01\0\0\0", 12);
             std::memcpy(&b[4824 + 44 + 32], "ab\x01zz", 5);
             std::memcpy(&b[4824 + 44 + 4], "\x05\0\0\0\x01\0\0\0\x01\0\0\0", 12);
         },
         [] {
             EXPECT_STREQ(score_data.rank[0][0][0].name, "WWWWWWWW");
             EXPECT_STREQ(score_data.rank[0][0][1].name, "ab");
         }},
        {"score beyond the cap",
         [](bytes_t& b) { put_le32(&b[cap_at], static_cast<int32_t>(0xffffffffu)); },
         [] { EXPECT_EQ(score_data.rank[0][1][7].score, SCORE_CAP); }},
        {"impossible date and stage",
         [](bytes_t& b) {
             const size_t at = 4824 + 44 * 3;
             // Year, month, day, hour, minute, stage and extra life, each outside what a record
             // can hold, written into entry 3 of the first table.
             const int fields[7] = {250, 13, 40, 25, 61, 7, 5};
             for (int f = 0; f < 7; f++) put_le32(&b[at + 4 + 4 * f], fields[f]);
         },
         [] {
             const rank_t& e = score_data.rank[0][0][3];
             EXPECT_TRUE(e.month >= 1 && e.month <= 12);
             EXPECT_TRUE(e.stage == 0 && e.extra_life == 0);
         }},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder.
        for (const auto& e : fs::directory_iterator(".")) fs::remove(e.path());
        bytes_t good = default_bytes();
        // A play count of 5 in the good image shows which fields survive each kind of damage.
        put_le32(&good[4816], 5);
        // Because score.dat.bad already exists, the damaged copy has to go to score.dat.bad2.
        spit("./score.dat.bad", {9, 9});  // an earlier kept file is never overwritten
        bytes_t b = good;
        c.damage(b);
        spit("./score.dat", b);
        score_load();
        c.expect();
        // After any damage, the loaded record passes score_check, the older kept file is
        // untouched, the damaged bytes sit whole beside it, and score.dat holds the repaired
        // record.
        EXPECT_TRUE(score_check(score_data));
        EXPECT_EQ(slurp("./score.dat.bad"), (bytes_t{9, 9}));
        EXPECT_EQ(slurp("./score.dat.bad2"), b) << "the damaged file, kept whole";
        EXPECT_EQ(slurp("./score.dat"), image(score_data)) << "the repaired record, written";
    }
}

TEST_F(ScoreFileTest, AnUnreadableFileIsLeftAloneAndNotReplaced) {
    // A folder in the file's place can be neither read nor replaced.
    fs::create_directory("./score.dat");
    score_load();
    EXPECT_EQ(score_hiscore(0, 1), 1000000u);  // play goes on with the defaults
    score_data.play_count = 9;
    score_save();
    EXPECT_TRUE(fs::is_directory("./score.dat"));
    EXPECT_EQ(files(), std::vector<std::string>{"score.dat"});
}

TEST_F(ScoreFileTest, TwoProgramsStartingTogetherNeverSeeOrLeaveAHalfFile) {
    std::vector<pid_t> kids;
    // Four processes each load, check, bump the play count and save a hundred times. Every tenth
    // pass they remove the file, so first-start writes race with reads. A child exits 1 the first
    // time it sees a record that fails score_check or has a zero top score.
    for (int k = 0; k < 4; k++) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (int i = 0; i < 100; i++) {
                if (i % 10 == 0) fs::remove("./score.dat");
                std::memset(&score_data, 0, sizeof score_data);
                score_load();
                if (!score_check(score_data) || score_hiscore(0, 0) == 0) _exit(1);
                score_data.play_count += 1;
                score_save();
            }
            // _exit ends the child without running the inherited exit handlers or flushing the
            // buffers it copied from the parent.
            _exit(0);
        }
        kids.push_back(pid);
    }
    for (pid_t pid : kids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
    }
    EXPECT_EQ(slurp("./score.dat").size(), SCORE_FILE_SIZE);
    EXPECT_EQ(files(), std::vector<std::string>{"score.dat"}) << "nothing judged damaged";
}

TEST_F(ScoreFileTest, TwoCopiesPlayingOnOneFolderKeepEachOthersPlaysAndScores) {
    bytes_t start = default_bytes();
    put_le32(&start[4816], 100);  // play count
    spit("./score.dat", start);
    pl.kind = 0, play.difficult = 0, play.rank = -1;
    // Both copies read the file before either saves; then each adds a game, a spell card and a
    // best score of its own.
    int ready[2], go[2];
    // The ready pipe tells the parent that each child has loaded. The go pipe holds both children
    // until then, so both read the 100-play file before either saves.
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> kids;
    for (int k = 0; k < 2; k++) {
        const pid_t pid = fork();
        if (pid == 0) {
            score_load();
            char c = 'r';
            // Exit status 2 marks a pipe failure, as distinct from a failed save.
            if (write(ready[1], &c, 1) != 1 || read(go[0], &c, 1) != 1) _exit(2);
            score_bump(score_data.play_count);
            score_bump(score_data.spell_capture[1][2][5]);
            rank_t* table = score_data.rank[0][0];
            std::memmove(&table[1], &table[0], sizeof(rank_t) * 9);
            // Each child puts a new first entry, scored 3000000 + k and named 'A' + k, above the
            // old nine.
            table[0] = rank_t{3000000u + k, 26, 1, 1, 0, k, 0, 0, {}};
            table[0].name[0] = static_cast<char>('A' + k);
            score_save();
            _exit(0);
        }
        kids.push_back(pid);
    }
    char c;
    for (int k = 0; k < 2; k++) ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(write(go[1], "gg", 2), 2);
    for (pid_t pid : kids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    score_load();
    // Both bumps survive rather than the second save overwriting the first: 100 + 2 plays and two
    // captures. The table holds both new entries above the old top, and its tenth place is the old
    // eighth, 1000000 − 7 × 100000 = 300000.
    EXPECT_EQ(score_data.play_count, 102);
    EXPECT_EQ(score_data.spell_capture[1][2][5], 2);
    const rank_t* table = score_data.rank[0][0];
    EXPECT_EQ(table[0].score, 3000001u);
    EXPECT_EQ(table[1].score, 3000000u);
    EXPECT_EQ(table[2].score, 1000000u);
    EXPECT_EQ(table[9].score, 300000u);
    EXPECT_EQ(files(), std::vector<std::string>{"score.dat"});
}

TEST_F(ScoreFileTest, ADamagedFileThatCannotBeRepairedIsKeptOnceAndNotCalledRepaired) {
    // A file made read-only stands for a full or read-only disk: the repaired record is never
    // written, start after start.
    bytes_t damaged = default_bytes();
    // A play count of -5 is damage that the load repairs in memory.
    put_le32(&damaged[4816], -5);
    spit("./score.dat", damaged);
    fs::permissions("./score.dat", fs::perms::owner_read | fs::perms::group_read);
    // Over three starts in a row, each start reports "not repaired", and the damaged copy is kept
    // only once, as score.dat.bad, with no .bad2 after it.
    for (int start = 0; start < 3; start++) {
        clsDx();
        score_load();
        const std::string said = kit::debug_text();
        EXPECT_EQ(said.find(", repaired"), std::string::npos) << said;
        EXPECT_NE(said.find("not repaired"), std::string::npos) << said;
    }
    EXPECT_EQ(files(), (std::vector<std::string>{"score.dat", "score.dat.bad"}));
    EXPECT_EQ(slurp("./score.dat.bad"), damaged);
    // Once the disk takes it, the repair is written and said.
    fs::permissions("./score.dat", fs::perms::owner_write, fs::perm_options::add);
    // Once the file is writable, the next start writes the repair and says so, and there is still
    // a single kept copy.
    clsDx();
    score_load();
    EXPECT_NE(std::string(kit::debug_text()).find("kept as ./score.dat.bad, repaired"),
              std::string::npos)
        << kit::debug_text();
    EXPECT_EQ(files(), (std::vector<std::string>{"score.dat", "score.dat.bad"}));
}

TEST_F(ScoreFileTest, ASpellCardBegunInPlayIsWrittenOnceThePlayStops) {
    score_load();
    // During the game phase with no pause, spell counts change in memory only.
    phase = PHASE_GAME;
    pl.kind = 1;
    play.difficult = 3;
    score_spell_challenge(16);
    score_spell_capture(16);
    score_flush_pending();
    bytes_t b = slurp("./score.dat");
    EXPECT_EQ(get_le32(&b[2400 + 4 * ((1 * 5 + 3) * 40 + 16)]), 0) << "no disk during play";
    EXPECT_EQ(score_spell_count(1, 1, 3, 16), 1);
    // A pause menu counts as play having stopped, so the held counts are written.
    game.pause = PAUSE_MENU;
    score_flush_pending();
    b = slurp("./score.dat");
    // Character 1 on difficulty 3 is table 1 × 5 + 3 = 8, so card 16 is at 4 × (8 × 40 + 16) =
    // 1344 for the capture and 2400 + 1344 = 3744 for the challenge.
    EXPECT_EQ(get_le32(&b[2400 + 4 * ((1 * 5 + 3) * 40 + 16)]), 1);
    EXPECT_EQ(get_le32(&b[4 * ((1 * 5 + 3) * 40 + 16)]), 1);
    score_spell_challenge(40);  // outside the table: nothing
    score_spell_capture(-1);
    EXPECT_EQ(score_spell_count(0, 3, 0, 0), 0);
}

}  // namespace
