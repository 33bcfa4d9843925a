// Mid-boss opener: a five-pointed star of big bullets that turns one way and then the other,
// under fans of small bullets drawn on top.
#include "boss/attack.h"
#include "boss/attacks/stage3/volley.h"

namespace {

struct turning_stars_t {
    int cycle;            // Y
    int sweep;            // first sweep frames T (also when the fans start and the glide frame)
    int period;           // star period P
    int second_phase;     // frame of the period the second sweep fires on
    double turn1, turn2;  // star turn per frame of the two sweeps
    double v;             // star speed
    int fan_period;       // Q
    int fan_shift;        // Hard's fans run this many frames ahead of their period
    double fan_turn;      // kappa: fan turn per volley
    int groups, members;
    double spacing;  // sigma
    double w;        // fan speed
};

constexpr double star_turn = 0.32057067893773467;

constexpr turning_stars_t table[4] = {
    {360, 90, 8, 2, -star_turn / 2.65, star_turn / 2.65, 2.2, 18, 0, 0.9726370855514022, 5, 3,
     PI / 100, 1.45},
    {360, 90, 6, 0, -star_turn / 2.4, star_turn / 2.4, 2.5, 15, 0, 0.8105309046261685, 6, 3,
     PI / 100, 1.6},
    {364, 92, 4, 2, star_turn / 1.325, -star_turn / 1.325, 2.9, 12, 4, 0.8105309046261685, 6, 5,
     0.023799944345377275, 1.8},
    {360, 90, 3, 0, star_turn, -star_turn, 3.3, 9, 0, 0.6314601233715499, 7, 5, PI / 120, 2.1},
};

void star(double base, double speed) {
    for (int k = 0; k < 5; k++) bshot_add(4, 1, 0, boss.x, boss.y, base + k * 2 * PI / 5, speed);
    se_flag[SE_ESHOT] = 1;
}

}  // namespace

static void turning_stars() {
    const turning_stars_t& a = table[difficulty_row()];
    const int c = bshot.cnt;
    const int t = c % a.cycle;
    const int half = a.cycle / 2;
    open_after(60);

    if (t == 0) {
        bshot.var[0] = uniform(-PI, PI);
        bshot.draw_mode = 1;
    }
    if (t >= 0 && t < a.sweep && t % a.period == 0) star(bshot.var[0] + a.turn1 * t, a.v);
    if (t >= half && t < half + 90 && t % a.period == a.second_phase)
        star(bshot.var[0] + a.turn2 * t, a.v);

    if (c >= a.sweep && (t + a.fan_shift) % a.fan_period == 0) {
        for (int i = 0; i < a.groups; i++) {
            const double base = i * 2 * PI / a.groups + (c / a.fan_period) * a.fan_turn;
            for (int j = 0; j < a.members; j++) {
                const int s = bshot_add(5, 0, 0, boss.x, boss.y,
                                        base + (j - (a.members - 1) / 2.0) * a.spacing, a.w);
                if (s >= 0) bshot.bullet[s].work[2] = 1;
            }
        }
        se_flag[SE_ESHOT] = 1;
    }
    if (t >= 0 && t % half == a.sweep) stage3::move_r(96, 288, 56, 120, 50, 45);
}

extern const attack_t atk_turning_stars = {
    .kind = ATTACK_NORMAL_SHARED,
    .hp = 70000,
    .time = 3000,
    .routine = turning_stars,
};
