// Reading the stage schedule: the field stream, comments, long fields, the 500-entry cap and
// unreadable files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "debug_text.h"
#include "field/enemy.h"
#include "platform/kit.h"

namespace {

// A fresh directory holding data/csv, entered for the test and left afterwards.
class ScheduleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tidegate_sched_XXXXXX";
        dir = mkdtemp(tmpl);
        std::filesystem::create_directories(dir + "/data/csv");
        old = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        enemy_reset_for_tests();
        clsDx();
    }
    void TearDown() override {
        std::filesystem::current_path(old);
        std::filesystem::remove_all(dir);
    }
    void write(const std::string& name, const std::string& text) {
        FILE* fp = std::fopen(("data/csv/" + name).c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), fp);
        std::fclose(fp);
    }
    std::string dir;
    std::filesystem::path old;
};

const char* header = "# title line\nframe,pattern,...\n";

TEST_F(ScheduleTest, ReadsColumnsInFileOrderAfterTwoSkippedLines) {
    // The skipped lines look like data on purpose.
    write("orderL1.csv",
          "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\n2,2,2\n"
          "100,4,13,50.5,-30,700,12,40,3,1,0,-1,5,93,2.5,0.25,9\n");
    order_load(0);
    const order_t& o = order[0];
    EXPECT_EQ(o.frame, 100);
    EXPECT_EQ(o.pattern, 4);
    EXPECT_EQ(o.shot_kind, 13);
    EXPECT_DOUBLE_EQ(o.x, 50.5);
    EXPECT_DOUBLE_EQ(o.y, -30);
    EXPECT_EQ(o.hp, 700);
    EXPECT_EQ(o.muteki_cnt, 12);
    EXPECT_EQ(o.shot_time, 40);
    EXPECT_EQ(o.kind, 3);
    const int items[5] = {1, 0, -1, 5, 93};
    for (int k = 0; k < 5; k++) EXPECT_EQ(o.item_n[k], items[k]) << k;
    EXPECT_DOUBLE_EQ(o.param[0], 2.5);
    EXPECT_DOUBLE_EQ(o.param[1], 0.25);
    EXPECT_DOUBLE_EQ(o.param[2], 9);
    EXPECT_EQ(order[1].frame, 0);
}

TEST_F(ScheduleTest, CommentDropsTheFieldBeingReadAndTheRestOfItsLine) {
    // 15 fields, then '#' in the 16th: "0.7" and "8,8" are never read; the next line supplies
    // columns 15 and 16 of the same entry.
    write("orderL2.csv", std::string(header) +
                             "# a whole comment line\n"
                             "200,1,2,3,4,5,6,7,8,-1,-1,-1,-1,-1,1.5,0.7#note,8,8\n"
                             "3,9\n"
                             "300,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n");
    order_load(1);
    EXPECT_EQ(order[0].frame, 200);
    EXPECT_DOUBLE_EQ(order[0].param[0], 1.5);
    EXPECT_DOUBLE_EQ(order[0].param[1], 3);
    EXPECT_DOUBLE_EQ(order[0].param[2], 9);
    EXPECT_EQ(order[1].frame, 300);
}

TEST_F(ScheduleTest, EntriesCountSeventeenFieldsRegardlessOfLineBreaks) {
    write("orderL3.csv", std::string(header) +
                             "10,1,2,3\n4,5,6,7,8,9\n10,11,12,13,14,15\n16\r\n"
                             "20,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");  // no final line break
    order_load(2);
    EXPECT_EQ(order[0].frame, 10);
    EXPECT_EQ(order[0].kind, 8);
    EXPECT_EQ(order[0].item_n[4], 13);
    EXPECT_DOUBLE_EQ(order[0].param[2], 16);
    EXPECT_EQ(order[1].frame, 20);  // the last field of the file ends at the end of the file
}

TEST_F(ScheduleTest, LongFieldKeepsItsFirst63Characters) {
    // 63 zeros then a 9: only the zeros are kept, and the next column is still column 1.
    const std::string longf = std::string(63, '0') + "9";
    write("orderLX.csv", std::string(header) + longf + ",7,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n");
    order_load(3);
    EXPECT_EQ(order[0].frame, 0);
    EXPECT_EQ(order[0].pattern, 7);
}

TEST_F(ScheduleTest, ConversionTakesTheLeadingNumberAndRefusesNonFiniteValues) {
    write("orderL1.csv", std::string(header) +
                             "12abc,  3,x,1e999,nan,99999999999,-5,0,0,0,0,0,0,0,2.5e1z,inf,-0\n");
    order_load(0);
    EXPECT_EQ(order[0].frame, 12);
    EXPECT_EQ(order[0].pattern, 3);
    EXPECT_EQ(order[0].shot_kind, 0);
    EXPECT_DOUBLE_EQ(order[0].x, 0);  // out of range or not a number: 0, never inf or nan
    EXPECT_DOUBLE_EQ(order[0].y, 0);
    EXPECT_EQ(order[0].hp, 1000000);  // within the schedule's bounds
    EXPECT_EQ(order[0].muteki_cnt, -5);
    EXPECT_DOUBLE_EQ(order[0].param[0], 25);
    EXPECT_DOUBLE_EQ(order[0].param[1], 0);
}

TEST_F(ScheduleTest, EntriesBeyondThe500thAreIgnoredAndAPartialEntryIsDropped) {
    std::string text = header;
    for (int i = 1; i <= 510; i++) text += std::to_string(i) + ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n";
    write("orderL1.csv", text);
    order_load(0);
    EXPECT_EQ(order[0].frame, 1);
    EXPECT_EQ(order[ORDER_MAX - 1].frame, 500);

    write("orderL2.csv", std::string(header) + "5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n6,1,2\n");
    order_load(1);
    EXPECT_EQ(order[0].frame, 5);
    EXPECT_EQ(order[1].frame, 0);
}

TEST_F(ScheduleTest, MissingFileOrBadStageLeavesTheScheduleEmpty) {
    for (int stage : {0, -1, 4}) {
        order[3].frame = 77;
        clsDx();
        order_load(stage);  // no file was written
        EXPECT_EQ(order[3].frame, 0) << stage;
        EXPECT_STREQ(kit::debug_text(), "read error\n") << stage;
    }
}

TEST_F(ScheduleTest, ShippedSchedulesAreReadableAndInRange) {
    std::filesystem::current_path(TIDEGATE_GAME_DIR);
    for (int stage = 0; stage < 4; stage++) {
        clsDx();
        order_load(stage);
        EXPECT_STREQ(kit::debug_text(), "") << stage;
        int n = 0;
        for (const order_t& o : order) {
            if (o.frame == 0) continue;
            n++;
            EXPECT_TRUE(o.kind >= 0 && o.kind < ENEMY_KIND_N) << stage << " @" << o.frame;
            EXPECT_TRUE(o.pattern >= 0 && o.pattern < MOVE_PATTERN_N) << stage << " @" << o.frame;
            EXPECT_TRUE(o.shot_kind >= 0 && o.shot_kind < 25) << stage << " @" << o.frame;
            EXPECT_FALSE(out_of_field(ENEMY_FIELD_MARGIN, o.x == 999 ? 100 : o.x, o.y))
                << stage << " @" << o.frame;
        }
        EXPECT_GT(n, 80) << stage;
    }
}

TEST_F(ScheduleTest, HostileBytesNeitherCrashNorOverrunTheTable) {
    // Random bytes (NULs, '#', commas, line breaks, high bytes), a huge line without a break,
    // and a file cut off in the middle of a field.
    uint32_t r = 12345;
    auto next = [&r] { return r = r * 1664525u + 1013904223u; };
    for (int size : {0, 1, 17, 4096, 300000}) {
        std::string text;
        for (int k = 0; k < size; k++) {
            const uint32_t v = next() >> 24;
            text += v < 40 ? ',' : v < 50 ? '\n' : v < 52 ? '#' : (char)v;
        }
        write("orderL1.csv", text);
        order_load(0);
        SUCCEED();
    }
    write("orderL1.csv", std::string(header) + std::string(200000, '7'));
    order_load(0);
    EXPECT_EQ(order[0].frame, 0);  // one field only: no entry
    write("orderL1.csv",
          std::string(header) + "40,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\n41,1,2,3");
    order_load(0);
    EXPECT_EQ(order[0].frame, 40);
    EXPECT_EQ(order[1].frame, 0);
}

}  // namespace
