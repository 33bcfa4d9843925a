// Boss spell card in phases by life and time: an unseen emitter sweeps the top edge dropping
// columns of bullets, two circling emitters fire aimed stars, and twin spirals join as the
// card wears down.
#include "boss/attack.h"
#include "boss/attacks/stage3/volley.h"
#include "core/play_math.h"

namespace {

struct top_edge_sweeper_t {
    int n0, n2, n3;  // big aimed rings: at the start, in phase 2, in phase 3
    double s;
    int period;  // P: spiral period (and the frames phase changes are taken on)
    double psi;
    double v1, v2, v3;  // spiral speeds (v2 0: none)
    int narrow;         // K: frames of the first, narrow half-sweep
    double alpha1, alpha2;
    int colour_step;  // frames per colour of the columns
    int a, b;
    double r0, r1, r2, dr;
    double u, brake;  // five-way speed, and its braking (D)
    int j, z;         // column and five-way periods
};

// clang-format off
constexpr top_edge_sweeper_t table[4] = {
    {20, 12, 15, 1.45, 5, PI / 180, 1.88, 0, 1.5, 59, PI / 60, 0.022682979448301808,
        24, 4, 2, 1.75, 2.35, 2.65, 0.15, 3.0, 0.055, 14, 112},
    {24, 15, 18, 1.5, 3, PI / 60, 2.17, 0, 1.87, 54, 0.05711986642890546, 0.02407350692405977,
        24, 4, 3, 1.7, 2.38, 2.89, 0.17, 3.6, 0.06, 12, 100},
    {28, 18, 22, 1.55, 5, PI / 180, 1.95, 2.35, 2.15, 54, 0.05711986642890546, 0.02564565431501878,
        30, 5, 3, 1.7, 2.6, 3.14, 0.18, 4.2, 0.07, 10, 90},
    {32, 20, 26, 1.6, 3, PI / 60, 2.2, 2.55, 2.375, 49, PI / 50, 0.027199936394716885,
        24, 5, 3, 1.8, 2.8, 3.4, 0.2, 4.8, 0.08, 8, 80},
};
// clang-format on

constexpr int boss_share_of_bar = 106000;  // the bar this card shares starts above this
constexpr int sweeper_id = 2;

void big_ring(int n, double s) {
    stage3::ring(4, 0, 0, boss.x, boss.y, n, aim_from(boss.x, boss.y), s);
    se_flag[SE_ESHOT] = 1;
}

void spiral_pair(int c, double psi, double v) {
    bshot_add(9, 5, 0, boss.x, boss.y, c * psi, v);
    bshot_add(9, 5, 0, boss.x, boss.y, -c * psi, v);
}

// A ring emitter that flies out, brakes and is carried along when the boss glides.
void circler(int id, double heading) {
    const int i = familiar_add(1, id, boss.x, boss.y, heading, 5);
    if (i >= 0) familiar[i].follow = 1;
}

void phase_to(int phase, int c, bool mark) {
    bshot.var[0] = phase;
    if (mark) bshot.var[1] = c;
    se_flag[SE_ESHOT] = 1;
}

}  // namespace

static void top_edge_sweeper() {
    const top_edge_sweeper_t& a = table[difficulty_row()];
    const int c = bshot.cnt;
    const double share = boss.hp_max - boss_share_of_bar;
    open_after(60);

    if (c == 0) {
        bshot.var[0] = bshot.var[1] = 0;
        familiar_add(0, sweeper_id, boss.x, 0, 0, 0);
        big_ring(a.n0, a.s);
        circler(0, 0);
        circler(0, PI);
        circler(1, PI / 4);
        circler(1, 3 * PI / 4);
    }

    // Phases move on only on the spiral's frames.
    if (c >= 0 && c % a.period == 0) {
        if (bshot.var[0] == 0 && boss.hp < 0.66 * share) phase_to(1, c, false);
        if (bshot.var[0] == 1 && boss.hp < 0.33 * share) phase_to(2, c, true);
        if (bshot.var[0] < 3 && boss.time <= 1799) phase_to(3, c, true);
    }
    const int since = c - static_cast<int>(bshot.var[1]);
    if (bshot.var[0] == 2 && since >= 0 && since % 180 == 0) big_ring(a.n2, a.s);
    if (bshot.var[0] == 3 && since >= 0 && since % 120 == 0) big_ring(a.n3, a.s);

    if (bshot.var[0] >= 1 && c > 50 && c % a.period == 0) {
        spiral_pair(c, a.psi, a.v1);
        if (a.v2 > 0) spiral_pair(c, a.psi, a.v2);
        if (bshot.var[0] == 3) spiral_pair(c, a.psi, a.v3);
    }

    for (familiar_t& f : familiar) {
        if (f.flag == 0) continue;
        if (f.id == sweeper_id) {
            if (f.cnt <= a.narrow)
                f.x = 96 + 96 * pm::cos(f.cnt * a.alpha1);
            else
                f.x = 192 + 192 * pm::cos((f.cnt + a.narrow + 1) * a.alpha2);
            if (f.cnt % a.j != 0) continue;
            const int colour = 6 - (f.cnt / a.colour_step) % 7;
            for (int k = 0; k < a.a; k++)
                bshot_add(0, colour, 0, f.x, f.y, PI / 2, a.r0 + k * a.dr);
            for (int k = 0; k < a.b; k++)
                bshot_add(1, colour, 0, f.x, f.y, PI / 2, a.r1 + k * a.dr);
            bshot_add(3, colour, 0, f.x, f.y, PI / 2, a.r2);
            se_flag[SE_SUZU] = 1;
            continue;
        }
        if (f.cnt < 50) f.speed -= 0.1;
        if (f.cnt > 50 && f.cnt % a.z == 0) {
            const double aim = aim_from(f.x, f.y);
            for (int k = 0; k < 5; k++) bshot_add(11, 7, 1, f.x, f.y, aim + k * 2 * PI / 5, a.u);
            se_flag[SE_ESHOT] = 1;
        }
    }
    for (bullet_t& b : bshot.bullet)
        if (stage3::steerable(b) && b.state == 1 && b.cnt < 32) b.speed -= a.brake;

    if (c >= 0 && c % 90 == 45) stage3::move_r(108, 276, 56, 84, 50, 45);
}

extern const attack_t atk_top_edge_sweeper = {
    .kind = ATTACK_SPELL_SHARED,
    .hp = 40000,
    .time = 5100,
    .id = 14,
    .name = {"Harbour Sign \"Keeper's Watch\"", "Harbour Sign \"Sleepless Watch\"",
             "Harbour Sign \"Sleepless Watch\""},
    .routine = top_edge_sweeper,
    .drop = {.first = 3, .points = 20, .powers = 24},
    .post_y = 56,  // high up: its columns fall from the top edge
};
