// Extra boss, first spell card: dense double rings that spread, come to rest and then flow as a
// whole toward the player, with aimed single shots throughout.
#include <cmath>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/bshot.h"
#include "core/play_math.h"

namespace {

constexpr int cycle = 329;
constexpr int ring_n = 112;
constexpr double ring_speed = 2.6, aimed_speed = 3;
constexpr double pull = 0.06;

bool ring_frame(int t) {
    return t == 0 || t == 100 || t == 125 || (t >= 200 && t <= 240 && t % 10 == 0);
}

}  // namespace

static void flowing_rings() {
    const int c = bshot.cnt;
    const int t = c % cycle;
    open_after(60);
    // An aimed shot every eight frames of the cycle, up to 30° either side of the player.
    if (t % 8 == 1) {
        const double a = aim_from(boss.x, boss.y) + uniform(-PI / 6, PI / 6);
        bshot_add(0, 7, 0, boss.x, boss.y, a, aimed_speed);
    }
    if (ring_frame(t)) {
        // Each ring frame fires 2 × 112 = 224 bullets; the state, 1 or 2, picks the braking
        // profile below.
        for (int spin = 1; spin <= 2; spin++)
            for (int k = 0; k < ring_n; k++) {
                const int i =
                    bshot_add(5, 0, spin, boss.x, boss.y, k * 2 * PI / ring_n, ring_speed);
                if (i >= 0) bshot.bullet[i].spin = spin;
            }
        se_flag[SE_ESHOT] = 1;
    }
    const double phi = aim_from(boss.x, boss.y);
    for (bullet_t& b : bshot.bullet) {
        if (!b.flag || b.cnt < 0) continue;
        const int n = b.cnt;
        if (b.state == 0 && n > 15 && n <= 30) b.speed -= 0.11;
        // States 1 and 2 both lose 2.6 in all (10 × 0.26, 20 × 0.13), so every ring bullet is at
        // about rest by frame 50.
        if (b.state == 1 && n > 40 && n <= 50) b.speed -= 0.26;
        if (b.state == 2 && n > 30 && n <= 50) b.speed -= 0.13;
        // From frame 51 to 99 each ring bullet gains 0.06 a frame along one direction shared by
        // all, the boss-to-player heading, so the rested rings drift as a whole; 49 frames add
        // about 2.94.
        if ((b.state == 1 || b.state == 2) && n > 50 && n < 100)
            set_heading_speed(b, pm::cos(b.angle) * b.speed + pull * pm::cos(phi),
                              pm::sin(b.angle) * b.speed + pull * pm::sin(phi));
    }
}

extern const attack_t atk_flowing_rings = {
    .kind = ATTACK_SPELL_SHARED,
    .hp = 15000,
    .time = 6300,
    .id = 3,
    .name = {"High Water \"Spring Tide Surge\""},
    .routine = flowing_rings,
    .drop = {.first = 3, .points = 15, .powers = 11},
    .guard = ATTACK_GUARD_SHIELD,
};
