// Enemy bullets: the logic cost of a frame with every group full and steering, and the drawing
// cost of a dense screen on the offscreen back end (the kit's rasterizer) and in a window.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>

#include "assets/assets.h"
#include "boss/boss.h"
#include "core/game.h"
#include "field/enemy.h"
#include "field/eshot.h"
#include "field/hud.h"
#include "field/play.h"
#include "field/player.h"
#include "platform/kit.h"
#include "draw_path.h"

namespace {

// 80 groups x 1000 live bullets, owners parked off the firing beat. Bullets turn in place
// (speed 0) so none leaves the field during the run; the steering walks stay as in play.
void fill(int slot, int difficult, int state) {
    enemy_reset_for_tests();
    std::memset(&play, 0, sizeof play);
    std::memset(&boss, 0, sizeof boss);
    play.difficult = difficult;
    pl.x = 192;
    pl.y = 400;
    phase = PHASE_GAME;
    for (int i = 0; i < ENEMY_MAX; i++) {
        enemy[i].flag = 1;
        enemy[i].hp = 1000000;
        enemy[i].x = 192;
        enemy[i].y = 100;
    }
    for (int g = 0; g < ESHOT_MAX; g++) {
        eshot_t& s = eshot[g];
        s.flag = 1;
        s.kind = slot;
        s.by = g % ENEMY_MAX;
        s.cnt = 100001;  // past every firing window of the slots used here
        s.var[0] = 1;    // slot 16's swing direction (the game sets +1 or -1)
        for (int k = 0; k < ESHOT_BULLET_MAX; k++) {
            bullet_t& b = s.bullet[k];
            b.flag = 1;
            b.kind = 1;
            b.color = k % 8;
            b.state = state;
            b.cnt = 1 + k % 50;  // inside the steering windows
            b.x = 20 + (k * 37) % 344;
            b.y = 20 + (k * 53) % 408;
            b.angle = k * 0.01;
        }
    }
    eshot_slots_rescan();
}

// arg 0: shot slot (11 flower turning, 16 curving ring, 17 gravity, 12 seeds and balls).
void eshot_logic(benchmark::State& state) {
    const int slot = static_cast<int>(state.range(0));
    fill(slot, 3, slot == 12 ? 3 : slot == 17 ? 2 : 1);
    for (auto _ : state) {
        eshot_update();
        state.PauseTiming();
        // Keep every bullet alive and inside its window for the next frame.
        for (eshot_t& s : eshot) {
            s.flag = 1;
            s.cnt = 100001;
            for (int k = 0; k < ESHOT_BULLET_MAX; k++) {
                bullet_t& b = s.bullet[k];
                b.flag = 1;
                b.speed = 0;
                b.angle = k * 0.01;  // turning bullets keep angles the game reaches
                if (b.cnt > 50) b.cnt = 1;
                if (slot == 17) b.state = 2;
            }
        }
        eshot_slots_rescan();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * ESHOT_MAX * ESHOT_BULLET_MAX);
}
BENCHMARK(eshot_logic)->Arg(11)->Arg(16)->Arg(17)->Arg(12)->Unit(benchmark::kMillisecond);

// 5,000 live bullets drawn on the offscreen back end; arg: 0 kinds 0-7 mixed (12 to 64 pixels),
// 1 the same appearing and vanishing (flash images, blending changes), 2 all 18-pixel kind 1.
void draw_bullets(benchmark::State& state, int mix, int path) {
    char old_dir[4096];
    if (!getcwd(old_dir, sizeof old_dir) || chdir(TIDEGATE_GAME_DIR) != 0) {
        state.SkipWithError("no game folder");
        return;
    }
    if (!draw_path_start(state, path)) {
        if (chdir(old_dir) != 0) state.SkipWithError("cannot return");
        return;
    }
    SetDrawScreen(DX_SCREEN_BACK);
    asset_load();
    fill(0, 1, 0);
    std::memset(&shake, 0, sizeof shake);
    const bool flashes = mix == 1;
    for (int g = 0; g < ESHOT_MAX; g++)
        for (int k = 0; k < ESHOT_BULLET_MAX; k++) {
            bullet_t& b = eshot[g].bullet[k];
            b.flag = g < 5;
            b.kind = mix == 2 ? 1 : k % 8;
            b.color = k % 4;
            if (flashes && k % 2 == 0) b.erase_cnt = 1 + k % 9;
            if (flashes && k % 2 == 1) {
                b.cnt = -1;
                b.appear_cnt = k % 4;
            }
        }
    for (auto _ : state) {
        ClearDrawScreen();
        graph_eshot();
        ScreenFlip();
    }
    state.SetItemsProcessed(state.iterations() * 5000);
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
    if (chdir(old_dir) != 0) state.SkipWithError("cannot return");
}

void eshot_draw(benchmark::State& state) {
    draw_bullets(state, static_cast<int>(state.range(0)), path_offscreen);
}
BENCHMARK(eshot_draw)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The 5,000 mixed-kind bullets shown in a window, forced onto each path; skipped without a display.
void eshot_draw_window(benchmark::State& state) {
    draw_bullets(state, 0, static_cast<int>(state.range(0)));
}
BENCHMARK(eshot_draw_window)
    ->Arg(path_window_gpu)
    ->Arg(path_window_raster)
    ->ArgName("path")
    ->Unit(benchmark::kMillisecond);

}  // namespace
