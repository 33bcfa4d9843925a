// The heaviest play frames the arrays allow, logic only (null back end): every array full (40
// enemies with 80 x 1,000 bullets, 200 shots, 80 items, 2,000 star items, 120 score pop-ups, 250
// effects, 350 lasers); the same frame while bomb 0's orbs explode and cancel the bullets; and a
// spell card ending with 2,000 boss bullets and 350 lasers turning into star items.
#include <benchmark/benchmark.h>

#include <cstring>

#include "boss/boss.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/boss.h"
#include "core/game.h"
#include "field/bomb.h"
#include "field/effect.h"
#include "field/enemy.h"
#include "field/eshot.h"
#include "field/field.h"
#include "field/hud.h"
#include "field/item.h"
#include "field/laser.h"
#include "field/play.h"
#include "field/player.h"
#include "field/pshot.h"
#include "platform/kit.h"

#include "bench_scene.h"
#include "field_links_guard.h"

namespace {

// Everything a frame may change, kept to start every iteration from the same field.
struct field_copy_t {
    play_t play;
    pl_t pl;
    boss_t boss;
    bshot_t bshot;
    shake_t shake;
    familiar_t familiar[FAMILIAR_MAX];
    enemy_t enemy[ENEMY_MAX];
    eshot_t eshot[ESHOT_MAX];
    pshot_t pshot[PSHOT_MAX];
    bomb_orb_t bomb_orb[BOMB_ORB_MAX];
    item_t item[ITEM_MAX];
    star_t star[STAR_MAX];
    score_pop_t pop[SCORE_POP_MAX];
    effect_t effect[EFFECT_MAX];
    laser_t laser[LASER_MAX];
    mes_t mes[MES_MAX];
};
field_copy_t* const saved = new field_copy_t;

void keep() {
    field_copy_t& c = *saved;
    c.play = play;
    c.pl = pl;
    c.boss = boss;
    std::memcpy(&c.bshot, &bshot, sizeof bshot);
    c.shake = shake;
    std::memcpy(c.familiar, familiar, sizeof familiar);
    std::memcpy(c.enemy, enemy, sizeof enemy);
    std::memcpy(c.eshot, eshot, sizeof eshot);
    std::memcpy(c.pshot, pshot, sizeof pshot);
    std::memcpy(c.bomb_orb, bomb_orb, sizeof bomb_orb);
    std::memcpy(c.item, item, sizeof item);
    std::memcpy(c.star, star, sizeof star);
    std::memcpy(c.pop, score_pop, sizeof score_pop);
    std::memcpy(c.effect, effect, sizeof effect);
    std::memcpy(c.laser, laser, sizeof laser);
    std::memcpy(c.mes, mes, sizeof mes);
}

void restore() {
    const field_copy_t& c = *saved;
    play = c.play;
    pl = c.pl;
    boss = c.boss;
    std::memcpy(&bshot, &c.bshot, sizeof bshot);
    shake = c.shake;
    std::memcpy(familiar, c.familiar, sizeof familiar);
    std::memcpy(enemy, c.enemy, sizeof enemy);
    std::memcpy(eshot, c.eshot, sizeof eshot);
    std::memcpy(pshot, c.pshot, sizeof pshot);
    std::memcpy(bomb_orb, c.bomb_orb, sizeof bomb_orb);
    std::memcpy(item, c.item, sizeof item);
    std::memcpy(star, c.star, sizeof star);
    std::memcpy(score_pop, c.pop, sizeof score_pop);
    std::memcpy(effect, c.effect, sizeof effect);
    std::memcpy(laser, c.laser, sizeof laser);
    std::memcpy(mes, c.mes, sizeof mes);
    field_slots_rescan();
}

void player_and_play() {
    bench_player_in_play();
    pl.slow_cnt = 6;  // focused
}

// Shots, items, pop-ups, effects and lasers at their array sizes; stars too unless `stars` is
// false (a frame that turns bullets into stars then fills them).
void fill_small_pools(bool stars) {
    for (int i = 0; i < PSHOT_MAX; i++) {
        const int kind = i % 3 == 0 ? 0 : i % 3 == 1 ? 2 : 1;
        pshot_spawn(kind, kind ? i % 4 : -1, 20 + (i * 37) % 340, 60 + (i * 53) % 330, -PI / 2);
        pshot[i].cnt = 1;
    }
    for (int i = 0; i < ITEM_MAX; i++) {
        const int k[1] = {i % 7};
        item_drop(k, 1, 20 + (i * 41) % 340, 20 + (i * 29) % 200, PI / 2);
    }
    for (int i = 0; stars && i < STAR_MAX; i++) star_add((i * 13) % 384, (i * 7) % 300);
    for (int i = 0; i < SCORE_POP_MAX; i++) pop_add(i % 4, i * 130, (i * 31) % 384, (i * 17) % 448);
    for (int i = 0; i < EFFECT_MAX; i++)
        effect_spawn(i % 2 == 0 ? 0 : 1, i % 4, 200, 0, (i * 23) % 384, (i * 19) % 448, 0, 1);
    for (int i = 0; i < LASER_MAX; i++) {
        const int l = laser_spawn(0, i % 8, 0, (i * 11) % 384, -20, PI / 2 + (i % 9 - 4) * 0.05, 0,
                                  300, 12, 0.5);
        laser[l].no_clip = 1;
    }
}

// 40 enemies hovering off the player's line, each owning two groups of 1,000 moving bullets
// between volleys.
void fill_enemies() {
    for (int i = 0; i < ENEMY_MAX; i++) {
        enemy_t& e = enemy[i];
        e.flag = 1;
        e.kind = 1 + i % 5;
        e.cnt = 1000;
        e.hp = 1000000;
        e.x = 20 + (i * 9) % 344;
        e.y = 40 + (i * 5) % 120;
        for (int& n : e.item_n) n = -1;
    }
    for (int g = 0; g < ESHOT_MAX; g++) {
        eshot_t& s = eshot[g];
        s.flag = 1;
        s.kind = 1;  // a single aimed shot on its beat
        s.by = g % ENEMY_MAX;
        s.cnt = 10001;
        for (int k = 0; k < ESHOT_BULLET_MAX; k++) {
            bullet_t& b = s.bullet[k];
            b.flag = 1;
            b.kind = k % 8;
            b.color = g % 8;
            b.cnt = 10;
            b.x = 8 + (k * 7 + g * 3) % 368;
            b.y = 8 + (k * 3 + g * 5) % 330;  // above the player: no hit ends the pass early
            b.angle = k * 0.1;
            b.speed = 0.5;
        }
    }
    field_slots_rescan();
}

void fill_full(bool stars) {
    player_and_play();
    fill_small_pools(stars);
    fill_enemies();
}

// Bomb 0 late in its run: the eight orbs spread over the field, each at its widest explosion.
void bomb0_exploding() {
    pl.bomb_flag = 1;
    pl.bomb_kind = 0;
    pl.bomb_cnt = 230;
    for (int j = 0; j < BOMB_ORB_MAX; j++) {
        bomb_orb_t& o = bomb_orb[j];
        o.flag = 1;
        o.power = 8;
        o.state = 11;  // the next step is the widest, r 170
        o.x = 48 + (j % 4) * 96;
        o.y = 80 + (j / 4) * 200;
        o.r = 160;
    }
}

void run_frames(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        restore();
        play.button[4] = 2;  // shooting
        state.ResumeTiming();
        play_update();
        score_update();
        play_limits();
        play_tail_advance(1);
    }
}

// arg 0: every array full; 1: the same while bomb 0 cancels the bullets into stars (stars full,
// as in the frame before); 2: the same with no stars yet, so the cancels fill the 2,000 slots.
void worst_field_frame(benchmark::State& state) {
    const field_links_guard_t links;
    kit_select_backend(KIT_BACKEND_NULL);
    DxLib_Init();
    const int arg = static_cast<int>(state.range(0));
    fill_full(arg != 2);
    if (arg >= 1) bomb0_exploding();
    keep();
    run_frames(state);
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
}
BENCHMARK(worst_field_frame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The boss's arrival: every enemy defeated and every enemy bullet and laser turned into stars.
void worst_boss_arrival(benchmark::State& state) {
    const field_links_guard_t links;
    kit_select_backend(KIT_BACKEND_NULL);
    DxLib_Init();
    fill_full(false);
    boss_sched_fill(0);
    play.stage_cnt = boss_sched.boss_frame;
    keep();
    run_frames(state);
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
}
BENCHMARK(worst_boss_arrival)->Unit(benchmark::kMicrosecond);

// A spell card ending: 2,000 boss bullets and 350 lasers erased into stars in one frame.
void worst_spell_end(benchmark::State& state) {
    const field_links_guard_t links;
    kit_select_backend(KIT_BACKEND_NULL);
    DxLib_Init();
    player_and_play();
    fill_small_pools(false);
    boss_sched_fill(0);
    boss_start(1);
    boss_attack_setup(6);
    boss.x = 192;
    boss.y = 120;
    boss.move_flag = 0;
    boss.wait = 0;
    boss.hp = boss.hp_max;
    bshot.cnt = 301;  // between volleys
    for (int i = 0; i < BSHOT_BULLET_MAX; i++) {
        const int k = bshot_add(5, 3, 0, 10 + (i * 37) % 364, 10 + (i * 53) % 300, i * 0.01, 1);
        bshot.bullet[k].cnt = 30;
    }
    boss.erase = 51;  // what the end of a card leaves for the next step: erase all into stars
    keep();
    run_frames(state);
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
}
BENCHMARK(worst_spell_end)->Unit(benchmark::kMicrosecond);

}  // namespace
