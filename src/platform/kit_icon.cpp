// The game's icon, a paper lantern drawn per pixel at any size (see kit_icon.h).
#include "platform/kit_icon.h"

#include <cmath>

namespace kit {

namespace {

// The lantern at (u, v) in its 32-unit drawing: dark caps, a warm glowing body with ribs.
// Returns 0 where it is transparent.
uint32_t sample(float u, float v) {
    constexpr uint32_t lacquer = 0xff2a1c14;
    if ((v >= 3 && v < 6) || (v >= 28 && v < 31)) return u >= 10 && u < 22 ? lacquer : 0;
    if (v < 3) return u >= 15 && u < 17 ? lacquer : 0;  // hanging cord
    const float cx = (u - 16.0f) / 11.0f, cy = (v - 17.0f) / 11.5f;
    const float d = cx * cx + cy * cy;
    if (d > 1.0f || v < 6 || v >= 28) return 0;
    const float glow = 1.0f - d * 0.6f;
    int r = static_cast<int>(255 * glow), g = static_cast<int>(170 * glow * glow),
        b = static_cast<int>(60 * glow * glow);
    if (std::fmod(v - 6.0f, 5.0f) < 1.0f) r = r * 3 / 4, g = g * 3 / 4, b = b * 3 / 4;  // ribs
    return 0xff000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

}  // namespace

void icon_draw(int size, uint32_t* argb) {
    const int n = size == window_icon_size ? 1 : 4;  // samples per pixel along each axis
    const float unit = static_cast<float>(window_icon_size) / static_cast<float>(size * n);
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            int hits = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < n; sy++) {
                for (int sx = 0; sx < n; sx++) {
                    const uint32_t c = sample((x * n + sx + 0.5f) * unit, (y * n + sy + 0.5f) * unit);
                    if (c == 0) continue;
                    hits++;
                    r += (c >> 16) & 0xff, g += (c >> 8) & 0xff, b += c & 0xff;
                }
            }
            uint32_t out = 0;
            if (hits > 0) {
                const uint32_t a = static_cast<uint32_t>((255 * hits + n * n / 2) / (n * n));
                out = a << 24 | uint32_t(r / hits) << 16 | uint32_t(g / hits) << 8 | uint32_t(b / hits);
            }
            argb[y * size + x] = out;
        }
    }
}

}  // namespace kit
