// Boss spell card: aimed stars of lasers shoot out, shrink into their tips, turn on the player
// and shoot again, while four circling emitters trail slow curved streams.
#include "boss/attack.h"
#include "boss/attacks/stage3/volley.h"

namespace {

// Holds one row of settings per difficulty. Lasers grow by g per frame until age a1 and then fly
// at g. From a2 to a3 they shrink by g. At a3 they stop and aim at the player, then regrow until
// a4 and fly again. Emitter bullets fly at w - q * pair.
struct folding_lasers_t {
    int laser_period;  // L
    int n;
    int period, b;  // P, emitter bullets per shot
    double offset;  // spacing of the two bullets of a shot (Hard and Lunatic)
    double d;       // D
    double w, q;
    double g;
    int a1, a2, a3, a4;
};

constexpr folding_lasers_t table[4] = {
    {168, 16, 4, 1, 0, 12, 1.15, 0.25, 2.64, 50, 55, 102, 150},
    {156, 18, 3, 1, 0, 10, 1.3, 0.3, 2.75, 48, 53, 98, 144},
    {138, 24, 4, 2, 1.7951958020513143, 16, 1.22, 0.3, 3.0, 44, 49, 90, 132},
    {120, 32, 3, 2, 4 * PI / 3, 14, 1.35, 0.35, 3.3, 40, 45, 82, 120},
};

}  // namespace

static void folding_lasers() {
    const folding_lasers_t& a = table[difficulty_row()];
    const int c = bshot.cnt;
    open_after(120);

    // Opens with four emitters. Ids 0 and 1 head down at 2.2, ids 2 and 3 head up at 3.5.
    if (c == 0) {
        familiar_add(1, 0, boss.x, boss.y, PI / 2, 2.2);
        familiar_add(1, 1, boss.x, boss.y, PI / 2, 2.2);
        familiar_add(1, 2, boss.x, boss.y, 3 * PI / 2, 3.5);
        familiar_add(1, 3, boss.x, boss.y, 3 * PI / 2, 3.5);
    }
    if (c >= 0 && c % a.laser_period == 0) {
        const double aim = aim_from(boss.x, boss.y);
        for (int k = 0; k < a.n; k++)
            laser_spawn(0, 2, 1, boss.x, boss.y, aim + k * 2 * PI / a.n, 0, 0, 10.5, 0.85);
        se_flag[SE_LASER] = 1;
    }

    for (familiar_t& f : familiar) {
        if (f.flag == 0) continue;
        // Even ids turn one way and odd ids the other. Ids 0–1 form pair 0 and ids 2–3 form pair
        // 1.
        const double s = f.id % 2 ? -1 : 1;
        const int pair = f.id / 2;
        // Over the first 70 frames this adds a half turn, then turns at half that rate.
        f.angle += f.cnt < 70 ? s * PI / 70 : s * PI / 140;
        if (f.cnt <= 69 || f.cnt % a.period != 0) continue;
        // The stream angle winds faster for pair 0. On Easy (d = 12) it turns by pi/24 per frame,
        // against pi/36 for pair 1.
        const double base = s * PI * f.cnt / (a.d * (pair + 2)) + PI / 2;
        for (int k = 0; k < a.b; k++) {
            // With two bullets per shot they sit offset/2 either side of base.
            const double off = a.b == 2 ? (k - 0.5) * a.offset : 0;
            bshot_add(2, pair + 4, 0, f.x, f.y, base + off, a.w - a.q * pair);
        }
        if (f.cnt % 2 == 0) se_flag[SE_ESHOT] = 1;
    }

    for (laser_t& l : laser) {
        if (!stage3::steerable(l) || l.tag != 1) continue;
        if (l.cnt < a.a1) l.length += a.g;
        if (l.cnt == a.a1) l.speed = a.g;
        if (l.cnt >= a.a2 && l.cnt < a.a3) l.length -= a.g;
        if (l.cnt == a.a3) {
            // With speed 0 the laser re-aims from where it stands before it regrows.
            l.angle = aim_from(l.x, l.y);
            l.speed = 0;
            se_flag[SE_SUZU] = 1;
        }
        if (l.cnt > a.a3 && l.cnt < a.a4) l.length += a.g;
        if (l.cnt == a.a4) l.speed = a.g;
    }
}

extern const attack_t atk_folding_lasers = {
    .kind = ATTACK_SPELL_SHARED,
    .hp = 36500,
    .time = 4500,
    .id = 13,
    .name = {"Lens Sign \"Prism Sweep\"", "Lens Sign \"Fresnel Sweep\"",
             "Lens Sign \"Fresnel Storm\""},
    .routine = folding_lasers,
    .drop = {.first = 3, .points = 18, .powers = 13},
};
