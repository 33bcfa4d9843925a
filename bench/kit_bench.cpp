// The kit's cost per frame for the game's heaviest drawing: thousands of small rotated
// alpha-blended sprites, free quadrilaterals, and cached text.
#include <benchmark/benchmark.h>

#include "platform/kit.h"
#include "draw_path.h"

namespace {

constexpr int sprite_count = 5000;
constexpr int modi_count = 2000;
constexpr int text_lines = 40;

// A 16x16 glowing dot made with the kit itself, so the benchmark needs no data files.
int make_sprite() {
    ClearDrawScreen();
    DrawCircle(8, 8, 7, GetColor(255, 120, 60), TRUE);
    DrawCircle(8, 8, 3, GetColor(255, 255, 255), TRUE);
    int g = MakeGraph(16, 16);
    GetDrawScreenGraph(0, 0, 16, 16, g);
    ClearDrawScreen();
    return g;
}

struct kit_run {
    kit_run(benchmark::State& state, int backend) {
        kit_select_backend(backend);
        SetAlwaysRunFlag(TRUE);
        ok = DxLib_Init() == 0;
        if (!ok) state.SkipWithError("the kit could not start (a window needs a display)");
        sprite = ok ? make_sprite() : -1;
    }
    ~kit_run() {
        if (ok) DxLib_End();
        kit_select_backend(KIT_BACKEND_WINDOW);
    }
    bool ok;
    int sprite;
};

void rotated_sprites(benchmark::State& state) {
    kit_run kit(state, static_cast<int>(state.range(0)));
    if (!kit.ok) return;
    for (auto _ : state) {
        ClearDrawScreen();
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 200);
        for (int i = 0; i < sprite_count; i++) {
            float x = static_cast<float>((i * 37) % 640), y = static_cast<float>((i * 53) % 480);
            DrawRotaGraphF(x, y, 1.0, i * 0.01, kit.sprite, TRUE);
        }
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        ScreenFlip();
    }
    state.SetItemsProcessed(state.iterations() * sprite_count);
}
BENCHMARK(rotated_sprites)
    ->Arg(KIT_BACKEND_OFFSCREEN)
    ->Arg(KIT_BACKEND_NULL)
    ->Arg(KIT_BACKEND_WINDOW)
    ->ArgName("backend")
    ->Unit(benchmark::kMillisecond);

// The same sprites in a window forced onto each path; sdl_yardstick_bench.cpp draws them with
// SDL's own RenderCopyEx for comparison. Skipped without a display.
void rotated_sprites_window(benchmark::State& state) {
    if (!draw_path_start(state, static_cast<int>(state.range(0)))) return;
    const int sprite = make_sprite();
    for (auto _ : state) {
        ClearDrawScreen();
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 200);
        for (int i = 0; i < sprite_count; i++) {
            float x = static_cast<float>((i * 37) % 640), y = static_cast<float>((i * 53) % 480);
            DrawRotaGraphF(x, y, 1.0, i * 0.01, sprite, TRUE);
        }
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        ScreenFlip();
    }
    state.SetItemsProcessed(state.iterations() * sprite_count);
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
}
BENCHMARK(rotated_sprites_window)
    ->Arg(path_window_gpu)
    ->Arg(path_window_raster)
    ->ArgName("path")
    ->Unit(benchmark::kMillisecond);

void modi_quads(benchmark::State& state) {
    kit_run kit(state, static_cast<int>(state.range(0)));
    if (!kit.ok) return;
    for (auto _ : state) {
        ClearDrawScreen();
        SetDrawBlendMode(DX_BLENDMODE_ADD, 255);
        for (int i = 0; i < modi_count; i++) {
            float x = static_cast<float>((i * 37) % 600), y = static_cast<float>((i * 53) % 440);
            DrawModiGraphF(x, y, x + 20, y + 4, x + 24, y + 30, x - 2, y + 26, kit.sprite, TRUE);
        }
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        ScreenFlip();
    }
    state.SetItemsProcessed(state.iterations() * modi_count);
}
BENCHMARK(modi_quads)
    ->Arg(KIT_BACKEND_OFFSCREEN)
    ->Arg(KIT_BACKEND_NULL)
    ->Arg(KIT_BACKEND_WINDOW)
    ->ArgName("backend")
    ->Unit(benchmark::kMillisecond);

// The same lines every frame, as the HUD and menus do: after the first frame all cache hits.
void cached_text(benchmark::State& state) {
    kit_run kit(state, KIT_BACKEND_OFFSCREEN);
    if (!kit.ok) return;
    int font = CreateFontToHandle("ＭＳ Ｐゴシック", 16, 3, DX_FONTTYPE_ANTIALIASING_EDGE);
    for (auto _ : state) {
        ClearDrawScreen();
        for (int i = 0; i < text_lines; i++)
            DrawFormatStringToHandle(10, 10 + i * 11, GetColor(255, 255, 255), font,
                                     "スペルカード %02d  Score %09d", i, i * 12345);
        ScreenFlip();
    }
    state.SetItemsProcessed(state.iterations() * text_lines);
}
BENCHMARK(cached_text)->Unit(benchmark::kMillisecond);

}  // namespace
