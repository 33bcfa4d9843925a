// The asset generator's seeded randomness: a 32-bit mixing hash and one generator for sequences
// of draws. The same seed always gives the same picture or sound.
#pragma once

#include <cstdint>

// Mixes every bit of x into every bit of the result.
inline uint32_t hash_u32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// A tiny seeded generator (a stand-in for rand()): a linear congruential step, hashed.
struct rng_t {
    uint32_t state;
    explicit rng_t(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return hash_u32(state);
    }
    double uniform(double lo = 0.0, double hi = 1.0) {
        return lo + (hi - lo) * ((next() >> 8) / 16777216.0);
    }
    float uni() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }  // [0,1)
    float bi() { return uni() * 2.0f - 1.0f; }                                     // [-1,1)
};
