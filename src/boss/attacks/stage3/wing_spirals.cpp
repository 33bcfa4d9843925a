// Boss normal attack: the boss spreads its wings (wide hit box) and each wing in turn pours
// a turning spiral of small bullets over a slow ring of big ones.
#include "boss/attack.h"
#include "boss/attacks/stage3/volley.h"

namespace {

struct wing_spirals_t {
    int cycle;                 // Y
    int left_last;             // W: last frame (of each half cycle) of the left wing
    int right_from, right_to;  // V1..V2 of the right wing
    int period;                // P
    int n;
    double v;
    double turn;  // omega
    int r;        // big ring
    double u;
};

constexpr wing_spirals_t table[4] = {
    {144, 23, 36, 59, 6, 24, 2.35, 0.0033564024076814104, 18, 1.7},
    {144, 29, 36, 65, 6, 26, 2.45, 0.0033564024076814104, 20, 1.8},
    {144, 29, 36, 65, 6, 29, 2.6, 0.003636102608321528, 22, 1.9},
    {120, 24, 30, 54, 5, 32, 2.9, 0.004363323129985833, 24, 2.1},
};

void wing(const wing_spirals_t& a, double x, double turn) {
    stage3::ring(11, 5, 0, x, boss.y - 12, a.n, bshot.var[0] + turn, a.v, 0, 1);
    se_flag[SE_ESHOT] = 1;
}

}  // namespace

static void wing_spirals() {
    const wing_spirals_t& a = table[difficulty_row()];
    const int c = bshot.cnt;
    open_after(120);

    if (c == 0) {
        bshot.draw_mode = 1;
        boss.wide = 1;
        se_flag[SE_ESHOT] = 1;
    }
    if (c < 60) return;
    const int i = (c - 60) % a.cycle;
    const int h = i % (a.cycle / 2);

    if (i % (a.cycle / 4) == 0) bshot.var[0] = uniform(-PI, PI);
    if (h <= a.left_last && i % a.period == 0) wing(a, boss.x - 80, i * a.turn);
    if (h >= a.right_from && h <= a.right_to && i % a.period == 0)
        wing(a, boss.x + 80, -i * a.turn);
    if (i == 0) {
        stage3::ring(4, 0, 0, boss.x, boss.y, a.r, uniform(-PI, PI), a.u);
        se_flag[SE_ESHOT] = 1;
    }
    if (i == a.cycle / 2) stage3::move_r(72, 312, 56, 140, 50, 45);
}

extern const attack_t atk_wing_spirals = {
    .kind = ATTACK_NORMAL_SHARED,
    .hp = 124500,
    .time = 3900,
    .routine = wing_spirals,
};
