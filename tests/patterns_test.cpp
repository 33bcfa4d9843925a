// Movement and shot patterns: positions after N frames, first volleys and death volleys per
// difficulty, and the number of random draws (what replays depend on).
#include "core/play_math.h"
#include "patterns/patterns.h"

#include <cmath>
#include <vector>

#include "field_fixture.h"

namespace {

class PatternTest : public FieldTest {
  protected:
    // A fresh enemy that has not had its first update yet.
    int spawn(int pattern, double x, double y, double p0 = 0, double p1 = 0, double p2 = 0) {
        const int i = enemy_at(x, y, 1000);
        enemy[i].cnt = 0;
        enemy[i].pattern = pattern;
        enemy[i].shot_time = 100000;
        enemy[i].param[0] = p0;
        enemy[i].param[1] = p1;
        enemy[i].param[2] = p2;
        return i;
    }
    // A shot group of the given slot owned by a still enemy at (x, y).
    int shooter(int slot, double x = 192, double y = 100, int hp = 1000) {
        const int i = enemy_at(x, y, hp);
        enemy[i].pattern = 9;
        return eshot_add(i, slot);
    }
    std::vector<bullet_t> bullets(int g) const {
        std::vector<bullet_t> v;
        for (const bullet_t& b : eshot[g].bullet)
            if (b.flag > 0) v.push_back(b);
        return v;
    }
    void frames(int n) {
        for (int k = 0; k < n; k++) {
            enemy_update();
            eshot_update();
        }
    }
};

TEST_F(PatternTest, MovementPositionsAfterNFrames) {
    struct {
        int pattern;
        double x, y, p0, p1, p2;
        int n;
        double ex, ey, speed;
    } cases[] = {
        {4, 100, 0, 2, 0, 0, 10, 100, 20, 2},       // straight down
        {0, 100, 50, 2.5, 0, 0, 4, 110, 50, 2.5},   // crossing from the left
        {0, 300, 50, 2.5, 0, 0, 4, 290, 50, 2.5},   // and from the right
        {1, 100, 0, 100, 50, 60, 51, 100, 102, 0},  // at rest after param[1] frames
        {2, 100, 0, 0, 0, 0, 60, 100, 180, 3},      // param[1] 0 means speed 3
        {7, 100, 200, 0, 8, 0, 30, 100, 200, 0},    // n = 0: still until frame 30
        {9, 100, 200, 1, 0, 0, 50, 100, 200, 0},    // speed is never set
        {23, 50, 0, 0, 0, 0, 41, 132, 82, 2},       // drop in and glide
        {11, 0, 100, 30, 0, 0, 40, 78, 100, 0},     // braked to rest
    };
    for (const auto& c : cases) {
        enemy_reset_for_tests();
        const int i = spawn(c.pattern, c.x, c.y, c.p0, c.p1, c.p2);
        for (int k = 0; k < c.n; k++) enemy_update();
        EXPECT_NEAR(enemy[i].x, c.ex, 1e-6) << c.pattern;
        EXPECT_NEAR(enemy[i].y, c.ey, 1e-6) << c.pattern;
        EXPECT_NEAR(enemy[i].speed, c.speed, 1e-9) << c.pattern;
    }
}

TEST_F(PatternTest, TurnsEndOnTheirStatedHeadings) {
    struct {
        int pattern;
        double x, y, p0, p1;
        int n;
        double angle;
    } cases[] = {
        {2, 100, 0, 0, 3, 181, -PI / 2},    // U-turn through the right
        {2, 300, 0, 1, 3, 181, -PI / 2},    // and through the left
        {21, 50, 50, 0, 0, 150, PI},        // cross to the right, come back below
        {21, 300, 50, 0, 0, 150, 0},        // and from the right
        {22, 50, 430, 0, 0, 165, -PI / 2},  // first quarter turn upwards
        {22, 50, 430, 0, 0, 321, -PI},      // second one, heading back left
    };
    for (const auto& c : cases) {
        enemy_reset_for_tests();
        const int i = spawn(c.pattern, c.x, c.y, c.p0, c.p1);
        for (int k = 0; k < c.n; k++) enemy_update();
        ASSERT_EQ(enemy[i].flag, 1) << c.pattern << " " << c.x;
        EXPECT_NEAR(enemy[i].angle, c.angle, 1e-9) << c.pattern << " " << c.x;
    }
}

TEST_F(PatternTest, ChargeTurnsOnlyOnAnExactIntegerFrame) {
    pl.x = 300;
    pl.y = 400;
    for (double p2 : {30.0, 30.5}) {
        enemy_reset_for_tests();
        const int i = spawn(20, 100, 0, 100, 50, p2);
        for (int k = 0; k < 200; k++) enemy_update();
        EXPECT_NEAR(enemy[i].speed, 1.5, 0.031) << p2;
        EXPECT_EQ(enemy[i].angle == PI / 2, p2 != 30.0) << p2;
    }
}

TEST_F(PatternTest, FirstFrameDrawsAreCountedAndHappenOnce) {
    struct {
        int pattern;
        double x, p0;
        int draws;
    } cases[] = {{0, 100, 1, 0}, {4, 999, 1, 1}, {4, 100, 1, 0}, {5, 100, 0, 2}, {6, 100, 0, 2},
                 {6, 100, 1, 2}, {6, 100, 2, 1}, {6, 100, 3, 0}, {8, 100, 1, 1}};
    for (const auto& c : cases) {
        enemy_reset_for_tests();
        const int i = spawn(c.pattern, c.x, 100, c.p0);
        const int before = play.rand_count;
        for (int k = 0; k < 5; k++) enemy_update();
        EXPECT_EQ(play.rand_count - before, c.draws) << c.pattern << " p0 " << c.p0;
        if (c.pattern == 4 && c.x == 999) {
            EXPECT_GE(enemy[i].x, 30);
            EXPECT_LE(enemy[i].x, 354);
        }
    }
    // Stage 1 (the second stage) and birds draw a height offset for pattern 0.
    enemy_reset_for_tests();
    play.stage = 1;
    spawn(0, 100, 100, 1);
    const int before = play.rand_count;
    enemy_update();
    EXPECT_EQ(play.rand_count - before, 1);
}

// First volleys: count, first angle relative to the aim, speeds.
TEST_F(PatternTest, FirstVolleysPerDifficulty) {
    struct {
        int slot, difficult, count;
        double speed;
    } cases[] = {
        {2, 0, 12, 2.0}, {2, 1, 36, 2.3},  {2, 2, 72, 2.65}, {2, 3, 120, 3.0}, {3, 2, 60, 2.65},
        {4, 0, 1, 1.7},  {4, 3, 1, 3.5},   {1, 1, 0, 0},     {1, 2, 3, 6.2},   {1, 3, 5, 7.2},
        {10, 0, 0, 0},   {20, 0, 4, 1.6},  {20, 3, 4, 2.5},  {11, 0, 12, 2.1}, {11, 3, 26, 3.0},
        {15, 1, 5, 3.5}, {2, 4, 3, 4.2},   {1, 4, 5, 3.5},   {14, 4, 0, 0},    {21, 4, 1, 3.5},
        {7, 2, 5, 2.5},  {16, 0, 10, 3.3},
    };
    pl.x = 192;
    pl.y = 400;  // straight below the shooter: the aim is PI/2
    for (const auto& c : cases) {
        enemy_reset_for_tests();
        play.difficult = c.difficult;
        const int g = shooter(c.slot);
        eshot_update();
        const auto v = bullets(g);
        ASSERT_EQ((int)v.size(), c.count) << "slot " << c.slot << " difficulty " << c.difficult;
        if (v.empty()) continue;
        EXPECT_NEAR(v[0].speed, c.speed, 1e-12) << "slot " << c.slot << " d " << c.difficult;
        if (c.difficult < 4 && ((c.slot >= 2 && c.slot <= 4) || c.slot == 10)) {
            EXPECT_NEAR(v[0].angle, PI / 2, 1e-12) << c.slot;
        }
    }
}

TEST_F(PatternTest, LayersOfARingPartBySpeedAfterFiftyFrames) {
    play.difficult = 3;  // four layers, each losing j * 0.01 a frame for 50 frames
    const int g = shooter(2, 192, 224);
    for (int k = 0; k < 60; k++) eshot_update();
    double speeds[4] = {};
    for (const bullet_t& b : eshot[g].bullet)
        if (b.flag > 0 && b.state < 4) speeds[b.state] = b.speed;
    for (int j = 0; j < 4; j++) EXPECT_NEAR(speeds[j], 3.0 - j * 0.5, 1e-9) << j;
}

TEST_F(PatternTest, DeathVolleysPerDifficulty) {
    struct {
        int slot, difficult, count;
        double first_speed;
    } cases[] = {
        {6, 0, 0, 0},    {6, 1, 0, 0},    {6, 2, 1, 3.0},  {6, 3, 3, 4.0},
        {9, 0, 0, 0},    {9, 1, 3, 2.3},  {9, 2, 12, 1.5}, {9, 3, 35, 1.5},
        {18, 0, 2, 1.7}, {18, 1, 3, 2.5}, {18, 2, 4, 3.0}, {18, 3, 5, 3.5},
    };
    pl.x = 192;
    pl.y = 400;
    for (const auto& c : cases) {
        enemy_reset_for_tests();
        play.difficult = c.difficult;
        const int g = shooter(c.slot, 192, 300, 49999);  // y >= 224: slot 6 keeps its ring
        eshot[g].cnt = 1;                                // past the phase draw
        eshot[g].var[0] = 1000;                          // and off the firing beat
        const int e = eshot[g].by;
        eshot_update();
        EXPECT_EQ(enemy[e].flag, 0) << c.slot << " d" << c.difficult;
        EXPECT_EQ(enemy[e].hp, 0);
        const auto v = bullets(g);
        ASSERT_EQ((int)v.size(), c.count) << "slot " << c.slot << " difficulty " << c.difficult;
        if (!v.empty()) {
            EXPECT_NEAR(v[0].speed, c.first_speed, 1e-12) << c.slot;
        }
        if (c.slot == 18 && !v.empty()) {
            const double first[4] = {-1, -1, -1.5, -2};
            EXPECT_NEAR(v[0].angle, PI / 2 + first[c.difficult] * PI / 72, 1e-12);
        }
    }
}

TEST_F(PatternTest, DeathVolleyNeedsTheEnemyOnTheFieldForSlots6And9) {
    pl.x = 192;
    pl.y = 100;
    for (int slot : {6, 9, 18}) {
        enemy_reset_for_tests();
        play.difficult = 3;
        const int g = shooter(slot, 192, 460, 10);
        eshot[g].cnt = 1;
        eshot[g].var[0] = 1000;
        eshot_update();
        EXPECT_EQ(bullets(g).size(), slot == 18 ? 5u : 0u) << slot;
    }
}

// Random draws of a slot's first volleys, counted from the group's creation.
TEST_F(PatternTest, RandomDrawsOfFirstVolleys) {
    struct {
        int slot, difficult, frames, draws;
    } cases[] = {
        {2, 3, 10, 0},                   // no draws at all
        {8, 2, 1, 1},                    // firing frame
        {9, 0, 24, 5},                   // phase, then one drop: angle, y, x, state
        {9, 3, 6, 5},   {13, 1, 40, 2},  // delay, base angle
        {17, 0, 70, 4},                  // phase (and maybe the shot: v, a, g)
        {18, 1, 12, 3},                  // phase, base, one speed
        {18, 3, 15, 5},                  // phase, base, three speeds
        {5, 4, 1, 2},                    // X-f: two angle draws
        {10, 4, 11, 8},                  // X-k: frames 0..10
        {11, 4, 1, 10},                  // X-l at cnt 0: 1+3, 1+3, 1+3 minus... see below
        {12, 4, 1, 1},                   // X-m phase
    };
    pl.x = 192;
    pl.y = 400;
    for (const auto& c : cases) {
        enemy_reset_for_tests();
        play.difficult = c.difficult;
        SRand(5);
        shooter(c.slot, 192, 100, 100000);  // above every death trigger
        const int before = play.rand_count;
        for (int k = 0; k < c.frames; k++) eshot_update();
        int draws = play.rand_count - before;
        if (c.slot == 17) {
            // The phase falls in 0..59: the shot (three draws) comes within the 70 frames.
            EXPECT_EQ(draws, 4);
        } else if (c.slot == 11) {
            // cnt 0: rule 2 (1 + 3 speeds), rule 3 (1 + 3), rule 4 (1 + 3 levels) = 12.
            EXPECT_EQ(draws, 12);
        } else if (c.slot == 10) {
            // cnt 8 and 10 (rule 3, two draws each), cnt 10 also rule 2 (two) and rule 4 (two).
            EXPECT_EQ(draws, 8);
        } else {
            EXPECT_EQ(draws, c.draws) << "slot " << c.slot << " difficulty " << c.difficult;
        }
    }
}

TEST_F(PatternTest, RandomRingDrawsItsPhaseThenOneBasePerRing) {
    play.difficult = 1;
    const int g = shooter(6, 192, 100, 100000);
    const int before = play.rand_count;
    eshot_update();
    const int phase_frame = (int)eshot[g].var[0];
    EXPECT_EQ(play.rand_count - before, phase_frame == 0 ? 2 : 1);
    while (eshot[g].cnt <= phase_frame) eshot_update();
    EXPECT_EQ(play.rand_count - before, 2);
    EXPECT_EQ(bullets(g).size(), 5u);
}

TEST_F(PatternTest, ChildSpawnersMakeSpirallingFlamesTwice) {
    for (int slot : {14, 19}) {
        enemy_reset_for_tests();
        play.difficult = 2;
        se_flag[SE_SUZU] = 0;
        const int g = shooter(slot, 150, 120);
        eshot_update();
        const int n = slot == 14 ? 3 : 6;
        EXPECT_EQ(se_flag[SE_SUZU], 1);
        for (int c = 1; c <= n; c++) {
            const enemy_t& e = enemy[c];
            EXPECT_EQ(e.flag, 1);
            EXPECT_EQ(e.kind, 10);
            EXPECT_EQ(e.pattern, 10);
            EXPECT_EQ(e.hp, 1500);
            EXPECT_EQ(e.muteki_cnt, 75);
            EXPECT_EQ(e.shot_time, 30);
            EXPECT_EQ(e.shot_kind, slot == 14 ? 15 : 20);
            EXPECT_DOUBLE_EQ(e.speed, slot == 14 ? 3 : 2);
            EXPECT_DOUBLE_EQ(e.angle, 3 * PI / 2 + (c - 1) * (slot == 14 ? 2 * PI / 3 : PI / 3));
            EXPECT_DOUBLE_EQ(e.param[0], -1);
            EXPECT_EQ(e.item_n[0], 0);
            EXPECT_EQ(e.item_n[1], -1);
        }
        EXPECT_EQ(enemy[n + 1].flag, 0);
        eshot[g].cnt = 120;
        eshot_update();
        EXPECT_DOUBLE_EQ(enemy[n + 1].param[0], 1);
        enemy[0].flag = 0;  // parent gone: no more children
        eshot[g].flag = 2;
        eshot[g].cnt = 120;
        eshot_update();
        EXPECT_EQ(enemy[2 * n + 1].flag, 0);
    }
}

TEST_F(PatternTest, SeedingBallsOutliveTheirEnemyUntilFrame200) {
    play.difficult = 1;
    const int g = shooter(12, 192, 224, 100000);
    const int e = eshot[g].by;
    eshot_update();
    EXPECT_EQ(bullets(g).size(), 6u);
    EXPECT_EQ(eshot[g].persist, 1);
    for (bullet_t& b : eshot[g].bullet) b.speed = 0;  // keep the balls on the field
    enemy[e].cnt = 61;  // the big enemy softens after its first second
    eshot_update();
    EXPECT_EQ(enemy[e].hp, 2500);
    auto appearing = [&] {
        int n = 0;
        for (const bullet_t& b : eshot[g].bullet) n += b.flag > 0 && b.cnt < 0;
        return n;
    };
    while (eshot[g].cnt < 40) eshot_update();
    enemy[e].hp = 0;
    enemy_defeat(e);
    EXPECT_EQ(eshot[g].flag, 2);
    while (eshot[g].cnt < 60) eshot_update();
    EXPECT_GT(appearing(), 0);  // still seeding after the death
    while (eshot[g].cnt <= 205) eshot_update();
    EXPECT_EQ(eshot[g].persist, 0);
    EXPECT_EQ(appearing(), 0);  // nothing new since frame 200
}

TEST_F(PatternTest, SwingingRingHalvesHpOnceAtFrame180) {
    play.difficult = 0;
    const int g = shooter(16, 192, 100, 9001);
    const int e = eshot[g].by;
    while (eshot[g].cnt <= 180) eshot_update();
    EXPECT_EQ(enemy[e].hp, 4500);
    while (eshot[g].cnt <= 400) eshot_update();
    EXPECT_EQ(enemy[e].hp, 4500);
}

TEST_F(PatternTest, GravityLetsAFountainShotFallAndThenLetsGo) {
    play.difficult = 3;
    const int g = shooter(17, 192, 300);
    eshot[g].cnt = 0;
    while (bullets(g).empty()) eshot_update();
    bullet_t* b = nullptr;
    for (bullet_t& x : eshot[g].bullet)
        if (x.flag > 0) b = &x;
    const int state = b->state;
    ASSERT_GE(state, 1);
    ASSERT_LE(state, 4);
    double vy = 0;
    while (b->state != 0 && b->flag > 0) {
        eshot_update();
        vy = pm::sin(b->angle) * b->speed;
    }
    EXPECT_GT(vy, 0.45 * state + 1.4 - 1e-9);  // let go once the fall passes K*state + J
    EXPECT_LT(vy, 0.45 * state + 1.4 + 0.08 + 1e-9);
}

}  // namespace
