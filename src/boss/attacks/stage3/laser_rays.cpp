// Mid-boss spell card: sweeping sets of lasers that grow out of the boss and fly off, with
// rings of glowing bullets that brake (and curl on Hard and Lunatic).
#include "boss/attack.h"
#include "boss/attacks/stage3/volley.h"
#include "core/play_math.h"

namespace {

struct laser_rays_t {
    double theta0;    // base of the sweep's starting angle (times pi)
    int n1, n2;       // lasers of the first and the mirrored set
    double spread;    // s: angle between lasers of a set
    double grow;      // g
    int grow_frames;  // T
    int r;            // ring size
    double sigma, v;  // ring step and speed
    bool curl;        // Hard and Lunatic: the braking bullets also curl
};

constexpr laser_rays_t table[4] = {
    {0.045, 9, 12, 2 * PI / 9, 2.15, 83, 24, PI / 12, 3.45, false},
    {0.04, 12, 12, PI / 6, 2.3, 80, 33, 0.1903995547630182, 3.6, false},
    {0.035, 15, 15, 2 * PI / 15, 2.45, 77, 38, 0.16534698176788384, 3.75, true},
    {0.03, 18, 18, PI / 9, 2.6, 74, 48, PI / 24, 3.9, true},
};

constexpr double sweep_step = 0.0037399912542735716;  // turn of the set per frame of the sweep

void ray(double f, double off) {
    laser_spawn(0, 0, 0, boss.x + 20 * pm::cos(f + off), boss.y + 20 * pm::sin(f + off), f, 0, 0,
                9.5, 0.85);
}

}  // namespace

static void laser_rays() {
    const laser_rays_t& a = table[difficulty_row()];
    const int c = bshot.cnt;
    const int t = c % 180;
    const int k = c / 180 < 5 ? c / 180 : 5;
    open_after(60);

    if (t == 0) bshot.var[0] = (a.theta0 - 0.002 * k) * PI + PI / 14;
    if (t >= 0 && t <= 74 && t % 15 == 0) {
        for (int i = 0; i < a.n1; i++)
            ray(i * a.spread + t * sweep_step + PI / 2 - bshot.var[0], PI / 3);
        se_flag[SE_SUZU] = 1;
    }
    if (t >= 90 && t <= 164 && t % 15 == 0) {
        for (int i = 0; i < a.n2; i++)
            ray(i * a.spread + bshot.var[0] + PI / 2 - (t - 90) * sweep_step, -PI / 3);
        se_flag[SE_SUZU] = 1;
    }
    for (laser_t& l : laser) {
        if (!stage3::steerable(l)) continue;
        if (l.cnt > 0 && l.cnt < a.grow_frames) l.length += a.grow;
        if (l.cnt == a.grow_frames) l.speed = a.grow;
    }

    if (t >= 0 && t % 30 == 0) {
        const double r0 = uniform(-PI, PI);
        const int state = t % 60 == 0 ? 0 : 1;
        for (int j = 0; j < a.r; j++) bshot_add(8, 2, state, boss.x, boss.y, r0 + j * a.sigma, a.v);
        se_flag[SE_ESHOT] = 1;
    }

    for (bullet_t& b : bshot.bullet) {
        if (!stage3::steerable(b) || b.cnt >= 24) continue;
        b.speed -= 0.1;
        if (a.curl && b.state == 0) b.angle += PI / 48;
        if (a.curl && b.state == 1) b.angle -= PI / 48;
    }
}

extern const attack_t atk_laser_rays = {
    .kind = ATTACK_SPELL_SHARED,
    .hp = 23000,
    .time = 3600,
    .id = 10,
    .name = {"Surf Sign \"Chiming Shoal\"", "Surf Sign \"Chiming Reef\"",
             "Surf Sign \"Chiming Reef\""},
    .routine = laser_rays,
    .drop = {.first = 3, .points = 15, .powers = 20},
};
