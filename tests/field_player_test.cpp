// The player: movement and limits, the rescue window, losing a life, options and game over.
#include <cmath>

#include "core/play_math.h"
#include "field_fixture.h"

namespace {

using PlayerTest = FieldTest;

TEST_F(PlayerTest, MovementSpeedsAndLimits) {
    struct row {
        int kind;
        bool up, down, left, right, slow;
        double x, y;
        double want_x, want_y;
    };
    // A diagonal step is the straight speed divided by the square root of 2: 4.5 for character 0,
    // 5 for character 1, and 2 for character 2 when focused.
    const double d45 = 4.5 / pm::sqrt(2.0), d5 = 5.0 / pm::sqrt(2.0), s45 = 2.0 / pm::sqrt(2.0);
    // The last four rows show the limits of x 10 to 374 and y 32 to 433. From x 12, a 4.5 px step
    // left would reach 7.5 and is held at 10.
    const row rows[] = {
        {0, true, false, true, false, false, 192, 300, 192 - d45, 300 - d45},
        {1, true, false, false, true, false, 192, 300, 192 + d5, 300 - d5},
        {2, false, true, true, false, true, 192, 300, 192 - s45, 300 + s45},
        {0, false, false, true, true, false, 192, 300, 187.5, 300},  // left wins over right
        {0, true, true, false, false, false, 192, 300, 192, 295.5},  // up wins over down
        {0, false, false, true, false, false, 12, 300, 10, 300},     // field limits
        {1, false, false, false, true, false, 372, 300, 374, 300},
        {0, true, false, false, false, false, 192, 34, 192, 32},
        {0, false, true, false, false, false, 192, 431, 192, 433},
    };
    for (const row& r : rows) {
        SetUp();
        place(r.kind, r.x, r.y);
        held[BTN_UP] = r.up;
        held[BTN_DOWN] = r.down;
        held[BTN_LEFT] = r.left;
        held[BTN_RIGHT] = r.right;
        held[BTN_SLOW] = r.slow;
        step();
        EXPECT_NEAR(pl.x, r.want_x, 1e-9) << "kind " << r.kind << " from " << r.x << "," << r.y;
        EXPECT_NEAR(pl.y, r.want_y, 1e-9) << "kind " << r.kind << " from " << r.x << "," << r.y;
    }
}

TEST_F(PlayerTest, BombWithinTheRescueWindowSavesTheLife) {
    struct row {
        int kind, bomb_frame;
        bool saved;
    };
    const row rows[] = {{0, 11, true},  {0, 12, false}, {1, 9, true},
                        {1, 10, false}, {2, 9, true},   {2, 10, false}};
    for (const row& r : rows) {
        SetUp();
        place(r.kind, 192, 336);
        play.power = 200;
        // pl_hit returns 1 when the hit counts, which opens the rescue window.
        ASSERT_EQ(pl_hit(), 1);
        // These steps put the bomb press on frame r.bomb_frame counted from the hit. Character 0
        // may bomb up to frame 11, and characters 1 and 2 up to frame 9.
        for (int f = 1; f < r.bomb_frame; f++) step();
        held[BTN_BOMB] = true;
        step();
        held[BTN_BOMB] = false;
        // Three more frames let a missed rescue become a lost life.
        step(3);
        EXPECT_EQ(play.life, r.saved ? 3 : 2) << "kind " << r.kind << " frame " << r.bomb_frame;
        // A lost life drops power from 200 to 100.
        EXPECT_EQ(play.power, r.saved ? 200 : 100);
        EXPECT_EQ(pl.bomb_flag, r.saved ? 1 : 0);  // a lost life cannot bomb
    }
}

TEST_F(PlayerTest, LosingALifeRestoresBombsBelowThree) {
    // Each pair gives the bombs before the hit and after it: 3 becomes 7, 0 becomes 6 and 8 stays
    // 8.
    const int rows[][2] = {{3, 7}, {8, 8}, {0, 6}};
    for (const auto& r : rows) {
        SetUp();
        play.bomb = r[0];
        pl_hit();
        // Twelve frames after the hit the life is lost and state reads 2.
        step(12);
        EXPECT_EQ(pl.state, 2);
        EXPECT_EQ(play.bomb, r[1]) << "from " << r[0];
    }
}

TEST_F(PlayerTest, LostLifeThrowsSevenPowerItemsAndFliesBackIn) {
    play.power = 150;
    step();
    EXPECT_EQ(pl.opt_flag[0], 1);
    pl_hit();
    step(12);
    EXPECT_EQ(pl.state, 2);
    EXPECT_EQ(play.power, 50);
    EXPECT_EQ(pl.invincible, 1);
    int thrown = 0;
    // The thrown power items are kind 1 with home -1.
    for (const item_t& it : item) thrown += it.flag && it.kind == 1 && it.home == -1;
    EXPECT_EQ(thrown, 7);
    step();
    EXPECT_EQ(pl.opt_flag[0], 0);  // power 50: the single option is gone
    // frames starts at 1 to count the step above. The player is back at state 0, at y 400, 76
    // frames after the life was lost.
    int frames = 1;
    while (pl.state != 0 && frames < 200) {
        step();
        frames++;
    }
    EXPECT_EQ(frames, 76);
    EXPECT_NEAR(pl.y, 400, 1e-9);
}

TEST_F(PlayerTest, GameOverMenu25FramesAfterTheLastLife) {
    play.life = 1;
    pl_hit();
    while (pl.state != 2) step();
    // Frames are counted from the first one with state 2.
    int frames = 0;
    while (!game.pause && frames < 100) {
        step();
        frames++;
    }
    EXPECT_EQ(frames, 25);
    EXPECT_EQ(game.pause, PAUSE_GAME_OVER);
    EXPECT_EQ(pause_menu.kind, PAUSE_GAME_OVER);
}

TEST_F(PlayerTest, HitIgnoredWhileInvincibleOrAlreadyHit) {
    pl.invincible = 1;
    // While invincible, pl_hit refuses and returns 0.
    EXPECT_EQ(pl_hit(), 0);
    pl.invincible = 0;
    EXPECT_EQ(pl_hit(), 1);
    // A second hit while already hit is refused too, so score_add holds only the 10 from one hit.
    EXPECT_EQ(pl_hit(), 0);
    EXPECT_EQ(play.score_add, 10);
}

TEST_F(PlayerTest, OptionsTrailTwoFramesBehind) {
    play.power = 100;
    held[BTN_RIGHT] = true;
    // Five frames moving right at 4.5 px a frame.
    step(5);
    // Option 0 of character 0 sits 35 above where she was two frames ago.
    EXPECT_NEAR(pl.opt_x[0], pl.x - 2 * 4.5, 1e-9);
    EXPECT_NEAR(pl.opt_y[0], pl.y - 35, 1e-9);
}

TEST_F(PlayerTest, Character1FormationTurnsWithTheBank) {
    place(1, 192, 300);
    play.power = 100;
    pl.bank = 12;
    play.button[BTN_RIGHT] = 0;
    pl_update();
    // Straight above at distance 35, turned by 12*pi/135.
    const double a = -PI / 2 + 12 * PI / 135;
    EXPECT_NEAR(pl.opt_x[0], 192 + pm::cos(a) * 35, 1e-9);
    EXPECT_NEAR(pl.opt_y[0], 300 + pm::sin(a) * 35, 1e-9);
}

}  // namespace
