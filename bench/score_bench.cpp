// Cost of writing the score file whole (why a save asked for during play waits for a pause),
// of reading it at start-up, and of holding a save back during a play frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/game.h"
#include "records/score_file.h"

namespace fs = std::filesystem;

namespace {

// Runs in a fresh folder beside the system's temporary files.
struct temp_dir_t {
    fs::path old, dir;
    temp_dir_t() : old(fs::current_path()) {
        dir = fs::temp_directory_path() / ("tidegate_score_bench_" + std::to_string(getpid()));
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    ~temp_dir_t() {
        fs::current_path(old);
        fs::remove_all(dir);
    }
};

void score_save_now(benchmark::State& state) {
    temp_dir_t here;
    score_keep_in_memory(false);
    score_load();
    phase = PHASE_TITLE;
    for (auto _ : state) score_save();
}
BENCHMARK(score_save_now)->Unit(benchmark::kMicrosecond);

void score_load_whole(benchmark::State& state) {
    temp_dir_t here;
    score_keep_in_memory(false);
    score_load();
    for (auto _ : state) score_load();
}
BENCHMARK(score_load_whole)->Unit(benchmark::kMicrosecond);

void score_save_in_play(benchmark::State& state) {
    temp_dir_t here;
    score_keep_in_memory(false);
    score_load();
    phase = PHASE_GAME;
    game.pause = PAUSE_NONE;
    for (auto _ : state) score_save();
    phase = PHASE_TITLE;
    score_flush();
}
BENCHMARK(score_save_in_play);

}  // namespace
