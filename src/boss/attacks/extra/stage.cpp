// The Extra stage: Hozuki unbound as the mid-boss, Mizuchi as the boss.
// Each attack is defined beside its routine in its own file; this list gives the fights their
// order.
#include "boss/attack.h"

extern const attack_t atk_aimed_rings;
extern const attack_t atk_bouncing_clusters;
extern const attack_t atk_bouncing_clusters_again;
extern const attack_t atk_charging_flight;
extern const attack_t atk_clearing_rain;
extern const attack_t atk_clusters_and_bars;
extern const attack_t atk_flower_familiars;
extern const attack_t atk_flowing_rings;
extern const attack_t atk_fountain;
extern const attack_t atk_laser_wheel;
extern const attack_t atk_outward_spirals;
extern const attack_t atk_photograph_finale;
extern const attack_t atk_rain_star_lasers;
extern const attack_t atk_scattered_cross;
extern const attack_t atk_slanting_curtains;
extern const attack_t atk_stacked_rings;
extern const attack_t atk_stacked_rings_again;
extern const attack_t atk_turning_clusters;
extern const attack_t atk_unwinding_arms;
extern const attack_t atk_unwinding_arms_again;
extern const attack_t atk_wavy_columns;

namespace {

const attack_t* const mid[] = {
    &atk_turning_clusters,   // 0: ten twelve-bullet clusters that curl, then fly straight
    &atk_laser_wheel,        // 1: thirty-six lasers round the boss, a stream sweeping between
    &atk_slanting_curtains,  // 2: three edge streams whose slant sweeps, ringed balls aimed
    &atk_scattered_cross,    // 3: a cross of standing bullets that slowly dissolves
};
const attack_t* const boss[] = {
    &atk_unwinding_arms,           // 4: two arms unwinding, large bullets and braking rosettes
    &atk_flowing_rings,            // 5: dense rings stop, then flow toward the player
    &atk_bouncing_clusters,        // 6: twelve-point clusters bouncing once off the edges
    &atk_rain_star_lasers,         // 7: braking rain at the sides, turning five-point lasers above
    &atk_stacked_rings,            // 8: aimed rings at four speeds
    &atk_outward_spirals,          // 9: sets of thirteen placed on spirals turning both ways
    &atk_unwinding_arms_again,     // 10: two arms unwinding, large bullets and braking rosettes
    &atk_wavy_columns,             // 11: bullets driven into wavy columns, then aimed
    &atk_bouncing_clusters_again,  // 12: twelve-point clusters bouncing once off the edges
    &atk_flower_familiars,         // 13: a turning flower stream, familiars firing from a fan
    &atk_stacked_rings_again,      // 14: aimed rings at four speeds
    &atk_fountain,                 // 15: a swinging upward fan and a falling fountain
    &atk_aimed_rings,              // 16: quick aimed rings of thirty-six
    &atk_charging_flight,          // 17: (survival) crossings with a rising trail, then streaks
    &atk_clearing_rain,            // 18: (survival) rain in stages, large balls clearing their way
    &atk_clusters_and_bars,        // 19: split rings, falling clusters, descending laser bars
    &atk_photograph_finale,        // 20: (survival) the scripted last card with the camera
};

}  // namespace

extern const stage_attacks_t extra_attacks = {
    .mid = {.kind = 6, .arrival = 6100, .attacks = mid},
    .boss = {.kind = 5, .arrival = 10490, .attacks = boss},
};
