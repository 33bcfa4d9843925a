// Extra boss, normal attack (twice in the sequence): clusters of twelve points fired around the
// aim at two speeds; each bullet bounces once off the left, right or top edge and turns colour 0.
#include <cmath>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_math.h"

namespace {

constexpr int period = 75;
constexpr double speeds[2] = {1.6, 2.4};

// Reflects a bullet that has crossed the left, right or top edge; true when it bounced.
bool bounce(bullet_t& b) {
    if (b.x < 0) {
        b.x = -b.x;
        b.angle = PI - b.angle;
    } else if (b.x > 384) {
        b.x = 768 - b.x;
        b.angle = PI - b.angle;
    } else if (b.y < 0) {
        b.y = -b.y;
        b.angle = -b.angle;
    } else {
        return false;
    }
    return true;
}

}  // namespace

static void bouncing_clusters() {
    const int c = bshot.cnt;
    open_after(60);
    if (c % period == 0) {
        const double theta = aim_from(boss.x, boss.y);
        for (double v : speeds)
            for (int j = 0; j < 12; j++)
                for (int k = 0; k < 10; k++)
                    bshot_add(2, 5, 0, boss.x + 20 * pm::cos(j * PI / 6),
                              boss.y + 20 * pm::sin(j * PI / 6), theta + k * PI / 5, v);
        se_flag[SE_ESHOT] = 1;
    }
    if (c % period == 15) boss_move_random(72, 84, 312, 140, 50, 45);
    for (bullet_t& b : bshot.bullet) {
        if (!b.flag || b.cnt < 0 || b.state != 0 || !bounce(b)) continue;
        b.state = 1;
        b.color = 0;
        se_flag[SE_SUZU] = 1;
    }
    // The bounce chime rings at most every third frame.
    if (c % period % 3 != 0) se_flag[SE_SUZU] = 0;
}

extern const attack_t atk_bouncing_clusters = {
    .kind = ATTACK_NORMAL_SHARED,
    .hp = 104000,
    .time = 3600,
    .routine = bouncing_clusters,
};

extern const attack_t atk_bouncing_clusters_again = {
    .kind = ATTACK_NORMAL_SHARED,
    .hp = 108000,
    .time = 3600,
    .routine = bouncing_clusters,
};
