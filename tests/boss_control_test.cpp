// Boss control: the end of an attack and the transition into the next, glides, spell ids and
// names, and the packing of the boss bullet group.
#include "boss/boss_control.h"

#include <cstring>
#include <set>
#include <string>

#include "boss/bshot.h"
#include "boss/catalogue.h"
#include "field_fixture.h"

extern const attack_t atk_turning_rings, atk_vortex, atk_curving_scatter, atk_breath_bloom,
    atk_laser_rays, atk_refolding_rings, atk_laser_wheel, atk_scattered_cross, atk_flowing_rings,
    atk_charging_flight, atk_photograph_finale;

namespace {

int challenges[64], captures[64];
void count_challenge(int n) { challenges[n & 63]++; }
void count_capture(int n) { captures[n & 63]++; }

class BossTest : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        boss_links = {};
        std::memset(challenges, 0, sizeof challenges);
        std::memset(captures, 0, sizeof captures);
    }
    void TearDown() override { boss_links = {}; }

    // The boss of `stage` fighting attack a, past its transition, at its post.
    void fight(int stage, int a) {
        play.stage = stage;
        boss_sched_fill(stage);
        boss_start(a >= boss_sched.first[1] ? 1 : 0);
        if (a != boss.shotkind) boss_attack_setup(a);
        boss.x = 192;
        boss.y = 120;
        boss.move_flag = 0;
        boss.wait = 0;
        boss.wait_cnt = 0;
        boss.hp = boss.shottype == 2 ? boss_sched.hp[a] : boss.hp_max;
        boss.state = BOSS_NORMAL;
        bshot.cnt = 301;  // past every opening, off the first mid-boss's volley frames
    }
    int items() const {
        int n = 0;
        for (const item_t& i : item) n += i.flag > 0;
        return n;
    }
    int stars() const {
        int n = 0;
        for (const star_t& s : star) n += s.flag > 0;
        return n;
    }
    void scatter_bullets(int n) {
        for (int i = 0; i < n; i++) bshot_add(0, 0, 0, 20 + 3 * i, 300, 0, 0);
        for (int i = 0; i < n; i++) bshot.bullet[i].cnt = 10;
    }
};

// How an attack ends decides the items, the stars of its bullets and what comes next.
TEST_F(BossTest, EndOfAttackCases) {
    struct end_case_t {
        const char* what;
        int stage, attack;
        int hp;    // hp left when the frame runs (-1: the table value)
        int time;  // frames left
        int items;
        bool stars;  // leftover bullets leave stars
        int next_hp, next_hp_max;
    };
    const end_case_t cases[] = {
        // Damage beyond the next card's HP is not carried over; its bar is drawn against the
        // normal attack's full HP.
        {"type 1 at the card's HP", 0, 2, 19999, 500, 0, true, 20000, 94000},
        {"type 1 timed out", 0, 2, 50000, 0, 0, false, 20000, 94000},
        {"card beaten", 0, 3, 0, 500, 1 + 8 + 6, true, 0, 98000},
        {"card timed out", 0, 3, 5000, 0, 0, false, 0, 98000},
        {"normal attack with its own bar beaten", 0, 0, 0, 500, 0, true, 0, 18000},
        {"survival card outlasted", 3, 17, 5000, 0, 1 + 15 + 12, true, 0, 20000},
    };
    for (const end_case_t& c : cases) {
        SetUp();
        fight(c.stage, c.attack);
        if (c.hp >= 0) boss.hp = c.hp;
        boss.time = c.time;
        scatter_bullets(40);
        const int bonus = boss.bonus;
        play.power = 0;
        boss_update();
        EXPECT_EQ(boss.shotkind, c.attack + 1) << c.what;
        EXPECT_EQ(items(), c.items) << c.what;
        EXPECT_EQ(boss.wait, 1) << c.what;
        if (c.next_hp_max) {
            EXPECT_EQ(boss.hp_max, c.next_hp_max) << c.what;
            EXPECT_EQ(boss.hp, c.next_hp) << c.what;
        }
        // Run the clearing wave out: every bullet is gone, with or without stars.
        for (int f = 0; f < 60; f++) boss_update();
        EXPECT_EQ(bshot.bullet[0].flag, 0) << c.what;
        EXPECT_EQ(stars() > 0, c.stars) << c.what;
        if (c.stage == 3 && c.attack == 17) {
            EXPECT_EQ(boss.bonus_award, bonus) << "the survival card keeps its bonus";
        }
    }
}

TEST_F(BossTest, CardsDeclareAndCaptureInLivePlayOnly) {
    boss_links.spell_challenge = count_challenge;
    boss_links.spell_capture = count_capture;
    // Type 3: declared 91 frames into its 180-frame transition.
    fight(0, 5);
    boss.hp = 0;
    boss_update();
    ASSERT_EQ(boss.shottype, 3);
    int declared_at = -1;
    for (int f = 1; f <= 180 && declared_at < 0; f++) {
        boss_update();
        if (challenges[3]) declared_at = f;
    }
    EXPECT_EQ(declared_at, 91);
    EXPECT_EQ(std::string(boss.name).empty(), false);
    // Type 2: declared on the first frame of its transition.
    fight(0, 2);
    boss.hp = 0;
    boss_update();
    boss_update();
    EXPECT_EQ(challenges[1], 1);
    // Beaten with its bonus intact: captured. After a hit (bonus 0): not.
    std::memset(captures, 0, sizeof captures);
    fight(0, 3);
    boss.hp = 0;
    boss.bonus = 1000;
    boss_update();
    EXPECT_EQ(captures[1], 1);
    fight(0, 5);
    boss.hp = 0;
    boss.bonus = 0;
    boss_update();
    EXPECT_EQ(captures[2], 0);
    // Replays count nothing.
    phase = 60;
    fight(0, 3);
    boss.hp = 0;
    boss.bonus = 1000;
    boss_update();
    EXPECT_EQ(captures[1], 1);
}

TEST_F(BossTest, DefeatHandsOverToTheDialogueOrEndsTheStage) {
    struct defeat_case_t {
        int stage, attack;
        bool talk_linked;
        int clear_flag, talk_flag;
    };
    const defeat_case_t cases[] = {
        {0, 6, false, 1, 0},   // no dialogue yet: the stage still clears
        {0, 6, true, 0, 0},    // the closing dialogue ends the stage
        {2, 11, true, 1, 99},  // the third stage ends on its boss, without a dialogue
        {0, 1, false, 0, 99},  // the first mid-boss has no dialogue after it
        {1, 1, false, 0, 0},   // the second one has
    };
    for (const defeat_case_t& c : cases) {
        SetUp();
        if (c.talk_linked) field_links.talk_update = [] {};
        play.talk_flag = 99;
        fight(c.stage, c.attack);
        boss.hp = 0;
        boss_update();
        EXPECT_EQ(boss.flag, 0);
        EXPECT_EQ(play.clear_flag, c.clear_flag) << c.stage << " " << c.attack;
        EXPECT_EQ(se_flag[SE_BDEATH], 1);
        EXPECT_EQ(play.talk_flag, c.talk_flag) << c.stage << " " << c.attack;
    }
}

// Two bosses shield themselves while the player's bomb runs; one card ignores bombs outright.
TEST_F(BossTest, BombGuards) {
    fight(3, 5);  // an Extra boss card
    boss.invincible = 0;
    pl.bomb_flag = 1;
    boss_update();
    EXPECT_EQ(boss.state, BOSS_GUARDING);
    EXPECT_EQ(boss.invincible, 1);
    pl.bomb_flag = 0;
    boss_update();
    EXPECT_EQ(boss.state, BOSS_NORMAL) << "the guard drops with the bomb";
    EXPECT_EQ(boss.invincible, 1) << "until the routine opens the card again";
    fight(3, 4);  // its normal attack: no guard
    boss.invincible = 0;
    pl.bomb_flag = 1;
    boss_update();
    EXPECT_EQ(boss.state, BOSS_NORMAL);
    EXPECT_EQ(boss.invincible, 0);
    pl.bomb_flag = 0;
    fight(2, 10);
    boss_update();
    EXPECT_EQ(boss.bomb_guard, 1);
}

TEST_F(BossTest, GlideSlowsEvenlyAndCarriesFollowers) {
    boss.flag = 1;
    boss.x = 100;
    boss.y = 50;
    const int f = familiar_add(1, 0, 90, 40, 0, 0);
    familiar[f].follow = 1;
    const int g = familiar_add(1, 0, 10, 10, 0, 0);
    boss_move_to(10, 200, 150);
    double xs[10];
    for (int t = 0; t < 10; t++) {
        ASSERT_EQ(boss.move_flag, 1);
        boss_move_update();
        xs[t] = boss.x;
    }
    // x(t) = 100 + 20t - t^2: steps of 19, 17, 15, ... (the first update places it at t = 0).
    EXPECT_EQ(xs[0], 100);
    for (int t = 1; t < 10; t++) EXPECT_NEAR(xs[t] - xs[t - 1], 21 - 2 * t, 1e-9) << t;
    EXPECT_EQ(boss.move_flag, 0);
    // The last position computed is that of t = frames - 1: one hundredth short.
    EXPECT_NEAR(boss.x, 200 - 1, 1e-9);
    EXPECT_NEAR(boss.y, 150 - 1, 1e-9);
    EXPECT_NEAR(familiar[f].x - boss.x, -10, 1e-9);
    EXPECT_NEAR(familiar[f].y - boss.y, -10, 1e-9);
    EXPECT_EQ(familiar[g].x, 10);
    // A glide of 0 frames counts as one.
    boss_move_to(0, 0, 0);
    EXPECT_EQ(boss.move_time, 1);
}

TEST_F(BossTest, RandomGlideFallsBackToAnyDirectionThenGivesUp) {
    boss.flag = 1;
    boss.x = 100;
    boss.y = 100;
    pl.x = 300;  // the first loop heads right, toward the player's side
    play.rand_count = 0;
    // Only a point to the left fits: the first 100 tries all fail, the second loop finds one.
    ASSERT_EQ(boss_move_random(0, 0, 60, 448, 50, 30), 0);
    EXPECT_GT(play.rand_count, 100);
    EXPECT_LE(play.rand_count, 200);
    const double tx = boss.move_x0 - boss.move_vx * 30 / 2;
    EXPECT_LE(tx, 60 + 1e-9);
    // Nothing fits: -1 after 200 draws, no glide.
    boss.move_flag = 0;
    play.rand_count = 0;
    EXPECT_EQ(boss_move_random(300, 0, 384, 448, 50, 30), -1);
    EXPECT_EQ(play.rand_count, 200);
    EXPECT_EQ(boss.move_flag, 0);
    // The first loop clamps y into the rectangle.
    play.rand_count = 0;
    ASSERT_EQ(boss_move_random(0, 100, 384, 100, 50, 30), 0);
    EXPECT_EQ(play.rand_count, 1);
    EXPECT_NEAR(boss.move_y0 - boss.move_vy * 30 / 2, 100, 1e-9);
}

// score.dat and spellprac.dat key each card's history by its id: a card keeps its id whatever is
// added around it, or players' records would be credited to the wrong cards.
TEST(SpellIds, EachCardKeepsTheIdItsRecordsAreStoredUnder) {
    EXPECT_EQ(catalogue_problem(), nullptr);
    const struct {
        const attack_t* card;
        int difficult, id;
    } cases[] = {
        {&atk_turning_rings, 0, 0},      {&atk_vortex, 1, 3},
        {&atk_curving_scatter, 2, 4},    {&atk_breath_bloom, 3, 9},
        {&atk_laser_rays, 0, 10},        {&atk_refolding_rings, 3, 16},
        {&atk_laser_wheel, 4, 0},        {&atk_scattered_cross, 4, 2},
        {&atk_flowing_rings, 4, 3},      {&atk_charging_flight, 4, 9},
        {&atk_photograph_finale, 4, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card->name[0].text);
        int n = 0;
        while (n < spell_card_count(c.difficult) && spell_card_at(c.difficult, n)->card != c.card)
            n++;
        int stage = -1, attack = -1;
        ASSERT_TRUE(spell_card_where(c.difficult, n, &stage, &attack)) << "listed";
        EXPECT_EQ(spell_id(stage, attack), c.id) << "what the score file is told during play";
    }
    // Normal attacks have none; ids past the tables are unknown.
    EXPECT_EQ(spell_id(0, 0), -1);
    EXPECT_EQ(spell_id(3, 20 + 1), -1);
    EXPECT_FALSE(spell_id_known(4, 13));
    EXPECT_FALSE(spell_id_known(0, -1));
}

TEST(SpellNames, FourListsOfNamesThatFitTheBanner) {
    int shared = 0;
    for (int d = 0; d <= 4; d++) {
        const int n = spell_card_count(d);
        for (int i = 0; i < n; i++) {
            char name[64];
            std::memset(name, 'x', sizeof name);
            spell_name(d, spell_card_at(d, i)->card->id, name);
            const size_t len = strnlen(name, sizeof name);
            EXPECT_GT(len, 0u) << d << " " << i;
            // 63 bytes is the record's limit; 30 characters of the banner font fill the banner.
            EXPECT_LE(len, 30u) << d << " " << i << " " << name;
            if (d == 3) {
                char hard[64];
                spell_name(2, spell_card_at(d, i)->card->id, hard);
                shared += std::strcmp(hard, name) == 0;
            }
        }
        char keep[64] = "unchanged";
        spell_name(d, SPELL_ID_N, keep);
        spell_name(d, -1, keep);
        EXPECT_STREQ(keep, "unchanged");
    }
    EXPECT_GT(shared, 0);
    EXPECT_LT(shared, spell_card_count(3));
}

// Removing bullets mid-update closes each gap by moving the rest of the run down, so every live
// bullet is still updated exactly once and each run stays packed and in order.
TEST(BossBullets, RemovalUpdatesEveryLiveBulletOnce) {
    for (int seed = 1; seed <= 20; seed++) {
        std::memset(&bshot, 0, sizeof bshot);
        std::memset(&boss, 0, sizeof boss);
        unsigned r = seed * 2654435761u;
        auto next = [&r] { return (r = r * 1103515245u + 12345u) >> 16; };
        const int used = 100 + next() % 1900;
        for (int i = 0; i < used; i++) {
            bullet_t& b = bshot.bullet[i];
            if (next() % 10 == 0) continue;  // a few holes
            b.flag = 1;
            b.cnt = 5;
            b.x = b.y = 100;
            b.work[0] = i + 1;
            if (next() % 4 == 0) b.erase_cnt = 9;  // vanishes this update
        }
        field_slots_rescan();
        // What the rule gives: walk the slots, removing with bshot_remove and revisiting.
        static bshot_t expect, saved;
        {
            saved = bshot;
            for (int i = 0; i < BSHOT_BULLET_MAX;) {
                bullet_t& b = bshot.bullet[i];
                if (!b.flag) {
                    i++;
                    continue;
                }
                if (b.erase_cnt == 9) {
                    std::memset(&b, 0, sizeof b);
                    bshot_remove(i);
                    continue;
                }
                b.cnt += 1;
                i++;
            }
            expect = bshot;
            bshot = saved;
            field_slots_rescan();
        }
        bshot_update();
        for (int i = 0; i < BSHOT_BULLET_MAX; i++) {
            ASSERT_EQ(bshot.bullet[i].flag, expect.bullet[i].flag) << seed << " slot " << i;
            ASSERT_EQ(bshot.bullet[i].work[0], expect.bullet[i].work[0]) << seed << " slot " << i;
            if (bshot.bullet[i].flag) {
                ASSERT_EQ(bshot.bullet[i].cnt, 6);
            }
        }
    }
}

TEST(BossBullets, FullGroupRefusesAndAppearsForFourUpdates) {
    boss_reset();
    for (int i = 0; i < BSHOT_BULLET_MAX; i++) ASSERT_EQ(bshot_add(0, 0, 0, 10, 10, 0, 0), i);
    EXPECT_EQ(bshot_add(0, 0, 0, 10, 10, 0, 0), -1);
    boss_reset();
    const int i = bshot_add(0, 0, 0, 100, 100, 0, 3);
    for (int f = 0; f < 4; f++) {
        bshot_update();
        EXPECT_EQ(bshot.bullet[i].x, 100) << f;
    }
    EXPECT_EQ(bshot.bullet[i].cnt, 0);
    bshot_update();
    EXPECT_EQ(bshot.bullet[i].x, 103);
}

}  // namespace
