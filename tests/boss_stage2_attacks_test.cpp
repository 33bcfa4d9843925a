// The second stage's attacks: the mechanic each one turns on, where a fault would not show in
// the first volleys (twin lasers, curving by state, speed tiers, shells turning into familiars,
// familiars firing on their own clock, the flung web, lanterns turning at the edges, the breath
// fan's taper and the growing number of fans).
#include <cmath>
#include <cstring>
#include <vector>

#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_math.h"
#include "field_fixture.h"

// The second stage's attacks, each run through its descriptor's routine.
extern const attack_t atk_slanted_lasers, atk_curving_scatter, atk_twin_spiral_arms,
    atk_falling_shells, atk_sine_wave_familiars, atk_web_fling, atk_sine_wave_familiars_big_rings,
    atk_lantern_droppers, atk_breath_sweeps, atk_breath_bloom;

namespace {

class Stage2AttackTest : public FieldTest {
  protected:
    // A boss at (x, y) with a fresh bullet group, its clock about to show c on the next call.
    void begin(int difficult, double x = 192, double y = 120, int c = -1) {
        play.stage = 1;
        play.difficult = difficult;
        boss_reset();
        boss.flag = 1;
        boss.x = x;
        boss.y = y;
        boss.time = 100000;
        boss.invincible = 1;
        bshot.flag = 1;
        bshot.cnt = c;
    }

    // One frame of a running attack in the order of the boss step: glide, routine, familiars,
    // bullets (which advance the clock), then lasers.
    void frame(const attack_t& attack) {
        if (boss.move_flag > 0) boss_move_update();
        attack.routine();
        familiar_update();
        bshot_update();
        laser_update();
    }
    // Calls the routine once at clock c, nothing else.
    void call_at(const attack_t& attack, int c) {
        bshot.cnt = c;
        attack.routine();
    }

    // A moving bullet placed directly (past its appearing frames).
    int put(int kind, int state, double x, double y, double angle, double speed, int cnt) {
        const int i = bshot_add(kind, 0, state, x, y, angle, speed);
        bshot.bullet[i].cnt = cnt;
        return i;
    }
    int put_familiar(int id, double x, double y, double angle, int cnt) {
        const int i = familiar_add(1, id, x, y, angle, 0);
        familiar[i].cnt = cnt;
        return i;
    }

    static int live_bullets() {
        int n = 0;
        for (const bullet_t& b : bshot.bullet) n += b.flag > 0;
        return n;
    }
    static int live_lasers(int tag) {
        int n = 0;
        for (const laser_t& l : laser) n += l.flag > 0 && l.tag == tag;
        return n;
    }
    static int count_state(int state) {
        int n = 0;
        for (const bullet_t& b : bshot.bullet) n += b.flag > 0 && b.state == state;
        return n;
    }
    // Heading difference folded into (-pi, pi].
    static double turn(double a, double b) {
        double d = pm::fmod(a - b, 2 * PI);
        if (d > PI) d -= 2 * PI;
        if (d <= -PI) d += 2 * PI;
        return d;
    }
};

}  // namespace

namespace {

// Mid-boss normal attack: the burst's first frame slants every laser one way and its second
// frame the other; each first laser sends a twin from its own start at age 40, grows for 71
// frames and then flies off at its growth rate.
TEST_F(Stage2AttackTest, SlantedLasersTakeFixedSidesSendTwinsAndFly) {
    begin(1);  // Normal: 12 lasers a frame, w pi/50, o pi/12, jj pi/60, p 0.41, g 3.6
    const double w = PI / 50, o = PI / 12, jj = PI / 60, p = 0.41, g = 3.6;
    int before = 0;
    while (bshot.cnt < 40) frame(atk_slanted_lasers);
    before = play.rand_count;
    while (bshot.cnt <= 44) frame(atk_slanted_lasers);
    EXPECT_EQ(play.rand_count - before, 5 * 12 * 3);  // place, side, jitter per laser
    EXPECT_EQ(live_lasers(0), 60);
    for (int i = 0; i < 24; i++) {
        const laser_t& l = laser[i];
        const double d = pm::atan2(l.y - boss.y, l.x - boss.x);
        EXPECT_NEAR(std::hypot(l.x - boss.x, l.y - boss.y), 80, 1e-9);
        EXPECT_LE(std::fabs(turn(d, (i % 12) * 2 * PI / 12 + o)), w + 1e-12) << i;
        const double side = i < 12 ? 1 : -1;  // frame 40 slants +, frame 41 slants -
        EXPECT_LE(std::fabs(turn(l.angle, d + side * PI * p)), jj + 1e-12) << i;
    }

    while (bshot.cnt <= 84) frame(atk_slanted_lasers);
    ASSERT_EQ(live_lasers(1), 60);
    for (const laser_t& t : laser) {
        if (!t.flag || t.tag != 1) continue;
        bool found = false;
        for (const laser_t& f : laser)
            found |= f.flag && f.tag == 0 && f.x == t.x && f.y == t.y && f.angle == t.angle;
        EXPECT_TRUE(found);
    }
    EXPECT_NEAR(laser[0].length, 44 * g, 1e-9);  // grown on its ages 1..44

    while (bshot.cnt <= 111) frame(atk_slanted_lasers);
    EXPECT_NEAR(laser[0].length, 71 * g, 1e-9);
    EXPECT_EQ(laser[0].speed, 0);
    const double x0 = laser[0].x;
    frame(atk_slanted_lasers);  // its age 72: growth ends, flight begins
    EXPECT_NEAR(laser[0].length, 71 * g, 1e-9);
    EXPECT_EQ(laser[0].speed, g);
    EXPECT_NE(laser[0].x, x0);
}

// Mid-boss spell card: each of the six states curves by its own rate for 150 frames; the
// lasers grow until their age T and then fly off.
TEST_F(Stage2AttackTest, CurvingScatterTurnsEachStateItsOwnWayAndGrowsLasers) {
    begin(2);  // Hard: omega1, omega2 below, l 4, g 2.9, T 50
    const double w1 = 0.01586662956358485, w2 = 0.002644438260597475;
    for (int s = 0; s < 6; s++) put(3, s, 100, 100 + 10 * s, 0, 1, 10);
    put(3, 0, 300, 100, 0, 1, 150);  // too old to curve
    const int before = play.rand_count;
    call_at(atk_curving_scatter, 97);  // an odd frame after the volleys: nothing is fired
    EXPECT_EQ(play.rand_count, before);
    const double want[6] = {w1, -w1, w1 - w2, -w1 - w2, w1 - 2 * w2, -w1 - 2 * w2};
    for (int s = 0; s < 6; s++) EXPECT_DOUBLE_EQ(bshot.bullet[s].angle, want[s]) << s;
    EXPECT_EQ(bshot.bullet[6].angle, 0);

    begin(2, 192, 120, 96);
    frame(atk_curving_scatter);  // four lasers in random directions
    ASSERT_EQ(live_lasers(0), 4);
    EXPECT_EQ(laser[0].length, 0);
    while (bshot.cnt <= 96 + 49) frame(atk_curving_scatter);
    EXPECT_NEAR(laser[0].length, 49 * 2.9, 1e-9);
    EXPECT_EQ(laser[0].speed, 0);
    frame(atk_curving_scatter);
    EXPECT_NEAR(laser[0].length, 49 * 2.9, 1e-9);
    EXPECT_EQ(laser[0].speed, 2.9);
}

// Boss normal attack: the arms open symmetrically about the aim and each volley's speed steps
// through three tiers, on even frames (Easy, Normal) or every frame (Hard, Lunatic).
TEST_F(Stage2AttackTest, TwinSpiralArmsCycleThreeSpeedTiers) {
    struct tier_case_t {
        int difficult, t;
        int fired;  // bullets of the volley
        double a, s;
    };
    const double se = 2 * PI / 50;
    const tier_case_t cases[] = {
        {0, 5, 0, 0, 0},  // Easy fires on even frames only, from 6
        {0, 6, 2, 3 * se, 2.8 - 0.007 * 3},
        {0, 8, 2, 4 * se, 2.8 - 0.007 * 4 - 0.28},
        {0, 10, 2, 5 * se, 2.8 - 0.007 * 5 - 2 * 0.28},
        {0, 12, 2, 6 * se, 2.8 - 0.007 * 6},
        {0, 300, 0, 0, 0},
        {2, 2, 0, 0, 0},
        {2, 3, 2, (3 - 0.3) * PI / 30, 3.65 - 0.009 * 3},
        {2, 4, 2, (4 - 0.3) * PI / 30, 3.65 - 0.009 * 4 - 0.52},
        {2, 5, 2, (5 - 0.3) * PI / 30, 3.65 - 0.009 * 5 - 2 * 0.52},
        {2, 159, 2, (159 - 0.3) * PI / 30, 3.65 - 0.009 * 159},
        {2, 160, 0, 0, 0},
        {3, 3, 2, (3 + 0.6) * PI / 33, 4.1 - 0.01 * 3},
        {3, 7, 2, (7 + 0.6) * PI / 33, 4.1 - 0.01 * 7 - 0.65},
    };
    for (const tier_case_t& k : cases) {
        begin(k.difficult);
        call_at(atk_twin_spiral_arms, 0);
        const double aim = bshot.var[0];
        EXPECT_EQ(live_bullets(), 0);
        call_at(atk_twin_spiral_arms, k.t);
        ASSERT_EQ(live_bullets(), k.fired) << k.difficult << " t " << k.t;
        if (!k.fired) continue;
        EXPECT_NEAR(bshot.bullet[0].angle, aim + k.a, 1e-12);
        EXPECT_NEAR(bshot.bullet[1].angle, aim - k.a, 1e-12);
        EXPECT_NEAR(bshot.bullet[0].speed, k.s, 1e-12);
        EXPECT_EQ(bshot.bullet[1].speed, bshot.bullet[0].speed);
        EXPECT_EQ(bshot.bullet[0].kind, 4);
        EXPECT_EQ(bshot.bullet[0].state, 1);
    }
    begin(1);
    call_at(atk_twin_spiral_arms, -1);  // nothing at all before the clock starts
    EXPECT_EQ(live_bullets(), 0);
    call_at(atk_twin_spiral_arms, 300);  // the glide of the cycle
    EXPECT_EQ(boss.move_flag, 1);
}

// Boss spell card: a shell that passes y 481 becomes a rising ring familiar once, with its state
// as the familiar's id; gravity acts only in the shell's first 100 frames.
TEST_F(Stage2AttackTest, FallingShellsTurnIntoRisingFamiliarsOnce) {
    begin(1);
    put(4, 0, 100, 482, PI / 2, 6, 120);
    put(4, 1, 200, 470, PI / 2, 6, 120);  // not yet past the line
    put(4, 1, 300, 490, PI / 2, 6, 120);
    put(4, 0, 50, 200, 0, 1, 50);   // still falling under gravity
    put(4, 1, 60, 200, 0, 1, 100);  // past its gravity
    call_at(atk_falling_shells, 5);
    int n = 0;
    for (const familiar_t& f : familiar) {
        if (!f.flag) continue;
        n++;
        EXPECT_EQ(f.kind, 1);
        EXPECT_EQ(f.angle, 3 * PI / 2);
        EXPECT_EQ(f.speed, 8);
        EXPECT_EQ(f.id, f.x == 100 ? 0 : 1);
        EXPECT_EQ(f.y, f.x == 100 ? 482 : 490);
    }
    EXPECT_EQ(n, 2);
    EXPECT_EQ(bshot.bullet[0].state, 3);
    EXPECT_EQ(bshot.bullet[1].state, 1);
    EXPECT_EQ(bshot.bullet[2].state, 3);
    EXPECT_DOUBLE_EQ(bshot.bullet[3].speed, pm::sqrt(1 + 0.01));
    EXPECT_DOUBLE_EQ(bshot.bullet[3].angle, pm::atan2(0.1, 1.0));
    EXPECT_EQ(bshot.bullet[4].speed, 1);
    EXPECT_EQ(bshot.bullet[4].angle, 0);
    EXPECT_TRUE(se_flag[SE_ESHOT]);

    call_at(atk_falling_shells, 6);  // the shells are spent: no second familiar
    n = 0;
    for (const familiar_t& f : familiar) n += f.flag > 0;
    EXPECT_EQ(n, 2);
}

// The whole path: the four shells of the opening fan rise, fall past the bottom and come back
// as four familiars of id 0, which lay trails of standing bullets.
TEST_F(Stage2AttackTest, FallingShellsOfTheOpeningFanReturnAsFourFamiliars) {
    begin(1);  // Normal: the run along the top starts at 360
    int born = 0, ids = 0;
    while (bshot.cnt < 350) {
        frame(atk_falling_shells);
        for (const familiar_t& f : familiar) {
            if (!f.flag || f.cnt != 1) continue;  // created this frame, moved once
            born++;
            ids += f.id;
            EXPECT_GT(f.y, 481 - 8);
        }
    }
    EXPECT_EQ(born, 4);
    EXPECT_EQ(ids, 0);
    EXPECT_GT(count_state(4), 0);
}

// Which trail bullets a familiar leaves out on its even (down) and odd (up) frames, by
// difficulty, id and age; every bullet is three draws (angle, y, x).
TEST_F(Stage2AttackTest, FallingShellTrailsLeaveOutTheirSlots) {
    struct trail_case_t {
        int difficult, id, cnt;
        int minus, plus;  // bullets on the l = -1 and l = +1 sides
    };
    const trail_case_t cases[] = {
        {1, 1, 2, 0, 1},  {1, 1, 8, 1, 0}, {1, 0, 2, 1, 1}, {1, 1, 4, 1, 1}, {1, 0, 5, 0, 1},
        {1, 1, 11, 1, 0}, {1, 0, 7, 1, 1}, {0, 1, 4, 1, 0}, {0, 1, 2, 1, 1}, {0, 1, 1, 1, 1},
        {0, 1, 3, 1, 1},  {2, 0, 2, 2, 2}, {2, 1, 2, 1, 1}, {2, 1, 8, 1, 1}, {2, 0, 5, 0, 1},
        {2, 1, 11, 1, 0}, {3, 0, 2, 2, 2}, {3, 1, 4, 1, 1}, {3, 1, 5, 1, 1}, {3, 0, 11, 1, 1},
    };
    // down and up spreads by difficulty
    const double down[4] = {0.10833078115826897, 0.10833078115826897, 0.11549972991138972, PI / 25};
    const double up[4] = {PI / 24, PI / 24, 0.14959965017094287, PI / 18};
    for (const trail_case_t& k : cases) {
        begin(k.difficult);
        std::memset(se_flag, 0, sizeof se_flag);
        put_familiar(k.id, 192, 300, 3 * PI / 2, k.cnt);
        const int before = play.rand_count;
        call_at(atk_falling_shells, 5);
        const bool even = k.cnt % 2 == 0;
        const double base = even ? PI / 2 : 3 * PI / 2;
        const double spread = even ? down[k.difficult] : up[k.difficult];
        int minus = 0, plus = 0;
        for (const bullet_t& b : bshot.bullet) {
            if (!b.flag) continue;
            EXPECT_EQ(b.kind, 8);
            EXPECT_EQ(b.state, 4);
            EXPECT_EQ(b.speed, 0);
            EXPECT_LE(std::fabs(b.x - 192), 10);
            EXPECT_LE(std::fabs(b.y - 300), 5);
            EXPECT_LE(std::fabs(b.angle - base), 2 * spread + 1e-12);
            (b.angle < base ? minus : plus)++;
        }
        const char* where = "case";
        EXPECT_EQ(minus, k.minus) << where << " d" << k.difficult << " id" << k.id << " cnt"
                                  << k.cnt;
        EXPECT_EQ(plus, k.plus) << where << " d" << k.difficult << " id" << k.id << " cnt" << k.cnt;
        EXPECT_EQ(play.rand_count - before, 3 * (minus + plus));
        EXPECT_EQ(se_flag[SE_SUZU], even ? 1 : 0);
    }
}

// The trail bullets stand still and then pick up speed from age 50 to 80.
TEST_F(Stage2AttackTest, FallingShellTrailsAccelerateFromFiftyToEighty) {
    begin(3);  // Lunatic: a = 0.05
    put(8, 4, 100, 100, PI / 2, 0, 49);
    put(8, 4, 110, 100, PI / 2, 0, 50);
    put(8, 4, 120, 100, PI / 2, 1.5, 79);
    put(8, 4, 130, 100, PI / 2, 1.5, 80);
    call_at(atk_falling_shells, 5);
    EXPECT_EQ(bshot.bullet[0].speed, 0);
    EXPECT_EQ(bshot.bullet[1].speed, 0.05);
    EXPECT_EQ(bshot.bullet[2].speed, 1.5 + 0.05);
    EXPECT_EQ(bshot.bullet[3].speed, 1.5);
}

// The two familiar normal attacks: a familiar fires only at its own age (a fixed remainder of a
// period), a pair across its heading swayed by the attack's clock; the boss launches one familiar
// each way every F frames and an aimed ring every Q frames whose bullets brake for 40 frames.
TEST_F(Stage2AttackTest, SineWaveFamiliarsFireOnTheirOwnClock) {
    struct scheme_case_t {
        const attack_t* attack;
        int difficult;
        int fire_at, fire_mod;
        double kappa, sway, speed, spread;
        double launch;
        int ring_kind, ring_color, ring_n;
        double ring_speed, brake;
    };
    const scheme_case_t cases[] = {
        {&atk_sine_wave_familiars, 0, 14, 16, 0.01653469817678842, 0.36530147134765123, 1.65, 0.4,
         4, 3, 0, 5, 3.02, 0.036},
        {&atk_sine_wave_familiars, 3, 11, 12, 0.019634954084936252, 0.4759988869075455, 1.95, 0.4,
         4, 3, 0, 14, 4.45, 0.05},
        {&atk_sine_wave_familiars_big_rings, 1, 14, 18, 0.0130899693899575, 0.4759988869075455,
         3.05, 0.4, 3.0, 4, 1, 3, 3.88, 0.04},
        {&atk_sine_wave_familiars_big_rings, 3, 13, 15, PI / 150, 0.5817764173314445, 3.45, 0.6,
         4.0, 4, 1, 7, 5.76, 0.08},
    };
    for (const scheme_case_t& k : cases) {
        begin(k.difficult);
        put_familiar(0, 100, 200, 0, k.fire_at);
        put_familiar(0, 300, 200, PI, k.fire_at + 1);
        put_familiar(0, 50, 250, PI, k.fire_at + k.fire_mod);
        const int c = 7;  // no launch, ring or glide
        const int before = play.rand_count;
        call_at(*k.attack, c);
        ASSERT_EQ(live_bullets(), 4) << k.difficult;
        EXPECT_EQ(play.rand_count - before, 4);  // one speed draw per bullet
        const double sway = pm::sin(c * k.kappa) * k.sway;
        const double heading[4] = {0, 0, PI, PI};
        const double side[4] = {1, -1, 1, -1};
        for (int i = 0; i < 4; i++) {
            const bullet_t& b = bshot.bullet[i];
            EXPECT_EQ(b.kind, 8);
            EXPECT_EQ(b.state, 0);
            EXPECT_EQ(b.x, i < 2 ? 100 : 50);
            EXPECT_DOUBLE_EQ(b.angle, heading[i] + side[i] * PI / 2 + sway);
            EXPECT_LE(std::fabs(b.speed - k.speed), k.spread + 1e-12);
        }

        begin(k.difficult);
        place(0, 192, 400);
        call_at(*k.attack, 0);
        ASSERT_EQ(familiar[0].flag, 1);
        EXPECT_EQ(familiar[0].angle, PI);  // left first
        EXPECT_EQ(familiar[1].angle, 0);
        EXPECT_EQ(familiar[0].speed, k.launch);
        EXPECT_EQ(familiar[1].x, 192);
        ASSERT_EQ(live_bullets(), k.ring_n);
        const double aim = pm::atan2(400 - 120, 0.0);
        for (int i = 0; i < k.ring_n; i++) {
            const bullet_t& b = bshot.bullet[i];
            EXPECT_EQ(b.kind, k.ring_kind);
            EXPECT_EQ(b.color, k.ring_color);
            EXPECT_EQ(b.state, 1);
            EXPECT_NEAR(b.angle, aim + i * 2 * PI / k.ring_n, 1e-12);
            EXPECT_EQ(b.speed, k.ring_speed);
        }
        EXPECT_EQ(boss.move_flag, 1);

        begin(k.difficult);
        put(3, 1, 100, 100, 0, 3, 39);
        put(3, 1, 100, 100, 0, 3, 40);
        call_at(*k.attack, 7);
        EXPECT_DOUBLE_EQ(bshot.bullet[0].speed, 3 - k.brake);
        EXPECT_EQ(bshot.bullet[1].speed, 3);
    }
}

// Boss spell card: the web spares a 32-pixel circle around the player; at the cycle's frame 120
// every standing bullet is flung upward with a screen shake; gravity pulls until frame 161 and
// after that only while the speed is below its floor; a bullet keeps its off-field pass only
// while it is above the top edge.
TEST_F(Stage2AttackTest, WebSparesThePlayerAndIsFlungUpUnderGravity) {
    begin(1, 192, 120);  // Normal: W 29, every 3 frames, R = 8t + 18
    place(0, 192, 120);  // at the web's centre: the first ring (radius 18) is left out
    while (bshot.cnt <= 31) frame(atk_web_fling);  // the last ring has settled
    EXPECT_EQ(live_bullets(), 9 * 12);
    for (const bullet_t& b : bshot.bullet) {
        if (!b.flag) continue;
        const double r = std::hypot(b.x - 192, b.y - 120);
        const double q = (r - 18) / 24;  // r = 8t + 18 with t a multiple of 3
        EXPECT_NEAR(q, std::round(q), 1e-9) << r;
        EXPECT_EQ(b.speed, 0);
        EXPECT_EQ(b.work[1], b.y > 0 ? 0 : 1);
    }

    while (bshot.cnt < 120) frame(atk_web_fling);
    const int n = live_bullets();
    const int before = play.rand_count;
    shake = {};
    frame(atk_web_fling);
    EXPECT_EQ(play.rand_count - before, 2 * n);  // heading, then speed
    EXPECT_EQ(shake.flag, 1);
    EXPECT_EQ(shake.amp, 12);
    EXPECT_EQ(shake.duration, 12);
    for (const bullet_t& b : bshot.bullet) {
        if (!b.flag) continue;
        EXPECT_LE(std::fabs(b.angle - 3 * PI / 2), PI / 24 + 1e-12);
        EXPECT_LE(std::fabs(b.speed - 2.43), 0.4 + 1e-12);
    }

    struct fall_case_t {
        int t;
        double y, angle, speed;
        bool pulled;
    };
    const fall_case_t cases[] = {
        {121, 100, 3 * PI / 2, 2.0, true}, {160, 100, PI / 2, 2.0, true},
        {161, 100, PI / 2, 2.0, false},    {170, 100, 3 * PI / 2, 0.5, true},
        {170, 100, PI / 2, 0.9, false},    {300 + 130, 100, PI / 2, 2.0, true},
        {130, 450, PI / 2, 2.0, false},  // below the field: left alone
    };
    for (const fall_case_t& k : cases) {
        begin(1);
        put(8, 0, 100, k.y, k.angle, k.speed, 30);
        call_at(atk_web_fling, k.t);
        const bullet_t& b = bshot.bullet[0];
        const double vx = pm::cos(k.angle) * k.speed;
        const double vy = pm::sin(k.angle) * k.speed + (k.pulled ? 0.088 : 0);
        EXPECT_NEAR(pm::cos(b.angle) * b.speed, vx, 1e-12) << k.t;
        EXPECT_NEAR(pm::sin(b.angle) * b.speed, vy, 1e-12) << k.t;
    }

    begin(1);
    put(8, 0, 100, -10, 0, 0, 30);
    bshot.bullet[0].work[1] = 1;
    put(8, 0, 100, 10, 0, 0, 30);
    bshot.bullet[1].work[1] = 1;
    call_at(atk_web_fling, 100);
    EXPECT_EQ(bshot.bullet[0].work[1], 1);
    EXPECT_EQ(bshot.bullet[1].work[1], 0);
}

// Boss spell card: a big bullet leaving by a side or the top turns on the player, and its
// lanterns change from kind 9 to kind 8; one leaving by the bottom just goes. Lanterns drop every
// M frames of the bullet's age and cannot be grazed once older than S.
TEST_F(Stage2AttackTest, LanternDroppersTurnAtTheEdgesAndChangeLanterns) {
    begin(2);  // Hard: F 35, v 2.9, M 12, S 120
    place(0, 192, 400);
    put(4, 1, -1, 200, PI, 2.9, 5);
    put(4, 1, 200, 449, PI / 2, 2.9, 5);
    put(4, 1, -1, 450, PI, 2.9, 5);
    put(4, 1, 385, -1, 0, 2.9, 7);
    put(4, 1, 200, 200, 0.5, 2.9, 12);
    const int returning = put(4, 2, 250, 200, 1.0, 2.9, 24);
    bshot.bullet[returning].work[0] = 1;
    put(9, 0, 10, 10, 0, 0, 120);
    put(9, 0, 20, 10, 0, 0, 121);
    const int before = play.rand_count;
    call_at(atk_lantern_droppers, 1);
    EXPECT_EQ(play.rand_count, before);

    EXPECT_EQ(bshot.bullet[0].state, 2);
    EXPECT_EQ(bshot.bullet[0].work[0], 1);
    EXPECT_EQ(bshot.bullet[0].angle, pm::atan2(400 - 200.0, 192 + 1.0));
    EXPECT_EQ(bshot.bullet[1].state, 1);
    EXPECT_EQ(bshot.bullet[2].state, 1);
    EXPECT_EQ(bshot.bullet[3].state, 2);
    EXPECT_EQ(bshot.bullet[4].state, 1);
    EXPECT_EQ(bshot.bullet[6].graze, 0);
    EXPECT_EQ(bshot.bullet[7].graze, 1);
    ASSERT_EQ(live_bullets(), 10);
    const bullet_t& outward = bshot.bullet[8];
    EXPECT_EQ(outward.kind, 9);
    EXPECT_EQ(outward.color, 5);
    EXPECT_EQ(outward.state, 0);
    EXPECT_EQ(outward.x, 200);
    EXPECT_EQ(outward.angle, 0.5);
    EXPECT_EQ(outward.speed, 0);
    const bullet_t& back = bshot.bullet[9];
    EXPECT_EQ(back.kind, 8);
    EXPECT_EQ(back.color, 0);
    EXPECT_EQ(back.x, 250);
    EXPECT_EQ(back.angle, 1.0);

    // Every eighth bullet is aimed (no draw), the others take a random heading.
    begin(2);
    place(0, 192, 400);
    const int r0 = play.rand_count;
    call_at(atk_lantern_droppers, 35);
    EXPECT_EQ(play.rand_count - r0, 1);
    begin(2);
    place(0, 100, 400);
    call_at(atk_lantern_droppers, 8 * 35);
    EXPECT_EQ(bshot.bullet[0].angle, pm::atan2(400 - 120.0, 100 - 192.0));
    EXPECT_EQ(bshot.bullet[0].speed, 2.9);
}

// A still player on Lunatic through the whole card: the lanterns stay, yet the bullet pool never
// fills (at most about 1,830 of 2,000 by the time-out), so no volley is silently dropped.
TEST_F(Stage2AttackTest, LanternDroppersNeverFillTheBulletPool) {
    // Under the boss, and in the corners where the turned bullets cross the whole field.
    const double still[][2] = {{192, 400}, {24, 440}, {360, 440}, {192, 440}};
    for (const auto& at : still) {
        begin(3, 192, 120, 0);  // Lunatic: F 28, M 10; the card lasts 3000 frames
        place(0, at[0], at[1]);
        int most = 0;
        for (int c = 0; c < 3000; c++) {
            frame(atk_lantern_droppers);
            const int live = live_bullets();
            if (live > most) most = live;
        }
        EXPECT_LT(most, BSHOT_BULLET_MAX) << at[0] << ", " << at[1];
    }
}

// Boss spell card: the breath fan fires on the frames three apart from each sweep's centre and
// tapers at both ends (3, then 4, then nine narrow, then nine at full spacing); only the two edge
// members can be grazed. Glows escaping the field splash into a braking bullet.
TEST_F(Stage2AttackTest, BreathSweepsTaperAtBothEndsAndSplash) {
    struct breath_case_t {
        int t, fired, m;
    };
    const breath_case_t cases[] = {
        {61, 0, 0},  {62, 0, 0},  {63, 3, 1},   {64, 0, 0},   {66, 4, 4},
        {69, 9, 7},  {72, 9, 10}, {75, 9, 13},  {144, 9, 82}, {222, 4, 4},
        {225, 3, 1}, {228, 0, 0}, {411, 3, 1},  {492, 9, 82}, {573, 3, 1},
        {576, 0, 0}, {717, 3, 1}, {795, 9, 79}, {879, 3, 1},  {882, 0, 0},
    };
    const double sigma = PI / 54;
    for (const breath_case_t& k : cases) {
        begin(1, 48, 96);  // Normal
        call_at(atk_breath_sweeps, k.t);
        int fired = 0;
        for (const bullet_t& b : bshot.bullet) fired += b.flag && b.kind == 10;
        ASSERT_EQ(fired, k.fired) << "t " << k.t;
        if (!fired) continue;
        const double step = k.m >= 11 ? sigma : sigma * pm::pow(k.m / 12.0, 0.4);
        const bullet_t& first = bshot.bullet[0];
        const bullet_t& last = bshot.bullet[fired - 1];
        EXPECT_NEAR(last.angle - first.angle, 8 * step, 1e-12) << "t " << k.t;
        EXPECT_EQ(first.graze, 0);
        EXPECT_EQ(last.graze, 0);
        for (int i = 1; i + 1 < fired; i++) EXPECT_EQ(bshot.bullet[i].graze, 1);
        EXPECT_EQ(first.speed, 2.0);
        EXPECT_EQ(first.state, 1);
        if (k.t == 795) {  // the third sweep points straight up at r3
            EXPECT_NEAR(bshot.bullet[4].angle, 3 * PI / 2, 1e-12);
        }
        if (k.t == 144) {
            EXPECT_NEAR(bshot.bullet[4].angle, PI / 8 + (PI / 12) * pm::sin(144 * PI / 50), 1e-12);
        }
    }

    begin(1);
    put(10, 1, -21, 200, PI, 2, 45);
    put(10, 1, -19, 200, PI, 2, 45);
    put(10, 1, 100, 200, 0, 2, 39);
    put(10, 1, 100, 200, 0, 2, 40);
    put(8, 3, 100, 200, 0, 3, 49);
    put(8, 3, 100, 200, 0, 3, 50);
    const int before = play.rand_count;
    call_at(atk_breath_sweeps, 5);
    EXPECT_EQ(play.rand_count - before, 2);
    EXPECT_EQ(bshot.bullet[0].state, 0);
    EXPECT_EQ(bshot.bullet[1].state, 1);
    EXPECT_DOUBLE_EQ(bshot.bullet[2].speed, 2 + 0.065);
    EXPECT_EQ(bshot.bullet[3].speed, 2);
    EXPECT_DOUBLE_EQ(bshot.bullet[4].speed, 3 - 0.048);
    EXPECT_EQ(bshot.bullet[5].speed, 3);
    ASSERT_EQ(live_bullets(), 7);
    const bullet_t& splash = bshot.bullet[6];
    EXPECT_EQ(splash.kind, 8);
    EXPECT_EQ(splash.state, 3);
    EXPECT_EQ(splash.x, -21);
    EXPECT_LE(std::fabs(splash.speed - 3.17), 0.36 + 1e-12);
}

// The stage's last card: the number of breath fans follows the attack's own clock (one more
// every G frames, capped), not the cycle; the aimed rings sit in the upper layer except on
// Lunatic.
TEST_F(Stage2AttackTest, BreathBloomGrowsWithTheAttacksClock) {
    struct bloom_case_t {
        int difficult, c, fans, members;
    };
    const bloom_case_t cases[] = {
        {1, 3, 3, 3},        {1, 84, 3, 9},
        {1, 252 + 84, 4, 9}, {1, 2 * 252 + 84, 5, 9},
        {1, 1092, 6, 9},     {1, 4 * 252 + 168, 0, 0},
        {0, 159, 3, 9},      {0, 162, 0, 0},
        {3, 84, 5, 9},       {3, 3 * 216 + 84, 8, 9},
        {3, 165, 5, 3},
    };
    for (const bloom_case_t& k : cases) {
        begin(k.difficult);
        bshot.var[0] = 0.25;
        call_at(atk_breath_bloom, k.c);
        int glows = 0;
        for (const bullet_t& b : bshot.bullet) glows += b.flag && b.kind == 10;
        EXPECT_EQ(glows, k.fans * k.members) << k.difficult << " c " << k.c;
        if (k.members == 9 && k.fans) {
            for (int j = 0; j < k.fans; j++)  // the middle member of fan j
                EXPECT_NEAR(bshot.bullet[9 * j + 4].angle, 0.25 + j * 2 * PI / k.fans, 1e-12);
        }
    }

    struct ring_case_t {
        int difficult, kind, layer, n;
    };
    const ring_case_t rings[] = {{0, 1, 1, 20}, {1, 1, 1, 24}, {2, 1, 1, 30}, {3, 3, 0, 12}};
    for (const ring_case_t& k : rings) {
        begin(k.difficult);
        call_at(atk_breath_bloom, 0);
        EXPECT_EQ(bshot.draw_mode, 1);
        ASSERT_EQ(live_bullets(), k.n);
        for (const bullet_t& b : bshot.bullet) {
            if (!b.flag) continue;
            EXPECT_EQ(b.kind, k.kind);
            EXPECT_EQ(b.work[2], k.layer);
        }
    }
}

}  // namespace
