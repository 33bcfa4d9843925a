// Boss spell card: shells thrown up from the boss fall back past the bottom edge and return as
// ring familiars rising at speed, each laying a trail of standing bullets that later drift off.
#include <cmath>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_math.h"

namespace {

constexpr int NONE = -1;  // no trail bullet is left out

struct consts_t {
    int cycle;
    int run_at;    // glide to the left edge, then the run to the right
    double accel;  // the trail bullets' acceleration
    int skip_mod;
    bool twin_down;    // Hard and Lunatic: a narrow downward pair from the fan shells' familiars
    int down_skip[2];  // left-out slots, left and right bullet (Easy, Normal: run shells only)
    double down;       // spread of the downward bullets
    int up_skip[2];    // left-out slots for the left and right bullet
    double up;         // spread of the upward bullets
};

constexpr consts_t table[4] = {
    {1060, 400, 0.033, 6, false, {1, 4}, 0.10833078115826897, {4, 7}, PI / 24},
    {980, 360, 0.038, 12, false, {2, 8}, 0.10833078115826897, {5, 11}, PI / 24},
    {880, 310, 0.043, 12, true, {NONE, NONE}, 0.11549972991138972, {5, 11}, 0.14959965017094287},
    {780, 260, 0.05, 1, true, {NONE, NONE}, PI / 25, {NONE, NONE}, PI / 18},
};

constexpr int OPENING = 60;
constexpr double SHELL_SPEED = 3.5;
constexpr double SHELL_GRAVITY = 0.1;
constexpr int SHELL_FALL_UNTIL = 100;
constexpr double SHELL_TURN_Y = 481;  // just past the bottom edge
constexpr double FAMILIAR_SPEED = 8;
constexpr double RUN_SPEED = 3.48;
constexpr int TRAIL_STATE = 4;
constexpr int SHELL_DONE = 3;  // a shell that has become a familiar

bool left_out(int cnt, int mod, int slot) { return slot != NONE && cnt % mod == slot; }

// One standing trail bullet near the familiar; the angle is drawn first, then y, then x.
void trail(const familiar_t& f, double base, double spread) {
    const double angle = base + uniform(-spread, spread);
    const double dy = uniform(-5, 5);
    const double dx = uniform(-10, 10);
    bshot_add(8, 0, TRAIL_STATE, f.x + dx, f.y + dy, angle, 0);
}

void familiar_trails(const consts_t& k) {
    for (int i = 0; i < FAMILIAR_MAX; i++) {
        const familiar_t& f = familiar[i];
        if (f.flag == 0) continue;
        if (f.cnt % 2 == 0) {
            for (int l = -1; l <= 1; l += 2) {
                if (k.twin_down) {
                    if (f.id == 0) trail(f, PI / 2 + l * PI / 96, PI / 96);
                } else if (f.id != 0 && left_out(f.cnt, k.skip_mod, k.down_skip[(l + 1) / 2])) {
                    continue;
                }
                trail(f, PI / 2 + l * k.down, k.down);
            }
            se_flag[SE_SUZU] = 1;
        } else {
            for (int l = -1; l <= 1; l += 2) {
                if (left_out(f.cnt, k.skip_mod, k.up_skip[(l + 1) / 2])) continue;
                trail(f, 3 * PI / 2 + l * k.up, k.up);
            }
        }
    }
}

}  // namespace

static void falling_shells() {
    const consts_t& k = table[difficulty_row()];
    open_after(OPENING);
    const int t = bshot.cnt % k.cycle;
    const int a = k.run_at;

    if (t == 0) {
        for (int i = 0; i < 4; i++)
            bshot_add(4, 1, 0, boss.x, boss.y, 3 * PI / 2 + (i - 1.5) * PI / 12, SHELL_SPEED);
        se_flag[SE_ESHOT] = 1;
    }

    if (t == a) boss_move_to(45, 12, 96);
    if (t >= a + 60 && t <= a + 159) boss.x += RUN_SPEED;
    if (t >= a + 60 && t <= a + 160 && (t - a - 60) % 25 == 0) {
        bshot_add(4, 1, 1, boss.x, boss.y, 3 * PI / 2, SHELL_SPEED);
        se_flag[SE_ESHOT] = 1;
    }
    if (t == a + 190) boss_move_to(60, 192, 120);

    for (int i = 0; i < BSHOT_BULLET_MAX; i++) {
        bullet_t& b = bshot.bullet[i];
        if (b.flag == 0 || b.cnt < 0 || (b.state != 0 && b.state != 1)) continue;
        if (b.cnt < SHELL_FALL_UNTIL)
            set_heading_speed(b, pm::cos(b.angle) * b.speed,
                              pm::sin(b.angle) * b.speed + SHELL_GRAVITY);
        if (b.y > SHELL_TURN_Y) {
            familiar_add(1, b.state, b.x, b.y, 3 * PI / 2, FAMILIAR_SPEED);
            se_flag[SE_ESHOT] = 1;
            b.state = SHELL_DONE;
        }
    }

    familiar_trails(k);

    for (int i = 0; i < BSHOT_BULLET_MAX; i++) {
        bullet_t& b = bshot.bullet[i];
        if (b.flag == 0 || b.state != TRAIL_STATE) continue;
        if (b.cnt >= 50 && b.cnt < 80) b.speed += k.accel;
    }
}

extern const attack_t atk_falling_shells = {
    .kind = ATTACK_SPELL_SHARED,
    .hp = 28000,
    .time = 3600,
    .id = 5,
    .name = {"Bell Sign \"Sunken Shells Rise\"", "Bell Sign \"Drowning Shells\"",
             "Bell Sign \"Drowning Shells\""},
    .routine = falling_shells,
    .drop = {.first = 3, .points = 10, .powers = 10},
};
