// Reading back the 24-bit BMP files SaveDrawScreen writes, for tests that look at pixels.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

struct bmp_t {
    int w = 0, h = 0;
    std::vector<uint8_t> bgr;  // top-down rows, three bytes a pixel
    // Red, green and blue of pixel (x, y).
    void px(int x, int y, int* r, int* g, int* b) const {
        const uint8_t* p = &bgr[(static_cast<size_t>(y) * w + x) * 3];
        *r = p[2];
        *g = p[1];
        *b = p[0];
    }
};

// Reads a 24-bit BMP, bottom-up or top-down; false when the file is missing or not one.
inline bool read_bmp(const char* path, bmp_t* out) {
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    std::vector<uint8_t> d;
    uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) d.insert(d.end(), buf, buf + n);
    std::fclose(f);
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return false;
    auto le32 = [&](size_t o) {
        return static_cast<int32_t>(d[o] | d[o + 1] << 8 | d[o + 2] << 16 | d[o + 3] << 24);
    };
    const int off = le32(10), w = le32(18), hs = le32(22), bpp = d[28] | d[29] << 8;
    if (bpp != 24 || w <= 0 || off < 0) return false;
    const int h = std::abs(hs);
    const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
    if (d.size() < static_cast<size_t>(off) + stride * h) return false;
    out->w = w;
    out->h = h;
    out->bgr.resize(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; y++) {
        const int sy = hs > 0 ? h - 1 - y : y;
        std::memcpy(&out->bgr[static_cast<size_t>(y) * w * 3], &d[off + sy * stride],
                    static_cast<size_t>(w) * 3);
    }
    return true;
}
