// Dialogue costs during play: reading a script when a scene starts, and one drawn dialogue frame
// (portraits and the text box) on the offscreen back end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>

#include "assets/assets.h"
#include "core/game.h"
#include "core/play.h"
#include "platform/kit.h"
#include "story/talk.h"

namespace {

bool enter_game_dir(benchmark::State& state, char* old_dir, size_t n) {
    if (!getcwd(old_dir, n) || chdir(TIDEGATE_GAME_DIR) != 0) {
        state.SkipWithError("no game folder");
        return false;
    }
    return true;
}

// The longest shipped script, as talk_start reads it on the frame a scene fires.
void talk_load_script(benchmark::State& state) {
    char old_dir[4096];
    if (!enter_game_dir(state, old_dir, sizeof old_dir)) return;
    kit_select_backend(KIT_BACKEND_NULL);
    DxLib_Init();
    for (auto _ : state) {
        talk_load("./data/csv/text_210.csv");
        benchmark::DoNotOptimize(story[0].text[0]);
    }
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
    if (chdir(old_dir) != 0) state.SkipWithError("cannot return");
}
BENCHMARK(talk_load_script)->Unit(benchmark::kMicrosecond);

// Both portraits shown and a full two-line page: the dialogue's share of a drawn frame.
void talk_draw_frame(benchmark::State& state) {
    char old_dir[4096];
    if (!enter_game_dir(state, old_dir, sizeof old_dir)) return;
    kit_select_backend(KIT_BACKEND_OFFSCREEN);
    DxLib_Init();
    asset_load();
    std::memset(&play, 0, sizeof play);
    talk_load("./data/csv/text_210.csv");
    phase = PHASE_GAME_TALK;
    play.talk_n = 8;  // a two-line page of the priestess
    play.talk_cnt = 16;
    std::strcpy(play.text[0], story[8].text);
    std::strcpy(play.text[1], story[9].text);
    for (int side = 0; side < 2; side++) {
        bustup[side] = {2, 0, side == 0 ? 0 : 12, 0, side, 255, side == 0 ? 31.0 : 160.0, 144.0};
    }
    for (auto _ : state) {
        ClearDrawScreen();
        graph_bustup();
        graph_talk();
        ScreenFlip();
    }
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
    if (chdir(old_dir) != 0) state.SkipWithError("cannot return");
}
BENCHMARK(talk_draw_frame)->Unit(benchmark::kMillisecond);

}  // namespace
