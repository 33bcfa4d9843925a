// Boss spell card: big bullets leave the boss and drop standing lanterns along their path; when
// one reaches a side or the top it turns toward the player and drops lanterns of another colour.
#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"

namespace {

struct consts_t {
    int every;
    double v;
    int drop_every;
    int graze_until;  // standing lanterns can be grazed until this age
};

constexpr consts_t table[4] = {
    {49, 2.0, 18, 144},
    {42, 2.4, 15, 135},
    {35, 2.9, 12, 120},
    {28, 3.5, 10, 120},
};

constexpr int STANDING = 0, OUTBOUND = 1, RETURNING = 2;

}  // namespace

static void lantern_droppers() {
    const consts_t& k = table[difficulty_row()];
    open_after(0);
    const int c = bshot.cnt;

    if (c >= 0 && c % k.every == 0) {
        se_flag[SE_ESHOT] = 1;
        const double angle = c % (8 * k.every) == 0 ? aim_from(boss.x, boss.y) : uniform(-PI, PI);
        bshot_add(4, 0, OUTBOUND, boss.x, boss.y, angle, k.v);
    }

    for (int i = 0; i < BSHOT_BULLET_MAX; i++) {
        bullet_t& b = bshot.bullet[i];
        if (b.flag == 0 || b.cnt < 0) continue;
        if (b.state > STANDING) {
            if (b.cnt % k.drop_every == 0) {
                if (b.work[0] == 0)
                    bshot_add(9, 5, STANDING, b.x, b.y, b.angle, 0);
                else
                    bshot_add(8, 0, STANDING, b.x, b.y, b.angle, 0);
                se_flag[SE_ESHOT] = 1;
            }
            // Leaving through the bottom is leaving for good.
            if (b.state == OUTBOUND && (b.x < 0 || b.x > FIELD_W || b.y < 0) && b.y < FIELD_H) {
                b.angle = aim_from(b.x, b.y);
                b.work[0] = 1;
                b.state = RETURNING;
                se_flag[SE_SUZU] = 1;
            }
        } else if (b.state == STANDING && b.cnt > k.graze_until) {
            b.graze = 1;
        }
    }

    if (c >= 0 && c % (4 * k.every) == 0) boss_move_random(64, 56, 320, 140, 50, 45);
}

extern const attack_t atk_lantern_droppers = {
    .kind = ATTACK_SPELL_SHARED,
    .hp = 24500,
    .time = 3000,
    .id = 7,
    .name = {"Echo Sign \"Tolling Sea Wall\"", "Echo Sign \"Every Wall Tolls\"",
             "Echo Sign \"Harbour Answers\""},
    .routine = lantern_droppers,
    .drop = {.first = 3, .points = 10, .powers = 12},
};
