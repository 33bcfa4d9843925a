// The transcendental functions play and drawing use. Each C library rounds sin, cos, pow... in
// its own way, and a last-bit difference in one angle is enough to desync a replay, so these
// come from one implementation (musl's, in third_party/musl_math) compiled into the game on
// every platform. sqrt and fmod are exact in IEEE arithmetic, so any library's serve, but fmod
// goes through the same code all the same.
#pragma once

#include <cmath>

#include "musl_math.h"

namespace pm {

inline double sin(double x) { return tg_musl_sin(x); }
inline double cos(double x) { return tg_musl_cos(x); }
// Both at once, one range reduction: the same bits as sin(x) and cos(x) for every x.
inline void sincos(double x, double* s, double* c) { tg_musl_sincos(x, s, c); }
inline double tan(double x) { return tg_musl_tan(x); }
inline double atan(double x) { return tg_musl_atan(x); }
inline double atan2(double y, double x) { return tg_musl_atan2(y, x); }
inline double acos(double x) { return tg_musl_acos(x); }
inline double pow(double x, double y) { return tg_musl_pow(x, y); }
inline double log10(double x) { return tg_musl_log10(x); }
inline double fmod(double x, double y) { return tg_musl_fmod(x, y); }
inline double sqrt(double x) { return std::sqrt(x); }

}  // namespace pm
