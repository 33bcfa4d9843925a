/* The double-precision functions play arithmetic uses, from musl's libm (MIT licence, see
 * ../COPYRIGHT), compiled into the game under names of their own so that every platform,
 * whatever its C library, computes the same bits. */
#ifndef TIDEGATE_MUSL_MATH_H
#define TIDEGATE_MUSL_MATH_H
#ifdef __cplusplus
extern "C" {
#endif
double tg_musl_sin(double);
double tg_musl_cos(double);
void tg_musl_sincos(double, double*, double*);
double tg_musl_tan(double);
double tg_musl_atan(double);
double tg_musl_atan2(double, double);
double tg_musl_acos(double);
double tg_musl_pow(double, double);
double tg_musl_log10(double);
double tg_musl_fmod(double, double);
#ifdef __cplusplus
}
#endif
#endif
