// Boss normal attack in three alternating phases (curling pairs, tumbling rings, a dense
// backward ring); the boss can only be hurt in a short window after each phase.
#include "boss/attack.h"
#include "boss/attacks/stage3/volley.h"

namespace {

struct guarded_phases_t {
    int pa, na;
    double va;
    int nb;
    double slower;  // Hard and Lunatic: the second aimed ring is this much slower (0: none)
    int pb, nc;
    double vb;
    int pc, nd;
    double vc;
    double m1, m2;       // glide lengths
    int f1, f2;          // glide frames
    double brake;        // states 3 and 4: speed lost per frame early on
    double early, late;  // their turn: G/early per frame, then G/(late*cnt)
};

constexpr guarded_phases_t table[4] = {
    {5, 12, 2.4, 9, 0, 40, 18, 3.6, 12, 36, 2.8, 40, 25, 40, 30, 0.03, 204, 3.4},
    {5, 15, 2.5, 13, 0, 36, 20, 3.8, 8, 48, 3.3, 40, 25, 40, 30, 0.03, 204, 3.4},
    {4, 17, 2.65, 9, 0.55, 33, 22, 4.3, 7, 56, 3.8, 50, 30, 45, 35, 0.04, 204, 3.4},
    {4, 19, 2.8, 13, 0.6, 30, 24, 4.8, 6, 64, 4.3, 50, 30, 45, 35, 0.04, 180, 3},
};

// Each phase has its own clock over the 1380-frame cycle; the windows open and shut on them.
constexpr int cycle = 1380;
constexpr int one_shift = 1260, two_shift = 792, three_shift = 252;
// A held curling bullet has looped out and back across the field well before this age (at most
// about 370 frames in play, 560 at the slowest speed in theory). Letting go of it then removes it
// once off the field; held for ever, the stray ones would fill the bullet pool within three
// cycles and later volleys would silently not be fired.
constexpr int hold_until = 600;

void set_open(bool open) {
    boss.invincible = open ? 0 : 1;
    boss.state = open ? BOSS_NORMAL : BOSS_UNTOUCHABLE;
}

}  // namespace

static void guarded_phases() {
    const guarded_phases_t& a = table[difficulty_row()];
    const int c = bshot.cnt;
    if (c == 0) {
        bshot.draw_mode = 1;
        boss.invincible = 0;
    }
    const int d = (c + one_shift) % cycle;
    const int e = (c + two_shift) % cycle;
    const int f = (c + three_shift) % cycle;

    if (d == 288 || e == 360 || f == 192) set_open(true);
    if (d == 408 || e == 480 || f == 312) set_open(false);
    if (d == 369 || e == 441 || f == 273) se_flag[SE_CHARGE] = 1;
    if ((d >= 369 && d < 389) || (e >= 441 && e < 461) || (f >= 273 && f < 293))
        stage3::charge_to_boss();

    if (d < 200 && d % a.pa == 0) {
        for (int i = 0; i < a.na; i++) {
            const double angle = PI / 2 + i * 2 * PI / a.na;
            bshot_add(11, 5, 1, boss.x, boss.y, angle, a.va);
            const int s = bshot_add(11, 5, 2, boss.x, boss.y, angle, a.va);
            if (s >= 0) bshot.bullet[s].work[1] = 1;
        }
        se_flag[SE_ESHOT] = 1;
    }
    const bool aimed_rings = d < 288 && d % 72 == 0;
    if (aimed_rings) {
        const double aim = aim_from(boss.x, boss.y);
        stage3::ring(4, 0, 0, boss.x, boss.y, a.nb, aim, a.va);
        if (a.slower > 0)
            stage3::ring(4, 0, 0, boss.x, boss.y, a.nb, aim + PI / a.nb, a.va - a.slower);
        se_flag[SE_ESHOT] = 1;
    }
    if (e < 360 && e % a.pb == 0) {
        const double r = uniform(-PI, PI);
        stage3::ring(4, 0, 3 + (e / a.pb) % 2, boss.x, boss.y, a.nc, r, a.vb);
        se_flag[SE_ESHOT] = 1;
    }
    if (f < 192 && f % a.pc == 0) {
        stage3::ring(11, 5, 0, boss.x, boss.y, a.nd, aim_from(boss.x, boss.y) + PI, a.vc);
        se_flag[SE_ESHOT] = 1;
    }

    if (aimed_rings || (f < 192 && f % 64 == 0)) stage3::move_r(72, 312, 56, 140, a.m1, a.f1);
    if (e < 360 && e % 180 == 0) stage3::move_r(72, 312, 56, 140, a.m2, a.f2);

    for (bullet_t& b : bshot.bullet) {
        if (!stage3::steerable(b)) continue;
        if (b.state == 2 && b.cnt == hold_until) b.work[1] = 0;
        if ((b.state == 1 || b.state == 2) && b.cnt < 250)
            b.angle += (b.state == 1 ? 1 : -1) * PI / 250;
        if (b.state == 3 || b.state == 4) {
            const double g = (b.state - 3.5) * 2 * PI;
            if (b.cnt < 60) {
                b.angle += g / a.early;
                b.speed -= a.brake;
            } else {
                b.angle += g / (a.late * b.cnt);
            }
        }
    }
}

extern const attack_t atk_guarded_phases = {
    .kind = ATTACK_NORMAL_SHARED,
    .hp = 146000,
    .time = 5400,
    .routine = guarded_phases,
};
