// The cosine and sine of a mover's angle, kept until the angle changes: recomputing them for
// every bullet, shot and laser on every frame was a third of a play frame. An entry is keyed
// by the angle's bits, so the values are exactly what pm::cos and pm::sin give, whatever mover
// used the slot before.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/bullet.h"
#include "core/play_math.h"

// Zero-filled is empty: no angle has a cosine and a sine that are both 0.
struct trig_cache_t {
    uint64_t angle_bits;
    double c, s;
};
using bullet_trig_t = trig_cache_t;

// The entry for `angle`, recomputed only when the angle is not the one it holds.
inline const trig_cache_t& trig_of(trig_cache_t& t, double angle) {
    // memcpy rather than std::bit_cast, which the web build's C++ library lacks.
    uint64_t bits;
    static_assert(sizeof bits == sizeof angle);
    std::memcpy(&bits, &angle, sizeof bits);
    if (bits != t.angle_bits || (t.c == 0 && t.s == 0)) {
        t.angle_bits = bits;
        pm::sincos(angle, &t.s, &t.c);
    }
    return t;
}

inline void bullet_advance(bullet_t& b, bullet_trig_t& t) {
    trig_of(t, b.angle);
    b.x += t.c * b.speed;
    b.y += t.s * b.speed;
}
