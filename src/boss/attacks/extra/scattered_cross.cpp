// Extra mid-boss, third spell card: the boss charges, then lays a cross of standing bullets through
// itself (a column down the field and a row across it) that slowly dissolves in every direction.
#include <initializer_list>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/attacks/extra/shared_steps.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "field/player.h"

namespace {

constexpr int cycle = 180;
constexpr int dissolve_after = 150;
constexpr double dissolve_step = 0.01, dissolve_cap = 1.2;

// One standing bullet: heading drawn first, then the y offset, then the x offset.
struct spread_t {
    double x0, dx, y0, dy;  // centre and half spread of each coordinate
    double heading0, dheading;
};

void stand(int kind, int color, const spread_t& s) {
    const double heading = s.heading0 + uniform(-s.dheading, s.dheading);
    const double y = s.y0 + uniform(-s.dy, s.dy);
    const double x = s.x0 + uniform(-s.dx, s.dx);
    bshot_add(kind, color, 0, x, y, heading, 0);
}

// Row u (1..10) of the cross.
void lay_cross(int u) {
    const double bx = boss.x, by = boss.y;
    const double col_y = u * 448.0 / 11, fine_y = u * 448.0 / 21, row_x = u * 384.0 / 11;
    stand(4, 0, {bx, 20, col_y, 448.0 / 24, 0, PI});
    stand(3, 5, {bx, 30, fine_y, 448.0 / 33, 0, PI});
    stand(4, 0, {row_x, 16, by, 20, PI / 2, PI / 3});
    stand(3, 5, {row_x, 64.0 / 3, by, 30, PI / 2, PI / 3});
    stand(1, 5, {row_x, 128.0 / 11, by, 40, PI / 2, PI / 3});
    stand(0, 5, {row_x, 128.0 / 11, by, 40, PI / 2, PI / 3});
    for (int kind : {1, 0})
        for (int w : {2 * u, 2 * u - 1}) stand(kind, 5, {bx, 40, w * 448.0 / 21, 64.0 / 9, 0, PI});
}

}  // namespace

static void scattered_cross() {
    const int c = bshot.cnt;
    const int t = c % cycle;
    open_after(60);
    if (c == 5) {
        bshot.var[0] = boss.x;
    } else if (c > cycle && t == 5) {
        bshot.var[0] = pl.x;
        boss_move_to(35, pl.x, 50);
    }
    if (t == 10) se_flag[SE_CHARGE] = 1;
    if (t >= 5 && t <= 34) ring_charge(boss.x, boss.y, bshot.var[0], boss.y);
    if (t >= 65 && t <= 84 && t % 2 == 0) {
        lay_cross(t / 2 - 32);
        se_flag[SE_ESHOT] = 1;
    }
    for (bullet_t& b : bshot.bullet) {
        if (!b.flag || b.cnt < 0 || b.state != 0) continue;
        if (b.cnt > dissolve_after && b.speed < dissolve_cap) b.speed += dissolve_step;
    }
}

extern const attack_t atk_scattered_cross = {
    .kind = ATTACK_SPELL,
    .hp = 17500,
    .time = 4200,
    .id = 2,
    .name = {"Kitsune \"Lantern Crossroads\""},
    .routine = scattered_cross,
    .drop = {.first = 8, .points = 20, .powers = 16},
};
