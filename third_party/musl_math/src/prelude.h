/* Force-included before each musl source: the C library's own <math.h> is read first, then
 * every name musl defines is given a tg_musl_ prefix so none can clash with (or replace) the
 * platform's libm, and musl's internal "hidden" marker is defined. The musl files themselves
 * are unchanged copies. */
#include <math.h>
#include <stdint.h>
#include <float.h>

#define hidden __attribute__((__visibility__("hidden")))

#define sin tg_musl_sin
#define cos tg_musl_cos
#define sincos tg_musl_sincos
#define tan tg_musl_tan
#define atan tg_musl_atan
#define atan2 tg_musl_atan2
#define acos tg_musl_acos
#define pow tg_musl_pow
#define log10 tg_musl_log10
#define fmod tg_musl_fmod

#define __rem_pio2_large tg_musl___rem_pio2_large
#define __rem_pio2 tg_musl___rem_pio2
#define __sin tg_musl___sin
#define __cos tg_musl___cos
#define __tan tg_musl___tan
#define __expo2 tg_musl___expo2
#define __rem_pio2f tg_musl___rem_pio2f
#define __sindf tg_musl___sindf
#define __cosdf tg_musl___cosdf
#define __tandf tg_musl___tandf
#define __expo2f tg_musl___expo2f
#define __rem_pio2l tg_musl___rem_pio2l
#define __sinl tg_musl___sinl
#define __cosl tg_musl___cosl
#define __tanl tg_musl___tanl
#define __polevll tg_musl___polevll
#define __p1evll tg_musl___p1evll
#define __lgamma_r tg_musl___lgamma_r
#define __lgammaf_r tg_musl___lgammaf_r
#define __math_xflowf tg_musl___math_xflowf
#define __math_uflowf tg_musl___math_uflowf
#define __math_oflowf tg_musl___math_oflowf
#define __math_divzerof tg_musl___math_divzerof
#define __math_invalidf tg_musl___math_invalidf
#define __math_xflow tg_musl___math_xflow
#define __math_uflow tg_musl___math_uflow
#define __math_oflow tg_musl___math_oflow
#define __math_divzero tg_musl___math_divzero
#define __math_invalid tg_musl___math_invalid
#define __math_invalidl tg_musl___math_invalidl
#define __exp_data tg_musl___exp_data
#define __pow_log_data tg_musl___pow_log_data

#include "../include/musl_math.h"
