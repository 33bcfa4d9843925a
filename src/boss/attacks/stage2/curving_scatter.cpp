// Mid-boss spell card: scattered bullets curving six ways by their state, with bursts of lasers
// in random directions that grow and then fly off.
#include "assets/sound.h"
#include "boss/attack.h"
#include "boss/attack_kit.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/play_rand.h"
#include "field/laser.h"

namespace {

struct consts_t {
    int period;
    int per_volley;
    double v;
    int lasers;   // per even frame
    double grow;  // per frame, then the flying speed
    int grow_until;
    double turn;  // turn of even states one way, odd states the other
    double bend;  // extra turn per pair of states
};

constexpr consts_t table[4] = {
    {7, 2, 1.55, 2, 2.4, 53, 0.012981787824751241, 0.0024240684055476854},
    {6, 2, 1.7, 3, 2.6, 52, 0.014279966607226365, 0.002644438260597475},
    {5, 2, 1.95, 4, 2.9, 50, 0.01586662956358485, 0.002644438260597475},
    {4, 2, 2.2, 5, 3.2, 48, 0.017453292519943334, 0.0029088820866572224},
};

constexpr int OPENING = 120;
constexpr int CYCLE = 128;
constexpr int CURVE_UNTIL = 150;

}  // namespace

static void curving_scatter() {
    const consts_t& k = table[difficulty_row()];
    open_after(OPENING);
    const int t = bshot.cnt % CYCLE;

    if (t == 40) boss_move_random(96, 84, 288, 140, 30, 45);

    if (t >= 0 && t % k.period == 0 && t <= 95) {
        for (int i = 0; i < k.per_volley; i++) {
            const double angle = uniform(-PI, PI);
            const int state = play_rand(5);
            bshot_add(3, 2, state, boss.x, boss.y, angle, k.v);
        }
        se_flag[SE_ESHOT] = 1;
    }

    if (t >= 0 && t % 2 == 0 && t > 95) {
        for (int i = 0; i < k.lasers; i++)
            laser_spawn(0, 4, 0, boss.x, boss.y, uniform(-PI, PI), 0, 0, 10.5, 0.85);
        se_flag[SE_LASER] = 1;
    }
    for (int i = 0; i < LASER_MAX; i++) {
        laser_t& l = laser[i];
        if (l.flag == 0) continue;
        if (l.cnt > 0 && l.cnt < k.grow_until) l.length += k.grow;
        if (l.cnt == k.grow_until) l.speed = k.grow;
    }

    for (int i = 0; i < BSHOT_BULLET_MAX; i++) {
        bullet_t& b = bshot.bullet[i];
        if (b.flag == 0 || b.cnt < 0 || b.cnt >= CURVE_UNTIL) continue;
        const int e = b.state % 2 == 0 ? 1 : -1;
        const int a = b.state / 2;
        b.angle += e * k.turn - a * k.bend;
    }
}

extern const attack_t atk_curving_scatter = {
    .kind = ATTACK_SPELL_SHARED,
    .hp = 21000,
    .time = 2400,
    .id = 4,
    .name = {"Paper Sign \"Night-Wind Cranes\"", "Paper Sign \"Thousand Cranes\"",
             "Paper Sign \"Gale of Cranes\""},
    .routine = curving_scatter,
    .drop = {.first = 8, .points = 10, .powers = 8},
};
