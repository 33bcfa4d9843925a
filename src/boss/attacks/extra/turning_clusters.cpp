// Extra mid-boss, normal attack: ten twelve-bullet clusters around the aim that curl for a while
// and then fly straight.
#include <cmath>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_math.h"

namespace {

constexpr int period = 86;
constexpr double turn = PI / 280;
constexpr int curl_frames = 210;
constexpr double slow_speed = 2.3, fast_speed = 3.1;

// 120 bullets: ten clusters (circles of twelve, radius 20) spread evenly around the aim.
void clusters(int color, int state, double theta, double speed) {
    for (int i = 0; i < 120; i++) {
        const double r = (i % 12) * PI / 6;
        bshot_add(2, color, state, boss.x + 20 * pm::cos(r), boss.y + 20 * pm::sin(r),
                  theta + (i / 12) * PI / 5, speed);
    }
}

}  // namespace

static void turning_clusters() {
    const int c = bshot.cnt;
    if (c < 0) return;
    open_after(0);
    if (c % period == 1) boss_move_random(60, 112, 324, 168, 50, 40);
    if (c % period == 0 || c % period == period / 2) {
        const bool second = c % period != 0;
        const double theta = aim_from(boss.x, boss.y);
        clusters(0, second ? 2 : 1, theta, slow_speed);
        clusters(5, 0, theta + (second ? PI / 10 : 0), fast_speed);
        se_flag[SE_ESHOT] = 1;
    }
    for (bullet_t& b : bshot.bullet) {
        if (!b.flag || b.cnt < 0 || (b.state != 1 && b.state != 2)) continue;
        if (b.cnt > curl_frames) {
            b.state = 0;
            continue;
        }
        b.angle += b.state == 1 ? turn : -turn;
    }
}

extern const attack_t atk_turning_clusters = {
    .kind = ATTACK_NORMAL_SHARED,
    .hp = 125000,
    .time = 3900,
    .routine = turning_clusters,
};
