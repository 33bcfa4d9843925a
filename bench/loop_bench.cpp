// Cost of one main-loop iteration at the title on the null back end (input, menus, sound step,
// transition), with every image loaded.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/links.h"
#include "app/loop.h"
#include "app/startup.h"
#include "core/config.h"
#include "core/game.h"
#include "platform/kit.h"

static void BM_MainLoopIterationAtTitle(benchmark::State& state) {
    if (chdir(TIDEGATE_GAME_DIR "/..") != 0 || chdir(TIDEGATE_GAME_DIR) != 0) {
        state.SkipWithError("no game folder");
        return;
    }
    kit_select_backend(KIT_BACKEND_NULL);
    kit_set_virtual_clock(1);
    links_install();
    startup();
    DxLib_Init();
    SetDrawScreen(DX_SCREEN_BACK);
    phase = PHASE_LOADING;
    for (int i = 0; i < 30; i++) loop_iteration();  // load the assets, reach the title
    for (auto _ : state) {
        game.idle = 0;  // stay on the title: no demo attempt
        loop_iteration();
    }
    DxLib_End();
}
BENCHMARK(BM_MainLoopIterationAtTitle)->Unit(benchmark::kMicrosecond);
