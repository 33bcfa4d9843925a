// Extra boss, sixth spell card: an upward fan that swings to and fro and a spray thrown up to the
// left, all pulled down by gravity into a fountain.
#include <cmath>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/attacks/extra/shared_steps.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_math.h"
#include "core/play_rand.h"

namespace {

constexpr double fan_speed = 2.5, spray_speed = 1.4;
constexpr double gravity = 0.03;
constexpr int fall_frames = 130, spray_fall_frames = 110;

}  // namespace

static void fountain() {
    const int c = bshot.cnt;
    open_after(60);
    if (c % 125 == 124) boss_move_random(96, 84, 288, 112, 50, 45);
    if (c % 4 == 0) {
        // The fan's centre swings about straight up by ±0.155π over 250 frames; ten bullets 18°
        // apart span ±81° round it.
        const double centre = 3 * PI / 2 + 0.155 * PI * pm::sin(c * 2 * PI / 250);
        for (int i = 0; i < 10; i++)
            bshot_add(9, 5, 0, boss.x, boss.y, centre + (i - 4.5) * PI / 10, fan_speed);
        se_flag[SE_ESHOT] = 1;
        se_flag[SE_SUZU] = 1;
    }
    // Spray fills the three frames in four with no fan, from frame 61; its state is odd, so never
    // the fan's 0.
    if (c > 60 && c % 4 != 0) {
        const double noise = uniform(-PI / 15, PI / 15);
        const int state = 2 * play_rand(10) + 1;
        // The base heading steps by π/24 a frame from 5π/4 (up-left) to 7π/4 (up-right) and
        // restarts every 13 frames, with ±12° noise.
        bshot_add(5, 4, state, boss.x, boss.y, 5 * PI / 4 + (c % 13) * PI / 24 + noise,
                  spray_speed);
    }
    for (bullet_t& b : bshot.bullet) {
        if (!b.flag || b.cnt < 0) continue;
        // Fan bullets feel gravity for 130 frames, spray bullets for 110 plus their state, e.g.
        // 117 for state 7, so the spray stops falling at staggered times.
        const int limit = b.state == 0 ? fall_frames : b.state + spray_fall_frames;
        if (b.cnt < limit) fall_by(b, gravity);
    }
}

extern const attack_t atk_fountain = {
    .kind = ATTACK_SPELL_SHARED,
    .hp = 40000,
    .time = 6300,
    .id = 8,
    .name = {"Trench Sign \"Abyssal Fountain\""},
    .routine = fountain,
    .drop = {.first = 3, .points = 12, .powers = 10},
    .guard = ATTACK_GUARD_SHIELD,
};
