// GetRand / SRand: MT19937 with the original 1998 seeding, so replays made anywhere agree.
#include <cstdint>

#include "platform/kit.h"

namespace {

constexpr int mt_n = 624;
constexpr int mt_m = 397;
constexpr uint32_t matrix_a = 0x9908b0dfu;
constexpr uint32_t upper_mask = 0x80000000u;
constexpr uint32_t lower_mask = 0x7fffffffu;
constexpr uint32_t default_seed = 4357;

uint32_t mt[mt_n];
int mti = mt_n + 1;  // not seeded yet

void seed_1998(uint32_t seed) {
    // Each word: upper 16 bits of s, then the upper 16 bits of the next s in its low half.
    for (int i = 0; i < mt_n; i++) {
        mt[i] = seed & 0xffff0000u;
        seed = 69069u * seed + 1u;
        mt[i] |= (seed & 0xffff0000u) >> 16;
        seed = 69069u * seed + 1u;
    }
    mti = mt_n;
}

uint32_t next_u32() {
    static const uint32_t mag01[2] = {0u, matrix_a};
    if (mti >= mt_n) {
        if (mti == mt_n + 1) seed_1998(default_seed);
        int kk = 0;
        for (; kk < mt_n - mt_m; kk++) {
            uint32_t y = (mt[kk] & upper_mask) | (mt[kk + 1] & lower_mask);
            mt[kk] = mt[kk + mt_m] ^ (y >> 1) ^ mag01[y & 1u];
        }
        for (; kk < mt_n - 1; kk++) {
            uint32_t y = (mt[kk] & upper_mask) | (mt[kk + 1] & lower_mask);
            mt[kk] = mt[kk + (mt_m - mt_n)] ^ (y >> 1) ^ mag01[y & 1u];
        }
        uint32_t y = (mt[mt_n - 1] & upper_mask) | (mt[0] & lower_mask);
        mt[mt_n - 1] = mt[mt_m - 1] ^ (y >> 1) ^ mag01[y & 1u];
        mti = 0;
    }
    uint32_t y = mt[mti++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

}  // namespace

int GetRand(int max) {
    uint64_t r = next_u32();
    if (max < 0) return 0;
    return static_cast<int>((r * (static_cast<uint64_t>(max) + 1u)) >> 32);
}

int SRand(int seed) {
    seed_1998(static_cast<uint32_t>(seed));
    return 0;
}
