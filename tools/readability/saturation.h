// The readability figures of a frame's play field. White: pixels with red, green and blue all at
// least 250. Glare: pixels whose Rec. 601 luma is at least 217 (85 %), whatever their hue — bright
// yellow or cyan hides a bullet's core as surely as white does. Bullets, the boss and the timer
// cannot be read inside such pixels, so a frame where many of them stack is one the player
// cannot read.
#pragma once

#include <cstddef>
#include <cstdint>

namespace readability {

constexpr int field_x0 = 32, field_y0 = 16, field_x1 = 416, field_y1 = 464;
constexpr int saturated_level = 250;
constexpr int glare_luma = 217;

struct shares_t {
    double white = 0, glare = 0;
};

// Luma at least glare_luma, in integers: 299 R + 587 G + 114 B >= 1000 * glare_luma.
inline bool glaring(uint8_t b, uint8_t g, uint8_t r) {
    return 299 * r + 587 * g + 114 * b >= 1000 * glare_luma;
}

// bgr: top-down rows of a 640x480 screen, three bytes a pixel (blue, green, red).
inline shares_t field_shares(const uint8_t* bgr, int width) {
    long white = 0, glare = 0;
    for (int y = field_y0; y < field_y1; y++) {
        const uint8_t* p = bgr + (static_cast<size_t>(y) * width + field_x0) * 3;
        for (int x = field_x0; x < field_x1; x++, p += 3) {
            white += p[0] >= saturated_level && p[1] >= saturated_level && p[2] >= saturated_level;
            glare += glaring(p[0], p[1], p[2]);
        }
    }
    const double n = (field_x1 - field_x0) * (field_y1 - field_y0);
    return {white / n, glare / n};
}

inline double saturated_share(const uint8_t* bgr, int width) {
    return field_shares(bgr, width).white;
}

}  // namespace readability
