// A menu tap on a busy machine: the real loop paced by a clock that the test runs, with the
// machine's hitches and slow frames played into it.
#include <gtest/gtest.h>

#include "app/pacing.h"
#include "game_run_fixture.h"

namespace {

int fake_ms;
int fake_now() { return fake_ms; }
void fake_sleep(unsigned int ms) { fake_ms += static_cast<int>(ms); }

class BusyMachineTap : public GameRunTest {
  protected:
    void TearDown() override {
        pacing_set_clock(nullptr, nullptr);
        pacing_reset();
        GameRunTest::TearDown();
    }
};

TEST_F(BusyMachineTap, OneTapMovesTheCursorOneStepHoweverLateTheFramesRun) {
    struct {
        const char* name;
        int stall_ms;  // one frame this late just before the key goes down
        int hold_ms;
        int work_ms;  // every frame's own work
        int steps;
    } const cases[] = {
        {"an idle machine", 0, 100, 3, 1},
        {"a hitch just before the tap", 400, 80, 1, 1},
        {"a long hitch, a 100 ms tap", 1500, 100, 1, 1},
        {"a hitch of most of a window", 950, 60, 2, 1},
        {"a hitch short enough to be made up", 90, 100, 1, 1},
        {"every frame slow", 0, 100, 40, 1},
        {"a held key still repeats", 0, 550, 3, 4},
        {"and still repeats after a hitch", 400, 550, 1, 4},
    };
    pacing_set_clock(fake_now, fake_sleep);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pacing_reset();
        fake_ms = 100000;
        game.mode = 0;
        game.idle = 0;
        kit_script_key(KEY_INPUT_DOWN, 0);
        wait(70);  // a full pacing window on this clock first
        ASSERT_EQ(phase, PHASE_TITLE);
        ASSERT_EQ(game.mode, 0);
        fake_ms += c.stall_ms;
        const int down_at = fake_ms;
        while (fake_ms < down_at + c.hold_ms + 200) {
            fake_ms += c.work_ms;
            kit_script_key(KEY_INPUT_DOWN, fake_ms < down_at + c.hold_ms);
            ASSERT_TRUE(loop_iteration());
        }
        EXPECT_EQ(game.mode, c.steps);
    }
}

}  // namespace
