// The heaviest boss frame the arrays allow: 2000 boss bullets steered by the vortex card, 50
// ring familiars, 350 lasers, and (argument 1) every enemy bullet slot in use. The boss step and
// the whole play frame on the null back end, and the drawing of that frame offscreen and in a
// window on each of its paths.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>

#include "assets/assets.h"
#include "boss/boss.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/game.h"
#include "field/eshot.h"
#include "field/field.h"
#include "field/hud.h"
#include "field/laser.h"
#include "field/play.h"
#include "field/player.h"
#include "platform/kit.h"
#include "draw_path.h"

#include "bench_scene.h"
#include "field_links_guard.h"

namespace {

struct saved_t {
    play_t play;
    pl_t pl;
    boss_t boss;
    bshot_t bshot;
    familiar_t familiar[FAMILIAR_MAX];
    laser_t laser[LASER_MAX];
    eshot_t eshot[ESHOT_MAX];
};
saved_t* saved = new saved_t;

void fill(bool enemy_bullets) {
    bench_player_in_play();
    boss_sched_fill(0);
    boss_start(1);
    boss_attack_setup(6);  // the vortex: every bullet steered every frame
    boss.x = 192;
    boss.y = 120;
    boss.move_flag = 0;
    boss.wait = 0;
    boss.hp = boss.hp_max;
    bshot.cnt = 301;  // between volleys
    for (int i = 0; i < BSHOT_BULLET_MAX; i++) {
        const int k = bshot_add(5, 3, 0, 10 + (i * 37) % 364, 10 + (i * 53) % 428, i * 0.01, 1);
        bshot.bullet[k].cnt = 30;
    }
    for (int i = 0; i < FAMILIAR_MAX; i++) {
        const int f = familiar_add(1, 0, 20 + i * 7, 60 + (i * 13) % 300, i * 0.1, 0.5);
        familiar[f].follow = 1;
    }
    for (int i = 0; i < LASER_MAX; i++) {
        const int l = laser_spawn(0, i % 8, 0, (i * 11) % 384, -20, PI / 2 + (i % 9 - 4) * 0.05, 0,
                                  300, 12, 0.5);
        laser[l].no_clip = 1;
    }
    // Optionally every enemy bullet slot in use too: leftovers still move while the boss fights,
    // though the boss's arrival cancels them and no new ones appear.
    for (int g = 0; g < (enemy_bullets ? ESHOT_MAX : 0); g++) {
        eshot[g].flag = 2;
        eshot[g].by = 0;
        for (int i = 0; i < ESHOT_BULLET_MAX; i++) {
            bullet_t& b = eshot[g].bullet[i];
            b.flag = 1;
            b.kind = i % 8;
            b.color = g % 8;
            b.cnt = 10;
            b.x = (i * 7 + g) % 384;
            b.y = (i * 3 + g * 5) % 448;
            b.angle = i * 0.1;
            b.speed = 0.5;
        }
    }
    saved->play = play;
    saved->pl = pl;
    saved->boss = boss;
    std::memcpy(&saved->bshot, &bshot, sizeof bshot);
    std::memcpy(saved->familiar, familiar, sizeof familiar);
    std::memcpy(saved->laser, laser, sizeof laser);
    std::memcpy(saved->eshot, eshot, sizeof eshot);
}

void restore() {
    play = saved->play;
    pl = saved->pl;
    boss = saved->boss;
    std::memcpy(&bshot, &saved->bshot, sizeof bshot);
    std::memcpy(familiar, saved->familiar, sizeof familiar);
    std::memcpy(laser, saved->laser, sizeof laser);
    std::memcpy(eshot, saved->eshot, sizeof eshot);
    field_slots_rescan();
}

void boss_step_frame(benchmark::State& state) {
    const field_links_guard_t links;
    kit_select_backend(KIT_BACKEND_NULL);
    DxLib_Init();
    fill(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        restore();
        state.ResumeTiming();
        boss_update();
    }
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
}
BENCHMARK(boss_step_frame)->Arg(0)->Unit(benchmark::kMicrosecond);

void boss_play_frame(benchmark::State& state) {
    const field_links_guard_t links;
    kit_select_backend(KIT_BACKEND_NULL);
    DxLib_Init();
    fill(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        restore();
        play.button[4] = 2;
        state.ResumeTiming();
        play_update();
        score_update();
        play_limits();
        play_tail_advance(1);
    }
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
}
BENCHMARK(boss_play_frame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Draws the filled frame on a path (draw_path.h) until the timer is satisfied.
void draw_filled(benchmark::State& state, bool enemy_bullets, int path) {
    const field_links_guard_t links;
    char old_dir[4096];
    if (!getcwd(old_dir, sizeof old_dir) || chdir(TIDEGATE_GAME_DIR) != 0) {
        state.SkipWithError("no game folder");
        return;
    }
    if (draw_path_start(state, path)) {
        asset_load();
        fill(enemy_bullets);
        field_links.graph_boss = graph_boss;
        field_links.graph_familiar = graph_familiar;
        field_links.graph_bshot = graph_bshot;
        field_links.graph_hp = graph_hp;
        play_update();  // one frame so every object has moved once
        for (auto _ : state) {
            ClearDrawScreen();
            graph_play();
            ScreenFlip();
        }
        DxLib_End();
        kit_select_backend(KIT_BACKEND_WINDOW);
    }
    if (chdir(old_dir) != 0) state.SkipWithError("cannot return");
}

void boss_draw_frame(benchmark::State& state) {
    draw_filled(state, state.range(0) != 0, path_offscreen);
}
BENCHMARK(boss_draw_frame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same boss frame (2,000 boss bullets, 350 lasers) shown in a window, forced onto each path;
// skipped without a display. Under Xvfb the renderer is GL in software (llvmpipe).
void boss_draw_window(benchmark::State& state) {
    draw_filled(state, false, static_cast<int>(state.range(0)));
}
BENCHMARK(boss_draw_window)
    ->Arg(path_window_gpu)
    ->Arg(path_window_raster)
    ->ArgName("path")
    ->Unit(benchmark::kMillisecond);

}  // namespace
