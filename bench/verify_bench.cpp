// Speed of --verify: a golden replay of a few thousand stage frames, or a whole autopilot game,
// played through the real main loop on the null back end, in play frames per second (60 of them
// are one second of play). Golden replay arg: 0 stage 1, 1 stage 2, 2 stage 3, 3 the Extra stage.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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
    const std::string file =
        std::string(TIDEGATE_SOURCE_DIR "/tests/golden/") + golden[state.range(0)] + ".rpy";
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

// A whole game: the third heroine's autopilot plays Hard from the first stage to its end,
// recorded once into a temporary file, then verified as --verify does (the process's start-up
// is not in it: the README times the whole process).
static void BM_VerifyWholeGame(benchmark::State& state) {
    if (chdir(TIDEGATE_GAME_DIR) != 0) {
        state.SkipWithError("no game folder");
        return;
    }
    char file[] = "/tmp/tidegate_bench_game_XXXXXX.rpy";
    const int fd = mkstemps(file, 4);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    close(fd);
    const char* args[] = {"tidegate", "--headless", "--no-draw", "--bot",    "--start",
                          "2,2,0",    "--record",   file,        "--frames", "72000"};
    if (program_main(10, const_cast<char**>(args)) != 0) {
        state.SkipWithError("the autopilot's game was not recorded");
        unlink(file);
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
    char said[64] = "";
    long long frames = 0;
    int game_frames = 0;
    for (auto _ : state) {
        // The frames counted are the ones --verify reports ("ok N frames").
        FILE* out = fmemopen(said, sizeof said, "w");
        const int verified = verify_replay(file, out);
        std::fclose(out);
        if (verified != 0 || std::sscanf(said, "ok %d frames", &game_frames) != 1) {
            state.SkipWithError("the recorded game does not verify");
            break;
        }
        frames += game_frames;
    }
    state.counters["frames"] = game_frames;
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    DxLib_End();
    unlink(file);
}
BENCHMARK(BM_VerifyWholeGame)->Unit(benchmark::kMillisecond);
