// The benchmark programs' shared entry point.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
