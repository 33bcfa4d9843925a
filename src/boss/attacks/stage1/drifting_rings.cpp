// Aimed drifting rings, one, then two, then three at a time, each volley with a plain ring; the
// boss drifts between volleys (the first boss's opening attack).
#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"

namespace {

struct volley_t {
    int n;         // ring members
    double delta;  // spread between the rings of the volley
    double v, w;   // drift and ring speed
};
struct consts_t {
    int Y, T2, T3;  // cycle and the frames of the second and third volleys
    volley_t one, two, three;
    int m;     // copies of each drifting ring
    int r;     // plain ring size
    double u;  // plain ring speed
};
// clang-format off
constexpr consts_t table[4] = {
    {384, 96, 192, {12, 0, 1.6, 0.35}, {12, 0.08055365778435385, 1.8, 0.38}, {10, PI / 18, 2.0, 0.4}, 3, 9, 1.6},
    {384, 96, 192, {12, 0, 1.7, 0.4},  {12, 0.10833078115826897, 2.0, 0.42}, {10, PI / 10, 2.2, 0.45}, 3, 12, 1.7},
    {352, 88, 176, {15, 0, 2.2, 0.5},  {16, 0.10833078115826897, 2.8, 0.52}, {14, PI / 10, 3.0, 0.55}, 3, 18, 2.25},
    {288, 72, 144, {18, 0, 2.5, 0.83333}, {20, 0.10833078115826897, 3.5, 0.84}, {18, PI / 10, 3.5, 0.88}, 4, 24, 2.5},
};
// clang-format on
constexpr double lunatic_slow = 1.75;  // Lunatic's second bullet at every plain-ring position
constexpr int easy_ring2 = 10, easy_ring3 = 12;

// A plain ring of n 2/5/0 at base + step * j; Lunatic doubles every position.
void plain_ring(const consts_t& k, int n, double base, double step) {
    for (int j = 0; j < n; j++) {
        const double a = base + step * j;
        bshot_add(2, 5, 0, boss.x, boss.y, a, k.u);
        if (difficulty_row() == 3) bshot_add(2, 5, 0, boss.x, boss.y, a, lunatic_slow);
    }
}

void drift(const consts_t& k, const volley_t& v, double theta) {
    drifting_ring(2, 0, 0, boss.x, boss.y, v.n, theta, v.v, v.w, k.m);
}

void after_volley() {
    se_flag[SE_ESHOT] = 1;
    boss_move_random(48, 56, 336, 168, 50, 45);
}

}  // namespace

static void drifting_rings() {
    const consts_t& k = table[difficulty_row()];
    const bool easy = difficulty_row() == 0;
    const int c = bshot.cnt;
    const int t = c % k.Y;
    open_after(0);
    if (t == 0) {
        const double theta = aim_from(boss.x, boss.y);
        drift(k, k.one, theta);
        plain_ring(k, k.r, theta, 2 * PI / k.r);
        after_volley();
    } else if (t == k.T2) {
        const double theta = aim_from(boss.x, boss.y);
        drift(k, k.two, theta - k.two.delta);
        drift(k, k.two, theta + k.two.delta);
        if (easy) {
            plain_ring(k, easy_ring2, theta, PI / 5);
        } else {
            plain_ring(k, k.r, theta + PI / k.r, 2 * PI / k.r);
        }
        after_volley();
    } else if (t == k.T3) {
        const double theta = aim_from(boss.x, boss.y);
        for (int i = 0; i < 3; i++) drift(k, k.three, theta + (i - 1) * k.three.delta);
        if (easy) {
            plain_ring(k, easy_ring3, theta, PI / 6);
        } else {
            plain_ring(k, k.r, theta, 2 * PI / k.r);
        }
        after_volley();
    }
}

extern const attack_t atk_drifting_rings = {
    .kind = ATTACK_NORMAL_SHARED,
    .hp = 94000,
    .time = 2100,
    .routine = drifting_rings,
};
