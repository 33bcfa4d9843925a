// The Extra stage's attacks beyond their first volleys: the survival cards run their full time
// untouched and count as beaten, the last card's untouchable state holds against shots and
// bombs, the long card's phases follow HP and time, and the repeated normal attacks match.
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "boss/catalogue.h"
#include "field/camera.h"
#include "field_fixture.h"

namespace {

class ExtraAttackTest : public FieldTest {
  protected:
    // The Extra boss set up for attack a as the end of the attack before it would, run through
    // the transition until the routine has begun (its clock at -1, then 0 after this frame).
    void enter(int a) {
        play.stage = 3;
        play.difficult = 4;
        boss_sched_fill(3);
        place(0, 192, 400);
        SRand(321);
        play.rand_count = 0;
        boss_start(a >= boss_sched.first[1] ? 1 : 0);
        if (a != boss.shotkind) boss_attack_setup(a);
        for (int f = 0; f < 400 && boss.wait; f++) boss_update();
        ASSERT_EQ(boss.wait, 0);
        ASSERT_EQ(boss.shotkind, a);
    }
    // The boss's own frame and what moves with it (no player, no hit judgement).
    void boss_frame() {
        boss_update();
        laser_update();
        camera_update();
    }
    // Positions, headings and speeds of the boss's bullets, and where the boss is.
    static uint64_t bullets_digest() {
        uint64_t h = 14695981039346656037ull;
        auto mix = [&h](double v) {
            uint64_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            for (int i = 0; i < 8; i++) h = (h ^ ((bits >> (8 * i)) & 0xff)) * 1099511628211ull;
        };
        for (const bullet_t& b : bshot.bullet) {
            if (!b.flag) continue;
            for (double v : {b.x, b.y, b.angle, b.speed, double(b.kind), double(b.color)}) mix(v);
        }
        mix(boss.x);
        mix(boss.y);
        return h;
    }
    int items() const {
        int n = 0;
        for (const item_t& i : item) n += i.flag > 0;
        return n;
    }
};

// Outlasting a survival card beats it: the boss could never be hurt (its opening never ends),
// the card runs its whole limit, the items come and the bonus is kept whole.
TEST_F(ExtraAttackTest, SurvivalCardsRunTheirFullTimeAndCountAsBeaten) {
    struct Case {
        int attack;
        int items;  // dropped at the time-out (the last card drops none)
    };
    for (const Case k : {Case{17, 1 + 15 + 12}, Case{18, 2 + 20 + 20}, Case{20, 0}}) {
        SetUp();
        enter(k.attack);
        const int bonus = boss.bonus_max;
        ASSERT_GT(bonus, 0);
        const int hp = boss.hp;
        int frames = 0, time_left = boss.time;
        while (boss.flag && boss.shotkind == k.attack && frames < 6000) {
            ASSERT_EQ(boss.invincible, 1) << "attack " << k.attack << " frame " << frames;
            ASSERT_EQ(boss.hp, hp) << "attack " << k.attack << " frame " << frames;
            time_left = boss.time;
            boss_frame();
            frames++;
        }
        EXPECT_EQ(time_left, 0) << "attack " << k.attack << " ends by time-out only";
        EXPECT_EQ(boss.bonus_award, bonus) << "attack " << k.attack;
        EXPECT_EQ(items(), k.items) << "attack " << k.attack;
        if (k.attack == 20) {
            EXPECT_EQ(boss.flag, 0) << "the last card ends the boss";
        } else {
            EXPECT_EQ(boss.shotkind, k.attack + 1);
        }
    }
}

// The scripted flight: the boss crosses outside the field, untouchable from frame 412, and only
// turns back (touchable again) at frame 1260, in the card's last half second.
TEST_F(ExtraAttackTest, TheFlightLeavesTheFieldUntouchableUntilItTurnsBack) {
    enter(17);
    int last = -1;
    double x_then = 0;
    while (boss.shotkind == 17) {
        const int c = bshot.cnt;
        last = c;
        x_then = boss.x;
        boss_frame();
        if (c >= 412 && c < 1260) {
            ASSERT_EQ(boss.state, 1) << c;
        }
        if (c >= 430 && c < 1260) {
            ASSERT_TRUE(boss.x < 0 || boss.x > 384) << c;
        }
        if (c >= 1260 && boss.shotkind == 17) {
            ASSERT_EQ(boss.state, 0) << c;
        }
        if (c > 1261 && boss.shotkind == 17) {
            ASSERT_LT(boss.x, x_then) << c;  // on its way back
        }
    }
    EXPECT_GE(last, 1260);
}

// With the state set the last card keeps every shot and bomb off the boss, even with its
// opening forced over; the same set-up with the state cleared does hurt it.
TEST_F(ExtraAttackTest, TheLastCardKeepsShotsAndBombsOffTheBossThroughout) {
    for (int chara = 0; chara < 3; chara++) {
        SetUp();
        field_links.boss_update = boss_update;
        play.power = 400;
        enter(20);
        pl.kind = chara;
        const int hp = boss.hp;
        held[BTN_SHOT] = true;
        int bomb_frames = 0;
        for (int f = 0; boss.flag && boss.shotkind == 20; f++) {
            place(chara, boss.x, boss.y + 120 < 430 ? boss.y + 120 : 430);
            pl.invincible = 1;
            pl.invincible_cnt = 1000;
            play.bomb = 16;
            held[BTN_BOMB] = f % 300 == 10;
            boss.invincible = 0;
            step();
            if (bshot.cnt >= 0) {
                ASSERT_EQ(boss.state, 99) << "character " << chara << " frame " << f;
            }
            ASSERT_EQ(boss.hp, hp) << "character " << chara << " frame " << f;
            bomb_frames += pl.bomb_flag > 0;
        }
        EXPECT_EQ(boss.flag, 0);
        EXPECT_GT(bomb_frames, 500) << "character " << chara;
    }
    // The control: the same fire with the state cleared takes HP off within a second.
    SetUp();
    field_links.boss_update = boss_update;
    play.power = 400;
    enter(20);
    held[BTN_SHOT] = true;
    const int hp = boss.hp;
    for (int f = 0; f < 60; f++) {
        place(0, boss.x, 400);
        pl.invincible = 1;
        boss.invincible = 0;
        boss.state = BOSS_NORMAL;
        step();
    }
    EXPECT_LT(boss.hp, hp);
}

// The long card's phases: HP that falls below a quarter at once still walks through phases 1,
// 2 and 3, each change on the next frame where the volley period in force comes round; with
// fewer than 1800 frames left the card turns to its last phase whatever the HP.
TEST_F(ExtraAttackTest, TheLongCardWalksItsPhasesByHpThenTurnsLastByTime) {
    enter(19);
    boss_frame();  // its clock is now 0: the phase is set to 0
    boss.hp = boss.hp_max / 5;
    int changes[5] = {0, -1, -1, -1, -1};
    while (bshot.cnt < 400) {
        const int c = bshot.cnt;
        boss_frame();
        const int p = static_cast<int>(bshot.var[0]);
        if (changes[p] < 0) changes[p] = c;
    }
    EXPECT_EQ(changes[1], 105);
    EXPECT_EQ(changes[2], 105 + 80);
    EXPECT_EQ(changes[3], 105 + 80 + 65);
    EXPECT_EQ(changes[4], -1);
    // A time limit under 30 seconds: phase 4 on the next frame of the period (50).
    boss.time = 1799;
    const int from = bshot.cnt;
    while (static_cast<int>(bshot.var[0]) != 4 && bshot.cnt < from + 60) boss_frame();
    EXPECT_EQ(static_cast<int>(bshot.var[0]), 4);
    EXPECT_EQ((bshot.cnt - 1 - changes[3]) % 50, 0);
}

// The normal attacks between the boss's cards repeat: 4 and 10, 6 and 12, 8 and 14 play the
// same frames apart from their HP and time limits.
TEST_F(ExtraAttackTest, RepeatedNormalAttacksPlayTheSameFrames) {
    for (const int a : {4, 6, 8}) {
        uint64_t digest[2];
        int draws[2];
        for (int k = 0; k < 2; k++) {
            SetUp();
            enter(a + 6 * k);
            for (int f = 0; f < 300; f++) boss_frame();
            digest[k] = bullets_digest();
            draws[k] = play.rand_count;
        }
        EXPECT_EQ(digest[0], digest[1]) << "attacks " << a << " and " << a + 6;
        EXPECT_EQ(draws[0], draws[1]) << "attacks " << a << " and " << a + 6;
    }
}

}  // namespace
