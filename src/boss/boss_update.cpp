// The boss step of a play frame, the boss's arrival and the clearing of the field before it.
#include <cstring>

#include "assets/sound.h"
#include "boss/attack_table.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "core/game.h"
#include "field/enemy.h"
#include "field/eshot.h"
#include "field/field.h"
#include "field/item.h"
#include "field/laser.h"
#include "field/play.h"
#include "field/player.h"
#include "platform/kit.h"

boss_links_t boss_links;

namespace {

// Boss kind and spell-card count by w + 2 * stage (w: 0 mid-boss, 1 boss).
constexpr int boss_kind[8] = {0, 0, 1, 2, 2, 4, 6, 5};
constexpr int boss_spells[8] = {1, 3, 1, 5, 1, 6, 3, 10};

constexpr double post_x = 192, post_y = 120;
constexpr double enter_y = -30;
constexpr int enter_frames = 60;
constexpr double stage1_mid_post_y = 149;
constexpr double stage0_mid_x = 576;
constexpr int bonus_decay_after = 180;

bool play_phase_now() {
    return phase == PHASE_DEMO || phase == PHASE_GAME || phase == PHASE_REPLAY;
}

void run_attack() {
    const int s = play.stage;
    if (boss.shotkind >= 0 && boss.shotkind < attack_n[s]) {
        const attack_routine_t r = attack_routine(play.difficult, s, boss.shotkind);
        if (r) r();
    }
    int threshold = 0;
    if (boss.shottype == 1 && boss.shotkind + 1 < attack_n[s] && boss.shotkind + 1 >= 0)
        threshold = boss_sched.hp[boss.shotkind + 1];
    if (boss.hp <= threshold || boss.time <= 0) boss_attack_end();
}

// A card's bonus shrinks evenly after its first 180 frames; survival cards keep theirs.
void bonus_decay() {
    const int a = boss.shotkind;
    if (!boss.flag || boss.wait != 0 || bshot.cnt <= bonus_decay_after) return;
    if (a < 0 || a >= attack_n[play.stage] || !play_phase_now()) return;
    const int t = boss_sched.time[a];
    if (t == 0 || t % 10 != 0) return;
    boss.bonus += 90 * ((boss.bonus_max / t) / -100);
}

// Some bosses shield themselves while the player's bomb runs.
void bomb_guard() {
    if (pl.bomb_flag == 0 && boss.state == BOSS_GUARDING) boss.state = BOSS_NORMAL;
    if ((boss.kind == 4 && boss.shotkind == 11) || (boss.kind == 5 && boss.shottype > 1)) {
        if (pl.bomb_flag > 0) {
            boss.invincible = 1;
            if (boss.state == BOSS_NORMAL) boss.state = BOSS_GUARDING;
        }
    }
    if (boss.kind == 4 && boss.shotkind == 10) boss.bomb_guard = 1;
}

void boss_step() {
    if (boss.move_flag > 0) boss_move_update();
    if (boss.wait > 0) boss_wait_update();
    if (boss.wait == 0 && play_phase_now()) run_attack();
    bonus_decay();
    bomb_guard();
    boss.cnt += 1;
    boss.spell_cnt += 1;
    if (boss.wide > 0) boss.wide_cnt += 1;
}

}  // namespace

void boss_update() {
    if (play.stage_cnt == boss_sched.mid_frame && !boss.flag) {
        boss_clear_field();
        boss_start(0);
    }
    if (play.stage_cnt == boss_sched.boss_frame && !boss.flag) {
        boss_clear_field();
        boss_start(1);
    }
    if (boss.flag) {
        if (play.stage < 0 || play.stage > 3) {
            printfDx("play.stage違反\n");
            return;
        }
        boss_step();
    }
    boss_erase_update();
    familiar_update();
    bshot_update();
}

void boss_start(int w) {
    const int stage = play.stage;
    if (stage < 0 || stage > 3 || w < 0 || w > 1) return;
    std::memset(&boss, 0, sizeof boss);
    const int k = w + 2 * stage;
    const int a = boss_sched.first[w];
    boss.kind = boss_kind[k];
    boss.shotkind = a;
    boss.hp_max = boss_sched.hp[a];
    boss.time = boss_sched.time[a];
    boss.shottype = boss_sched.type[a];
    boss.spell_left = boss_spells[k] - 1;
    boss.flag = 1;
    boss.cnt = 0;
    boss.hp = 8000;
    boss.wait = 1;
    boss.wait_cnt = 0;
    boss.invincible = 1;
    boss.state = BOSS_NORMAL;
    boss.bomb_guard = 0;
    std::memset(&bshot, 0, sizeof bshot);
    bshot.flag = 1;
    if (stage == 0 && w == 0) {
        // Its first attack brings it in from the right.
        boss.wait = 0;
        boss.x = stage0_mid_x;
        boss.y = post_y;
        boss.state = BOSS_UNTOUCHABLE;
    } else {
        boss.x = post_x;
        boss.y = enter_y;
        boss_move_to(enter_frames, post_x, stage == 1 && w == 0 ? stage1_mid_post_y : post_y);
    }
    // Without the dialogue, whose script starts the boss theme, start it here.
    if (w == 1 && !field_links.talk_update) bgm_state = 0;
}

void boss_clear_field() {
    for (int i = 0; i < ENEMY_MAX; i++) {
        enemy_t& e = enemy[i];
        if (e.flag <= 0) continue;
        for (int& n : e.item_n) n = -1;
        e.hp = -1;
        enemy_defeat(i);
    }
    for (eshot_t& g : eshot) {
        if (g.flag <= 0) continue;
        for (bullet_t& b : g.bullet) {
            if (b.flag <= 0 || b.erase_cnt > 0) continue;
            star_add(b.x, b.y);
            b.erase_cnt = 1;
        }
    }
    for (laser_t& l : laser) laser_erase(192, 224, 600, 1, l);
}
