// A long stay on the title screen, its demos playing one after another, holds no more images
// and no more memory at the end than after the first demo.
#include <malloc.h>

#include "game_run_fixture.h"

namespace {

class TitleSoak : public GameRunTest {};

// Runs until the title has come back from a demo `demos` times.
void until_demos_seen(int demos) {
    int seen = 0;
    bool in_demo = false;
    for (long long i = 0; i < 200000 && seen < demos; i++) {
        ASSERT_TRUE(loop_iteration());
        if (phase == PHASE_DEMO) in_demo = true;
        if (in_demo && phase == PHASE_TITLE) {
            in_demo = false;
            seen++;
        }
    }
    ASSERT_EQ(seen, demos) << "the title stopped showing demos";
}

TEST_F(TitleSoak, DemosOneAfterAnotherLeaveTexturesAndHeapFlat) {
    until_demos_seen(1);
    const int textures = kit_live_textures();
    const size_t heap = mallinfo2().uordblks;
    until_demos_seen(6);  // every demo twice
    EXPECT_EQ(kit_live_textures(), textures);
    // A little slack for the allocator's own bookkeeping; a leaked image is tens of KB each.
    EXPECT_LT(mallinfo2().uordblks, heap + 16 * 1024);
}

}  // namespace
