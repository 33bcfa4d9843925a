// Player shots: main shots, option volleys, character 1's laser pieces, homing, missiles, bursts.
#pragma once

#include "core/trig_cache.h"

constexpr int PSHOT_MAX = 200;
constexpr int PSHOT_KIND_N = 9;

struct pshot_t {
    int flag;  // 0 free, 1 flying, 2 spent and fading
    int kind;  // 0..8
    int cnt;
    int fade_cnt;
    int power;
    int by;      // option 0..3, -1 main shot
    int target;  // homing target enemy, -1 none
    double x, y, angle, speed;
};

extern pshot_t pshot[PSHOT_MAX];
// The cosine and sine of each shot's angle, kept while the angle stays (see trig_of).
extern trig_cache_t pshot_trig[PSHOT_MAX];

struct pshot_info_t {
    int power;  // -1: main shot, 150 - 10 * (power / 100)
    double speed;
    double radius;
};
extern const pshot_info_t pshot_info[PSHOT_KIND_N];

constexpr double PSHOT_LASER_LEN = 206;  // kind 4: length swept by the hit test

int pshot_spawn(int kind, int by, double x, double y, double angle);  // slot or -1
void pshot_update();                                                  // firing, motion, then bombs
void graph_pshot();
