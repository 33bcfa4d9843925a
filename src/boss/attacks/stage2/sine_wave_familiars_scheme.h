// The scheme shared by the boss's two familiar normal attacks: ring familiars flying out to both
// sides, each shedding a pair of bullets across its path that sway with a sine, under aimed rings.
#pragma once

struct sine_wave_familiars_t {
    int launch_every;       // a pair of familiars leaves the boss every so many frames
    double launch_speed;    // of the familiars
    int fire_mod, fire_at;  // a familiar fires when its age mod fire_mod is fire_at
    double sway_rate;       // of the sine, per frame of the attack
    double sway;
    double shed_speed, shed_spread;
    int ring_every;  // aimed ring and glide
    int ring_kind, ring_color;
    int ring_n;
    double ring_speed;
    double ring_brake;  // speed lost per frame over the ring's first 40 frames
    double move_dist;
};

void sine_wave_familiars_step(const sine_wave_familiars_t& k);
