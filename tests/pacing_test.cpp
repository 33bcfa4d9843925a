// Frame pacing against an injected clock.
#include <gtest/gtest.h>

#include "app/pacing.h"
#include <vector>

#include "core/game.h"

namespace {
int fake_now;
int sleeps;
int now() { return fake_now; }
void sleep_for(unsigned int ms) {
    fake_now += static_cast<int>(ms);
    sleeps++;
}

class PacingTest : public ::testing::Test {
protected:
    void SetUp() override {
        pacing_reset();
        pacing_set_clock(now, sleep_for);
        fake_now = 5000;
        sleeps = 0;
    }
    void TearDown() override { pacing_set_clock(nullptr, nullptr); }
};

TEST_F(PacingTest, SixtyFramesTakeOneSecondWithOneSleepAtMostPerFrame) {
    std::vector<int> starts;
    for (int f = 0; f < 121; f++) {
        fake_now += 3;  // the frame's own work
        fps_wait();
        starts.push_back(fake_now);
    }
    EXPECT_EQ(starts[60] - starts[0], 1000);
    EXPECT_EQ(starts[120] - starts[60], 1000);
    EXPECT_EQ(starts[1] - starts[0], 16);
    EXPECT_EQ(starts[3] - starts[0], 50);
    EXPECT_LE(sleeps, 121);
    EXPECT_NEAR(fps_average(), 1000.0 / 60.0, 0.05);
}

TEST_F(PacingTest, AnOverlongFrameIsCaughtUpWithinItsWindow) {
    std::vector<int> starts;
    for (int f = 0; f < 61; f++) {
        fake_now += f == 10 ? 100 : 2;
        fps_wait();
        starts.push_back(fake_now);
    }
    // The schedule is absolute: later frames wait less, and the window still ends on time.
    EXPECT_EQ(starts[60] - starts[0], 1000);
}

// Far behind (the machine busy), frames must not race back to back to make the time up: a tap
// would last dozens of frames. The lost time is given up and frames go on a frame apart.
TEST_F(PacingTest, AFrameFarBehindGivesTheLostTimeUpInsteadOfRacing) {
    for (int stall : {150, 400, 950, 2500}) {
        pacing_reset();
        std::vector<int> starts;
        for (int f = 0; f < 90; f++) {
            fake_now += f == 10 ? stall : 1;
            fps_wait();
            starts.push_back(fake_now);
        }
        int back_to_back = 0;
        for (int f = 11; f < 90; f++) back_to_back += starts[f] - starts[f - 1] < 10;
        EXPECT_LE(back_to_back, 7) << "stall " << stall;
        EXPECT_GE(starts[89] - starts[80], 9 * 16) << "stall " << stall;
    }
}

TEST_F(PacingTest, SlowFramesNeverSleepAndShowInTheAverage) {
    for (int f = 0; f < 61; f++) {
        fake_now += 20;
        fps_wait();
    }
    EXPECT_EQ(sleeps, 0);
    EXPECT_NEAR(fps_average(), 20.0 * 59 / 60, 0.01);  // the first frame has no predecessor
}
}  // namespace
