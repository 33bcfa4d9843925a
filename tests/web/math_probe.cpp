// Prints, per play-math function, a hash of its results over a fixed sweep of arguments: the
// angles, distances and exponents play feeds it, then wide and awkward ones (huge angles,
// tiny values, signed zeros, infinities). Built natively and as wasm, the two outputs must be
// the same text: that is what lets a replay verify on every platform.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "core/play_math.h"

namespace {

uint64_t bits(double v) {
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

struct hash_t {
    uint64_t h = 1469598103934665603ULL;
    long n = 0;
    void add(double v) {
        uint64_t u = bits(v);
        for (int i = 0; i < 8; i++, u >>= 8) h = (h ^ (u & 0xff)) * 1099511628211ULL;
        n++;
    }
};

// A fixed xorshift stream: the same arguments on every platform.
uint64_t state = 88172645463325252ULL;
double next_unit() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
}

constexpr double PI = 3.1415926535898;  // the literal play uses
const double specials[] = {0.0, -0.0, 1e-310, -1e-310, 1e-20, 0.5, 1.0, -1.0, 2.0, PI, -PI,
                           PI / 2, 1e6, -1e6, 1e22, 1e300,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};

template <typename F>
void unary(const char* name, F f, double lo, double hi) {
    hash_t h;
    for (double s : specials) h.add(f(s));
    for (int i = 0; i < 200000; i++) h.add(f(lo + (hi - lo) * next_unit()));
    // The angles play makes: whole frame counts times a fraction of the literal pi.
    for (int c = 0; c < 20000; c++) h.add(f(c * PI / 180.0 - 7.0));
    std::printf("%-8s %ld %016" PRIx64 "\n", name, h.n, h.h);
}

template <typename F>
void binary(const char* name, F f, double lo, double hi, double lo2, double hi2) {
    hash_t h;
    for (double a : specials)
        for (double b : specials) h.add(f(a, b));
    for (int i = 0; i < 200000; i++) {
        const double a = lo + (hi - lo) * next_unit();
        h.add(f(a, lo2 + (hi2 - lo2) * next_unit()));
    }
    std::printf("%-8s %ld %016" PRIx64 "\n", name, h.n, h.h);
}

double sincos_half(double x, int half) {
    double s, c;
    pm::sincos(x, &s, &c);
    return half ? c : s;
}

}  // namespace

int main() {
    unary("sin", [](double x) { return pm::sin(x); }, -1000, 1000);
    unary("cos", [](double x) { return pm::cos(x); }, -1000, 1000);
    unary("tan", [](double x) { return pm::tan(x); }, -10, 10);
    unary("atan", [](double x) { return pm::atan(x); }, -50, 50);
    unary("acos", [](double x) { return pm::acos(x); }, -1, 1);
    unary("log10", [](double x) { return pm::log10(x); }, 0, 1e5);
    unary("sqrt", [](double x) { return pm::sqrt(x); }, 0, 1e6);
    binary("atan2", [](double y, double x) { return pm::atan2(y, x); }, -500, 500, -500, 500);
    binary("pow", [](double x, double y) { return pm::pow(x, y); }, 0, 3, -200, 200);
    binary("fmod", [](double x, double y) { return pm::fmod(x, y); }, -5000, 5000, 1, 700);
    // Both halves of sincos, which play uses where it needs the two at once.
    unary("sincos.s", [](double x) { return sincos_half(x, 0); }, -1000, 1000);
    unary("sincos.c", [](double x) { return sincos_half(x, 1); }, -1000, 1000);
    return 0;
}
