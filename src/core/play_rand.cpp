// The counted random draws of play logic.
#include "core/play_rand.h"

#include "core/play.h"
#include "platform/kit.h"

int play_rand(int n) {
    play.rand_count++;
    return GetRand(n);
}

double rand_range(double r) {
    play.rand_count++;
    return GetRand(499999) * (2 * r) / 499999 - r;
}
