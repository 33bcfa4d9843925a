// One frame of the side-familiar scheme of the boss's two familiar normal attacks.
#include "boss/attacks/stage2/sine_wave_familiars_scheme.h"

#include <cmath>

#include "assets/sound.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_math.h"

namespace {
// Rings carry state 1 and shed pairs carry state 0, so only ring bullets brake.
constexpr int RING_STATE = 1;
constexpr int BRAKE_UNTIL = 40;
}  // namespace

void sine_wave_familiars_step(const sine_wave_familiars_t& k) {
    const int c = bshot.cnt;

    // A pair leaves together, one heading left (π) and one heading right (0).
    if (c >= 0 && c % k.launch_every == 0) {
        familiar_add(1, 0, boss.x, boss.y, PI, k.launch_speed);
        familiar_add(1, 0, boss.x, boss.y, 0, k.launch_speed);
        se_flag[SE_SUZU] = 1;
    }

    for (int i = 0; i < FAMILIAR_MAX; i++) {
        const familiar_t& f = familiar[i];
        if (f.flag == 0 || f.cnt % k.fire_mod != k.fire_at) continue;
        // Sway follows the attack's frame count, not the familiar's age, so all familiars firing
        // on one frame bend alike.
        const double sway = pm::sin(c * k.sway_rate) * k.sway;
        // One bullet goes out on each side, across the familiar's heading.
        for (int side = 1; side >= -1; side -= 2) {
            const double speed = k.shed_speed + uniform(-k.shed_spread, k.shed_spread);
            bshot_add(8, 0, 0, f.x, f.y, f.angle + side * PI / 2 + sway, speed);
        }
        se_flag[SE_ESHOT] = 1;
    }

    if (c >= 0 && c % k.ring_every == 0) {
        const double aim = aim_from(boss.x, boss.y);
        for (int i = 0; i < k.ring_n; i++)
            bshot_add(k.ring_kind, k.ring_color, RING_STATE, boss.x, boss.y,
                      aim + i * 2 * PI / k.ring_n, k.ring_speed);
        se_flag[SE_ESHOT] = 1;
    }
    for (int i = 0; i < BSHOT_BULLET_MAX; i++) {
        bullet_t& b = bshot.bullet[i];
        // Rings brake over their first 40 frames. On row 0 of the small-ring attack, speed falls
        // from 3.02 to 3.02 - 40 × 0.036 = 1.58.
        if (b.flag == 0 || b.cnt < 0 || b.state != RING_STATE || b.cnt >= BRAKE_UNTIL) continue;
        b.speed -= k.ring_brake;
    }

    // The glide starts on ring frames, after the ring's aim was taken from the boss's old
    // position.
    if (c >= 0 && c % k.ring_every == 0) boss_move_random(64, 56, 320, 140, k.move_dist, 45);
}
