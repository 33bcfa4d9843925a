// Field objects: the hit tests, shots against enemies, grazes, items, lasers and bombs.
#include <cmath>

#include "field_fixture.h"

namespace {

using ObjectsTest = FieldTest;

// Each row places circle a at (ax, ay) and circle b at (bx, by) with radii ra and rb, and gives
// a's heading and speed for the frame. A hit needs the centres closer than ra + rb, tested along
// the path a came by. In the first row a came from (0, -8) to (0, 12), so its path crosses b at
// the origin. In the third it came from (0, 20), which with radius 3 never reaches the origin.
TEST(HitCircle, SweptAndStrictTests) {
    struct row {
        double ax, ay, bx, by, ra, rb, angle, speed;
        bool hit;
    };
    // Headings are angles in radians, and PI / 2 points toward growing y, so a bullet at y 12
    // moving this way came from smaller y.
    const double down = PI / 2;
    const row rows[] = {
        // a bullet at 20 px/frame that jumped over the player is caught by the sweep
        {0, 12, 0, 0, 3, 0, down, 20, true},
        {0, 12, 0, 0, 3, 0, down, 0, false},
        // the sweep only covers where it came from
        {0, 40, 0, 0, 3, 0, down, 20, false},
        // touching exactly is not a hit
        {5, 0, 0, 0, 3, 2, 0, 0, false},
        {4.999, 0, 0, 0, 3, 2, 0, 0, true},
        // two radius-0 circles never touch, and the sweep must not spin on a zero step
        {0, 0, 0, 0, 0, 0, down, 5, false},
    };
    // The streamed values name the row that failed.
    for (const row& r : rows)
        EXPECT_EQ(hit_circle(r.ax, r.ay, r.bx, r.by, r.ra, r.rb, r.angle, r.speed), r.hit)
            << r.ax << "," << r.ay << " speed " << r.speed;
}

// The four corners run around a 100 by 20 rectangle. A circle of radius r hits when its centre is
// inside, or nearer than r to an edge or a corner.
TEST(HitRect, InsideCornersAndEdges) {
    const double c[4][2] = {{0, 0}, {100, 0}, {100, 20}, {0, 20}};
    EXPECT_TRUE(hit_rect(c, 50, 10, 0));
    // The centre lies 10 below the bottom edge at y 20, which is more than the radius 5.
    EXPECT_FALSE(hit_rect(c, 50, 30, 5));
    EXPECT_TRUE(hit_rect(c, 50, 24, 5));   // edge closer than r
    // The corner (100, 0) is about 4.24 away, since 3 squared plus 3 squared is 18.
    EXPECT_TRUE(hit_rect(c, 103, -3, 5));  // corner closer than r
    // The centre is 10 to the right of the edge at x 100, beyond the radius.
    EXPECT_FALSE(hit_rect(c, 110, 10, 5));
}

// Each shot is spawned right on the enemy, so distance plays no part in whether it hits.
TEST_F(ObjectsTest, ShotMadeThisFrameDoesNotHitThenHitsForItsPower) {
    const int e = enemy_at(100, 100, 1000);
    for (int power : {0, 400}) {
        play.power = power;
        const int s = pshot_spawn(0, -1, 100, 100, -PI / 2);
        hit_update();
        // At power 400 the missing 150 is left from the first pass; the fresh shot of this pass
        // takes nothing either.
        EXPECT_EQ(enemy[e].hp, 1000 - (power ? 150 : 0)) << "fresh shot, power " << power;
        // Marks the shot as past the frame it was made in, so the next hit_update may count it.
        pshot[s].cnt = 1;
        const int before = enemy[e].hp;
        hit_update();
        // One hit takes 150 at power 0 and 110 at power 400.
        EXPECT_EQ(before - enemy[e].hp, power == 0 ? 150 : 110);
        // A shot that hit is left with flag 2.
        EXPECT_EQ(pshot[s].flag, 2);
        // Clears the spent shot so it plays no part in the next pass.
        pshot[s].flag = 0;
    }
}

TEST_F(ObjectsTest, BulletGrazedOnceAndHitVanishesEvenWhenInvincible) {
    eshot[0].flag = 1;
    // The bullet group belongs to an enemy made at (300, 50), away from the player.
    eshot[0].by = enemy_at(300, 50, 100);
    bullet_t& b = eshot[0].bullet[0];
    // Zeroing the whole bullet first keeps every field not set below at 0.
    b = {};
    b.flag = 1;
    b.kind = 0;
    // cnt 5 puts the bullet past its first frames. The clearing-wave test shows that a bullet with
    // cnt 0 counts as still appearing and is passed over.
    b.cnt = 5;
    b.x = pl.x + 20;
    b.y = pl.y;
    field_slots_rescan();  // the bullet was written directly
    hit_update();
    // Two updates with the bullet in the same place still count only one graze.
    hit_update();
    EXPECT_EQ(play.graze, 1);
    EXPECT_EQ(b.erase_cnt, 0);
    // The player is invincible and the bullet is 2 px away: the bullet touches and is erased
    // (erase_cnt 1), yet the state stays 0 and the life count stays 3.
    pl.invincible = 1;
    b.x = pl.x + 2;
    hit_update();
    EXPECT_EQ(b.erase_cnt, 1);
    EXPECT_EQ(pl.state, 0);
    EXPECT_EQ(play.life, 3);
}

TEST_F(ObjectsTest, LaserGrazedEveryThirdFrameWhileTouched) {
    // The long invincibility keeps any hit out of the twelve frames, so only grazes change.
    pl.invincible = 1;
    pl.invincible_cnt = 1000;
    // Beam passes 20 px beside the player: inside the graze circle, outside the hit core.
    const int l = laser_spawn(0, 0, 0, pl.x - 200, pl.y - 20, 0, 0, 400, 10, 1);
    // Stops the test if laser_spawn returns a negative index, which would be out of range below.
    ASSERT_GE(l, 0);
    int grazes[12];
    for (int f = 0; f < 12; f++) {
        laser_update();
        hit_update();
        grazes[f] = play.graze;
    }
    // The graze count rises on frames 0, 3, 6 and 9: once as the beam first touches, then every
    // third frame.
    const int want[12] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    for (int f = 0; f < 12; f++) EXPECT_EQ(grazes[f], want[f]) << "frame " << f;
}

TEST_F(ObjectsTest, HarmlessLaserNeitherHitsNorGrazesButErases) {
    // The last argument 0 makes this beam harmless, although it runs straight through the player's
    // centre.
    const int l = laser_spawn(0, 0, 0, pl.x - 200, pl.y, 0, 0, 400, 10, 0);
    hit_update();
    EXPECT_EQ(pl.state, 0);
    EXPECT_EQ(play.graze, 0);
    // Erasing still sends a harmless laser into its dying state.
    laser_erase(pl.x, pl.y, 1000, 0, laser[l]);
    EXPECT_EQ(laser[l].dying, 1);
}

TEST_F(ObjectsTest, LaserErasedInSevenStepsAndRemovedTenFramesLater) {
    const int l = laser_spawn(0, 3, 0, 100, 100, 0, 0, 100, 10, 1);
    laser_erase(150, 100, 500, 1, laser[l]);
    // After the erase the length reads -12 and the laser is dying, yet it keeps its slot for now.
    EXPECT_DOUBLE_EQ(laser[l].length, -12);
    EXPECT_EQ(laser[l].dying, 1);
    int sparks = 0, stars = 0;
    // Each of the seven steps lights one spark on the laser and adds one star to the field.
    for (const laser_spark_t& s : laser[l].spark) sparks += s.flag;
    for (const star_t& s : star) stars += s.flag;
    EXPECT_EQ(sparks, 7);
    EXPECT_EQ(stars, 7);
    // The laser keeps flag 1 through nine more updates, and the tenth frees the slot.
    for (int f = 1; f <= 9; f++) {
        laser_update();
        EXPECT_EQ(laser[l].flag, 1) << "frame " << f;
    }
    laser_update();
    EXPECT_EQ(laser[l].flag, 0);
}

TEST_F(ObjectsTest, LaserCoreLeavesTheEndsHarmless) {
    // A 100 px beam from (0, 100) along angle 0, so points on y 100 with x from 0 to 100 lie on
    // its axis.
    const int l = laser_spawn(0, 0, 0, 0, 100, 0, 0, 100, 10, 1);
    // 13 px in from the start misses and 15 px in hits, so the harmless margin lies between those
    // two distances.
    EXPECT_FALSE(hit_laser(laser[l], 13, 100, 0));
    EXPECT_TRUE(hit_laser(laser[l], 15, 100, 0));
    EXPECT_TRUE(hit_laser(laser[l], 85, 100, 0));
    // The far end behaves the same way: 15 px in from x 100 hits and 13 px in misses.
    EXPECT_FALSE(hit_laser(laser[l], 87, 100, 0));
}

TEST_F(ObjectsTest, PointItemValueByHeightAndCharacter) {
    struct row {
        int kind;
        double pl_y;
        int home;
        int want;
    };
    const row rows[] = {
        {0, 448, 0, 16660},  // a third at the bottom, down to a multiple of 10
        {1, 448, 0, 25000},  // character 1: a half
        {0, 100, 0, 50000},  // above the line: full
        {0, 400, 1, 50000},  // flying in by line collection: full even below it
    };
    for (const row& r : rows) {
        // Calling SetUp again resets the fixture, so every row starts from the same field.
        SetUp();
        place(r.kind, 192, r.pl_y);
        const int k[1] = {0};
        // The item is dropped on the player. The first item of a drop lands exactly on the spot,
        // so item_collect takes it at once.
        item_drop(k, 1, 192, r.pl_y, PI / 2);
        // home is set after the drop, replacing whatever item_drop gave it.
        item[0].home = r.home;
        item_collect();
        EXPECT_EQ(play.score_add, r.want) << "kind " << r.kind << " y " << r.pl_y;
        // The collected item frees its slot.
        EXPECT_EQ(item[0].flag, 0);
    }
}

TEST_F(ObjectsTest, BigPowerAtFullPowerShowsFortyAndTurnsPowerItems) {
    play.power = 350;
    const int kinds[3] = {5, 1, 5};
    item_drop(kinds, 3, pl.x, pl.y, PI / 2);
    item[1].x = item[2].x = 40;  // keep the others out of reach
    item_collect();
    // The first big item raises power from 350 to 450, and item_collect leaves it there. The Caps
    // test shows that play_limits is what brings 450 down to 400.
    EXPECT_EQ(play.power, 450);
    EXPECT_EQ(score_pop[0].value, 40);
    // At full power both remaining items, the power item (kind 1) and the second big one (kind 5),
    // turn into kind 6 with cnt reset to 0.
    EXPECT_EQ(item[1].kind, 6);
    EXPECT_EQ(item[2].kind, 6);
    EXPECT_EQ(item[1].cnt, 0);
}

TEST_F(ObjectsTest, FirstItemOfADropLandsOnTheSpotOthersScatter) {
    const int kinds[3] = {0, 0, 0};
    item_drop(kinds, 3, 100, 100, PI / 2);
    EXPECT_EQ(item[0].x, 100);
    EXPECT_EQ(item[0].y, 100);
    EXPECT_EQ(play.rand_count, 4);  // two draws for each scattered item
}

TEST_F(ObjectsTest, StarAtFullPointStillScores) {
    play.point = POINT_CAP;
    // Even with point already at POINT_CAP, the star adds 10 to the score and leaves point at the
    // cap.
    star_add(pl.x, pl.y);
    star_collect();
    EXPECT_EQ(play.score, 10u);
    EXPECT_EQ(play.point, POINT_CAP);
}

// Characters 0 and 1 need 2 bombs and spend both. Character 2 starts kind 2 for 1 bomb when
// unfocused; focused it needs 2 and starts kind 3.
TEST_F(ObjectsTest, BombCostsByCharacterAndFocus) {
    struct row {
        int kind;
        bool slow;
        int bombs;
        bool starts;
        int want_kind, left;
    };
    const row rows[] = {
        {0, false, 2, true, 0, 0}, {0, false, 1, false, 0, 1}, {1, false, 2, true, 1, 0},
        {1, true, 1, false, 0, 1}, {2, false, 1, true, 2, 0},  {2, true, 1, false, 0, 1},
        {2, true, 2, true, 3, 0},
    };
    for (const row& r : rows) {
        SetUp();
        place(r.kind, 192, 336);
        play.bomb = r.bombs;
        // held sets the buttons that the next step plays.
        held[BTN_SLOW] = r.slow;
        held[BTN_BOMB] = true;
        step();
        EXPECT_EQ(pl.bomb_flag, r.starts ? 1 : 0) << "kind " << r.kind << " slow " << r.slow;
        EXPECT_EQ(play.bomb, r.left);
        // want_kind is checked only when the bomb starts.
        if (r.starts) {
            EXPECT_EQ(pl.bomb_kind, r.want_kind);
        }
    }
}

TEST_F(ObjectsTest, OrbWithoutTargetDriftsAndExplodesAfterFrame200) {
    held[BTN_BOMB] = true;
    step();
    held[BTN_BOMB] = false;
    // Character 0 with no focus starts kind 0, the orb.
    ASSERT_EQ(pl.bomb_kind, 0);
    while (pl.bomb_cnt < 150) step();
    // From bomb frame 150 an orb with no enemy on the field moves exactly 2 px a frame.
    const double x0 = bomb_orb[0].x, y0 = bomb_orb[0].y;
    step();
    EXPECT_NEAR(std::hypot(bomb_orb[0].x - x0, bomb_orb[0].y - y0), 2.0, 1e-9);
    while (pl.bomb_cnt <= 200) step();
    EXPECT_EQ(bomb_orb[0].state, 0);  // frame 200 ran: still flying
    step();
    EXPECT_GE(bomb_orb[0].state, 1);  // frame 201 explodes it
    while (pl.bomb_flag) step();
    EXPECT_EQ(pl.bomb_cnt, 219);  // 18 explosion frames from frame 201
}

TEST_F(ObjectsTest, BombCancelsBulletsIntoStarsButNotSpellBullets) {
    // Character 2 focused starts bomb kind 3, as in the cost table.
    place(2, 192, 336);
    held[BTN_SLOW] = true;
    held[BTN_BOMB] = true;
    step();
    ASSERT_EQ(pl.bomb_kind, 3);
    boss.flag = 1;
    boss.shottype = 2;
    // A boss bullet at (50, 50), far from the player, with cnt 3 so it is past appearing.
    bshot.bullet[0] = {};
    bshot.bullet[0].flag = 1;
    bshot.bullet[0].cnt = 3;
    bshot.bullet[0].x = 50;
    bshot.bullet[0].y = 50;
    // The rescan is needed because the bullet was written directly.
    field_slots_rescan();
    hit_update();
    // The boss bullet is erased, yet no star comes from it.
    EXPECT_EQ(bshot.bullet[0].erase_cnt, 1);
    int stars = 0;
    for (const star_t& s : star) stars += s.flag;
    EXPECT_EQ(stars, 0);
}

TEST_F(ObjectsTest, BandBombPushesUpUnlessDownIsHeld) {
    for (bool down : {false, true}) {
        SetUp();
        // Character 1's bomb, starting from y 400.
        place(1, 192, 400);
        held[BTN_BOMB] = true;
        step();
        held[BTN_BOMB] = false;
        held[BTN_DOWN] = down;
        step(29);  // bomb frames 1..29
        // Moving the player to y 300 gives a known start for the last ten frames.
        pl.y = 300;
        step(10);
        // Without down the ten frames carry her 100 px up, 10 px a frame; with down held she stays
        // exactly at 300.
        EXPECT_NEAR(pl.y, down ? 300 : 200, 1e-9) << "down " << down;
    }
}

TEST_F(ObjectsTest, Character1LaserHurtsNothingBelowItsOption) {
    place(1, 192, 300);
    play.power = 100;
    held[BTN_SHOT] = true;
    step();  // options take their places
    const int above = enemy_at(192, 150, 10000);
    const int below = enemy_at(192, 300, 10000);  // top at 276, below the option at 265
    // One frame of fire with the options in place.
    step();
    // The enemy above the option line takes damage.
    EXPECT_LT(enemy[above].hp, 10000);
    EXPECT_EQ(enemy[below].hp, 10000 - 2 * 140);  // only the two main shots (power 100) reach it
}

TEST_F(ObjectsTest, VolleysStopAtThePeriodBoundaryAndRestartAtOnce) {
    play.power = 100;
    step();
    held[BTN_SHOT] = true;
    step();
    // One frame of holding shot starts a volley.
    EXPECT_EQ(pl.shot_state, 1);
    held[BTN_SHOT] = false;
    int frames = 0;
    // The 10-frame bound makes a volley that never stops fail the check instead of hanging.
    while (pl.shot_state != 0 && frames < 10) {
        step();
        frames++;
    }
    EXPECT_EQ(frames, 5);  // shot_cnt 1..4 pass, the boundary at 5 stops it
    int before = 0;
    // Counts the live kind 1 shots before the new press.
    for (const pshot_t& s : pshot) before += s.flag == 1 && s.kind == 1;
    held[BTN_SHOT] = true;
    step();
    int after = 0;
    for (const pshot_t& s : pshot) after += s.flag == 1 && s.kind == 1;
    // Pressing again adds one kind 1 shot in the very next frame, with no wait for a period
    // boundary.
    EXPECT_EQ(after, before + 1);
}

TEST_F(ObjectsTest, ClearingWaveAfterALostLife) {
    pl.respawn_cnt = 31;  // wave radius 20 * 31 - 600 = 20 around the place of death
    pl.hit_x = 100;
    pl.hit_y = 100;
    // The player is moved to (192, 514), away from the bullets at y 100, so only the wave reaches
    // them; the death point stays at (100, 100).
    pl.x = 192;
    pl.y = 514;
    eshot[0].flag = 1;
    eshot[0].by = enemy_at(300, 40, 100);
    // Bullet 0 is 10 from the death point, inside radius 20. Bullet 1 is 40 away, outside it.
    // Bullet 2 is 10 away but has cnt 0.
    const double xs[3] = {110, 140, 110};
    const int cnts[3] = {1, 1, 0};
    for (int i = 0; i < 3; i++) {
        bullet_t& b = eshot[0].bullet[i];
        b = {};
        b.flag = 1;
        b.kind = 0;
        b.cnt = cnts[i];
        b.x = xs[i];
        b.y = 100;
    }
    const int near = enemy_at(100, 300, 1000);  // within 120 * (31 - 30) = 120 of it
    field_slots_rescan();  // the bullets were written directly
    hit_update();
    EXPECT_EQ(eshot[0].bullet[0].erase_cnt, 1);
    EXPECT_EQ(eshot[0].bullet[1].erase_cnt, 0);  // outside the circle
    EXPECT_EQ(eshot[0].bullet[2].erase_cnt, 0);  // still appearing
    EXPECT_EQ(enemy[near].hp, 1000);             // 200 away: not touched yet
    // At count 33 the enemy reach grows to 120 * (33 - 30) = 360, past the 200 between them, and
    // the wave takes 200 hp.
    pl.respawn_cnt = 33;
    hit_update();
    EXPECT_EQ(enemy[near].hp, 800);
    // Neither step of the wave leaves stars.
    int stars = 0;
    for (const star_t& s : star) stars += s.flag;
    EXPECT_EQ(stars, 0);
}

}  // namespace
