// Boss spell card: invisible emitters leave the boss in a star and sway out, laying trails of
// standing glow bullets that all start to drift together later.
#include "boss/attack.h"
#include "boss/attacks/stage3/volley.h"
#include "core/play_math.h"
#include "core/play_rand.h"

namespace {

struct swaying_trails_t {
    int m;         // emitters per direction set
    bool twin;     // a second set turned by pi/8 (not on Easy)
    double accel;  // a
};

constexpr swaying_trails_t table[4] = {
    {5, false, 0.046},
    {3, true, 0.049},
    {4, true, 0.052},
    {5, true, 0.055},
};

constexpr int odd_ids = 290;  // emitters of odd cycles have ids from here and sway the other way

}  // namespace

static void swaying_trails() {
    const swaying_trails_t& a = table[difficulty_row()];
    const int c = bshot.cnt;
    const int t = c % 290;
    open_after(120);

    if (t == 0) {
        const int r = play_rand(59);
        const double e = uniform(-PI, PI);
        const int id = r + c % 580;
        for (int i = 0; i < a.m; i++) {
            familiar_add(0, id, boss.x, boss.y, i * 2 * PI / a.m + e, 2.58);
            if (a.twin) familiar_add(0, id, boss.x, boss.y, i * 2 * PI / a.m + e + PI / 8, 2.58);
        }
    }

    for (familiar_t& f : familiar) {
        if (f.flag == 0 || f.cnt <= 0) continue;
        const double sense = f.id < odd_ids ? 1 : -1;
        f.angle += pm::sin(f.cnt * PI / 96) * sense * PI / 144;
        if (f.cnt % 3 != 0 || f.y >= 464) continue;
        const double dx = pl.x - f.x, dy = pl.y - f.y;
        if (dx * dx + dy * dy <= 16 * 16) continue;
        bshot_add(9, 5, 0, f.x, f.y, sense * PI * f.cnt / 32 + f.id * PI / 60, 0);
        se_flag[SE_ESHOT] = 1;
    }

    for (bullet_t& b : bshot.bullet)
        if (stage3::steerable(b) && b.cnt >= 160 && b.cnt < 180) b.speed += a.accel;

    if (c >= 0 && c % 145 == 144) stage3::move_r(72, 312, 56, 140, 50, 45);
}

extern const attack_t atk_swaying_trails = {
    .kind = ATTACK_SPELL_SHARED,
    .hp = 29500,
    .time = 3900,
    .id = 12,
    .name = {"Light Sign \"Lamplit Vigil\"", "Light Sign \"Lamplighter Host\"",
             "Light Sign \"Legion of Lamps\""},
    .routine = swaying_trails,
    .drop = {.first = 3, .points = 15, .powers = 17},
};
