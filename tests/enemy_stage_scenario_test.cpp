// Each shipped schedule played by a player who holds still and keeps firing, from the stage
// start to its pre-boss dialogue frame: the run is repeatable, reports no range error, and the
// stage really fields enemies that fire and die.
#include <filesystem>
#include <string>

#include "debug_text.h"
#include "field_fixture.h"

namespace {

struct run_t {
    uint64_t digest;
    int rand_count;
    uint32_t score;
    int spawned, killed, max_bullets;
};

class StageScenario : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        old = std::filesystem::current_path();
        std::filesystem::current_path(TIDEGATE_GAME_DIR);
    }
    void TearDown() override { std::filesystem::current_path(old); }

    run_t play_stage(int stage, int difficult, int until) {
        FieldTest::SetUp();
        play.stage = stage;
        play.difficult = difficult;
        play.power = 400;
        SRand(stage * 7 + difficult);
        stage_start();
        place(1, 192, 400);
        held[4] = true;  // shot
        run_t r{};
        int alive_before[ENEMY_MAX] = {};
        while (play.stage_cnt < until && !game.pause) {
            play.life = 3;  // keep the run going past any hit
            for (int i = 0; i < ENEMY_MAX; i++) alive_before[i] = enemy[i].flag;
            step();
            int bullets = 0;
            for (const eshot_t& s : eshot)
                if (s.flag)
                    for (const bullet_t& b : s.bullet) bullets += b.flag > 0;
            if (bullets > r.max_bullets) r.max_bullets = bullets;
            for (int i = 0; i < ENEMY_MAX; i++) {
                if (!alive_before[i] && enemy[i].flag) r.spawned++;
                if (alive_before[i] && !enemy[i].flag && enemy[i].hp <= 0) r.killed++;
            }
        }
        r.digest = field_digest();
        r.rand_count = play.rand_count;
        r.score = play.score;
        return r;
    }
    std::filesystem::path old;
};

TEST_F(StageScenario, EveryStageRunsRepeatablyWithoutRangeErrors) {
    struct {
        int stage, difficult, until;
    } cases[] = {{0, 3, 7400}, {1, 2, 9715}, {2, 1, 5790}, {3, 4, 10460}};
    for (const auto& c : cases) {
        clsDx();
        const run_t a = play_stage(c.stage, c.difficult, c.until);
        const std::string messages = kit::debug_text();
        const run_t b = play_stage(c.stage, c.difficult, c.until);
        EXPECT_EQ(messages, "") << "stage " << c.stage;
        EXPECT_EQ(a.digest, b.digest) << "stage " << c.stage;
        EXPECT_EQ(a.rand_count, b.rand_count) << "stage " << c.stage;
        EXPECT_EQ(a.score, b.score) << "stage " << c.stage;
        EXPECT_EQ(play.stage_cnt, c.until) << "stage " << c.stage;
        EXPECT_GT(a.spawned, 90) << "stage " << c.stage;
        EXPECT_GT(a.killed, 40) << "stage " << c.stage;
        EXPECT_GT(a.max_bullets, 100) << "stage " << c.stage;
        // The stretch before the dialogue is calm: nothing left on the field.
        int alive = 0;
        for (const enemy_t& e : enemy) alive += e.flag > 0;
        EXPECT_EQ(alive, 0) << "stage " << c.stage;
        std::printf("stage %d difficulty %d: %d enemies, %d shot down, peak %d bullets, %d draws\n",
                    c.stage, c.difficult, a.spawned, a.killed, a.max_bullets, a.rand_count);
    }
}

}  // namespace
