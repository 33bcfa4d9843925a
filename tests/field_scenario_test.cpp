// A scripted game on the null back end: the same input gives the same field, frame for frame.
#include <unistd.h>

#include <string>

#include "field_fixture.h"

namespace {

// Buttons of frame f: sweeps left and right, focuses in bursts, shoots almost always and
// presses bomb now and then.
void script(int f, int* b) {
    const int phase_f = f % 240;
    const bool keys[9] = {phase_f < 30,       phase_f >= 200, (f / 90) % 2 == 0,
                          (f / 90) % 2 == 1,  f % 97 != 0,    f % 613 == 5,
                          (f / 150) % 3 == 1, false,          false};
    for (int k = 0; k < 9; k++) b[k] = keys[k] ? b[k] + 1 : 0;
}

uint64_t run_game(int chara, int difficult, int power, int frames) {
    // A fresh kit each run: image handles (kept in the message list) start from the same number.
    kit_select_backend(KIT_BACKEND_NULL);
    if (DxLib_Init() != 0) return 0;
    field_reset_for_tests();
    field_links = {};
    field_links.boss_stage_start = boss_sched_fill;
    std::memset(&pause_menu, 0, sizeof pause_menu);
    game.pause = PAUSE_NONE;
    config.life = 3;
    field_quick_start(chara, difficult, 0, power, -1);
    SRand(4357);  // the game's seed is drawn from where the generator stands
    new_game();
    stage_start();
    phase = PHASE_GAME;
    for (int f = 0; f < frames && !game.pause; f++) {
        script(f, play.button);
        play_update();
        play_tail_draw();
        play_tail_advance(1);
    }
    const uint64_t digest = field_digest();
    DxLib_End();
    return digest;
}

class ScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        ASSERT_EQ(chdir(TIDEGATE_GAME_DIR), 0);  // the stage schedules live under data/
    }
    void TearDown() override {
        kit_select_backend(KIT_BACKEND_WINDOW);
        ASSERT_EQ(chdir(old_dir), 0);
    }
    char old_dir[4096];
};

TEST_F(ScenarioTest, SameScriptSameDigestForEveryCharacter) {
    for (int chara = 0; chara < 3; chara++) {
        const uint64_t a = run_game(chara, 3, 400, 3000);
        const int frame_a = play.frame, rand_a = play.rand_count;
        const uint64_t b = run_game(chara, 3, 400, 3000);
        EXPECT_EQ(a, b) << "character " << chara;
        EXPECT_EQ(play.frame, frame_a);
        EXPECT_EQ(play.rand_count, rand_a);
        EXPECT_GT(play.frame, 1000) << "the game ran";
    }
}

}  // namespace
