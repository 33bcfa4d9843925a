// The shortcuts the play frame takes (kept cosines and sines, both from one call, the free-slot
// hint, passing over bullets far from the player) must give exactly what the plain computation
// gives: a last-bit difference anywhere is a replay that no longer verifies.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "boss/bshot.h"
#include "core/boss.h"
#include "core/play_math.h"
#include "field_fixture.h"

namespace {

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(PlayMath, SincosGivesTheBitsOfSinAndCos) {
    const double inf = std::numeric_limits<double>::infinity();
    const double specials[] = {0.0, -0.0, 5e-324, -5e-324, 2.2e-308, 1e-300,
                               // around the thresholds where sin and cos stop being x and 1
                               0x1p-28, 0x1.6a09ep-27, 0x1.6a09fp-27, 0x1.fffffp-27, 0x1p-26,
                               -0x1.8p-27, 0.785398163397448, 0.7853981633974485, PI / 2, PI, -PI,
                               2 * PI, 1e6, 1e9, 1e22, -1e22, 1e300, inf, -inf,
                               std::numeric_limits<double>::quiet_NaN()};
    auto check = [](double x) {
        double s, c;
        pm::sincos(x, &s, &c);
        const double want_s = pm::sin(x), want_c = pm::cos(x);
        // NaN results compare by NaN-ness: their payload is whatever the arithmetic made.
        if (std::isnan(want_s)) {
            ASSERT_TRUE(std::isnan(s) && std::isnan(c)) << x;
            return;
        }
        ASSERT_TRUE(same_bits(s, want_s)) << "sin " << x;
        ASSERT_TRUE(same_bits(c, want_c)) << "cos " << x;
    };
    for (double x : specials) {
        check(x);
        check(-x);
    }
    // The angles play makes, then a wide spread of magnitudes (every binade from 2^-30 up).
    for (int k = -20000; k <= 20000; k++) check(k * PI / 180.0);
    uint64_t r = 88172645463325252ULL;
    for (int i = 0; i < 400000; i++) {
        r ^= r << 13;
        r ^= r >> 7;
        r ^= r << 17;
        const double unit = static_cast<double>(r >> 11) / 9007199254740992.0;
        check(std::ldexp(unit, static_cast<int>(r % 110) - 30) * (r & 1 ? 1 : -1));
    }
}

using ShortcutsTest = FieldTest;

// A shot keeps its angle's cosine and sine: it must still move exactly as pm::cos and pm::sin
// say after its angle changes (a homing shot turns every frame), while it fades, and when a new
// shot takes a slot an earlier one left at another angle.
TEST_F(ShortcutsTest, ShotsMoveByTheirCurrentAngleExactly) {
    const struct {
        int kind;
        double first, second;
        bool fading;
    } cases[] = {{0, -PI / 2, -PI / 2 + 1e-15, false},
                 {7, -PI / 2, 0.3, false},
                 {2, -0.0, 0.0, false},
                 {7, 1.0, -2.5, true},
                 {1, -PI / 2, 2.0, true}};
    for (const auto& c : cases) {
        std::memset(pshot, 0, sizeof pshot);
        const int earlier = pshot_spawn(0, -1, 100, 300, 2.0);
        pshot_update();
        pshot[earlier].flag = 0;
        const int i = pshot_spawn(c.kind, 0, 100, 300, c.first);
        ASSERT_EQ(i, earlier);
        pshot_t& s = pshot[i];
        if (c.fading) s.flag = 2;
        s.fade_cnt = 1;  // no burst from a fading missile
        double x = s.x, y = s.y;
        for (int f = 0; f < 6; f++) {
            if (f == 3) s.angle = c.second;
            x += c.fading ? pm::cos(s.angle) * s.speed / 5 : pm::cos(s.angle) * s.speed;
            y += c.fading ? pm::sin(s.angle) * s.speed / 5 : pm::sin(s.angle) * s.speed;
            pshot_update();
            ASSERT_TRUE(same_bits(s.x, x)) << c.kind << " " << c.first << " frame " << f;
            ASSERT_TRUE(same_bits(s.y, y)) << c.kind << " " << c.first << " frame " << f;
        }
    }
}

// A laser's rectangle and hurting core follow its angle exactly, whether it is in the pool (whose
// direction is kept) or a copy outside it (as the autopilot makes to look ahead).
TEST_F(ShortcutsTest, LaserRectangleFollowsItsAngleInThePoolAndAsACopy) {
    const int l = laser_spawn(0, 0, 0, 150, 100, 0.25, 1.5, 200, 14, 0.6);
    ASSERT_GE(l, 0);
    const double angles[] = {0.25, 0.25 + 1e-15, -0.0, 0.0, PI / 2, 3.0, -7.5};
    for (double a : angles) {
        laser[l].angle = a;
        laser_update();
        const laser_t& in_pool = laser[l];
        const laser_t copy = in_pool;
        const double dx = pm::cos(a), dy = pm::sin(a);
        const double nx = pm::cos(a + PI / 2), ny = pm::sin(a + PI / 2);
        const double hw = in_pool.width / 2;
        const double want[4][2] = {
            {in_pool.x + nx * hw, in_pool.y + ny * hw},
            {in_pool.x - nx * hw, in_pool.y - ny * hw},
            {in_pool.x + dx * in_pool.length - nx * hw, in_pool.y + dy * in_pool.length - ny * hw},
            {in_pool.x + dx * in_pool.length + nx * hw, in_pool.y + dy * in_pool.length + ny * hw}};
        for (int k = 0; k < 4; k++)
            for (int j = 0; j < 2; j++)
                ASSERT_TRUE(same_bits(in_pool.corner[k][j], want[k][j])) << a << " " << k;
        double core_pool[4][2], core_copy[4][2];
        laser_core(in_pool, core_pool);
        laser_core(copy, core_copy);
        ASSERT_EQ(std::memcmp(core_pool, core_copy, sizeof core_pool), 0) << a;
        for (int px = 0; px < 384; px += 24)
            for (int py = 0; py < 448; py += 28)
                ASSERT_EQ(hit_laser(in_pool, px, py, 3), hit_laser(copy, px, py, 3)) << a;
    }
}

// bshot_add starts from a hint instead of slot 0: it must still take the lowest free slot
// through adds, updates that remove and pack bullets, removals and a cleared pool.
TEST(BossBulletSlots, AddTakesTheLowestFreeSlotWhateverCameBefore) {
    boss_reset();
    auto lowest_free = [] {
        for (int i = 0; i < BSHOT_BULLET_MAX; i++)
            if (bshot.bullet[i].flag == 0) return i;
        return -1;
    };
    unsigned r = 12345;
    auto next = [&r] { return (r = r * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 400; round++) {
        const unsigned what = next() % 10;
        if (what < 6) {
            for (int n = 1 + next() % 40; n > 0; n--) {
                const int want = lowest_free();
                ASSERT_EQ(bshot_add(0, 0, 0, 100, 100, 0, 0), want) << "round " << round;
            }
        } else if (what < 8) {
            // some bullets vanish this update, the rest move down to close the gaps
            for (int i = 0; i < bshot_end; i++)
                if (bshot.bullet[i].flag && next() % 3 == 0) bshot.bullet[i].erase_cnt = 9;
            bshot_update();
        } else if (what < 9) {
            bshot_remove(static_cast<int>(next() % (bshot_end + 1)));
        } else if (round % 7 == 0) {
            boss_reset();
        }
    }
}

// With no bomb and no wave, bullets far from the player are passed over without their tests.
// Whatever the distance, speed and heading (a fast bullet is also tested along the path it came
// by), the graze and the hit must be exactly what the tests themselves decide.
TEST_F(ShortcutsTest, BulletsFarFromThePlayerAreDecidedAsTheTestsWould) {
    pl.invincible = 1;  // a hit erases the bullet but ends nothing
    unsigned r = 777;
    auto unit = [&r] {
        r = r * 1103515245u + 12345u;
        return ((r >> 8) & 0xffff) / 65536.0;
    };
    int grazes = 0, hits = 0, misses = 0;
    for (int k = 0; k < 3; k++) {
        place(k, 192, 336);
        const pl_chara_t& pc = pl_chara[k];
        for (int boss_pool = 0; boss_pool < 2; boss_pool++) {
            eshot_clear();
            boss_reset();
            boss.flag = boss_pool;
            eshot[0].flag = 1;
            bullet_t& b = boss_pool ? bshot.bullet[0] : eshot[0].bullet[0];
            b.flag = 1;
            field_slots_rescan();  // the one slot in use, for every bullet below
            for (int n = 0; n < 3000; n++) {
                b = {};
                b.flag = 1;
                b.kind = static_cast<int>(unit() * BULLET_KIND_N);
                b.cnt = 1 + static_cast<int>(unit() * 3);
                b.speed = unit() < 0.3 ? 0 : unit() * 60;
                // Mostly moving away from the player, so a fast bullet's path crossed it.
                const double heading = unit() * 2 * PI;
                b.angle = unit() < 0.8 ? heading : unit() * 2 * PI;
                const double dist = unit() * (b.speed + 70);
                b.x = pl.x + std::cos(heading) * dist;
                b.y = pl.y + std::sin(heading) * dist;
                const double br = bullet_info[b.kind].radius;
                const bool graze =
                    hit_circle(b.x, b.y, pl.x, pl.y, br, pc.graze_radius, b.angle, b.speed);
                const bool hit =
                    hit_circle(b.x, b.y, pl.x, pl.y, br, pc.hit_radius, b.angle, b.speed);
                const int graze_before = play.graze;
                hit_update();
                ASSERT_EQ(play.graze - graze_before, graze ? 1 : 0)
                    << k << " " << boss_pool << " " << n << " dist " << dist;
                ASSERT_EQ(b.erase_cnt, hit ? 1 : 0) << k << " " << boss_pool << " " << n;
                grazes += graze;
                hits += hit;
                misses += !graze;
            }
        }
    }
    // The sample reached every outcome.
    EXPECT_GT(grazes, 0);
    EXPECT_GT(hits, 0);
    EXPECT_GT(misses, 0);
}

}  // namespace
