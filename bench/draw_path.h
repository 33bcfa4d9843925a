// Where a drawing benchmark draws: the offscreen back end, or the window on one of its two paths
// (the renderer's own geometry, or the kit's rasterizer with one texture upload a frame).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/kit.h"

enum draw_path_t { path_offscreen, path_window_gpu, path_window_raster };

// Starts the kit on the path; false (the benchmark skipped) when a window cannot open.
inline bool draw_path_start(benchmark::State& state, int path) {
    if (path == path_offscreen) {
        kit_select_backend(KIT_BACKEND_OFFSCREEN);
    } else {
        setenv("TIDEGATE_RENDER", path == path_window_gpu ? "gpu" : "raster", 1);
        kit_select_backend(KIT_BACKEND_WINDOW);
        SetAlwaysRunFlag(TRUE);
    }
    const bool ok = DxLib_Init() == 0;
    unsetenv("TIDEGATE_RENDER");
    if (!ok) {
        kit_select_backend(KIT_BACKEND_WINDOW);
        state.SkipWithError("the kit could not start (a window needs a display)");
    }
    return ok;
}
