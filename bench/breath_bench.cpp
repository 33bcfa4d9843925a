// The second stage's last card at its thickest: breath fans of scaled glows under aimed rings,
// about 1,600 boss bullets on Lunatic. The boss step (routine, steering, bullet update) on the
// null back end, and the drawing of that frame offscreen, where the big additive glows cost most.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstring>

#include "assets/assets.h"
#include "boss/boss.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/game.h"
#include "core/play_math.h"
#include "field/field.h"
#include "field/hud.h"
#include "field/laser.h"
#include "field/play.h"
#include "field/player.h"
#include "platform/kit.h"

#include "field_links_guard.h"

namespace {

struct breath_saved_t {
    play_t play;
    boss_t boss;
    bshot_t bshot;
    familiar_t familiar[FAMILIAR_MAX];
};
breath_saved_t* breath_saved = new breath_saved_t;

// Runs the card from its start to frame 1,828 of its clock, its fullest frame with this seed.
void breath_fill() {
    field_reset_for_tests();
    phase = PHASE_GAME;
    game.pause = PAUSE_NONE;
    field_links = {};
    field_links.boss_update = boss_update;
    pl.kind = 0;
    pl.x = pl.hit_x = pl.hist_x[0] = pl.hist_x[1] = 192;
    pl.y = pl.hit_y = pl.hist_y[0] = pl.hist_y[1] = 400;
    play.stage = 1;
    play.difficult = 3;
    play.point = POINT_START;
    play.back_bright = 255;
    SRand(777);
    boss_sched_fill(1);
    boss_start(1);
    boss_attack_setup(9);
    while (boss.wait) boss_update();
    while (bshot.cnt < 1828) {
        pl.x = 192 + 120 * pm::sin(bshot.cnt * 0.01);  // a player that sways
        boss_update();
        laser_update();
    }
    breath_saved->play = play;
    breath_saved->boss = boss;
    std::memcpy(&breath_saved->bshot, &bshot, sizeof bshot);
    std::memcpy(breath_saved->familiar, familiar, sizeof familiar);
}

void breath_restore() {
    play = breath_saved->play;
    boss = breath_saved->boss;
    std::memcpy(&bshot, &breath_saved->bshot, sizeof bshot);
    std::memcpy(familiar, breath_saved->familiar, sizeof familiar);
    field_slots_rescan();
}

int live_boss_bullets() {
    int n = 0;
    for (const bullet_t& b : bshot.bullet) n += b.flag > 0;
    return n;
}

void breath_step_frame(benchmark::State& state) {
    const field_links_guard_t links;
    kit_select_backend(KIT_BACKEND_NULL);
    DxLib_Init();
    breath_fill();
    state.counters["bullets"] = live_boss_bullets();
    for (auto _ : state) {
        state.PauseTiming();
        breath_restore();
        state.ResumeTiming();
        boss_update();
    }
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
}
BENCHMARK(breath_step_frame)->Unit(benchmark::kMicrosecond);

void breath_draw_frame(benchmark::State& state) {
    const field_links_guard_t links;
    char old_dir[4096];
    if (!getcwd(old_dir, sizeof old_dir) || chdir(TIDEGATE_GAME_DIR) != 0) {
        state.SkipWithError("no game folder");
        return;
    }
    kit_select_backend(KIT_BACKEND_OFFSCREEN);
    DxLib_Init();
    asset_load();
    breath_fill();
    field_links.graph_boss = graph_boss;
    field_links.graph_familiar = graph_familiar;
    field_links.graph_bshot = graph_bshot;
    field_links.graph_hp = graph_hp;
    state.counters["bullets"] = live_boss_bullets();
    for (auto _ : state) {
        ClearDrawScreen();
        graph_play();
        ScreenFlip();
    }
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
    if (chdir(old_dir) != 0) state.SkipWithError("cannot return");
}
BENCHMARK(breath_draw_frame)->Unit(benchmark::kMillisecond);

}  // namespace
