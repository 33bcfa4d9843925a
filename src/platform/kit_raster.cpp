// Scanline rasterizer for the offscreen back end. Pixels are covered when their centre lies
// inside a triangle; a centre exactly on an edge belongs to one side only, so the two halves
// of a quad never blend the diagonal twice. Texture coordinates step in 16.16 fixed point.
#include "platform/kit_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <semaphore>
#include <thread>

namespace kit {
namespace {

using Uint32 = uint32_t;  // a pixel, ARGB8888

Uint32* fb = nullptr;  // the back buffer
int fb_pitch = 0;      // in pixels
int fb_w = 0, fb_h = 0;

constexpr int fix_one = 65536;

// Rows are dealt to the two drawing threads in alternating strips, so both get a fair share
// however the picture is laid out.
constexpr int strip_shift = 4;
thread_local int strip_owner = 0;
// The web page (built without shared memory) draws every row on its one thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool one_thread = true;
#else
constexpr bool one_thread = false;
#endif
inline bool mine(int y) {
    if constexpr (one_thread) return true;
    return ((y >> strip_shift) & 1) == strip_owner;
}

// x / 255 rounded, exact for 0..65535.
inline unsigned div255(unsigned x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// One source pixel (already modulated, alpha 0..255) onto d.
template <int op>
inline void put(Uint32* d, unsigned r, unsigned g, unsigned b, unsigned a) {
    if (op == raster_copy) {
        *d = 0xff000000u | (r << 16) | (g << 8) | b;
        return;
    }
    if (a == 0) return;
    Uint32 o = *d;
    unsigned dr = (o >> 16) & 0xff, dg = (o >> 8) & 0xff, db = o & 0xff;
    if (op == raster_blend) {
        if (a == 255) {
            dr = r, dg = g, db = b;
        } else {
            unsigned ia = 255 - a;
            dr = div255(r * a + dr * ia);
            dg = div255(g * a + dg * ia);
            db = div255(b * a + db * ia);
        }
    } else if (op == raster_add) {
        dr += div255(r * a), dg += div255(g * a), db += div255(b * a);
        dr = dr > 255 ? 255 : dr, dg = dg > 255 ? 255 : dg, db = db > 255 ? 255 : db;
    } else {
        unsigned sr = div255(r * a), sg = div255(g * a), sb = div255(b * a);
        dr = dr > sr ? dr - sr : 0, dg = dg > sg ? dg - sg : 0, db = db > sb ? db - sb : 0;
    }
    *d = 0xff000000u | (dr << 16) | (dg << 8) | db;
}

// div255 on the red and blue lanes of 0x00RR00BB-style products at once.
inline Uint32 div255_rb(Uint32 x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// The same as put, with red and blue worked on together (src is 0x00RRGGBB).
template <int op>
inline void put_packed(Uint32* d, Uint32 src, unsigned a) {
    if (op == raster_copy || op == raster_sub) {
        put<op>(d, (src >> 16) & 0xff, (src >> 8) & 0xff, src & 0xff, a);
        return;
    }
    if (a == 0) return;
    Uint32 o = *d;
    if (op == raster_blend) {
        if (a == 255) {
            *d = 0xff000000u | src;
            return;
        }
        unsigned ia = 255 - a;
        Uint32 rb = div255_rb((src & 0x00ff00ffu) * a + (o & 0x00ff00ffu) * ia);
        Uint32 g = div255(((src >> 8) & 0xff) * a + ((o >> 8) & 0xff) * ia);
        *d = 0xff000000u | rb | (g << 8);
    } else {
        Uint32 rb = (o & 0x00ff00ffu) + div255_rb((src & 0x00ff00ffu) * a);
        Uint32 over = rb & 0x01000100u;
        rb = (rb | (over - (over >> 8))) & 0x00ff00ffu;
        Uint32 g = ((o >> 8) & 0xff) + div255(((src >> 8) & 0xff) * a);
        g = g > 255 ? 255 : g;
        *d = 0xff000000u | rb | (g << 8);
    }
}

// Texel through the paint: colour modulation (unless tint is off) and global alpha.
struct mod_t {
    unsigned r, g, b, a;
};

#ifdef __SSE2__
inline __m128i div255_16(__m128i x) {  // per unsigned 16-bit lane, x <= 65025
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
#endif

#ifdef __SSE2__
// A texel held as 16-bit lanes b, g, r, a (lanes 4-7 are ignored) added or blended onto the
// pixel: a filtered sample goes straight in without being packed and unpacked again.
template <int op>
inline void put_lanes(Uint32* d, __m128i s, mod_t p, bool tint) {
    const unsigned ta = static_cast<unsigned>(_mm_extract_epi16(s, 3));
    const unsigned a = p.a == 255 ? ta : div255(ta * p.a);
    if (a == 0) return;
    if (tint)
        s = div255_16(_mm_mullo_epi16(
            s, _mm_set_epi16(0, 0, 0, 0, 255, static_cast<short>(p.r), static_cast<short>(p.g),
                             static_cast<short>(p.b))));
    const __m128i z = _mm_setzero_si128();
    __m128i dv = _mm_cvtsi32_si128(static_cast<int>(*d));
    __m128i r;
    if (op == raster_add) {
        __m128i sa = div255_16(_mm_mullo_epi16(s, _mm_set1_epi16(static_cast<short>(a))));
        r = _mm_adds_epu8(dv, _mm_packus_epi16(sa, sa));
    } else {
        if (a == 255) {
            *d = 0xff000000u | static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(s, s)));
            return;
        }
        __m128i dd = _mm_unpacklo_epi8(dv, z);
        __m128i m = _mm_add_epi16(_mm_mullo_epi16(s, _mm_set1_epi16(static_cast<short>(a))),
                                  _mm_mullo_epi16(dd, _mm_set1_epi16(static_cast<short>(255 - a))));
        m = div255_16(m);
        r = _mm_packus_epi16(m, m);
    }
    *d = 0xff000000u | static_cast<Uint32>(_mm_cvtsi128_si32(r));
}
#endif

template <int op>
inline void put_texel(Uint32* d, Uint32 t, mod_t p, bool tint) {
#ifdef __SSE2__
    if (op == raster_add || op == raster_blend) {
        const __m128i s =
            _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(t)), _mm_setzero_si128());
        put_lanes<op>(d, s, p, tint);
        return;
    }
#endif
    unsigned a = p.a == 255 ? t >> 24 : div255((t >> 24) * p.a);
    if (tint) {
        unsigned r = (t >> 16) & 0xff, g = (t >> 8) & 0xff, b = t & 0xff;
        r = div255(r * p.r), g = div255(g * p.g), b = div255(b * p.b);
        t = (r << 16) | (g << 8) | b;
    }
    put_packed<op>(d, t & 0x00ffffffu, a);
}

#ifdef __SSE2__
// bilerp's arithmetic, leaving the result in 16-bit lanes b, g, r, a.
inline __m128i bilerp_lanes(const Uint32* q, int w, unsigned fx, unsigned fy) {
    const __m128i z = _mm_setzero_si128();
    __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q)), z);
    __m128i bot = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + w)), z);
    const short wy = static_cast<short>(fy), wx = static_cast<short>(fx);
    __m128i col = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - wy))),
                      _mm_mullo_epi16(bot, _mm_set1_epi16(wy))),
        8);
    __m128i m = _mm_mullo_epi16(
        col,
        _mm_set_epi16(wx, wx, wx, wx, static_cast<short>(256 - wx), static_cast<short>(256 - wx),
                      static_cast<short>(256 - wx), static_cast<short>(256 - wx)));
    return _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), 8);
}

// bilerp_lanes for two samples at once: the first in lanes 0-3, the second in lanes 4-7.
inline __m128i bilerp_pair(const Uint32* qa, const Uint32* qb, int w, int ua, int va, int ub,
                           int vb) {
    const __m128i z = _mm_setzero_si128();
    auto column = [&](const Uint32* q, int v) {  // [left texel | right texel], filtered down
        __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q)), z);
        __m128i bot =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + w)), z);
        const short wy = static_cast<short>((v >> 8) & 0xff);
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - wy))),
                          _mm_mullo_epi16(bot, _mm_set1_epi16(wy))),
            8);
    };
    const __m128i ca = column(qa, va), cb = column(qb, vb);
    const short wa = static_cast<short>((ua >> 8) & 0xff), wb = static_cast<short>((ub >> 8) & 0xff);
    const short na = static_cast<short>(256 - wa), nb = static_cast<short>(256 - wb);
    __m128i m = _mm_add_epi16(
        _mm_mullo_epi16(_mm_unpacklo_epi64(ca, cb), _mm_set_epi16(nb, nb, nb, nb, na, na, na, na)),
        _mm_mullo_epi16(_mm_unpackhi_epi64(ca, cb), _mm_set_epi16(wb, wb, wb, wb, wa, wa, wa, wa)));
    return _mm_srli_epi16(m, 8);
}

// put_lanes for two neighbouring pixels. A pixel whose alpha works out to 0 is written back as
// it was: the back buffer is opaque everywhere (cleared opaque, only ever written opaque).
template <int op>
inline void put_pair(Uint32* d, __m128i s, mod_t p, bool tint) {
    unsigned aa = static_cast<unsigned>(_mm_extract_epi16(s, 3));
    unsigned ab = static_cast<unsigned>(_mm_extract_epi16(s, 7));
    if (p.a != 255) aa = div255(aa * p.a), ab = div255(ab * p.a);
    if (tint) {
        const short r = static_cast<short>(p.r), g = static_cast<short>(p.g),
                    b = static_cast<short>(p.b);
        s = div255_16(_mm_mullo_epi16(s, _mm_set_epi16(255, r, g, b, 255, r, g, b)));
    }
    const short a0 = static_cast<short>(aa), a1 = static_cast<short>(ab);
    const __m128i av = _mm_set_epi16(a1, a1, a1, a1, a0, a0, a0, a0);
    const __m128i dv = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d));
    __m128i r;
    if (op == raster_add) {
        __m128i sa = div255_16(_mm_mullo_epi16(s, av));
        r = _mm_adds_epu8(dv, _mm_packus_epi16(sa, sa));
    } else {  // a = 255 gives the texel, a = 0 the pixel as it was
        __m128i dd = _mm_unpacklo_epi8(dv, _mm_setzero_si128());
        __m128i m = _mm_add_epi16(_mm_mullo_epi16(s, av),
                                  _mm_mullo_epi16(dd, _mm_sub_epi16(_mm_set1_epi16(255), av)));
        m = div255_16(m);
        r = _mm_packus_epi16(m, m);
    }
    r = _mm_or_si128(r, _mm_set1_epi32(static_cast<int>(0xff000000u)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), r);
}
#endif

#if defined(__SSE2__) && defined(__x86_64__)
#include <immintrin.h>
// Four filtered samples at once in 256-bit registers, where the processor has AVX2 (asked at run
// time: the rest of the program stays SSE2). The arithmetic is put_pair's and bilerp_pair's lane
// for lane, so the pixels are the same either way.
#define KIT_AVX2 __attribute__((target("avx2")))

KIT_AVX2 inline __m256i div255_16x(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// Two texels from a in the low 128 bits, two from b in the high.
KIT_AVX2 inline __m256i texel_pairs(const Uint32* a, const Uint32* b) {
    return _mm256_set_m128i(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)));
}

// Two samples' [left texel | right texel] filtered down their columns: the first sample in the
// low 128 bits, the second in the high.
KIT_AVX2 inline __m256i columns2(const Uint32* qa, const Uint32* qb, int w, int va, int vb) {
    const __m256i z = _mm256_setzero_si256();
    const __m256i top = _mm256_unpacklo_epi8(texel_pairs(qa, qb), z);
    const __m256i bot = _mm256_unpacklo_epi8(texel_pairs(qa + w, qb + w), z);
    const short wa = static_cast<short>((va >> 8) & 0xff), wb = static_cast<short>((vb >> 8) & 0xff);
    const __m256i wy = _mm256_set_m128i(_mm_set1_epi16(wb), _mm_set1_epi16(wa));
    const __m256i ny = _mm256_sub_epi16(_mm256_set1_epi16(256), wy);
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(top, ny), _mm256_mullo_epi16(bot, wy)), 8);
}

// Runs the filtered add or blend over pixels i.. of a span, four at a time while four fit
// before `end`; returns where it stopped, with uu and vv stepped to match.
template <int op>
KIT_AVX2 int quad_run(Uint32* d, int i, int end, int& uu, int& vv, int du, int dv,
                      const Uint32* px, int w, mod_t p, bool tint) {
    const __m256i tint_by = _mm256_set_epi16(255, static_cast<short>(p.r), static_cast<short>(p.g),
                                             static_cast<short>(p.b), 255, static_cast<short>(p.r),
                                             static_cast<short>(p.g), static_cast<short>(p.b), 255,
                                             static_cast<short>(p.r), static_cast<short>(p.g),
                                             static_cast<short>(p.b), 255, static_cast<short>(p.r),
                                             static_cast<short>(p.g), static_cast<short>(p.b));
    for (; i + 3 < end; i += 4, uu += 4 * du, vv += 4 * dv) {
        if (op == raster_add && (d[i] & d[i + 1] & d[i + 2] & d[i + 3]) == 0xffffffffu) continue;
        int us[4], vs[4];
        const Uint32* q[4];
        for (int k = 0; k < 4; k++) {
            us[k] = uu + k * du, vs[k] = vv + k * dv;
            q[k] = px + (vs[k] >> 16) * w + (us[k] >> 16);
        }
        if (((q[0][0] | q[0][1] | q[0][w] | q[0][w + 1] | q[1][0] | q[1][1] | q[1][w] |
              q[1][w + 1] | q[2][0] | q[2][1] | q[2][w] | q[2][w + 1] | q[3][0] | q[3][1] |
              q[3][w] | q[3][w + 1]) >> 24) == 0)
            continue;
        // (a | c) and (b | d): unpacking them by halves puts the samples in order a, b | c, d
        const __m256i ac = columns2(q[0], q[2], w, vs[0], vs[2]);
        const __m256i bd = columns2(q[1], q[3], w, vs[1], vs[3]);
        auto wx = [&](int k) { return static_cast<short>((us[k] >> 8) & 0xff); };
        const short w0 = wx(0), w1 = wx(1), w2 = wx(2), w3 = wx(3);
        const __m256i right_by = _mm256_set_epi16(w3, w3, w3, w3, w2, w2, w2, w2, w1, w1, w1, w1,
                                                  w0, w0, w0, w0);
        const __m256i left_by = _mm256_sub_epi16(_mm256_set1_epi16(256), right_by);
        __m256i s = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi64(ac, bd), left_by),
                             _mm256_mullo_epi16(_mm256_unpackhi_epi64(ac, bd), right_by)),
            8);
        // each pixel's alpha in all four of its lanes
        __m256i av = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff);
        if (p.a != 255)
            av = div255_16x(_mm256_mullo_epi16(av, _mm256_set1_epi16(static_cast<short>(p.a))));
        if (tint) s = div255_16x(_mm256_mullo_epi16(s, tint_by));
        const __m128i dv8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i r;
        if (op == raster_add) {
            const __m256i sa = div255_16x(_mm256_mullo_epi16(s, av));
            r = _mm_adds_epu8(dv8, _mm_packus_epi16(_mm256_castsi256_si128(sa),
                                                    _mm256_extracti128_si256(sa, 1)));
        } else {
            const __m256i dd = _mm256_cvtepu8_epi16(dv8);
            const __m256i m = div255_16x(_mm256_add_epi16(
                _mm256_mullo_epi16(s, av),
                _mm256_mullo_epi16(dd, _mm256_sub_epi16(_mm256_set1_epi16(255), av))));
            r = _mm_packus_epi16(_mm256_castsi256_si128(m), _mm256_extracti128_si256(m, 1));
        }
        r = _mm_or_si128(r, _mm_set1_epi32(static_cast<int>(0xff000000u)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), r);
    }
    return i;
}

// Whether the four-wide path runs: the processor's answer, unless TIDEGATE_RASTER_SSE2 is set
// (to compare the two paths).
bool wide_spans() {
    static const bool yes = __builtin_cpu_supports("avx2") && !std::getenv("TIDEGATE_RASTER_SSE2");
    return yes;
}
#endif

inline Uint32 lerp_px(Uint32 x, Uint32 y, unsigned f) {  // f in 0..256
    unsigned nf = 256 - f;
    Uint32 rb = (((x & 0xff00ff) * nf + (y & 0xff00ff) * f) >> 8) & 0xff00ff;
    Uint32 ag = (((x >> 8) & 0xff00ff) * nf + ((y >> 8) & 0xff00ff) * f) & 0xff00ff00;
    return rb | ag;
}

// The four texels around a sample, weighted by the fractions fx, fy (0..255).
inline Uint32 bilerp(Uint32 p00, Uint32 p01, Uint32 p10, Uint32 p11, unsigned fx, unsigned fy) {
#ifdef __SSE2__
    const __m128i z = _mm_setzero_si128();
    __m128i top =
        _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(p01), static_cast<int>(p00)), z);
    __m128i bot =
        _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(p11), static_cast<int>(p10)), z);
    const short wy = static_cast<short>(fy), wx = static_cast<short>(fx);
    // every product stays at or below 255 * 256, inside an unsigned 16-bit lane
    __m128i col = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - wy))),
                      _mm_mullo_epi16(bot, _mm_set1_epi16(wy))),
        8);
    __m128i m = _mm_mullo_epi16(
        col,
        _mm_set_epi16(wx, wx, wx, wx, static_cast<short>(256 - wx), static_cast<short>(256 - wx),
                      static_cast<short>(256 - wx), static_cast<short>(256 - wx)));
    __m128i sum = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), 8);
    return static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
#else
    return lerp_px(lerp_px(p00, p01, fx), lerp_px(p10, p11, fx), fy);
#endif
}

inline int clampi(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

struct span_src_t {
    const raster_image_t* img;
    int u0, u1, v0, v1;  // inclusive texel limits of the source rectangle
};

// One row of n pixels from d, texture coordinates (u, v) stepping (du, dv) per pixel.
template <int op, bool linear>
void tex_span(Uint32* d, int n, const span_src_t& src, int u, int v, int du, int dv,
              const raster_paint_t& paint) {
    // locals, so writes through d cannot make the compiler reload them
    const span_src_t s = src;
    const mod_t p{static_cast<unsigned>(paint.r), static_cast<unsigned>(paint.g),
                  static_cast<unsigned>(paint.b), static_cast<unsigned>(paint.a)};
    const Uint32* px = s.img->px;
    const int w = s.img->w;
    const bool tint = !(p.r == 255 && p.g == 255 && p.b == 255);
    const bool plain = !tint && p.a == 255;
    if (!linear) {
        // unscaled and upright: walk the source row directly
        if (dv == 0 && du == fix_one) {
            int tx = u >> 16, ty = v >> 16;
            if (tx >= s.u0 && tx + n - 1 <= s.u1 && ty >= s.v0 && ty <= s.v1) {
                const Uint32* row = px + ty * w + tx;
                if (op == raster_copy && plain) {
                    for (int i = 0; i < n; i++) d[i] = row[i] | 0xff000000u;
                } else {
                    for (int i = 0; i < n; i++) put_texel<op>(d + i, row[i], p, tint);
                }
                return;
            }
        }
        // spans that stay inside the source need no clamping per pixel
        int ue = u + du * (n - 1), ve = v + dv * (n - 1);
        if ((u >> 16) >= s.u0 && (u >> 16) <= s.u1 && (ue >> 16) >= s.u0 && (ue >> 16) <= s.u1 &&
            (v >> 16) >= s.v0 && (v >> 16) <= s.v1 && (ve >> 16) >= s.v0 && (ve >> 16) <= s.v1) {
            for (int i = 0; i < n; i++, u += du, v += dv)
                put_texel<op>(d + i, px[(v >> 16) * w + (u >> 16)], p, tint);
            return;
        }
        for (int i = 0; i < n; i++, u += du, v += dv) {
            int tx = clampi(u >> 16, s.u0, s.u1), ty = clampi(v >> 16, s.v0, s.v1);
            put_texel<op>(d + i, px[ty * w + tx], p, tint);
        }
        return;
    }
    // Pixels whose four texels all lie inside the source need no clamping, and wholly
    // transparent neighbourhoods (most of a round bullet's square) cost one test. They form
    // one run in the middle of the span (the coordinates are linear in i).
    auto inside = [&](int i) {
        int x0 = (u + du * i - fix_one / 2) >> 16, y0 = (v + dv * i - fix_one / 2) >> 16;
        return x0 >= s.u0 && x0 < s.u1 && y0 >= s.v0 && y0 < s.v1;
    };
    auto clamped = [&](int from, int to) {
        for (int i = from; i < to; i++) {
            int uu = u + du * i - fix_one / 2, vv = v + dv * i - fix_one / 2;
            int x0 = uu >> 16, y0 = vv >> 16;
            unsigned fx = (uu >> 8) & 0xff, fy = (vv >> 8) & 0xff;
            int xa = clampi(x0, s.u0, s.u1), xb = clampi(x0 + 1, s.u0, s.u1);
            int ya = clampi(y0, s.v0, s.v1) * w, yb = clampi(y0 + 1, s.v0, s.v1) * w;
            put_texel<op>(d + i, bilerp(px[ya + xa], px[ya + xb], px[yb + xa], px[yb + xb], fx, fy),
                          p, tint);
        }
    };
    int i0 = 0, i1 = n;
    while (i0 < n && !inside(i0)) i0++;
    while (i1 > i0 && !inside(i1 - 1)) i1--;
    clamped(0, i0);
    int uu = u + du * i0 - fix_one / 2, vv = v + dv * i0 - fix_one / 2;
    int i = i0;
#ifdef __SSE2__
    if (op == raster_add || op == raster_blend) {
#ifdef __x86_64__
        if (i1 - i >= 4 && wide_spans()) i = quad_run<op>(d, i, i1, uu, vv, du, dv, px, w, p, tint);
#endif
        for (; i + 1 < i1; i += 2, uu += 2 * du, vv += 2 * dv) {
            if (op == raster_add && d[i] == 0xffffffffu && d[i + 1] == 0xffffffffu) continue;
            const int ub = uu + du, vb = vv + dv;
            const Uint32* qa = px + (vv >> 16) * w + (uu >> 16);
            const Uint32* qb = px + (vb >> 16) * w + (ub >> 16);
            if (((qa[0] | qa[1] | qa[w] | qa[w + 1] | qb[0] | qb[1] | qb[w] | qb[w + 1]) >> 24) == 0)
                continue;
            put_pair<op>(d + i, bilerp_pair(qa, qb, w, uu, vv, ub, vb), p, tint);
        }
    }
#endif
    for (; i < i1; i++, uu += du, vv += dv) {
        // adding onto white changes nothing
        if (op == raster_add && d[i] == 0xffffffffu) continue;
        const Uint32* q = px + (vv >> 16) * w + (uu >> 16);
        Uint32 p00 = q[0], p01 = q[1], p10 = q[w], p11 = q[w + 1];
        if (op != raster_copy && ((p00 | p01 | p10 | p11) >> 24) == 0) continue;
        unsigned fx = (uu >> 8) & 0xff, fy = (vv >> 8) & 0xff;
#ifdef __SSE2__
        if (op == raster_add || op == raster_blend) {
            put_lanes<op>(d + i, bilerp_lanes(q, w, fx, fy), p, tint);
            continue;
        }
#endif
        put_texel<op>(d + i, bilerp(p00, p01, p10, p11, fx, fy), p, tint);
    }
    clamped(i1, n);
}

template <int op>
void solid_span(Uint32* d, int n, const raster_paint_t& p) {
    unsigned a = op == raster_copy ? 255 : static_cast<unsigned>(p.a);
    const Uint32 c = (static_cast<Uint32>(p.r) << 16) | (p.g << 8) | p.b;
    for (int i = 0; i < n; i++) put_packed<op>(d + i, c, a);
}

using span_fn = void (*)(Uint32*, int, const span_src_t&, int, int, int, int,
                         const raster_paint_t&);

span_fn pick_span(const raster_paint_t& p) {
    static const span_fn table[4][2] = {
        {tex_span<raster_copy, false>, tex_span<raster_copy, true>},
        {tex_span<raster_blend, false>, tex_span<raster_blend, true>},
        {tex_span<raster_add, false>, tex_span<raster_add, true>},
        {tex_span<raster_sub, false>, tex_span<raster_sub, true>},
    };
    return table[p.op & 3][p.linear ? 1 : 0];
}

void fill_span(Uint32* d, int n, const raster_paint_t& p) {
    switch (p.op) {
        case raster_copy:
            solid_span<raster_copy>(d, n, p);
            break;
        case raster_blend:
            solid_span<raster_blend>(d, n, p);
            break;
        case raster_add:
            solid_span<raster_add>(d, n, p);
            break;
        default:
            solid_span<raster_sub>(d, n, p);
            break;
    }
}

struct vert_t {
    double x, y, u, v;
};

// A pixel column bound: centres at or right of b are x >= ceil(b - 0.5). (Clamped first, then
// rounded up by truncation: the same result as std::ceil without its slow SSE2 sequence.)
inline int column_of(double b, int lo, int hi) {
    double c = b - 0.5;
    if (!(c > lo)) return lo;  // NaN included
    if (c > hi) return hi;
    int i = static_cast<int>(c);  // toward zero: the ceiling already when c < 0
    return i < c ? i + 1 : i;
}

// floor(t * 65536 + 0.5) held inside +-1e9, as an int.
inline int to_fixed(double t) {
    t = t * fix_one + 0.5;
    if (t < -1e9) return -1000000000;
    if (t > 1e9) return 1000000000;
    int i = static_cast<int>(t);
    return i > t ? i - 1 : i;
}

// One triangle edge as a per-row limit on the span.
struct edge_t {
    double px, py, slope;  // canonical start (lower y, then lower x) and dx/dy
    int kind;              // 0: x >= bound, 1: x < bound, 2: rows yc >= py, 3: rows yc < py
};

edge_t make_edge(const vert_t& a, const vert_t& b, const vert_t& c) {
    const vert_t& p = (a.y < b.y || (a.y == b.y && a.x < b.x)) ? a : b;
    const vert_t& q = &p == &a ? b : a;
    double cross = (q.x - p.x) * (c.y - p.y) - (q.y - p.y) * (c.x - p.x);
    edge_t e{p.x, p.y, 0.0, 0};
    if (q.y == p.y) {
        e.kind = cross > 0 ? 2 : 3;
    } else {
        e.slope = (q.x - p.x) / (q.y - p.y);
        e.kind = cross < 0 ? 0 : 1;
    }
    return e;
}

void raster_tri(const vert_t& a, const vert_t& b, const vert_t& c, const span_src_t* src,
                const raster_paint_t& p) {
    double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area == 0.0 || !std::isfinite(area)) return;
    const int cx0 = p.clip.x, cx1 = p.clip.x + p.clip.w;
    const int cy0 = p.clip.y, cy1 = p.clip.y + p.clip.h;
    double lo_y = std::fmin(a.y, std::fmin(b.y, c.y)), hi_y = std::fmax(a.y, std::fmax(b.y, c.y));
    int y0 = column_of(lo_y, cy0, cy1), y1 = column_of(hi_y, cy0, cy1);
    if (y0 >= y1) return;
    const edge_t edges[3] = {make_edge(a, b, c), make_edge(b, c, a), make_edge(c, a, b)};
    double dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;
    int du = 0, dv = 0;
    span_fn fn = nullptr;
    if (src != nullptr) {
        double inv = 1.0 / area;
        dudx = ((b.u - a.u) * (c.y - a.y) - (c.u - a.u) * (b.y - a.y)) * inv;
        dudy = ((c.u - a.u) * (b.x - a.x) - (b.u - a.u) * (c.x - a.x)) * inv;
        dvdx = ((b.v - a.v) * (c.y - a.y) - (c.v - a.v) * (b.y - a.y)) * inv;
        dvdy = ((c.v - a.v) * (b.x - a.x) - (b.v - a.v) * (c.x - a.x)) * inv;
        du = static_cast<int>(std::lround(std::fmax(-1e9, std::fmin(1e9, dudx * fix_one))));
        dv = static_cast<int>(std::lround(std::fmax(-1e9, std::fmin(1e9, dvdx * fix_one))));
        fn = pick_span(p);
    }
    // the edges sorted by what they limit, so the row loop needs no switch
    const edge_t* lefts[3];
    const edge_t* rights[3];
    int nl = 0, nr = 0;
    double row_from = -1e300, row_to = 1e300;  // rows need row_from <= yc < row_to
    for (const edge_t& e : edges) {
        switch (e.kind) {
            case 0:
                lefts[nl++] = &e;
                break;
            case 1:
                rights[nr++] = &e;
                break;
            case 2:
                row_from = std::max(row_from, e.py);
                break;
            default:
                row_to = std::min(row_to, e.py);
                break;
        }
    }
    for (int y = y0; y < y1; y++) {
        if (!mine(y)) {
            y |= (1 << strip_shift) - 1;
            continue;
        }
        double yc = y + 0.5;
        if (yc < row_from || yc >= row_to) continue;
        int xl = cx0, xr = cx1;
        for (int k = 0; k < nl; k++) {
            const edge_t& e = *lefts[k];
            xl = std::max(xl, column_of(e.px + e.slope * (yc - e.py), cx0, cx1));
        }
        for (int k = 0; k < nr; k++) {
            const edge_t& e = *rights[k];
            xr = std::min(xr, column_of(e.px + e.slope * (yc - e.py), cx0, cx1));
        }
        if (xl >= xr) continue;
        Uint32* d = fb + y * fb_pitch + xl;
        if (src == nullptr) {
            fill_span(d, xr - xl, p);
            continue;
        }
        double ox = xl + 0.5 - a.x, oy = yc - a.y;
        double u = a.u + dudx * ox + dudy * oy, v = a.v + dvdx * ox + dvdy * oy;
        fn(d, xr - xl, *src, to_fixed(u), to_fixed(v), du, dv, p);
    }
}

// Upright rectangles (DrawGraph, stretched graphs, text, boxes) skip the edge walk.
bool raster_rect(const float* xy, const float* uv, const span_src_t* src, const raster_paint_t& p) {
    if (xy[1] != xy[3] || xy[5] != xy[7] || xy[0] != xy[6] || xy[2] != xy[4]) return false;
    if (src != nullptr && (uv[1] != uv[3] || uv[5] != uv[7] || uv[0] != uv[6] || uv[2] != uv[4]))
        return false;
    double xa = xy[0], xb = xy[2], ya = xy[1], yb = xy[5];
    if (xa == xb || ya == yb) return true;
    double ua = src ? uv[0] : 0, ub = src ? uv[2] : 0, va = src ? uv[1] : 0, vb = src ? uv[5] : 0;
    if (xb < xa) std::swap(xa, xb), std::swap(ua, ub);
    if (yb < ya) std::swap(ya, yb), std::swap(va, vb);
    const int cx0 = p.clip.x, cx1 = p.clip.x + p.clip.w;
    const int cy0 = p.clip.y, cy1 = p.clip.y + p.clip.h;
    int x0 = column_of(xa, cx0, cx1), x1 = column_of(xb, cx0, cx1);
    int y0 = column_of(ya, cy0, cy1), y1 = column_of(yb, cy0, cy1);
    if (x0 >= x1 || y0 >= y1) return true;
    if (src == nullptr) {
        for (int y = y0; y < y1; y++)
            if (mine(y)) fill_span(fb + y * fb_pitch + x0, x1 - x0, p);
        return true;
    }
    double dudx = (ub - ua) / (xb - xa), dvdy = (vb - va) / (yb - ya);
    double u = ua + dudx * (x0 + 0.5 - xa);
    int ufix = static_cast<int>(std::floor(u * fix_one + 0.5));
    int du = static_cast<int>(std::lround(dudx * fix_one));
    span_fn fn = pick_span(p);
    if (p.linear && du == fix_one && dvdy == 1.0) {
        // unscaled with texel centres on pixel centres: filtering would return the texels as
        // they are, so take the cheaper nearest span
        int vfix = static_cast<int>(std::floor((va + (y0 + 0.5 - ya)) * fix_one + 0.5));
        if (((ufix - fix_one / 2) & (fix_one - 1)) == 0 &&
            ((vfix - fix_one / 2) & (fix_one - 1)) == 0) {
            raster_paint_t q = p;
            q.linear = false;
            fn = pick_span(q);
        }
    }
    for (int y = y0; y < y1; y++) {
        if (!mine(y)) {
            y |= (1 << strip_shift) - 1;
            continue;
        }
        double v = va + dvdy * (y + 0.5 - ya);
        fn(fb + y * fb_pitch + x0, x1 - x0, *src, ufix,
           static_cast<int>(std::floor(v * fix_one + 0.5)), du, 0, p);
    }
    return true;
}

// Draws are recorded during the frame and run at flush time by two threads, each owning every
// other strip of rows; every pixel still sees the draws in order, so the picture is the same.
enum cmd_kind_t { cmd_quad, cmd_tri, cmd_line, cmd_clear };

struct cmd_t {
    int kind;
    raster_paint_t p;
    span_src_t src;  // img nullptr: solid
    Uint32 argb;     // clear colour
    float xy[8];
    float uv[8];
};

constexpr int max_cmds = 16384;
cmd_t cmds[max_cmds];
int ncmds = 0;

// Made and joined by raster_bind; a pointer, so a program that exits without shutting the kit
// down does not abort on a still-joinable thread.
std::thread* worker = nullptr;
std::binary_semaphore go{0}, done{0};
bool quitting = false;

void exec_quad(const cmd_t& c, const raster_paint_t& p) {
    const span_src_t* sp = c.src.img != nullptr ? &c.src : nullptr;
    if (raster_rect(c.xy, c.uv, sp, p)) return;
    vert_t v[4];
    for (int i = 0; i < 4; i++)
        v[i] = vert_t{c.xy[i * 2], c.xy[i * 2 + 1], c.uv[i * 2], c.uv[i * 2 + 1]};
    raster_tri(v[0], v[1], v[2], sp, p);
    raster_tri(v[0], v[2], v[3], sp, p);
}

void exec_line(int x1, int y1, int x2, int y2, const raster_paint_t& p) {
    const int cx0 = p.clip.x, cx1 = p.clip.x + p.clip.w;
    const int cy0 = p.clip.y, cy1 = p.clip.y + p.clip.h;
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (x1 >= cx0 && x1 < cx1 && y1 >= cy0 && y1 < cy1 && mine(y1))
            fill_span(fb + y1 * fb_pitch + x1, 1, p);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x1 += sx;
        if (e2 <= dx) err += dx, y1 += sy;
    }
}

void run_band(int band) {
    strip_owner = band;
    for (int i = 0; i < ncmds; i++) {
        const cmd_t& c = cmds[i];
        if (c.kind == cmd_clear) {
            for (int y = 0; y < fb_h; y++) {
                if (!mine(y)) continue;
                Uint32* row = fb + y * fb_pitch;
                for (int x = 0; x < fb_w; x++) row[x] = c.argb;
            }
            continue;
        }
        const raster_paint_t& p = c.p;
        switch (c.kind) {
            case cmd_quad:
                exec_quad(c, p);
                break;
            case cmd_tri: {
                vert_t v[3];
                for (int k = 0; k < 3; k++) v[k] = vert_t{c.xy[k * 2], c.xy[k * 2 + 1], 0.0, 0.0};
                raster_tri(v[0], v[1], v[2], nullptr, p);
                break;
            }
            default:
                exec_line(static_cast<int>(c.xy[0]), static_cast<int>(c.xy[1]),
                          static_cast<int>(c.xy[2]), static_cast<int>(c.xy[3]), p);
                break;
        }
    }
}

[[maybe_unused]] void worker_main() {
    for (;;) {
        go.acquire();
        if (quitting) return;
        run_band(1);
        done.release();
    }
}

cmd_t* record(int kind) {
    if (fb == nullptr) return nullptr;
    if (ncmds == max_cmds) raster_flush();
    cmd_t* c = &cmds[ncmds++];
    c->kind = kind;
    return c;
}

}  // namespace

void raster_flush() {
    if (ncmds == 0 || fb == nullptr) {
        ncmds = 0;
        return;
    }
    if constexpr (one_thread) {
        run_band(0);
    } else {
        go.release();
        run_band(0);
        done.acquire();
    }
    ncmds = 0;
}

raster_image_t* raster_image_new(int w, int h) {
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return nullptr;
    auto* img = static_cast<raster_image_t*>(malloc(sizeof(raster_image_t)));
    if (img == nullptr) return nullptr;
    img->px = static_cast<Uint32*>(calloc(static_cast<size_t>(w) * h, 4));
    if (img->px == nullptr) {
        free(img);
        return nullptr;
    }
    img->w = w;
    img->h = h;
    return img;
}

void raster_image_free(raster_image_t* img) {
    if (img == nullptr) return;
    raster_flush();  // recorded draws may still read it
    free(img->px);
    free(img);
}

void raster_bind(uint32_t* px, int w, int h, int pitch) {
    if (fb != nullptr) {  // drop what was recorded and stop the band worker
        ncmds = 0;
        if (worker != nullptr) {
            quitting = true;
            go.release();
            worker->join();
            delete worker;
            worker = nullptr;
            quitting = false;
        }
    }
    if (px == nullptr) {
        fb = nullptr;
        fb_pitch = fb_w = fb_h = 0;
        return;
    }
    fb = px;
    fb_pitch = pitch;
    fb_w = w;
    fb_h = h;
    if constexpr (!one_thread) worker = new std::thread(worker_main);
}

void raster_clear(Uint32 argb) {
    if (cmd_t* c = record(cmd_clear)) c->argb = argb;
}

void raster_quad(const raster_image_t* img, const raster_rect_t& src, const float* xy8, const float* uv8,
                 const raster_paint_t& p) {
    if (fb == nullptr || p.clip.w <= 0 || p.clip.h <= 0) return;
    span_src_t s{img, src.x, src.x + src.w - 1, src.y, src.y + src.h - 1};
    if (img != nullptr) {
        if (src.w <= 0 || src.h <= 0) return;
        s.u0 = clampi(s.u0, 0, img->w - 1), s.u1 = clampi(s.u1, 0, img->w - 1);
        s.v0 = clampi(s.v0, 0, img->h - 1), s.v1 = clampi(s.v1, 0, img->h - 1);
    }
    cmd_t* c = record(cmd_quad);
    c->p = p;
    c->src = s;
    memcpy(c->xy, xy8, sizeof c->xy);
    if (img != nullptr)
        memcpy(c->uv, uv8, sizeof c->uv);
    else
        memset(c->uv, 0, sizeof c->uv);
}

void raster_tri_solid(const float* xy6, const raster_paint_t& p) {
    if (fb == nullptr || p.clip.w <= 0 || p.clip.h <= 0) return;
    cmd_t* c = record(cmd_tri);
    c->p = p;
    c->src = span_src_t{nullptr, 0, 0, 0, 0};
    memcpy(c->xy, xy6, 6 * sizeof(float));
}

void raster_line(int x1, int y1, int x2, int y2, const raster_paint_t& p) {
    if (fb == nullptr || p.clip.w <= 0 || p.clip.h <= 0) return;
    // far-off ends cannot light anything on screen but would make the walk long
    if (std::abs(x1) > 65536 || std::abs(x2) > 65536 || std::abs(y1) > 65536 ||
        std::abs(y2) > 65536)
        return;
    cmd_t* c = record(cmd_line);
    c->p = p;
    c->src = span_src_t{nullptr, 0, 0, 0, 0};
    const float xy[4] = {static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                         static_cast<float>(y2)};
    memcpy(c->xy, xy, sizeof xy);
}

void raster_read(int x, int y, int w, int h, raster_image_t* img, int dx, int dy) {
    if (fb == nullptr || img == nullptr) return;
    raster_flush();
    for (int r = 0; r < h; r++)
        memcpy(img->px + (dy + r) * img->w + dx, fb + (y + r) * fb_pitch + x,
               static_cast<size_t>(w) * 4);
}

}  // namespace kit
