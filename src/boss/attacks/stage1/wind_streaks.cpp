// The first mid-boss sweeps in from the right behind harmless wind streaks that shed rising
// bullets, fires half-turned rings, then swoops from side to side scattering bullets.
#include <cmath>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_math.h"
#include "core/play_rand.h"
#include "field/laser.h"

namespace {

// One row of tuning per difficulty, picked by difficulty_row() at the top of wind_streaks().
struct consts_t {
    double v_up;  // speed of the bullets the streaks shed
    double g;     // their gravity
    int P;        // ring period
    int n;        // ring size
    double v_r;   // ring speed
    int b;        // burst size
    double v_b;   // burst base speed
    int e;        // burst speed spread
};
// Ring size grows from 7 on row 0 to 24 on row 3, and the ring period drops from 5 to 4.
constexpr consts_t table[4] = {
    {1.8, 0.061, 5, 7, 2.65, 14, 0.5, 24},
    {2.0, 0.068, 5, 10, 3.0, 20, 0.5, 24},
    {2.25, 0.077, 4, 16, 3.5, 30, 0.65, 34},
    {2.5, 0.085, 4, 24, 4.0, 40, 0.8, 34},
};

constexpr int opening = 240;
constexpr int fill_frames = 120;
// All these frames are compared with bshot.cnt. Streaks start every 24 frames while the count is
// under 72: left ones (tag -1) at 0, 24 and 48, and right ones at 12, 36 and 60.
constexpr int streak_until = 72, streak_period = 24;
constexpr double streak_len = 720, streak_reach = 540, streak_dx = 504;
constexpr int gravity_until = 45;
constexpr int ring_from = 118, ring_to = 216;
constexpr int swoop_from = 280, swoop_period = 40;

// The origin is set back streak_len along heading a, so the point streak_len along the heading is
// (end_x, m). The heading moves o - m vertically over a run of 504, going left for tag < 0 and
// right otherwise. no_clip is set only when laser_spawn returned a slot.
void streak(int tag) {
    const int m = play_rand(180);
    const int o = play_rand(180);
    const double a = pm::atan2(o - m, tag < 0 ? -streak_dx : streak_dx);
    const double end_x = tag < 0 ? 444 : -60;
    const int i = laser_spawn(0, 0, tag, end_x - streak_len * pm::cos(a),
                              m - streak_len * pm::sin(a), a, 45, streak_len, 16, 0);
    if (i >= 0) laser[i].no_clip = 1;
}

// Heads up (3π/2), tilted by tag × π/18 with ±π/24 jitter, from a point within 50 of (px, py). The
// uniform calls run angle, then y, then x, and reordering them changes which random value each
// gets. State 1 marks the bullet for the gravity loop.
void shed(const laser_t& l, double px, double py, double v_up) {
    const double angle = 3 * PI / 2 + l.tag * PI / 18 + uniform(-PI / 24, PI / 24);
    const double y = py + uniform(-50, 50);
    const double x = px + uniform(-50, 50);
    bshot_add(5, 3, 1, x, y, angle, v_up);
}

// Bullets shed per laser per frame, keyed on play.difficult itself. 0 sheds one on two ages of
// every three, 1 sheds one every frame, 2 sheds two on odd ages, and any other value sheds two.
int shed_count(int difficult, int laser_cnt) {
    switch (difficult) {
        case 0:
            return laser_cnt % 3 != 0 ? 1 : 0;
        case 1:
            return 1;
        case 2:
            return laser_cnt % 2 != 0 ? 2 : 0;
        default:
            return 2;
    }
}

}  // namespace

static void wind_streaks() {
    const consts_t& k = table[difficulty_row()];
    const int c = bshot.cnt;
    open_after(opening);
    // Fills the health bar over the first 120 frames: at c = 59 hp is 60 × hp_max / 120, which is
    // half. Frame 120 sets it exactly.
    if (c < fill_frames) boss.hp = (c + 1) * boss.hp_max / fill_frames;
    if (c == fill_frames) boss.hp = boss.hp_max;
    if (c < streak_until) {
        if (c % streak_period == 0) streak(-1);
        if (c % streak_period == streak_period / 2) streak(1);
        if (c % 3 == 0) se_flag[SE_SUZU] = 1;
        if (c % 12 == 4) se_flag[SE_ESHOT] = 1;
    }
    for (laser_t& l : laser) {
        if (l.flag <= 0) continue;
        // Sheds come from the point streak_reach along the laser, and only while that point's x is
        // inside the field.
        const double px = l.x + streak_reach * pm::cos(l.angle);
        const double py = l.y + streak_reach * pm::sin(l.angle);
        if (px > 0 && px < FIELD_W) {
            const int n = shed_count(play.difficult, l.cnt);
            for (int j = 0; j < n; j++) shed(l, px, py, k.v_up);
        }
        if (l.cnt >= 20) l.no_clip = 0;
    }
    for (bullet_t& b : bshot.bullet) {
        // Gravity applies only to shed bullets (state 1) in their first 45 frames: g is added to
        // the downward part of the velocity. On row 0 a straight-up 1.8 loses 45 × 0.061 = 2.745,
        // ending at about 0.95 downward.
        if (b.flag <= 0 || b.cnt < 0 || b.state != 1 || b.cnt >= gravity_until) continue;
        set_heading_speed(b, pm::cos(b.angle) * b.speed, pm::sin(b.angle) * b.speed + k.g);
    }
    if (c == streak_until) boss_move_to(45, 192, 120);
    // The ring aim is taken once here, a frame before the first ring window opens at 118, so every
    // ring shares it.
    if (c == 117) {
        bshot.var[0] = aim_from(boss.x, boss.y);
        boss.state = BOSS_NORMAL;
    }
    if (c >= ring_from && c <= ring_to && c % k.P == 0) {
        // Rings on multiples of 2P sit on the aim, and the ones between turn back half a spacing.
        // On row 0, c = 120 gives 0 and c = 125 gives -0.5.
        const double turn = c % (2 * k.P) == 0 ? 0 : -0.5;
        for (int j = 0; j < k.n; j++)
            bshot_add(11, 0, 0, boss.x, boss.y, bshot.var[0] + (2 * PI / k.n) * (j + turn), k.v_r);
        se_flag[SE_ESHOT] = 1;
    }
    if (c >= swoop_from && c % swoop_period == 0) {
        const int y = 56 + play_rand(112);
        // Moves alternate sides: 280 % 80 = 40 sends the boss to FIELD_W, and 320 sends it to x =
        // 0.
        boss_move_to(27, c % (2 * swoop_period) == 0 ? 0 : FIELD_W, y);
        if (c != swoop_from) {
            // The first swoop fires nothing. side is π at c = 320 (the left half-plane) and 0 at
            // 360, so each burst points away from the side the previous move headed for.
            const double side = PI * (((c / swoop_period) + 1) % 2);
            for (int j = 0; j < k.b; j++) {
                const int s = play_rand(k.e);
                const double angle = uniform(0, PI) - PI / 2 + side;
                // Speed adds 0.05 × play_rand(e) to v_b, so row 0 adds up to about 1.2.
                bshot_add(7, 0, 0, boss.x, boss.y, angle, 0.05 * s + k.v_b);
            }
            se_flag[SE_ESHOT] = 1;
        }
    }
}

extern const attack_t atk_wind_streaks = {
    .kind = ATTACK_NORMAL,
    .hp = 27000,
    .time = 1800,
    .routine = wind_streaks,
};
