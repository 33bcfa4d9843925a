// Boss spell card (bombs do it no harm): twelve emitters close in on an orbit round the field's
// centre shedding glow bullets, while warning lines from every edge turn into lasers that
// cross the field, more of them each round.
#include "boss/attack.h"
#include "boss/attacks/stage3/volley.h"
#include "core/play_math.h"
#include "core/play_rand.h"

namespace {

struct crossing_lasers_t {
    double orbit;  // R: final orbit radius
    int round;     // Z
    int d_max;
    int extra;                               // B: lines per round are 4d + B frames' worth
    int aim_base;                            // the aimed line is the one at q = 2d + aim_base
    double g;                                // Easy, Normal: laser growth and flight speed
    int sound_at, line_leaves, grow_frames;  // L1, L2, L3
    int widen_at;                            // Hard, Lunatic: W1 (0 on Easy and Normal)
};

constexpr crossing_lasers_t table[4] = {
    {140, 168, 5, 22, 14, 5.2, 56, 92, 42, 0},
    {124, 150, 6, 26, 18, 7.2, 54, 84, 34, 0},
    {108, 162, 7, 28, 20, 0, 0, 0, 0, 52},
    {92, 150, 8, 32, 22, 0, 0, 0, 0, 48},
};

constexpr double cx = 192, cy = 224;  // the orbit's centre

double orbit_radius(int a, double r) {
    if (a <= 89) return 320 - 200.0 * a / 90 + 100.0 * a * a / 8100;
    if (a <= 889) return 0.00125 * (71200 - 80 * a) + r;
    return r;
}

void emitters(const crossing_lasers_t& k) {
    for (familiar_t& f : familiar) {
        if (f.flag == 0) continue;
        const int a = f.cnt;
        f.angle += PI / 90;
        const double phi = f.id * PI / 6 + a * PI / 90;
        const double r = orbit_radius(a, k.orbit);
        f.x = cx + r * pm::cos(phi);
        f.y = cy + r * pm::sin(phi);
        if (a % 2 == 0) bshot_add(8, 2, 1, f.x, f.y, f.angle - 5 * PI / 9, 0.5);
        if (a % 6 == 0) se_flag[SE_SUZU] = 1;
    }
    for (bullet_t& b : bshot.bullet)
        if (stage3::steerable(b) && b.state == 1 && b.cnt < 30) b.speed += 0.05;
}

// One warning line from the edge picked by q, aimed through the target and crossing the field.
void warning_line(int q, double tx, double ty) {
    double x, y;
    switch (q % 8) {
        case 0:
            x = uniform(0, 384);
            y = -40;
            break;
        case 2:
            x = 424;
            y = 224 + rand_range(224);
            break;
        case 4:
            x = 192 + rand_range(192);
            y = 488;
            break;
        default:
            x = -40;
            y = 224 + rand_range(224);
            break;
    }
    const double angle = pm::atan2(ty - y, tx - x);
    const bool across = q % 8 == 2 || q % 8 == 6;  // from a side: the field's width to cross
    const double length =
        across ? 464 / std::fabs(pm::cos(angle)) : 528 / std::fabs(pm::sin(angle));
    laser_spawn(0, 5, 0, x, y, angle, 0, length, 1, 0);
}

void lines_and_lasers(const crossing_lasers_t& k) {
    for (laser_t& l : laser) {
        if (!stage3::steerable(l)) continue;
        if (k.widen_at > 0) {
            const int w = k.widen_at;
            if (l.cnt == w) se_flag[SE_LASER] = 1;
            if (l.cnt >= w && l.cnt < w + 10) l.width += 1.05;
            if (l.cnt == w + 7) l.hit_width = 0.9;
            if (l.cnt >= w + 30 && l.cnt < w + 40) l.width -= 0.95;
            if (l.cnt == w + 40) l.flag = 0;
            continue;
        }
        if (l.tag == 0) {
            if (l.cnt == 50) laser_spawn(0, 5, 1, l.x, l.y, l.angle, 0, 0, 10.5, 0.9);
            if (l.cnt == k.sound_at) se_flag[SE_LASER] = 1;
            if (l.cnt > k.line_leaves) l.speed = k.g;
        } else if (l.tag == 1) {
            if (l.cnt < k.grow_frames)
                l.length += k.g;
            else
                l.speed = k.g;
        }
    }
}

}  // namespace

static void crossing_lasers() {
    const crossing_lasers_t& k = table[difficulty_row()];
    const int c = bshot.cnt;
    open_after(90);

    if (c == 0) {
        for (int i = 0; i < 12; i++) {
            const int s = familiar_add(1, i, 192 + 320 * pm::cos(i * PI / 8),
                                       448 + 320 * pm::sin(i * PI / 6), i * PI / 6 + PI / 2, 0);
            if (s >= 0) familiar[s].no_clip = 1;
        }
    }
    emitters(k);

    if (c >= 90) {
        const int q = (c - 90) % k.round;
        const int d = (c - 90) / k.round + 1 < k.d_max ? (c - 90) / k.round + 1 : k.d_max;
        if (q % 2 == 0 && q < 4 * d + k.extra) {
            const double rx = uniform(-96, 96);
            const double ry = uniform(-112, 112);
            const bool aimed = q == 2 * d + k.aim_base;
            warning_line(q, aimed ? pl.x : 192 + rx, aimed ? pl.y : 224 + ry);
        }
    }
    lines_and_lasers(k);
}

extern const attack_t atk_crossing_lasers = {
    .kind = ATTACK_SPELL,
    .hp = 31000,
    .time = 4500,
    .id = 15,
    .name = {"Lighthouse \"Ring of Lamps\"", "Lighthouse \"Wreck Lanterns\"",
             "Lighthouse \"No Ship Passes\""},
    .routine = crossing_lasers,
    .drop = {.first = 3, .second = 5, .points = 25, .powers = 20},
    .guard = ATTACK_GUARD_BOMB,
};
