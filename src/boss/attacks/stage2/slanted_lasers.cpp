// Mid-boss normal attack: a burst of slanted lasers that grow, send a twin and fly off, over
// aimed rings that turn a little with every volley.
#include <cmath>

#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/bshot.h"
#include "core/play_math.h"
#include "core/play_rand.h"
#include "field/laser.h"

namespace {

struct consts_t {
    int cycle;
    int n;          // lasers per frame of the burst, bullets per ring
    double wobble;  // spread of a laser's place on its circle
    double offset;  // turn of the whole burst
    double jitter;  // spread of a laser's heading
    double slant;   // heading turned by this many half turns off the radius
    double turn;    // turn of the ring per volley
    double v;       // ring speed
    double grow;    // laser growth per frame, then its flying speed
};

constexpr consts_t table[4] = {
    {210, 10, PI / 40, PI / 10, PI / 45, 0.41, 2 * PI / 25, 2.0, 3.2},
    {210, 12, PI / 50, PI / 12, PI / 60, 0.41, PI / 15, 2.25, 3.6},
    {192, 14, PI / 40, 0, PI / 55, 0.392, PI / 17.5, 2.65, 4.1},
    {180, 16, PI / 40, 0, PI / 50, 0.413, PI / 20, 3.1, 4.8},
};

constexpr int OPENING = 60;
constexpr int GROW_UNTIL = 72;  // laser age at which growth stops and flight begins
constexpr int TWIN_AT = 40;     // laser age at which a first laser sends its twin
constexpr double WIDTH = 10.5, HIT_WIDTH = 0.85;

}  // namespace

static void slanted_lasers() {
    const consts_t& k = table[difficulty_row()];
    open_after(OPENING);
    const int c = bshot.cnt;
    const int t = c % k.cycle;

    if (t >= 40 && t <= 44) {
        for (int i = 0; i < k.n; i++) {
            const double d = uniform(-k.wobble, k.wobble) + i * 2 * PI / k.n + k.offset;
            int b = 2 * play_rand(1) - 1;  // drawn even when the frame fixes the side
            if (t == 40) b = 1;
            if (t == 41) b = -1;
            const double j = uniform(-k.jitter, k.jitter);
            laser_spawn(0, 2, 0, boss.x + 80 * pm::cos(d), boss.y + 80 * pm::sin(d),
                        d + b * PI * k.slant + j, 0, 0, WIDTH, HIT_WIDTH);
        }
        se_flag[SE_LASER] = 1;
    }

    if (t >= 0 && t % 10 == 0 && t < 120) {
        if (t == 0) bshot.var[0] = aim_from(boss.x, boss.y);
        for (int i = 0; i < k.n; i++)
            bshot_add(3, 5, (t % 20) / 10, boss.x, boss.y,
                      bshot.var[0] + i * 2 * PI / k.n + (t / 10) * k.turn, k.v);
    }

    for (int i = 0; i < LASER_MAX; i++) {
        laser_t& l = laser[i];
        if (l.flag == 0 || l.cnt <= 0) continue;
        if (l.cnt < GROW_UNTIL) l.length += k.grow;
        if (l.cnt == GROW_UNTIL) l.speed = k.grow;
        // The twin starts where the first one stands; being new, it is not grown this frame.
        if (l.cnt == TWIN_AT && l.tag == 0)
            laser_spawn(0, 2, 1, l.x, l.y, l.angle, 0, 0, WIDTH, HIT_WIDTH);
    }
}

extern const attack_t atk_slanted_lasers = {
    .kind = ATTACK_NORMAL_SHARED,
    .hp = 106000,
    .time = 2400,
    .routine = slanted_lasers,
};
