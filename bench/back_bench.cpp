// Drawing cost of the backgrounds behind the play field and of a menu screen, on the offscreen
// back end (the software renderer players without a GPU get).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>

#include "assets/assets.h"
#include "boss/boss.h"
#include "core/game.h"
#include "field/back.h"
#include "field/play.h"
#include "menu/menu.h"
#include "platform/kit.h"

namespace {

bool open_offscreen(benchmark::State& state, char* old_dir, size_t n) {
    if (!getcwd(old_dir, n) || chdir(TIDEGATE_GAME_DIR) != 0) {
        state.SkipWithError("no game folder");
        return false;
    }
    kit_select_backend(KIT_BACKEND_OFFSCREEN);
    DxLib_Init();
    SetDrawScreen(DX_SCREEN_BACK);
    asset_load();
    return true;
}

void close_offscreen(benchmark::State& state, const char* old_dir) {
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
    if (chdir(old_dir) != 0) state.SkipWithError("cannot return");
}

// arg: 0 swaying stage background, 1 Extra background, 2 spell background fading in over the
// stage, 3 spell background at full strength.
void back_draw(benchmark::State& state) {
    char old_dir[4096];
    if (!open_offscreen(state, old_dir, sizeof old_dir)) return;
    const int mode = static_cast<int>(state.range(0));
    std::memset(&play, 0, sizeof play);
    std::memset(&boss, 0, sizeof boss);
    play.back_bright = 255;
    play.stage_cnt = 100;
    play.stage = mode == 1 ? 3 : 1;
    if (mode >= 2) {
        boss.flag = 1;
        boss.kind = 1;
        boss.shottype = 2;
        boss.spell_cnt = mode == 2 ? 20 : 200;
    }
    for (auto _ : state) {
        ClearDrawScreen();
        graph_back();
        ScreenFlip();
        play.frame++;
    }
    close_offscreen(state, old_dir);
}
BENCHMARK(back_draw)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void menu_draw_title(benchmark::State& state) {
    char old_dir[4096];
    if (!open_offscreen(state, old_dir, sizeof old_dir)) return;
    phase = PHASE_TITLE;
    for (auto _ : state) {
        ClearDrawScreen();
        graph_menu();
        ScreenFlip();
        game.count++;
    }
    close_offscreen(state, old_dir);
}
BENCHMARK(menu_draw_title)->Unit(benchmark::kMillisecond);

}  // namespace
