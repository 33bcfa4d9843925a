// The play frame: the fixed update order, the play tail and the draw order of the play screen.
#include "field/field.h"

#include <initializer_list>

#include "core/boss.h"
#include "core/game.h"
#include "field/back.h"
#include "field/bomb.h"
#include "field/camera.h"
#include "field/effect.h"
#include "field/enemy.h"
#include "field/eshot.h"
#include "field/hit.h"
#include "field/hud.h"
#include "field/item.h"
#include "field/laser.h"
#include "field/play.h"
#include "field/player.h"
#include "field/pshot.h"
#include "platform/kit.h"

namespace {

constexpr int stage1_mid_cnt_limit = 6861;

void call(void (*f)()) {
    if (f) f();
}

// Everything after the enemies, shared by the play and dialogue frames.
void update_rest(bool with_lasers) {
    call(field_links.boss_update);
    eshot_update();
    if (with_lasers) laser_update();
    hit_update();
    item_collect();
    star_collect();
    effect_update();
    shake_update();
    stage_update();
}

}  // namespace

void play_update() {
    call(field_links.talk_trigger);
    pl_update();
    pshot_update();
    enemy_spawn();
    enemy_update();
    update_rest(true);
}

void talk_update_frame() {
    pl_update();
    pshot_update();
    update_rest(false);
    call(field_links.talk_update);
}

bool field_skip_drawing = false;

void play_tail_draw() {
    score_update();
    play_limits();
    // With nothing to draw on (the null back end) only the steps that drawing carries for play
    // run: the background's brightening and the frame-rate figure a recording keeps.
    if (kit_backend() == KIT_BACKEND_NULL || field_skip_drawing) {
        back_bright_step();
        call(field_links.graph_fps);
        return;
    }
    graph_back();
    graph_play();
}

void field_slots_rescan() {
    star_slots_rescan();
    laser_slots_rescan();
    eshot_slots_rescan();
    bshot_slots_rescan();
    order_rescan();
}

void play_tail_advance(int advance_stage_cnt) {
    play.frame += 1;
    if (!advance_stage_cnt) return;
    const bool mid_boss_stage1 = play.stage == 1 && boss.shotkind < boss_sched.first[1] &&
                                 play.stage_cnt < stage1_mid_cnt_limit;
    if (!boss.flag || mid_boss_stage1) play.stage_cnt += 1;
}

void graph_play() {
    graph_spell_cutin();
    graph_effect(0);
    graph_effect(1);
    graph_effect(2);
    graph_pop();
    graph_enemy();
    call(field_links.graph_boss);
    call(field_links.graph_familiar);
    for (int k : {4, 10, 11, 12, 13}) graph_effect(k);
    graph_item();
    graph_star();
    graph_pshot();
    graph_pl();
    graph_option();
    graph_camera();
    graph_laser();
    graph_eshot();
    call(field_links.graph_bshot);
    graph_pl_marker();
    graph_effect(3);
    graph_point();
    graph_spell_banner();
    call(field_links.graph_hp);
    if (phase == PHASE_GAME_TALK || phase == PHASE_REPLAY_TALK) call(field_links.graph_bustup);
    call(field_links.graph_rep_fps);
    graph_spell_bonus();
    graph_clear_bonus();
    call(field_links.graph_talk);
    graph_mes();
    if (game.pause > PAUSE_NONE) call(field_links.graph_pause);
    call(field_links.graph_save_windows);
    graph_board();
    graph_boss_marker();
    call(field_links.graph_fps);
}
