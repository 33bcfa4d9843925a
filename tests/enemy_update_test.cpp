// Spawning from the schedule, the enemy update and defeat.
#include <cmath>

#include "field_fixture.h"

namespace kit {
// The debug text collected so far; each test clears it with clsDx right before the call it checks
// and then compares the whole text.
const char* debug_text();
}

namespace {

class EnemyTest : public FieldTest {
  protected:
    // Rewrites schedule entry t as a still enemy due at the given frame, with hp 100 + t so a test
    // can tell which entry filled which slot. Every drop slot starts at -1, which the drop test
    // shows passes through unchanged.
    order_t& entry(int t, int frame, double x = 100, double y = 100) {
        order_t& o = order[t];
        o = order_t{};
        o.frame = frame;
        o.x = x;
        o.y = y;
        o.hp = 100 + t;
        o.kind = 1;
        o.pattern = 4;  // straight down at param[0] = 0: stands still
        o.shot_time = 1000;
        for (int& k : o.item_n) k = -1;
        // The schedule is written directly, so the slot bookkeeping is rebuilt before any spawn
        // reads it.
        field_slots_rescan();  // the schedule was written directly
        return o;
    }
};

// Slot 0 is already taken, so entries 3 and 7, both due at frame 50, land in slots 1 and 2 (hp 103
// and 107). Entry 8 is due at frame 51 and stays out.
TEST_F(EnemyTest, SameFrameEntriesEnterLowestFreeSlotsInScheduleOrder) {
    enemy_at(10, 10, 5);  // slot 0 taken
    entry(3, 50);
    entry(7, 50);
    entry(8, 51);
    play.stage_cnt = 50;
    enemy_spawn();
    EXPECT_EQ(enemy[1].hp, 103);
    EXPECT_EQ(enemy[2].hp, 107);
    EXPECT_EQ(enemy[3].flag, 0);
}

// An entry enters only on its exact frame. One due at frame 0 never enters, and the frame-20 entry
// is missed while the boss is up and never enters afterwards.
TEST_F(EnemyTest, FrameZeroNeverEntersAndNothingEntersWhileABossIsPresent) {
    entry(0, 0);
    entry(1, 20);
    play.stage_cnt = 0;
    enemy_spawn();
    EXPECT_EQ(enemy[0].flag, 0);
    boss.flag = 1;
    play.stage_cnt = 20;
    enemy_spawn();
    EXPECT_EQ(enemy[0].flag, 0);
    boss.flag = 0;
    play.stage_cnt = 21;  // its frame has passed: it never comes
    enemy_spawn();
    EXPECT_EQ(enemy_free_slot(), 0);
}

// Entry 0 has hp 100, so no slot holding hp 100 means the entry was dropped when the table was
// full.
TEST_F(EnemyTest, AFullEnemyTableDropsNewEntries) {
    for (int i = 0; i < ENEMY_MAX; i++) enemy_at(10, 10, 5);
    entry(0, 5);
    play.stage_cnt = 5;
    enemy_spawn();
    for (const enemy_t& e : enemy) EXPECT_NE(e.hp, 100);
}

// Drop codes 91 to 96 fill that many slots with kind 0, starting at slot 4. Code 96 reaches slot
// 9, the last one. Code 97 is one more than fits: the slot stays -1 and the message is written.
TEST_F(EnemyTest, DropCodesBecomePointItems) {
    struct {
        int code;
        int expect[10];
        bool message;
    } cases[] = {
        {-1, {2, -1, -1, -1, -1, -1, -1, -1, -1, -1}, false},
        {5, {2, -1, -1, -1, 5, -1, -1, -1, -1, -1}, false},
        {91, {2, -1, -1, -1, 0, -1, -1, -1, -1, -1}, false},
        {93, {2, -1, -1, -1, 0, 0, 0, -1, -1, -1}, false},
        {96, {2, -1, -1, -1, 0, 0, 0, 0, 0, 0}, false},
        {97, {2, -1, -1, -1, -1, -1, -1, -1, -1, -1}, true},
    };
    for (const auto& c : cases) {
        // Each case starts again from empty tables, so entry 0 always spawns into slot 0.
        enemy_reset_for_tests();
        clsDx();
        order_t& o = entry(0, 9);
        o.item_n[0] = 2;
        o.item_n[4] = c.code;
        play.stage_cnt = 9;
        enemy_spawn();
        for (int k = 0; k < ENEMY_ITEM_N; k++) EXPECT_EQ(enemy[0].item_n[k], c.expect[k]) << c.code;
        EXPECT_EQ(std::string(kit::debug_text()) == "item表示数違反\n", c.message) << c.code;
    }
}

// The margin is 50 on every side. x = -50 and 434 stay, while -50.5 and 434.5 go; y = -50 and 498
// stay, while -51 and 499 go. A vanished enemy's group moves from flag 1 to 2.
TEST_F(EnemyTest, EnemyFarOutsideVanishesOnItsFirstUpdateAndReleasesItsGroups) {
    struct {
        double x, y;
        bool stays;
    } cases[] = {{-50, 100, true}, {-50.5, 100, false}, {434, 100, true}, {434.5, 100, false},
                 {100, -50, true}, {100, -51, false},   {100, 498, true}, {100, 499, false}};
    for (const auto& c : cases) {
        enemy_reset_for_tests();
        const int i = enemy_at(c.x, c.y, 10);
        enemy[i].cnt = 0;
        enemy[i].shot_time = 0;
        const int g = eshot_add(i, 0);
        enemy_update();
        EXPECT_EQ(enemy[i].flag == 1, c.stays) << c.x << "," << c.y;
        EXPECT_EQ(eshot[g].flag, c.stays ? 1 : 2) << c.x << "," << c.y;
    }
}

// With shot_time 0 the group is made at cnt 0, in the lowest free group slot (1 here), with by set
// to the owner's index. A second update makes no new group.
TEST_F(EnemyTest, ShotTimeZeroCreatesTheGroupOnTheFirstUpdate) {
    entry(0, 3).shot_time = 0;
    order[0].shot_kind = 13;
    eshot[0].flag = 1;  // group slot 0 in use: the lowest free one is taken
    eshot[0].by = 39;
    play.stage_cnt = 3;
    enemy_spawn();
    enemy_update();
    EXPECT_EQ(eshot[1].flag, 1);
    EXPECT_EQ(eshot[1].kind, 13);
    EXPECT_EQ(eshot[1].by, 0);
    EXPECT_EQ(enemy[0].cnt, 1);
    enemy_update();
    EXPECT_EQ(eshot[2].flag, 0);  // only once
}

// In one update muteki_cnt goes from 2 to 1. Moving right sets drc 2, and img_cnt grows by one
// each frame from 0.
TEST_F(EnemyTest, ImmunityCountsDownAndTiltFollowsSidewaysMotion) {
    const int i = enemy_at(192, 200, 10);
    enemy[i].muteki_cnt = 2;
    enemy[i].pattern = 0;  // straight crossing at param[0]; left side heads right
    enemy[i].cnt = 0;
    enemy[i].x = 100;
    enemy[i].param[0] = 1;
    enemy_update();
    EXPECT_EQ(enemy[i].muteki_cnt, 1);
    EXPECT_EQ(enemy[i].drc, 2);
    EXPECT_EQ(enemy[i].img_cnt, 0);
    enemy_update();
    EXPECT_EQ(enemy[i].img_cnt, 1);
    enemy[i].param[0] = 0;  // stops: the tilt unwinds by 3 a frame, then the enemy faces front
    enemy[i].img_cnt = 5;
    enemy_update();
    EXPECT_EQ(enemy[i].img_cnt, 2);
    enemy_update();
    enemy_update();
    EXPECT_EQ(enemy[i].drc, 0);
}

// At cnt 0 a pattern-9 enemy of kind 12 sheds one particle, using five counted random draws; at
// cnt 1 it sheds none.
TEST_F(EnemyTest, FlamesShedParticlesWithFiveCountedDrawsAndLoseThemOnDeath) {
    const int i = enemy_at(100, 100, 10, 12);
    enemy[i].cnt = 0;
    enemy[i].pattern = 9;
    const int before = play.rand_count;
    enemy_update();  // cnt 0: one particle
    EXPECT_EQ(play.rand_count - before, 5);
    EXPECT_EQ(enemy[i].effect[0].flag, 1);
    EXPECT_EQ(enemy[i].effect[0].kind, 2);
    enemy_update();  // cnt 1: none
    EXPECT_EQ(play.rand_count - before, 5);
    EXPECT_EQ(enemy[i].effect[1].flag, 0);
    enemy[i].hp = 0;
    enemy_defeat(i);
    enemy_update();
    EXPECT_EQ(enemy[i].effect[0].flag, 0);
}

// At hp 1 defeat does nothing. At hp 0 the enemy goes and its group is released. One burst in its
// kind's colour appears, and one item is dropped at its x for each drop slot that is not -1.
TEST_F(EnemyTest, DefeatNeedsNoHpLeftAndDropsBurstsAndReleases) {
    const int i = enemy_at(150, 120, 1, 7);
    enemy[i].item_n[0] = 1;
    enemy[i].item_n[1] = 3;
    const int g = eshot_add(i, 0);
    se_flag[SE_DAMAGE] = 1;
    enemy_defeat(i);  // hp 1: nothing
    EXPECT_EQ(enemy[i].flag, 1);
    enemy[i].hp = 0;
    enemy_defeat(i);
    EXPECT_EQ(enemy[i].flag, 0);
    EXPECT_EQ(se_flag[SE_GON], 1);
    EXPECT_EQ(se_flag[SE_DAMAGE], 0);
    EXPECT_EQ(eshot[g].flag, 2);
    EXPECT_EQ(effect[0].flag, 1);
    EXPECT_EQ(effect[0].kind, 0);
    EXPECT_EQ(effect[0].color, enemy_defeat_color[7]);
    EXPECT_EQ(item[0].kind, 1);
    EXPECT_DOUBLE_EQ(item[0].x, 150);
    EXPECT_EQ(item[1].kind, 3);
    EXPECT_EQ(item[2].flag, 0);
    // The slot this spawn returns is followed by a free one, so if that slot is still empty the
    // second defeat spawned nothing.
    const int effects = effect_spawn(0, 0, 0, 0, 0, 0, 0, 0);
    enemy_defeat(i);  // already gone: nothing more
    EXPECT_EQ(effect[effects + 1].flag, 0);
}

// Pattern 25 is out of range, so the update stops at enemy 0. Enemy b keeps the cnt of 1 that
// enemy_at gave it.
TEST_F(EnemyTest, BadPatternStopsTheUpdateWithAMessage) {
    const int a = enemy_at(100, 100, 10);
    const int b = enemy_at(100, 100, 10);
    enemy[a].pattern = 25;
    clsDx();
    enemy_update();
    EXPECT_STREQ(kit::debug_text(), "enemy[0].pattern違反\n");
    EXPECT_EQ(enemy[b].cnt, 1);  // never reached
}

// Enemy 0 (kind 14) draws without complaint. Drawing then stops at enemy 1's bad kind, bad
// particle kind or bad particle state; kind 13 with particle kind 3 and state 7 passes.
TEST_F(EnemyTest, DrawingStopsAtABadKindOrParticle) {
    struct {
        int kind, particle_kind, particle_state;
        const char* message;
    } cases[] = {
        {15, 0, 0, "enemy[1].kind違反\n"},
        {11, 4, 0, "enemy[1].effect[2].kind違反\n"},
        {12, 0, 8, "enemy[1].effect[2].state違反\n"},
        {13, 3, 7, ""},
    };
    for (const auto& c : cases) {
        enemy_reset_for_tests();
        enemy_at(50, 50, 10, 14);
        const int i = enemy_at(100, 100, 10, c.kind);
        // The brace list sets flag 1, the case's particle kind, and the case's state as the fourth
        // member.
        enemy[i].effect[2] = {1, c.particle_kind, 255, c.particle_state, 100, 90, 0, 0.5};
        clsDx();
        graph_enemy();
        EXPECT_STREQ(kit::debug_text(), c.message) << c.kind;
    }
}

}  // namespace
