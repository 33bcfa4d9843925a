// Cost of the end-of-frame sound step with every effect loaded, on the null back end: a quiet
// frame, and a busy one where a dozen effects are requested at once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>

#include "assets/sound.h"
#include "core/game.h"
#include "platform/kit.h"

namespace {

void sound_step(benchmark::State& state) {
    char old_dir[4096];
    if (!getcwd(old_dir, sizeof old_dir) || chdir(TIDEGATE_GAME_DIR) != 0) {
        state.SkipWithError("no game folder");
        return;
    }
    kit_select_backend(KIT_BACKEND_NULL);
    DxLib_Init();
    std::memset(se_handle, 0, sizeof se_handle);
    std::memset(se_cnt, 0, sizeof se_cnt);
    sound_load_effects();
    bgm_state = 2;
    const bool busy = state.range(0) != 0;
    const int busy_slots[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 14, 20};
    for (auto _ : state) {
        std::memset(se_flag, 0, sizeof se_flag);
        if (busy)
            for (int slot : busy_slots) se_flag[slot] = 1;
        sound_update();
        ScreenFlip();
    }
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
    if (chdir(old_dir) != 0) state.SkipWithError("cannot return");
}
BENCHMARK(sound_step)->Arg(0)->Arg(1);

}  // namespace
