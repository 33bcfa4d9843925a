// The readability figure: the share of the play field's pixels that are saturated white (red,
// green and blue all at least 250). Bullets, the boss and the timer cannot be read inside such
// pixels, so a frame where many of them stack is a frame the player cannot read.
#pragma once

#include <cstddef>
#include <cstdint>

namespace readability {

constexpr int field_x0 = 32, field_y0 = 16, field_x1 = 416, field_y1 = 464;
constexpr int saturated_level = 250;

// bgr: top-down rows of a 640x480 screen, three bytes a pixel (blue, green, red).
inline double saturated_share(const uint8_t* bgr, int width) {
    long n = 0;
    for (int y = field_y0; y < field_y1; y++) {
        const uint8_t* p = bgr + (static_cast<size_t>(y) * width + field_x0) * 3;
        for (int x = field_x0; x < field_x1; x++, p += 3)
            n += p[0] >= saturated_level && p[1] >= saturated_level && p[2] >= saturated_level;
    }
    return static_cast<double>(n) / ((field_x1 - field_x0) * (field_y1 - field_y0));
}

}  // namespace readability
