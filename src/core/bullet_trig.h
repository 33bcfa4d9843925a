// A moving bullet's step, with the cosine and sine of its angle kept until the angle changes:
// recomputing them for every bullet on every frame was a sixth of a play frame. The entry is
// keyed by the angle's bits, so the values are exactly what pm::cos and pm::sin give, whatever
// bullet used the slot before.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/bullet.h"
#include "core/play_math.h"

// Zero-filled is empty: no angle has a cosine and a sine that are both 0.
struct bullet_trig_t {
    uint64_t angle_bits;
    double c, s;
};

inline void bullet_advance(bullet_t& b, bullet_trig_t& t) {
    // memcpy rather than std::bit_cast, which the web build's C++ library lacks.
    uint64_t bits;
    static_assert(sizeof bits == sizeof b.angle);
    std::memcpy(&bits, &b.angle, sizeof bits);
    if (bits != t.angle_bits || (t.c == 0 && t.s == 0)) {
        t.angle_bits = bits;
        t.c = pm::cos(b.angle);
        t.s = pm::sin(b.angle);
    }
    b.x += t.c * b.speed;
    b.y += t.s * b.speed;
}
