// Boss spell card: slow big orbs, aimed in turn, that sprinkle turning rings of small bullets
// as they cross the field (Hard and Lunatic add fast aimed rings that brake).
#include "boss/attack.h"
#include "boss/attacks/stage3/volley.h"

namespace {

struct orb_sprinklers_t {
    int cycle;       // Y
    double first_v;  // speed of the first orb, fired straight down
    int period;      // P: frames of an orb's cnt between its rings
    int r;
    double w;
    double delta;     // slows the rings' turning
    double accel;     // a
    int ring_period;  // Hard and Lunatic: frames between the fast rings (0: none)
    int ring_n;
    double ring_v;
};

constexpr orb_sprinklers_t table[4] = {
    {420, 1.7, 8, 8, 2.6, 14.2, 0.04, 0, 0, 0},
    {400, 1.7, 6, 12, 2.7, 14.2, 0.045, 0, 0, 0},
    {380, 2.0, 3, 4, 2.8, 8.8, 0.04, 95, 12, 5.1},
    {360, 2.0, 2, 4, 3.0, 6.0, 0.05, 60, 18, 5.4},
};

constexpr double ring_turn = 0.7662421106316587;

void orb(int state, double angle, double speed) {
    bshot_add(4, 3, state, boss.x, boss.y, angle, speed);
    se_flag[SE_ESHOT] = 1;
}

}  // namespace

static void orb_sprinklers() {
    const orb_sprinklers_t& a = table[difficulty_row()];
    const int c = bshot.cnt;
    const int t = c % a.cycle;
    open_after(60);

    if (c == 0)
        orb(1, PI / 2, a.first_v);
    else if (t == 0)
        orb(1, aim_from(boss.x, boss.y), 2);
    if (t == a.cycle / 2) orb(2, aim_from(boss.x, boss.y), 2);
    if (a.ring_period > 0 && c >= 0 && c % a.ring_period == 0)
        stage3::ring(3, 7, 3, boss.x, boss.y, a.ring_n, aim_from(boss.x, boss.y), a.ring_v);

    // New ring bullets land in free slots behind the orbs and are not steered until they move.
    for (bullet_t& b : bshot.bullet) {
        if (!stage3::steerable(b)) continue;
        const bool orb = b.state == 1 || b.state == 2;
        if (orb && b.y < 448 && b.cnt % a.period == 0) {
            const double turn = (b.state == 1 ? 1 : -1) * b.cnt * ring_turn / a.delta;
            for (int k = 0; k < a.r; k++)
                bshot_add(1, 2, 0, b.x, b.y, k * 2 * PI / a.r + turn, a.w);
            se_flag[SE_SUZU] = 1;
        }
        if (b.state == 0 && b.cnt < 20) b.speed -= 0.09;
        if (orb && b.cnt < 56) b.speed += a.accel;
        if (b.state == 3 && b.cnt < 40) b.speed -= 0.09;
    }

    if (t >= 0 && t % (a.cycle / 2) == a.cycle / 4) stage3::move_r(72, 312, 56, 168, 50, 45);
}

extern const attack_t atk_orb_sprinklers = {
    .kind = ATTACK_SPELL_SHARED,
    .hp = 21000,
    .time = 3600,
    .id = 11,
    .name = {"Lamp Sign \"Beacon in the Fog\"", "Lamp Sign \"Beacon Through Fog\"",
             "Lamp Sign \"Beacon Through Fog\""},
    .routine = orb_sprinklers,
    .drop = {.first = 3, .points = 12, .powers = 15},
};
