// Enemy bullet groups: creation refusals, appearing, vanishing, leaving, release and freeing.
#include <cmath>

#include "boss/bshot.h"
#include "core/play_math.h"
#include "core/play_rand.h"
#include "debug_text.h"
#include "field_fixture.h"

namespace {

class EshotTest : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        owner = enemy_at(192, 100, 1000);
        enemy[owner].pattern = 9;  // stands still
        g = eshot_add(owner, 0);   // slot 0 fires nothing on Normal
    }
    int live() const {
        int n = 0;
        for (const bullet_t& b : eshot[g].bullet) n += b.flag > 0;
        return n;
    }
    int owner = 0, g = 0;
};

TEST_F(EshotTest, NewBulletStandsStillForFourUpdatesThenMoves) {
    add_bullet(g, 1, 5, 7, 100, 100, 0, 3);
    const bullet_t& b = eshot[g].bullet[0];
    EXPECT_EQ(b.cnt, -1);
    EXPECT_EQ(b.state, 7);
    EXPECT_EQ(se_flag[SE_ESHOT], 1);
    const double xs[] = {100, 100, 100, 100, 103, 106};
    const int cnts[] = {-1, -1, -1, 0, 1, 2};
    for (int f = 0; f < 6; f++) {
        eshot_update();
        EXPECT_DOUBLE_EQ(b.x, xs[f]) << f;
        EXPECT_EQ(b.cnt, cnts[f]) << f;
    }
    EXPECT_EQ(b.appear_cnt, 0);
}

TEST_F(EshotTest, AddBulletRefusals) {
    boss.flag = 1;
    add_bullet(g, 1, 0, 0, 10, 10, 0, 1);
    EXPECT_EQ(live(), 0);
    boss.flag = 0;
    eshot[g].flag = 2;  // released: only with persist 1
    add_bullet(g, 1, 0, 0, 10, 10, 0, 1);
    EXPECT_EQ(live(), 0);
    eshot[g].persist = 1;
    add_bullet(g, 1, 0, 0, 10, 10, 0, 1);
    EXPECT_EQ(live(), 1);
}

TEST_F(EshotTest, FullGroupDropsNewBulletsSilentlyAndReusesTheLowestSlot) {
    for (int k = 0; k < ESHOT_BULLET_MAX; k++) add_bullet(g, 0, 0, 0, 100, 100, 0, 0);
    EXPECT_EQ(live(), ESHOT_BULLET_MAX);
    clsDx();
    add_bullet(g, 3, 0, 9, 100, 100, 0, 0);
    EXPECT_EQ(live(), ESHOT_BULLET_MAX);
    EXPECT_STREQ(kit::debug_text(), "");
    eshot[g].bullet[417].flag = 0;
    eshot[g].bullet[600].flag = 0;
    eshot_slots_rescan();  // slots written directly
    add_bullet(g, 3, 0, 9, 100, 100, 0, 0);
    EXPECT_EQ(eshot[g].bullet[417].state, 9);
    EXPECT_EQ(eshot[g].bullet[600].flag, 0);
}

TEST_F(EshotTest, BulletsLeaveOnlyBeyondTheFiftyPixelBorder) {
    struct {
        double x, y;
        bool stays;
    } cases[] = {{434, 200, true}, {434.001, 200, false}, {-50, 200, true}, {-50.001, 200, false},
                 {200, 498, true}, {200, 498.001, false}, {200, -50, true}, {200, -50.001, false}};
    for (const auto& c : cases) {
        std::memset(eshot[g].bullet, 0, sizeof eshot[g].bullet);
        eshot_slots_rescan();  // the slots were written directly
        add_bullet(g, 0, 0, 0, c.x, c.y, 0, 0);
        eshot_update();
        EXPECT_EQ(eshot[g].bullet[0].flag == 1, c.stays) << c.x << "," << c.y;
    }
}

TEST_F(EshotTest, VanishingBulletShowsNineFramesStillMoving) {
    add_bullet(g, 1, 0, 0, 100, 100, 0, 2);
    eshot_update();
    eshot_update();
    eshot_update();
    eshot_update();  // moving from now on
    bullet_t& b = eshot[g].bullet[0];
    b.erase_cnt = 1;  // cancelled after this frame's update, drawn with e = 1
    for (int e = 2; e <= 9; e++) {
        eshot_update();
        EXPECT_EQ(b.flag, 1) << e;
        EXPECT_EQ(b.erase_cnt, e);
    }
    EXPECT_DOUBLE_EQ(b.x, 100 + 2 * 8);
    eshot_update();
    EXPECT_EQ(b.flag, 0);
}

TEST_F(EshotTest, ReleasedGroupLivesUntilItsLastBulletIsGone) {
    add_bullet(g, 1, 0, 0, 100, 100, -PI / 2, 40);
    eshot_release(owner + 1);  // someone else's release does nothing
    EXPECT_EQ(eshot[g].flag, 1);
    enemy[owner].flag = 0;
    eshot_release(owner);
    EXPECT_EQ(eshot[g].flag, 2);
    for (int f = 0; f < 4; f++) eshot_update();
    EXPECT_EQ(eshot[g].flag, 2);
    for (int f = 0; f < 5; f++) eshot_update();  // 40 px a frame from y 100 leaves the top
    EXPECT_EQ(eshot[g].flag, 0);
}

TEST_F(EshotTest, PatternsRunOnlyInPlayPhasesButBulletsAlwaysMove) {
    eshot[g].kind = 4;  // single aimed bullet every 20 frames on Normal
    phase = PHASE_GAME_TALK;
    eshot_update();
    EXPECT_EQ(live(), 0);
    EXPECT_EQ(eshot[g].cnt, 1);
    for (int p : {PHASE_DEMO, PHASE_GAME, PHASE_REPLAY}) {
        std::memset(eshot[g].bullet, 0, sizeof eshot[g].bullet);
        eshot_slots_rescan();  // the slots were written directly
        phase = p;
        eshot[g].cnt = 0;
        eshot_update();
        EXPECT_EQ(live(), 1) << p;
    }
}

TEST_F(EshotTest, ConsistencyAndOwnerMessages) {
    enemy[owner].flag = 0;  // group still 1 while its enemy is gone
    add_bullet(g, 1, 0, 0, 100, 100, 0, 0);
    clsDx();
    eshot_update();
    EXPECT_STREQ(kit::debug_text(), "eshot[0].flag値の周辺的エラー\n");
    eshot[g].by = 40;
    eshot[g].kind = 4;
    clsDx();
    eshot_update();  // no owner: the pattern is not run, the bullets still are
    EXPECT_STREQ(kit::debug_text(), "eshot[0].by違反\neshot[0].flag値の周辺的エラー\n");
    EXPECT_EQ(live(), 1);
}

TEST_F(EshotTest, RandRangeCountsEachDrawAndStaysInRange) {
    SRand(99);
    const int before = play.rand_count;
    for (int k = 0; k < 200; k++) {
        const double v = rand_range(2.5);
        EXPECT_LE(std::fabs(v), 2.5);
    }
    EXPECT_EQ(play_rand(0), 0);
    EXPECT_EQ(play.rand_count - before, 201);
}

TEST_F(EshotTest, DrawingCatchesBadKindAndColour) {
    add_bullet(g, 1, 0, 0, 100, 100, 0, 0);
    eshot[g].bullet[3].color = 9;  // a free slot is checked too
    clsDx();
    graph_eshot();
    EXPECT_STREQ(kit::debug_text(), "eshot[0].bullet[3].color違反\n");
    eshot[g].bullet[3].color = 0;
    eshot[g].bullet[1].kind = 15;
    clsDx();
    graph_eshot();
    EXPECT_STREQ(kit::debug_text(), "eshot[0].bullet[1].kind違反\n");
}

}  // namespace

namespace {

// A bullet keeps its angle's cosine and sine between frames; it must still move exactly as
// pm::cos and pm::sin say after its angle changes, for signed zeros, and for a new bullet in
// a slot an earlier one left with another angle.
TEST_F(EshotTest, StepsFollowTheCurrentAngleExactly) {
    const struct {
        double first, second;
    } cases[] = {{0.0, 1.0}, {1.0, 0.0}, {-0.0, 0.0}, {0.0, -0.0}, {PI / 3, PI / 3 + 1e-15}};
    for (const auto& c : cases) {
        for (int pool = 0; pool < 2; pool++) {
            eshot_clear();
            boss_reset();
            const int gg = eshot_add(owner, 0);
            if (pool == 0) {
                add_bullet(gg, 1, 0, 0, 0.0, -0.0, 2.0, 1.5);  // an earlier bullet, another angle
                for (int f = 0; f < 5; f++) eshot_update();
                eshot[gg].bullet[0].x = 1000;  // leaves on the next update
                eshot_update();
                add_bullet(gg, 1, 0, 0, 0.0, -0.0, c.first, 1.5);
            } else {
                bshot_add(1, 0, 0, 0.0, -0.0, 2.0, 1.5);
                for (int f = 0; f < 5; f++) bshot_update();
                bshot.bullet[0].x = 1000;
                bshot_update();
                bshot_add(1, 0, 0, 0.0, -0.0, c.first, 1.5);
            }
            bullet_t& b = pool == 0 ? eshot[gg].bullet[0] : bshot.bullet[0];
            b.cnt = 0;  // moving from the next update
            double x = b.x, y = b.y;
            for (int f = 0; f < 6; f++) {
                if (f == 3) b.angle = c.second;
                x += pm::cos(b.angle) * b.speed;
                y += pm::sin(b.angle) * b.speed;
                if (pool == 0)
                    eshot_update();
                else
                    bshot_update();
                ASSERT_EQ(std::memcmp(&b.x, &x, sizeof x), 0) << pool << " " << c.first << " " << f;
                ASSERT_EQ(std::memcmp(&b.y, &y, sizeof y), 0) << pool << " " << c.first << " " << f;
            }
        }
    }
}

}  // namespace
