// Sound effects (se/*.wav) and music (music/*.mp3). The tracks are rendered and encoded on two
// threads; each track depends only on its own score, so the output is the same every run.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "audio_music.h"
#include "audio_synth.h"
#include "gen.h"

namespace audio {
int gen_effects(const std::string& data_dir);
}

namespace {

constexpr int mp3_kbps = 128;
constexpr int mp3_quality = 7;  // LAME's fast mode: plenty for synthesised music
constexpr int worker_threads = 2;
// The steady-state wrap is exact before encoding; anything above this means a note outlived
// the body or an effect did not settle, and the loop would click.
constexpr double wrap_tolerance = 1e-3;

}  // namespace

void gen_audio(const std::string& data_dir) {
    using clock = std::chrono::steady_clock;
    const auto t0 = clock::now();
    const int se_failures = audio::gen_effects(data_dir);
    const auto t1 = clock::now();

    const std::vector<audio::song_t> songs = audio::all_songs();
    std::atomic<size_t> next{0};
    std::atomic<int> failures{se_failures};
    const bool verbose = std::getenv("ASSETGEN_AUDIO_VERBOSE") != nullptr;
    auto work = [&]() {
        for (size_t i = next++; i < songs.size(); i = next++) {
            const audio::song_t& song = songs[i];
            double err = 0, secs = 0, loop_s = 0;
            const auto r0 = clock::now();
            const audio::stereo_t pcm = audio::render_song(song, &err, &secs, &loop_s);
            const auto r1 = clock::now();
            const std::string path = data_dir + "/music/" + song.file;
            const bool written = audio::write_mp3(path, pcm, mp3_kbps, mp3_quality);
            const auto r2 = clock::now();
            if (!written) {
                std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
                failures++;
            }
            if (err > wrap_tolerance) {
                std::fprintf(stderr, "assetgen: %s: loop wrap differs by %.4f\n", song.file.c_str(),
                             err);
            }
            if (verbose) {
                std::fprintf(stderr,
                             "%-10s %6.2f s, loop at %6.3f s, wrap error %.6f, peak %.3f, rms %.3f,"
                             " render %.2f s, encode %.2f s\n",
                             song.file.c_str(), secs, loop_s, err,
                             std::max(audio::peak_of(pcm.l), audio::peak_of(pcm.r)),
                             (audio::rms_of(pcm.l) + audio::rms_of(pcm.r)) / 2,
                             std::chrono::duration<double>(r1 - r0).count(),
                             std::chrono::duration<double>(r2 - r1).count());
            }
        }
    };
    std::vector<std::thread> pool;
    for (int k = 0; k < worker_threads; k++) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
    const auto t2 = clock::now();
    if (verbose) {
        std::fprintf(stderr, "audio: effects %.2f s, music %.2f s\n",
                     std::chrono::duration<double>(t1 - t0).count(),
                     std::chrono::duration<double>(t2 - t1).count());
    }
    if (failures > 0) std::fprintf(stderr, "assetgen: %d audio files failed\n", failures.load());
}
