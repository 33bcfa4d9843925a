// One play frame with every field pool full: the logic on the null back end and the drawing of
// the same frame on the offscreen back end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>

#include "assets/assets.h"
#include "core/config.h"
#include "core/game.h"
#include "field/bomb.h"
#include "field/effect.h"
#include "field/field.h"
#include "field/hud.h"
#include "field/item.h"
#include "field/laser.h"
#include "field/play.h"
#include "field/player.h"
#include "field/pshot.h"
#include "platform/kit.h"

namespace {


// The state fill_field builds, copied whole so that each timed logic frame can start from the same
// full pools.
struct saved_field_t {
    play_t play;
    pl_t pl;
    pshot_t pshot[PSHOT_MAX];
    item_t item[ITEM_MAX];
    star_t star[STAR_MAX];
    score_pop_t pop[SCORE_POP_MAX];
    effect_t effect[EFFECT_MAX];
    laser_t laser[LASER_MAX];
};
saved_field_t saved;

// Every pool at its array size, spread over the field, with nothing about to expire.
void fill_field() {
    // Clears the field first, so the pools below start empty and each spawn takes the next free
    // slot.
    field_reset_for_tests();
    phase = PHASE_GAME;
    game.pause = PAUSE_NONE;
    pl.kind = 0;
    pl.x = pl.hit_x = pl.hist_x[0] = pl.hist_x[1] = 192;
    pl.y = pl.hit_y = pl.hist_y[0] = pl.hist_y[1] = 400;
    // The player is made invincible with a long counter so the full pools never cost a life during
    // the run.
    pl.respawn_cnt = 255;
    pl.invincible = 1;
    pl.invincible_cnt = 100000;
    pl.slow_cnt = 6;
    play.life = 3;
    play.bomb = 6;
    play.power = 400;
    play.point = POINT_START;
    play.back_bright = 255;
    for (int i = 0; i < PSHOT_MAX; i++) {
        // Shot kinds cycle 0, 2, 1 across the index: i = 4 gives kind 2 with a second argument of
        // 4 % 4 = 0, while kind 0 always gets -1.
        const int kind = i % 3 == 0 ? 0 : i % 3 == 1 ? 2 : 1;
        // Positions stay within x 20..359 and y 60..389; i = 1 lands at (57, 113).
        pshot_spawn(kind, kind ? i % 4 : -1, 20 + (i * 37) % 340, 60 + (i * 53) % 330, -PI / 2);
        pshot[i].cnt = 1;
    }
    for (int i = 0; i < ITEM_MAX; i++) {
        // item_drop takes an array of kinds and a count; here each call drops one item, with kinds
        // cycling 0..6.
        const int k[1] = {i % 7};
        item_drop(k, 1, 20 + (i * 41) % 340, 20 + (i * 29) % 200, PI / 2);
    }
    for (int i = 0; i < STAR_MAX; i++) star_add((i * 13) % 384, (i * 7) % 300);
    for (int i = 0; i < SCORE_POP_MAX; i++) pop_add(i % 4, i * 130, (i * 31) % 384, (i * 17) % 448);
    for (int i = 0; i < EFFECT_MAX; i++) {
        const int kind = i % 2 == 0 ? 0 : 4;
        // Effect kinds alternate between 0 and 4, and the aux values are set on whichever slot
        // effect_spawn returned.
        const int e = effect_spawn(kind, i % 4, 200, 0, (i * 23) % 384, (i * 19) % 448, 0, 1);
        effect[e].aux[0] = 192;
        effect[e].aux[1] = 100;
        effect[e].aux[2] = 3;
        effect[e].aux[3] = 100;
    }
    for (int i = 0; i < LASER_MAX; i++) {
        // Lasers start at y -20, spread up to 0.2 rad either side of straight down: i = 0 aims at
        // PI / 2 - 0.2.
        const int l = laser_spawn(0, i % 8, 0, (i * 11) % 384, -20, PI / 2 + (i % 9 - 4) * 0.05, 0,
                                  300, 12, 0.5);
        laser[l].no_clip = 1;
    }
    std::memcpy(&saved.play, &play, sizeof play);
    std::memcpy(&saved.pl, &pl, sizeof pl);
    std::memcpy(saved.pshot, pshot, sizeof pshot);
    std::memcpy(saved.item, item, sizeof item);
    std::memcpy(saved.star, star, sizeof star);
    std::memcpy(saved.pop, score_pop, sizeof score_pop);
    std::memcpy(saved.effect, effect, sizeof effect);
    std::memcpy(saved.laser, laser, sizeof laser);
}

// Only the star and laser slots are rescanned after the copy back; the other pools are restored by
// memcpy alone.
void restore_field() {
    std::memcpy(&play, &saved.play, sizeof play);
    std::memcpy(&pl, &saved.pl, sizeof pl);
    std::memcpy(pshot, saved.pshot, sizeof pshot);
    std::memcpy(item, saved.item, sizeof item);
    std::memcpy(star, saved.star, sizeof star);
    std::memcpy(score_pop, saved.pop, sizeof score_pop);
    std::memcpy(effect, saved.effect, sizeof effect);
    std::memcpy(laser, saved.laser, sizeof laser);
    star_slots_rescan();
    laser_slots_rescan();
}

// Logic runs on the null back end, so no drawing cost is timed.
void field_logic_frame(benchmark::State& state) {
    kit_select_backend(KIT_BACKEND_NULL);
    DxLib_Init();
    fill_field();
    for (auto _ : state) {
        // The restore is left out of the timing, so each timed frame sees the same full pools.
        state.PauseTiming();
        restore_field();
        play.button[4] = 2;  // shooting
        play.button[6] = 2;  // focused
        state.ResumeTiming();
        play_update();
        score_update();
        play_limits();
        play_tail_advance(1);
    }
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
}
BENCHMARK(field_logic_frame)->Unit(benchmark::kMicrosecond);

// The game folder must be the working directory for asset_load to find its files.
void field_draw_frame(benchmark::State& state) {
    char old_dir[4096];
    if (!getcwd(old_dir, sizeof old_dir) || chdir(TIDEGATE_GAME_DIR) != 0) {
        state.SkipWithError("no game folder");
        return;
    }
    kit_select_backend(KIT_BACKEND_OFFSCREEN);
    DxLib_Init();
    asset_load();
    fill_field();
    play_update();  // one frame so every object has moved once
    // Nothing is restored or updated between iterations, so only the drawing of one state is
    // measured.
    for (auto _ : state) {
        ClearDrawScreen();
        graph_play();
        ScreenFlip();
    }
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
    // Returns to the starting folder so the benchmarks that run after this one see the same
    // working directory.
    if (chdir(old_dir) != 0) state.SkipWithError("cannot return");
}
BENCHMARK(field_draw_frame)->Unit(benchmark::kMillisecond);

}  // namespace
