// The stage's last spell card: breath fans bloom around an aim in a growing number of directions,
// with aimed rings between the blooms.
#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/attacks/stage2/breath_fan.h"
#include "boss/bshot.h"

namespace {

// One row per difficulty, picked by difficulty_row(). sigma is the fan spacing handed to
// breath_fan, and ring_layer is stored in each ring bullet's work[2].
struct consts_t {
    int cycle;
    int breath_until;          // last cycle frame of the breath
    int grow_every;            // one more fan every so many frames of the attack
    int fans_first, fans_max;  // fans at first and at most
    double sigma;
    double v;
    int ring_every;
    int ring_n;
    double ring_speed;
    double accel;
    int ring_kind, ring_layer;
};

constexpr consts_t table[4] = {
    {260, 159, 240, 3, 5, 0.04986655005698096, 1.8, 26, 20, 2.4, 0.055, 1, 1},
    {252, 167, 240, 3, 6, 0.04986655005698096, 2.0, 18, 24, 2.8, 0.06, 1, 1},
    {240, 167, 216, 3, 7, 0.05722390990145357, 2.3, 12, 30, 3.4, 0.065, 1, 1},
    {216, 167, 216, 5, 8, 0.06346651825433941, 2.7, 12, 12, 4.2, 0.07, 3, 0},
};

// With breath_m this gives m = 82 - |d - 84|, which is positive only for d from 3 to 165. Row 0
// stops at d = 159, where m is 7, so its last fans are already narrowing.
constexpr int BREATH_CENTRE = 84;
// The state breath_fan gives its glows, and the only state the acceleration loop touches.
constexpr int BREATH = 1;

}  // namespace

static void breath_bloom() {
    const consts_t& k = table[difficulty_row()];
    open_after(0);
    const int c = bshot.cnt;
    const int d = c % k.cycle;

    if (d == 0) {
        bshot.draw_mode = 1;
        // Every fan of a cycle centres on the aim taken at the cycle's first frame.
        bshot.var[0] = aim_from(boss.x, boss.y);
    }
    if (d == 3) se_flag[SE_BOMB] = 1;

    if (d >= 1 && d <= k.breath_until && d % 3 == 0) {
        // Fan count grows with the whole attack's frame count, not the cycle's. On row 0, c = 480
        // gives 480 / 240 + 3 = 5, which is its maximum.
        int n = c / k.grow_every + k.fans_first;
        if (n > k.fans_max) n = k.fans_max;
        const int m = breath_m(d, BREATH_CENTRE);
        for (int j = 0; j < n; j++)
            breath_fan(boss.x, boss.y, bshot.var[0] + j * 2 * PI / n, k.sigma, m, k.v);
    }

    // d >= 0 keeps out negative counts. Each ring takes a fresh aim every ring_every frames of the
    // cycle, so one ring falls on d = 0 alongside the bloom.
    if (d >= 0 && d % k.ring_every == 0) {
        const double aim = aim_from(boss.x, boss.y);
        for (int i = 0; i < k.ring_n; i++) {
            const int s = bshot_add(k.ring_kind, 0, 0, boss.x, boss.y, aim + i * 2 * PI / k.ring_n,
                                    k.ring_speed);
            if (s >= 0) bshot.bullet[s].work[2] = k.ring_layer;
        }
        se_flag[SE_ESHOT] = 1;
    }

    for (int i = 0; i < BSHOT_BULLET_MAX; i++) {
        bullet_t& b = bshot.bullet[i];
        // Glows speed up over their first 40 frames: row 0 goes from 1.8 to 1.8 + 40 × 0.055 =
        // 4.0.
        if (b.flag == 0 || b.cnt < 0 || b.state != BREATH || b.cnt >= 40) continue;
        b.speed += k.accel;
    }
}

extern const attack_t atk_breath_bloom = {
    .kind = ATTACK_SPELL,
    .hp = 22500,
    .time = 3300,
    .id = 9,
    .name = {"Deep Bell \"Toll of Lost Ships\"", "Deep Bell \"Sailors' Knell\"",
             "Deep Bell \"Fleet Requiem\""},
    .routine = breath_bloom,
    .drop = {.first = 3, .points = 15, .powers = 11},
};
