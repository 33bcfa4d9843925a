// Speed of --video: the first ten seconds (600 frames) of the first stage's golden replay,
// rendered as the command does it (the whole program, the file written to /tmp), against the
// same frames only drawn (--headless --replay). Counter x_real_time: seconds of video made per
// second of wall time. Args: kind (0 .mp4, 1 .webm, -1 drawn only), scale.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/loop.h"
#include "platform/kit.h"
#include "platform/kit_video.h"

namespace {

constexpr int frames = 600;

int run(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    // Its lines (progress, "wrote") would only clutter the table.
    std::fflush(stdout);
    std::fflush(stderr);
    const int saved_out = dup(1), saved_err = dup(2);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    const int rc = program_main(static_cast<int>(argv.size()), argv.data());
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(saved_out, 1);
    dup2(saved_err, 2);
    close(null);
    close(saved_out);
    close(saved_err);
    kit_select_backend(KIT_BACKEND_WINDOW);
    return rc;
}

void BM_VideoGoldenReplay(benchmark::State& state) {
    const std::string replay = TIDEGATE_SOURCE_DIR "/tests/golden/stage1.rpy";
    const int kind = static_cast<int>(state.range(0));
    const std::string out = std::string("/tmp/tidegate_video_bench_") + std::to_string(getpid()) +
                            (kind == 1 ? ".webm" : ".mp4");
    if (chdir(TIDEGATE_GAME_DIR) != 0) {
        state.SkipWithError("no game folder");
        return;
    }
    const std::string iterations = std::to_string(frames + 1);  // the first loads the game
    for (auto _ : state) {
        const int rc =
            kind < 0 ? run({"tidegate", "--headless", "--replay", replay, "--frames", iterations})
                     : run({"tidegate", "--video", replay, out, "--force", "--video-scale",
                            std::to_string(state.range(1)), "--frames", iterations});
        if (rc != 0) {
            state.SkipWithError("the render failed");
            break;
        }
    }
    std::remove(out.c_str());
    state.counters["x_real_time"] = benchmark::Counter(
        frames / 60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_VideoGoldenReplay)
    ->Args({-1, 1})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
