// The rasterizer's filtered spans against a hand-written yardstick: a rotated, bilinear,
// additive sprite (a soft round glow, 32 or 128 pixels square) drawn 640x480 on one thread by
// the simplest loop that does the job, with SSE2 and compiled for AVX2, beside the same sprites
// through the kit's rasterizer (raster_quad; its flush uses both threads, so the rows count the
// process's CPU time). Every row reports ns_per_px: time per pixel of sprite area.
// arg: sprite size; for the yardstick also 0 SSE2, 1 AVX2.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/kit_raster.h"

namespace {

constexpr int screen_w = 640, screen_h = 480;
constexpr int sprites = 64;

// A soft glow: white-ish centre fading out, alpha following it; dim enough that 64 overlapping
// sprites do not saturate the screen (adding onto white would be skipped by the rasterizer).
std::vector<Uint32> glow(int n) {
    std::vector<Uint32> px(static_cast<size_t>(n) * n);
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            const double d = std::hypot(x + 0.5 - n / 2.0, y + 0.5 - n / 2.0) / (n / 2.0);
            const unsigned a = d >= 1 ? 0 : static_cast<unsigned>(255 * (1 - d));
            const unsigned c = a / 4;
            px[y * n + x] = (a << 24) | (c << 16) | ((c / 2) << 8) | (c / 3);
        }
    return px;
}

// Time per pixel of sprite area, in nanoseconds (the rate of a thousand-millionth of the pixels
// drawn an iteration, inverted).
benchmark::Counter ns_per_px(int n) {
    return benchmark::Counter(static_cast<double>(sprites) * n * n / 1e9,
                              benchmark::Counter::kIsIterationInvariantRate |
                                  benchmark::Counter::kInvert);
}

struct placed_t {
    double cx, cy, angle;
};

std::vector<placed_t> layout(int n) {
    std::vector<placed_t> v;
    for (int i = 0; i < sprites; i++)
        v.push_back({0.71 * n + (i * 97) % (screen_w - 3 * n / 2),
                     0.71 * n + (i * 61) % (screen_h - 3 * n / 2), 0.3 + i * 0.37});  // on screen
    return v;
}

// The yardstick: every pixel of the sprite's bounding box mapped back into the texture in
// 16.16 fixed point, four texels weighted in 16-bit lanes, the alpha-scaled colour added with
// saturation.
template <bool unused>
inline void yard_sprite(Uint32* fb, const Uint32* tex, int n, const placed_t& s) {
    const double c = std::cos(s.angle), sn = std::sin(s.angle);
    const double half = n / 2.0 * (std::fabs(c) + std::fabs(sn));
    const int x0 = std::max(0, static_cast<int>(std::floor(s.cx - half)));
    const int x1 = std::min(screen_w, static_cast<int>(std::ceil(s.cx + half)));
    const int y0 = std::max(0, static_cast<int>(std::floor(s.cy - half)));
    const int y1 = std::min(screen_h, static_cast<int>(std::ceil(s.cy + half)));
    const __m128i z = _mm_setzero_si128();
    const int du = static_cast<int>(c * 65536), dv = static_cast<int>(-sn * 65536);
    const int lim = (n - 1) << 16;
    for (int y = y0; y < y1; y++) {
        const double ox = x0 + 0.5 - s.cx, oy = y + 0.5 - s.cy;
        int u = static_cast<int>((ox * c + oy * sn + n / 2.0 - 0.5) * 65536);
        int v = static_cast<int>((-ox * sn + oy * c + n / 2.0 - 0.5) * 65536);
        Uint32* d = fb + y * screen_w;
        for (int x = x0; x < x1; x++, u += du, v += dv) {
            if (static_cast<unsigned>(u) >= static_cast<unsigned>(lim) ||
                static_cast<unsigned>(v) >= static_cast<unsigned>(lim))
                continue;
            const Uint32* q = tex + (v >> 16) * n + (u >> 16);
            const short fx = static_cast<short>((u >> 8) & 0xff), fy = static_cast<short>((v >> 8) & 0xff);
            const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q)), z);
            const __m128i bot = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + n)), z);
            const __m128i col = _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - fy))),
                              _mm_mullo_epi16(bot, _mm_set1_epi16(fy))), 8);
            const __m128i m = _mm_mullo_epi16(
                col, _mm_set_epi16(fx, fx, fx, fx, static_cast<short>(256 - fx), static_cast<short>(256 - fx),
                                   static_cast<short>(256 - fx), static_cast<short>(256 - fx)));
            __m128i t = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), 8);
            const __m128i a = _mm_shufflelo_epi16(t, 0xff);
            t = _mm_mullo_epi16(t, a);
            t = _mm_add_epi16(t, _mm_set1_epi16(128));
            t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
            const __m128i r = _mm_adds_epu8(_mm_cvtsi32_si128(static_cast<int>(d[x])), _mm_packus_epi16(t, t));
            d[x] = 0xff000000u | static_cast<Uint32>(_mm_cvtsi128_si32(r));
        }
    }
}

void yard_sse2(Uint32* fb, const Uint32* tex, int n, const std::vector<placed_t>& all) {
    for (const placed_t& s : all) yard_sprite<false>(fb, tex, n, s);
}

__attribute__((target("avx2"))) void yard_avx2(Uint32* fb, const Uint32* tex, int n,
                                               const std::vector<placed_t>& all) {
    for (const placed_t& s : all) yard_sprite<true>(fb, tex, n, s);
}

void raster_yardstick(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool avx2 = state.range(1) != 0;
    if (avx2 && !__builtin_cpu_supports("avx2")) {
        state.SkipWithError("no AVX2 here");
        return;
    }
    const std::vector<Uint32> tex = glow(n);
    const std::vector<placed_t> all = layout(n);
    std::vector<Uint32> fb(screen_w * screen_h);
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(fb.begin(), fb.end(), 0xff000000u);
        state.ResumeTiming();
        (avx2 ? yard_avx2 : yard_sse2)(fb.data(), tex.data(), n, all);
        benchmark::DoNotOptimize(fb.data());
    }
    state.counters["ns_per_px"] = ns_per_px(n);
}
BENCHMARK(raster_yardstick)->Args({32, 0})->Args({32, 1})->Args({128, 0})->Args({128, 1})
    ->Unit(benchmark::kMicrosecond);

// The same sprites through the kit's rasterizer (TIDEGATE_RASTER_SSE2=1 keeps it on SSE2).
void raster_filtered_sprites(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<uint32_t> target(static_cast<size_t>(screen_w) * screen_h);
    kit::raster_image_t* img = kit::raster_image_new(n, n);
    if (img == nullptr) {
        state.SkipWithError("out of memory");
        return;
    }
    const std::vector<Uint32> tex = glow(n);
    std::memcpy(img->px, tex.data(), tex.size() * 4);
    const std::vector<placed_t> all = layout(n);
    kit::raster_bind(target.data(), screen_w, screen_h, screen_w);
    kit::raster_paint_t paint{kit::raster_add, 255, 255, 255, 255, true, {0, 0, screen_w, screen_h}};
    const kit::raster_rect_t src{0, 0, n, n};
    const float uv[8] = {0, 0, static_cast<float>(n), 0, static_cast<float>(n),
                         static_cast<float>(n), 0, static_cast<float>(n)};
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(target.begin(), target.end(), 0xff000000u);
        state.ResumeTiming();
        for (const placed_t& s : all) {
            const double c = std::cos(s.angle), sn = std::sin(s.angle), h = n / 2.0;
            float xy[8];
            const double corner[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
            for (int k = 0; k < 4; k++) {
                xy[2 * k] = static_cast<float>(s.cx + corner[k][0] * c - corner[k][1] * sn);
                xy[2 * k + 1] = static_cast<float>(s.cy + corner[k][0] * sn + corner[k][1] * c);
            }
            kit::raster_quad(img, src, xy, uv, paint);
        }
        kit::raster_flush();
    }
    state.counters["ns_per_px"] = ns_per_px(n);
    kit::raster_bind(nullptr, 0, 0, 0);
    kit::raster_image_free(img);
}
BENCHMARK(raster_filtered_sprites)->Arg(32)->Arg(128)->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
