// Replay files: every field at its offset through a real save and load, and files that must be
// refused (short, long, random, out-of-range fields) without touching the loaded record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/replay.h"
#include "records/replay_file.h"

namespace fs = std::filesystem;

namespace {

using bytes_t = std::vector<unsigned char>;

// Reads four bytes at `at` as a little-endian signed integer. The top byte is widened to uint32_t
// before its shift, so bytes of 0x80 and up stay defined, and the cast back gives two's
// complement: ff ff ff ff reads as -1.
int32_t le32(const bytes_t& b, size_t at) {
    return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24);
}
// Gathers eight little-endian bytes into an integer and copies its bits into a double. The tests
// therefore compare the exact stored bit pattern rather than a converted value.
double f64(const bytes_t& b, size_t at) {
    uint64_t u = 0;
    for (int i = 0; i < 8; i++) u |= uint64_t(b[at + i]) << (8 * i);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}
// Writes v as four little-endian bytes over bytes that already exist; the vector never grows, so
// -1 becomes ff ff ff ff in place.
void put32(bytes_t& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = (uint32_t(v) >> (8 * i)) & 0xff;
}

bytes_t read_all(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return bytes_t(std::istreambuf_iterator<char>(f), {});
}
void write_all(const fs::path& p, const bytes_t& b) {
    // Truncating matters: a spoiled image shorter than the file already in the slot must replace
    // it wholly, or the short cases would still find the old tail.
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A record with a different value in every field, five frames long.
void fill_sample() {
    // Zeroing first leaves padding and every unset field at zero, so the byte comparisons after a
    // load compare like with like.
    std::memset(&rep, 0, sizeof rep);
    rep.year = 26, rep.month = 12, rep.day = 13, rep.hour = 16, rep.minute = 45;
    rep.kind = 2, rep.difficult = 3, rep.stage = 99, rep.practice = 0, rep.extra_life = 1;
    std::memcpy(rep.name, "ABCDEFGH", 8);
    rep.seed = 1000, rep.frame_n = 5, rep.stage_cnt = 7;
    for (int s = 0; s < 4; s++) {
        rep_stage_t& st = rep.st[s];
        st.end_score = 4000000000u + s;
        st.x = 1.5 + s;
        st.y = 2.25 + s;
        st.frame = s;
        st.life = 1 + s;
        st.bomb = 2 + s;
        st.power = 3 + s;
        st.graze = 4 + s;
        st.point = s == 3 ? 0 : 50000 + s;  // no Extra stage on this difficulty
        st.rand_count = 10 + s;
    }
    for (int i = 0; i < 7200; i++) rep.fps[i] = static_cast<unsigned char>(i % 251);
    // Codes run for frames 0 through frame_n, six of them. That is why the file is 7488 header
    // bytes plus 2 × 6, i.e. 7500, written below as 2 × 5 + 7490.
    for (int f = 0; f <= 5; f++) rep.input[f] = static_cast<uint16_t>(f * 1000 + 3);
}

// Each test runs in its own temporary folder with an empty replay/ inside, because saves and loads
// use paths relative to the working folder. The old folder is restored before the temporary one is
// removed.
class ReplayFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("tidegate_rep_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "replay");
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    fs::path old_, dir_;
};

TEST_F(ReplayFileTest, EveryFieldAtItsOffsetAndBackAgain) {
    fill_sample();
    // Slot 9 is written as file number 10, because file names count from one.
    ASSERT_EQ(rep_save(9), 0);
    const bytes_t b = read_all("replay/ozra_10.rpy");
    ASSERT_EQ(b.size(), 2u * 5 + 7490);
    // Ten 32-bit header fields from offset 0, in fill_sample's order: the date and time, then
    // kind, difficulty, stage, practice and extra life.
    const int32_t head[] = {26, 12, 13, 16, 45, 2, 3, 99, 0, 1};
    for (int i = 0; i < 10; i++) EXPECT_EQ(le32(b, 4 * i), head[i]) << "offset " << 4 * i;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[40]), 8), "ABCDEFGH");
    for (int i = 48; i < 52; i++) EXPECT_EQ(b[i], 0);
    EXPECT_EQ(le32(b, 52), 1000);
    EXPECT_EQ(le32(b, 56), 5);
    EXPECT_EQ(le32(b, 60), 7);
    for (int s = 0; s < 4; s++) {
        // Four stage records of 56 bytes start at 64 and end at 64 + 4 × 56 = 288, where the 7200
        // fps bytes begin. Inside a record, four zero bytes follow the score, and eight integers
        // follow the two positions.
        const size_t at = 64 + 56 * s;
        EXPECT_EQ(static_cast<uint32_t>(le32(b, at)), 4000000000u + s);
        EXPECT_EQ(le32(b, at + 4), 0);
        EXPECT_EQ(f64(b, at + 8), 1.5 + s);
        EXPECT_EQ(f64(b, at + 16), 2.25 + s);
        const int32_t ints[] = {s, 1 + s, 2 + s, 3 + s, 4 + s, s == 3 ? 0 : 50000 + s, 10 + s, 0};
        for (int k = 0; k < 8; k++) EXPECT_EQ(le32(b, at + 24 + 4 * k), ints[k]) << s << "," << k;
    }
    for (int i = 0; i < 7200; i++) ASSERT_EQ(b[288 + i], i % 251);
    // The input codes start at 288 + 7200 = 7488, two little-endian bytes per frame.
    for (int f = 0; f <= 5; f++) EXPECT_EQ(b[7488 + 2 * f] | b[7489 + 2 * f] << 8, f * 1000 + 3);

    // Filling the record with 0xab makes any field the load leaves unset show up in the
    // comparisons.
    std::memset(&rep, 0xab, sizeof rep);
    ASSERT_EQ(rep_load(9), 9);
    const rep_t loaded = rep;
    fill_sample();
    // Only the 64 header bytes are compared here; the stage, fps and input arrays are checked one
    // by one after it.
    EXPECT_EQ(std::memcmp(&loaded, &rep, 64), 0);
    EXPECT_EQ(std::memcmp(loaded.st, rep.st, sizeof rep.st), 0);
    EXPECT_EQ(std::memcmp(loaded.fps, rep.fps, sizeof rep.fps), 0);
    EXPECT_EQ(std::memcmp(loaded.input, rep.input, sizeof rep.input), 0);  // zero past frame 5

    rep_list_load(9);
    EXPECT_EQ(rep_list[9].year, 26);
    EXPECT_EQ(rep_list[9].stage, 99);
    EXPECT_STREQ(rep_list[9].name, "ABCDEFGH");
}

TEST_F(ReplayFileTest, SlotNamesRunFrom01To25) {
    char path[64];
    const std::pair<int, const char*> cases[] = {
        {0, "./replay/ozra_01.rpy"}, {9, "./replay/ozra_10.rpy"},
        {19, "./replay/ozra_20.rpy"}, {24, "./replay/ozra_25.rpy"}};
    for (const auto& [slot, want] : cases) {
        rep_slot_path(slot, path, sizeof path);
        EXPECT_STREQ(path, want);
    }
}

// Stage records sit at 64 + 56 × s: frame at +24, life at +28, bomb at +32, point at +44 and draw
// count at +48. Stage 1 starts at frame 1, so its case writes 50 × (1 + 1) + 1 = 101 draws, one
// over the bound that case holds to.
TEST_F(ReplayFileTest, BadFilesAreRefusedAndLeaveTheRecordAlone) {
    fill_sample();
    // The good image comes from a real save. Each case spoils a copy of it and writes it into slot
    // 2's file, ozra_03.
    ASSERT_EQ(rep_file_save("good.rpy"), 0);
    const bytes_t good = read_all("good.rpy");
    std::mt19937 noise(7);
    bytes_t random_bytes(good.size());
    for (auto& c : random_bytes) c = static_cast<unsigned char>(noise());
    const struct {
        const char* what;
        std::function<void(bytes_t&)> spoil;
    } cases[] = {
        {"empty", [](bytes_t& b) { b.clear(); }},
        {"header only", [](bytes_t& b) { b.resize(7488); }},
        {"one byte short", [](bytes_t& b) { b.pop_back(); }},
        {"one byte long", [](bytes_t& b) { b.push_back(0); }},
        {"random bytes", [&](bytes_t& b) { b = random_bytes; }},
        {"character 3", [](bytes_t& b) { put32(b, 20, 3); }},
        {"difficulty 5", [](bytes_t& b) { put32(b, 24, 5); }},
        {"stage 4", [](bytes_t& b) { put32(b, 28, 4); }},
        {"Extra stage on Lunatic", [](bytes_t& b) { put32(b, 28, 3); }},
        {"practice 2", [](bytes_t& b) { put32(b, 32, 2); }},
        {"seed 1024", [](bytes_t& b) { put32(b, 52, 1024); }},
        {"frame count -1", [](bytes_t& b) { put32(b, 56, -1); }},
        {"frame count beyond the file", [](bytes_t& b) { put32(b, 56, 6); }},
        {"name without its zero", [](bytes_t& b) { std::memset(&b[40], 'A', 12); }},
        {"ten lives", [](bytes_t& b) { put32(b, 64 + 28, 10); }},
        {"negative bombs", [](bytes_t& b) { put32(b, 64 + 56 + 32, -1); }},
        {"stage frame after the end", [](bytes_t& b) { put32(b, 64 + 24, 6); }},
        {"a billion random draws", [](bytes_t& b) { put32(b, 64 + 48, 1000000000); }},
        // The most a stage start can have drawn is bounded by the frames before it.
        {"more random draws than the frames allow",
         [](bytes_t& b) { put32(b, 64 + 56 + 48, 50 * (1 + 1) + 1); }},
        {"the old largest count at the last frame",
         [](bytes_t& b) {
             // The frame count and the file length are made to agree (2 × 431999 + 7490 bytes
             // holds codes for frames 0 through 431999), and stage 0 starts at that last frame.
             // This leaves only the draw count, 432000000 or 1000 per frame, to refuse.
             put32(b, 56, 431999);
             b.resize(2 * 431999 + 7490);
             put32(b, 64 + 24, 431999);
             put32(b, 64 + 48, 432000000);
         }},
        {"the Extra stage recorded on Lunatic", [](bytes_t& b) { put32(b, 64 + 56 * 3 + 44, 100); }},
        {"the Extra stage recorded on Easy",
         [](bytes_t& b) {
             // Easy difficulty, with a non-zero point in stage 3's record, which the sample leaves
             // at zero when no Extra stage is played.
             put32(b, 24, 0);
             put32(b, 64 + 56 * 3 + 44, 100);
         }},
        {"a first stage recorded on Extra",
         [](bytes_t& b) {
             // Difficulty 4, with stages 1 and 2 zeroed, so that only stage 0 (still 50000 from
             // the sample) and stage 3 carry a point.
             put32(b, 24, 4);
             for (int s = 1; s < 3; s++) put32(b, 64 + 56 * s + 44, 0);
             put32(b, 64 + 56 * 3 + 44, 100);
         }},
        {"position not a number", [](bytes_t& b) { std::memset(&b[64 + 8], 0xff, 8); }},
        {"button code 6561", [](bytes_t& b) { b[7488] = 6561 & 0xff, b[7489] = 6561 >> 8; }},
    };
    // In every case rep_load must fail and leave the seed of 777, set just before it, untouched.
    // The list entry must then read as damaged.
    for (const auto& c : cases) {
        bytes_t b = good;
        c.spoil(b);
        write_all("replay/ozra_03.rpy", b);
        std::memset(&rep, 0, sizeof rep);
        rep.seed = 777;  // what was loaded before
        EXPECT_EQ(rep_load(2), -1) << c.what;
        EXPECT_EQ(rep.seed, 777) << c.what;
        if (c.what == std::string("button code 6561")) continue;  // the list reads the header
        rep_list_load(2);
        EXPECT_EQ(rep_list[2].year, -1) << c.what;
        EXPECT_STREQ(rep_list[2].name, "damaged") << c.what;
    }
    // Putting the good bytes back shows that the slot itself loads, so each refusal came from its
    // spoil.
    write_all("replay/ozra_03.rpy", good);
    EXPECT_EQ(rep_load(2), 2);
}

TEST_F(ReplayFileTest, AMissingSlotListsAsEmpty) {
    fs::remove_all("replay");
    // The entry is zeroed first, so the -1 values and the dashes can only come from rep_list_load.
    std::memset(&rep_list[4], 0, sizeof rep_list[4]);
    rep_list_load(4);
    EXPECT_EQ(rep_list[4].year, -1);
    EXPECT_EQ(rep_list[4].kind, -1);
    EXPECT_STREQ(rep_list[4].name, "--------");
    EXPECT_EQ(rep_load(4), -1);
    fill_sample();
    EXPECT_EQ(rep_save(4), -1);  // no folder to write into: reported, nothing left behind
}

// The temporary folder holds no data files, so demo slots 0 and 3 both load as -1.
TEST_F(ReplayFileTest, AMissingDemoIsQuietlyUnavailable) {
    EXPECT_EQ(rep_demo_load(0), -1);
    EXPECT_EQ(rep_demo_load(3), -1);
}

}  // namespace
