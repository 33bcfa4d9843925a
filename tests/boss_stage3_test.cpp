// The third stage's long cards: the windows and phases of the three-phase attack, the phases by
// life and time of the top-edge card, the bomb guard of the crossing-lasers card, and the rings
// of the last card that grow each cycle and are replaced inside a growing circle.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "boss/catalogue.h"
#include "field_fixture.h"

namespace {

class Stage3BossTest : public FieldTest {
  protected:
    // The stage's boss set up for an attack as the end of the attack before it would, run
    // through the transition; the routine's next call sees c = 0.
    void enter(int attack, int difficult) {
        play.stage = 2;
        play.difficult = difficult;
        boss_sched_fill(2);
        place(0, 192, 400);
        boss_start(attack >= boss_sched.first[1] ? 1 : 0);
        if (attack != boss.shotkind) boss_attack_setup(attack);
        for (int f = 0; f < 400 && boss.wait; f++) boss_update();
        ASSERT_EQ(boss.wait, 0);
        ASSERT_EQ(boss.shotkind, attack);
        ASSERT_EQ(bshot.cnt, 0);
    }

    // Runs frames until the routine's next call sees clock c.
    static void run_to(int c) {
        while (bshot.cnt < c) boss_update();
    }

    // One frame; returns the clock the routine saw.
    static int frame() {
        const int c = bshot.cnt;
        std::memset(se_flag, 0, sizeof se_flag);
        boss_update();
        return c;
    }

    // One frame of the routine and of the lasers' own update (their count and flight).
    static int frame_with_lasers() {
        const int c = frame();
        laser_update();
        return c;
    }

    // The count of the first folding laser present (tag 1), -1 when there is none.
    static int laser_alive_tag1_cnt() {
        for (const laser_t& l : laser)
            if (l.flag && l.tag == 1) return l.cnt;
        return -1;
    }

    // Erases a laser whole, as a bomb or the clearing wave would: it is dying, its sparks fly.
    static void erase_whole(laser_t& l) {
        laser_erase(l.x, l.y, 2000, 0, l);
        ASSERT_EQ(l.dying, 1);
    }

    // Bullets created in the frame just run (they have had one appearing update).
    static int fresh(int kind, int state) {
        int n = 0;
        for (const bullet_t& b : bshot.bullet)
            n += b.flag && b.cnt < 0 && b.appear_cnt == 1 && b.kind == kind && b.state == state;
        return n;
    }

    // A main shot sitting on the boss, then the contact pass: true when it took life off.
    static bool shot_hurts() {
        pshot_t& s = pshot[0];
        std::memset(&s, 0, sizeof s);
        s.flag = 1;
        s.cnt = 1;
        s.power = 100;
        s.by = -1;
        s.target = -1;
        s.x = boss.x;
        s.y = boss.y;
        s.angle = -PI / 2;
        const int hp = boss.hp;
        hit_update();
        return boss.hp < hp;
    }

    static void keep_player_safe() {
        pl.invincible = 1;
        pl.invincible_cnt = 1 << 30;
    }
};

// The three-phase attack: shots hurt only in its three 120-frame windows per 1380 frames (the
// first straddles the cycle's end), and each phase's first volley comes on its own frame.
TEST_F(Stage3BossTest, GuardedPhasesHurtOnlyInTheirWindows) {
    enter(8, 1);
    keep_player_safe();
    int first_pair = -1, first_tumbler = -1, first_back_ring = -1;
    for (int f = 0; f < 1380 + 90; f++) {
        const int c = frame();
        const int m = c % 1380;
        const bool window = m < 60 || (m >= 408 && m < 528) || (m >= 948 && m < 1068) || m >= 1320;
        EXPECT_EQ(shot_hurts(), window) << "c = " << c;
        EXPECT_EQ(boss.state == BOSS_NORMAL, window) << "c = " << c;
        if (first_pair < 0 && fresh(11, 1) > 0) first_pair = c;
        if (first_tumbler < 0 && fresh(4, 3) > 0) first_tumbler = c;
        if (first_back_ring < 0 && fresh(11, 0) > 0) {
            first_back_ring = c;
            EXPECT_EQ(fresh(11, 0), 48);  // Normal's ring of 48, turned away from the player
        }
    }
    EXPECT_EQ(first_pair, 120);
    EXPECT_EQ(first_tumbler, 588);
    EXPECT_EQ(first_back_ring, 1128);
    EXPECT_EQ(boss.shotkind, 8);
}

// Its held curling bullets are let go once they can no longer come back, so the bullet pool does
// not fill up: the third cycle's volleys are still fired whole on Lunatic.
TEST_F(Stage3BossTest, GuardedPhasesKeepFiringInLaterCycles) {
    enter(8, 3);
    keep_player_safe();
    int most = 0;
    run_to(120 + 2 * 1380);
    for (int c = bshot.cnt; c < 200 + 2 * 1380; c++) {
        int live = 0;
        for (const bullet_t& b : bshot.bullet) live += b.flag > 0;
        most = std::max(most, live);
        frame();
        if (c % 4 == 0) {
            EXPECT_EQ(fresh(11, 1), 19) << "c = " << c;
            EXPECT_EQ(fresh(11, 2), 19) << "c = " << c;
        }
    }
    EXPECT_LT(most, BSHOT_BULLET_MAX);
}

// The wing attack's wide hit box and wings last only as long as that attack: once it ends, the
// next attack is drawn without wings and a shot to the side of the boss misses.
TEST_F(Stage3BossTest, WingsAndWideHitBoxEndWithTheirAttack) {
    enter(6, 1);
    keep_player_safe();
    run_to(30);
    ASSERT_EQ(boss.wide, 1);
    boss_attack_end();
    EXPECT_EQ(boss.wide, 0);
    EXPECT_EQ(boss.wide_cnt, 0);
    for (int f = 0; f < 400 && boss.wait; f++) boss_update();
    ASSERT_EQ(boss.shotkind, 7);
    run_to(130);
    frame();
    ASSERT_EQ(boss.invincible, 0);
    EXPECT_EQ(boss.wide, 0);
    // A shot 100 pixels to the side: inside the wide box, outside the boss's circle.
    pshot_t& s = pshot[0];
    std::memset(&s, 0, sizeof s);
    s.flag = 1;
    s.cnt = 1;
    s.power = 100;
    s.by = -1;
    s.target = -1;
    s.x = boss.x + 100;
    s.y = boss.y;
    s.angle = -PI / 2;
    const int hp = boss.hp;
    hit_update();
    EXPECT_EQ(boss.hp, hp);
}

// The top-edge card moves on by life (below 66% and 33% of its share of the bar) and by time
// (1799 frames left), only on its spiral's frames, each change with a volley sound.
TEST_F(Stage3BossTest, TopEdgeSweeperPhasesByLifeAndTime) {
    enter(9, 1);  // Normal: spiral every 3 frames; rings of 15 in phase 2, 18 in phase 3
    const int share = boss.hp_max - 106000;
    ASSERT_EQ(share, 40000);
    keep_player_safe();

    run_to(99);
    boss.hp = 26401;  // just above 66%
    frame();
    EXPECT_EQ(bshot.var[0], 0);
    EXPECT_EQ(fresh(9, 0), 0);  // no spiral before phase 1

    boss.hp = 26399;
    EXPECT_EQ(frame(), 100);
    EXPECT_EQ(bshot.var[0], 0);  // not a spiral frame
    frame();
    EXPECT_EQ(bshot.var[0], 0);
    EXPECT_EQ(frame(), 102);
    EXPECT_EQ(bshot.var[0], 1);
    EXPECT_EQ(se_flag[SE_ESHOT], 1);
    EXPECT_EQ(fresh(9, 0), 2);  // the twin spiral, at +c psi and -c psi

    run_to(150);
    boss.hp = 13199;  // below 33%
    EXPECT_EQ(frame(), 150);
    EXPECT_EQ(bshot.var[0], 2);
    EXPECT_EQ(bshot.var[1], 150);
    EXPECT_EQ(fresh(4, 0), 15);  // phase 2's aimed ring comes at once, then every 180 frames
    run_to(329);
    frame();
    EXPECT_EQ(fresh(4, 0), 0);
    frame();
    EXPECT_EQ(fresh(4, 0), 15);

    run_to(400);
    boss.time = 1799;
    EXPECT_EQ(frame(), 400);
    EXPECT_EQ(bshot.var[0], 2);  // not a spiral frame
    frame();
    EXPECT_EQ(frame(), 402);
    EXPECT_EQ(bshot.var[0], 3);
    EXPECT_EQ(bshot.var[1], 402);
    EXPECT_EQ(fresh(4, 0), 18);
    EXPECT_EQ(fresh(9, 0), 4);  // phase 3 adds a slower pair to the spiral
}

// A running time limit alone also ends phases 0 and 1.
TEST_F(Stage3BossTest, TopEdgeSweeperTimePhaseFromTheStart) {
    enter(9, 3);  // Lunatic: spiral every 3 frames
    run_to(60);
    boss.time = 1700;
    frame();
    EXPECT_EQ(bshot.var[0], 3);
    EXPECT_EQ(bshot.var[1], 60);
    EXPECT_EQ(fresh(4, 0), 26);
    EXPECT_EQ(fresh(9, 0), 6);  // Lunatic's two speeds plus phase 3's
}

// The crossing-lasers card: bombs do the boss no harm while shots still do; the same bomb
// hurts the boss in the card before it.
TEST_F(Stage3BossTest, CrossingLasersShrugOffBombs) {
    for (int attack : {9, 10}) {
        SetUp();
        enter(attack, 1);
        keep_player_safe();
        run_to(120);  // both openings are over
        frame();
        ASSERT_EQ(boss.invincible, 0);
        EXPECT_EQ(boss.bomb_guard, attack == 10 ? 1 : 0);

        place(2, 192, 400);  // character 2's focused bomb covers the whole screen
        pl.slow = 1;
        pl.state = 0;
        play.bomb = 6;
        play.button[BTN_BOMB] = 1;
        bomb_start();
        ASSERT_EQ(pl.bomb_flag, 1);
        ASSERT_EQ(pl.bomb_kind, 3);
        const int hp = boss.hp;
        for (int f = 0; f < 30; f++) {
            frame();
            bomb_update();
            bomb_hit();
        }
        if (attack == 10) {
            EXPECT_EQ(boss.hp, hp);
        } else {
            EXPECT_LT(boss.hp, hp);
        }
        EXPECT_TRUE(shot_hurts()) << "attack " << attack;
    }
}

// A laser being erased is still steered until it is gone: the mid-boss's rays keep growing.
TEST_F(Stage3BossTest, ErasedRaysKeepGrowing) {
    enter(1, 1);  // Normal: g = 2.3
    keep_player_safe();
    int i = -1;
    while (i < 0 && bshot.cnt < 200) {
        frame_with_lasers();
        for (int k = 0; k < LASER_MAX && i < 0; k++)
            if (laser[k].flag && laser[k].cnt == 20) i = k;
    }
    ASSERT_GE(i, 0);
    erase_whole(laser[i]);
    const double length = laser[i].length;
    frame_with_lasers();
    EXPECT_DOUBLE_EQ(laser[i].length, length + 2.3);
}

// A folding laser erased while it shrinks still turns on the player at A3, with its sound.
TEST_F(Stage3BossTest, ErasedFoldingLasersStillTurnOnThePlayer) {
    enter(7, 1);  // Normal: A2 = 53, A3 = 98
    keep_player_safe();
    run_to(1);
    for (int f = 0; f < 90; f++) frame_with_lasers();
    int erased = 0;
    for (laser_t& l : laser) {
        if (!l.flag || l.tag != 1) continue;
        ASSERT_EQ(l.cnt, 90);
        erase_whole(l);
        erased++;
    }
    ASSERT_EQ(erased, 18);
    for (int n = laser_alive_tag1_cnt(); n >= 0 && n < 98; n = laser_alive_tag1_cnt())
        frame_with_lasers();
    ASSERT_EQ(laser_alive_tag1_cnt(), 98);
    place(0, 60, 420);
    frame_with_lasers();  // the routine saw cnt 98
    EXPECT_EQ(se_flag[SE_SUZU], 1);
    int turned = 0;
    for (const laser_t& l : laser) {
        if (!l.flag || l.tag != 1) continue;
        EXPECT_EQ(l.speed, 0);
        turned += std::fabs(l.angle - std::atan2(420 - l.y, 60 - l.x)) < 1e-12;
    }
    EXPECT_EQ(turned, 18);
}

// On Easy and Normal a warning line erased shortly before its count reaches 50 still fires the
// real laser along it.
TEST_F(Stage3BossTest, ErasedWarningLineStillFiresItsLaser) {
    enter(10, 0);
    keep_player_safe();
    int i = -1;
    while (i < 0 && bshot.cnt < 400) {
        frame_with_lasers();
        for (int k = 0; k < LASER_MAX && i < 0; k++)
            if (laser[k].flag && laser[k].tag == 0 && laser[k].cnt == 45) i = k;
    }
    ASSERT_GE(i, 0);
    const laser_t line = laser[i];
    erase_whole(laser[i]);
    for (int f = 0; f < 6; f++) frame_with_lasers();
    int fired = 0;
    for (const laser_t& l : laser)
        fired += l.flag && l.tag == 1 && l.x == line.x && l.y == line.y && l.angle == line.angle;
    EXPECT_EQ(fired, 1);
}

// The last card's rings grow by a step each cycle up to their cap and then stay there.
TEST_F(Stage3BossTest, RefoldingRingsGrowEachCycleToTheirCap) {
    struct ring_case_t {
        int difficult, cycle, cycles;
        int sizes[8];
        int copies;  // Easy and Hard fire every ring twice
    };
    const ring_case_t cases[] = {
        {0, 440, 8, {21, 22, 23, 24, 25, 26, 27, 27}, 2},
        {3, 370, 7, {24, 26, 28, 30, 32, 34, 34}, 1},
    };
    for (const ring_case_t& k : cases) {
        SetUp();
        enter(11, k.difficult);
        keep_player_safe();
        for (int i = 0; i < k.cycles; i++) {
            run_to(i * k.cycle);
            frame();
            EXPECT_EQ(fresh(7, 1), k.sizes[i] * k.copies)
                << "difficulty " << k.difficult << " cycle " << i;
        }
    }
}

// Inside the growing circle each standing ring bullet vanishes and leaves a new one at its
// place: state + 25, colour (state - 1) mod 7, turned back by pi plus or minus pi s / 81.2.
TEST_F(Stage3BossTest, RefoldingRingsReplaceBulletsInsideTheCircle) {
    enter(11, 1);  // Normal: T2 = 100, delta 81.2
    keep_player_safe();
    run_to(101);
    for (const bullet_t& b : bshot.bullet) {
        if (b.flag && b.state > 0 && b.state < 26) {
            EXPECT_EQ(b.speed, 0);
        }
    }

    // The first frame whose new ring of the circle holds a standing bullet.
    bullet_t old{};
    while (old.flag == 0 && bshot.cnt < 160) {
        const double r0 = 10.0 * (bshot.cnt - 1) - 1000, r1 = 10.0 * bshot.cnt - 1000;
        for (const bullet_t& b : bshot.bullet) {
            if (!b.flag || b.state <= 0 || b.state >= 26) continue;
            const double d = std::hypot(b.x - boss.x, b.y - boss.y);
            if (d >= r0 && d < r1 && r1 > 0) {
                old = b;
                break;
            }
        }
        if (old.flag == 0) frame();
    }
    ASSERT_EQ(old.flag, 1);
    const int c = frame();
    const double r = 10.0 * c - 1000;

    const int s = old.state;
    const double turned = old.angle + PI + (s % 2 ? -1 : 1) * PI * s / 81.2;
    bool vanishing = false, fresh_one = false;
    for (const bullet_t& b : bshot.bullet) {
        if (!b.flag || b.x != old.x || b.y != old.y) continue;
        if (b.erase_cnt > 0) {
            vanishing = b.state == 0 && b.work[1] == 0;
        } else if (b.state == s + 25) {
            fresh_one = b.kind == 7 && b.color == (s - 1) % 7 && b.speed == 0 && b.work[1] == 1 &&
                        b.angle == turned;
        }
    }
    EXPECT_TRUE(vanishing);
    EXPECT_TRUE(fresh_one);
    EXPECT_EQ(se_flag[SE_SUZU], 1);
    for (const bullet_t& b : bshot.bullet) {
        if (b.flag && b.state > 0 && b.state < 26) {
            EXPECT_GE(std::hypot(b.x - boss.x, b.y - boss.y), r);
        }
    }

    // By the cycle's last frame every new bullet has reached its cap and lost its hold.
    run_to(419);
    frame();
    for (const bullet_t& b : bshot.bullet) {
        if (!b.flag) continue;
        EXPECT_LE(b.state, 25);
        if (b.state == 0) {
            EXPECT_EQ(b.work[1], 0);
        }
    }
}

}  // namespace
