// Music decoder costs: opening a track (what a music change at a boss arrival pays inside one
// frame) and one audio-callback fill of 1024 frames.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kit_music.h"

namespace {

// Reads the whole track into memory; if the file cannot be opened the vector comes back empty.
std::vector<unsigned char> track(const char* name) {
    std::ifstream f(std::string(TIDEGATE_GAME_DIR) + "/data/music/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Each iteration times one open followed by its close, so the same stream object can be opened
// again on the next pass.
void BM_MusicOpen(benchmark::State& state) {
    std::vector<unsigned char> bytes = track("title.mp3");
    kit::music_stream_t m;
    for (auto _ : state) {
        if (!kit::music_stream_open(&m, bytes.data(), bytes.size())) {
            state.SkipWithError("title.mp3 does not open");
            return;
        }
        kit::music_stream_close(&m);
    }
}
BENCHMARK(BM_MusicOpen)->Unit(benchmark::kMillisecond);

void BM_MusicFill1024(benchmark::State& state) {
    std::vector<unsigned char> bytes = track("2_1.mp3");
    kit::music_stream_t m;
    if (!kit::music_stream_open(&m, bytes.data(), bytes.size())) {
        state.SkipWithError("2_1.mp3 does not open");
        return;
    }
    // Sets up a playing, looping stream at half gain, so the fills below are timed as they run
    // during play.
    m.playing = m.looping = true;
    m.loop_sample = kit::music_loop_sample(1);
    m.gain = 0.5f;
    // Holds 1024 frames of two interleaved 16-bit channels.
    static int16_t out[1024 * 2];
    // Passing the fill's result to DoNotOptimize keeps the compiler from discarding the call.
    for (auto _ : state) benchmark::DoNotOptimize(kit::music_stream_fill(&m, out, 1024));
    kit::music_stream_close(&m);
}
BENCHMARK(BM_MusicFill1024)->Unit(benchmark::kMicrosecond);

}  // namespace
