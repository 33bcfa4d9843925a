// Speed of --verify: a golden replay of a few thousand stage frames played through the real
// main loop on the null back end, in play frames per second (60 of them are one second of play).
// arg: the golden replay, 0 stage 1, 1 stage 2, 2 stage 3, 3 the Extra stage.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/links.h"
#include "app/loop.h"
#include "app/replay_cli.h"
#include "app/startup.h"
#include "core/game.h"
#include "core/play.h"
#include "platform/kit.h"

static void BM_VerifyGoldenReplay(benchmark::State& state) {
    static const char* const golden[4] = {"stage1", "stage2", "stage3", "extra"};
    const std::string file = std::string(TIDEGATE_SOURCE_DIR "/tests/golden/") +
                             golden[state.range(0)] + ".rpy";
    if (chdir(TIDEGATE_GAME_DIR) != 0) {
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
    for (int i = 0; i < 30; i++) loop_iteration();
    FILE* out = std::fopen("/dev/null", "w");
    long long frames = 0;
    for (auto _ : state) {
        if (verify_replay(file.c_str(), out) != 0) {
            state.SkipWithError("the golden replay does not verify");
            break;
        }
        frames += play.frame;
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    std::fclose(out);
    DxLib_End();
}
BENCHMARK(BM_VerifyGoldenReplay)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
