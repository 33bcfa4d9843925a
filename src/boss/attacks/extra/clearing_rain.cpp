// Extra boss, survival card: rain from the top in columns whose density and speed grow in five
// stages, and large balls that bounce between the side walls and clear their way through it.
#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_rand.h"

namespace {

// The five stages: from frame `from`, n columns, a rain drop every p frames, a ball every d.
struct stage_t {
    int from, n, p, d;
};
constexpr stage_t stages[5] = {
    {0, 4, 4, 35}, {600, 5, 4, 35}, {1200, 6, 4, 30}, {1800, 5, 3, 25}, {2280, 4, 2, 20}};
constexpr int ramp_end = 2280;
constexpr double clear_radius = 30;
constexpr double wall_left = 9, wall_right = 375;

const stage_t& stage_at(int c) {
    int k = 0;
    while (k < 4 && c >= stages[k + 1].from) k++;
    return stages[k];
}

// Rain and ball speeds and the ball spread grow until the last stage.
double ramp(int c, double at0, double rise) {
    return c < ramp_end ? at0 + rise * c / ramp_end : at0 + rise;
}

// Positions of the balls present this frame, gathered once so each drop is tested against a few.
struct balls_t {
    int n;
    double x[BSHOT_BULLET_MAX], y[BSHOT_BULLET_MAX];
};
balls_t balls;

void gather_balls() {
    balls.n = 0;
    for (const bullet_t& b : bshot.bullet) {
        if (!b.flag || b.cnt < 0 || b.state != 0) continue;
        balls.x[balls.n] = b.x;
        balls.y[balls.n] = b.y;
        balls.n++;
    }
}

bool near_a_ball(const bullet_t& r) {
    for (int i = 0; i < balls.n; i++) {
        const double dx = r.x - balls.x[i], dy = r.y - balls.y[i];
        if (dx * dx + dy * dy < clear_radius * clear_radius) return true;
    }
    return false;
}

}  // namespace

static void clearing_rain() {
    const int c = bshot.cnt;
    if (c == 0) boss.state = BOSS_UNTOUCHABLE;
    const stage_t& s = stage_at(c);
    if (c % s.p == 0) {
        const double w = 384.0 / s.n;
        const double v = ramp(c, 5.8, 1.45);
        for (int i = 0; i < s.n; i++) {
            const double n0 = uniform(-PI / 60, PI / 60);
            const double dx = uniform(-w / 2, w / 2);
            const int state = 1 + play_rand(3);
            bshot_add(9, 5, state, w / 2 + i * w + dx, -20, PI / 2 + n0, v);
        }
    }
    if (c % 3 == 0) se_flag[SE_ESHOT] = 1;
    if (c % s.d == 0) {
        const double spread = ramp(c, 0.18, 0.19);
        const double phi = PI / 2 + uniform(-spread * PI, spread * PI);
        const double x = 192 + uniform(-160, 160);
        bshot_add(4, 0, 0, x, -20, phi, ramp(c, 2.93, 1.44));
        se_flag[SE_ESHOT] = 1;
    }
    gather_balls();
    for (bullet_t& r : bshot.bullet) {
        if (!r.flag || r.cnt < 0 || r.state < 1 || r.state > 4) continue;
        if (near_a_ball(r)) r.x = -100;
        const double k = r.state - 1;
        if (r.speed > 1.75 + 0.1 * k) r.speed -= 0.045;
        if (r.speed > 1.25 + 0.1 * k) r.speed -= 0.045;
    }
    for (bullet_t& b : bshot.bullet) {
        if (!b.flag || b.cnt < 0 || b.state != 0) continue;
        if (b.x < wall_left || b.x > wall_right) b.angle = PI - b.angle;
    }
}

extern const attack_t atk_clearing_rain = {
    .kind = ATTACK_SPELL,
    .hp = 20000,
    .time = 3121,  // not a multiple of 10: a survival card
    .id = 10,
    .name = {"Flood Sign \"Sky-Fallen Sea\""},
    .routine = clearing_rain,
    .drop = {.first = 3, .second = 5, .points = 20, .powers = 20},
    .guard = ATTACK_GUARD_SHIELD,
};
