// Drawing a frame of the Extra boss's last card offscreen: without the camera, while the camera
// frame chases the player (backdrop and frame), on the frame it fires (with the screen capture)
// and while the picture flies off; a frame of the long card before it for comparison.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/links.h"
#include "assets/assets.h"
#include "boss/boss.h"
#include "boss/boss_control.h"
#include "core/boss.h"
#include "core/game.h"
#include "core/phase.h"
#include "field/back.h"
#include "field/camera.h"
#include "field/field.h"
#include "field/hud.h"
#include "field/laser.h"
#include "field/play.h"
#include "field/player.h"
#include "platform/kit.h"

namespace {

// The Extra boss fighting attack a, its clock run to c (the boss's own frame, lasers, camera and
// messages advance; the player stands at the bottom).
void set_up(int a, int c) {
    field_reset_for_tests();
    phase = PHASE_GAME;
    game.pause = PAUSE_NONE;
    play.stage = 3;
    play.difficult = 4;
    play.life = 3;
    play.bomb = 6;
    play.point = POINT_START;
    play.back_bright = 255;
    pl.x = pl.hit_x = pl.hist_x[0] = pl.hist_x[1] = 192;
    pl.y = pl.hit_y = pl.hist_y[0] = pl.hist_y[1] = 400;
    pl.respawn_cnt = 255;
    SRand(5);
    boss_sched_fill(3);
    boss_start(1);
    boss_attack_setup(a);
    for (int f = 0; f < 400 && boss.wait; f++) boss_update();
    while (bshot.cnt < c) {
        boss_update();
        laser_update();
        mes_update();
        camera_update();
    }
}

void draw_frame(benchmark::State& state, int a, int c, bool capture, bool hide_camera = false) {
    char old_dir[4096];
    if (!getcwd(old_dir, sizeof old_dir) || chdir(TIDEGATE_GAME_DIR) != 0) {
        state.SkipWithError("no game folder");
        return;
    }
    kit_select_backend(KIT_BACKEND_OFFSCREEN);
    DxLib_Init();
    SetDrawScreen(DX_SCREEN_BACK);
    asset_load();
    const field_links_t saved_links = field_links;
    links_install();
    set_up(a, c);
    if (hide_camera) camera.active = 0;  // the same frame, the camera's drawing left out
    int bullets = 0;
    for (const bullet_t& b : bshot.bullet) bullets += b.flag > 0;
    state.counters["bullets"] = bullets;
    state.counters["camera"] = camera.active;
    for (auto _ : state) {
        ClearDrawScreen();
        graph_back();
        graph_play();
        if (capture) camera.shot = 1;
        camera_capture();
        ScreenFlip();
    }
    camera_reset();
    field_links = saved_links;  // the other benchmarks draw without the subsystems above
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
    if (chdir(old_dir) != 0) state.SkipWithError("cannot return");
}

void last_card_no_camera(benchmark::State& s) { draw_frame(s, 20, 170, false); }
void last_card_camera_chasing(benchmark::State& s) { draw_frame(s, 20, 220, false); }
void last_card_camera_hidden(benchmark::State& s) { draw_frame(s, 20, 220, false, true); }
void last_card_camera_firing(benchmark::State& s) { draw_frame(s, 20, 235, true); }
void last_card_picture_flying(benchmark::State& s) { draw_frame(s, 20, 250, false); }
void long_card_frame(benchmark::State& s) { draw_frame(s, 19, 240, false); }
BENCHMARK(last_card_no_camera)->Unit(benchmark::kMillisecond);
BENCHMARK(last_card_camera_chasing)->Unit(benchmark::kMillisecond);
BENCHMARK(last_card_camera_hidden)->Unit(benchmark::kMillisecond);
BENCHMARK(last_card_camera_firing)->Unit(benchmark::kMillisecond);
BENCHMARK(last_card_picture_flying)->Unit(benchmark::kMillisecond);
BENCHMARK(long_card_frame)->Unit(benchmark::kMillisecond);

}  // namespace
