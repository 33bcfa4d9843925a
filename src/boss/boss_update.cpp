// The boss step of a play frame, the boss's arrival and the clearing of the field before it.
#include <cstring>

#include "assets/sound.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "boss/catalogue.h"
#include "core/game.h"
#include "field/enemy.h"
#include "field/eshot.h"
#include "field/field.h"
#include "field/item.h"
#include "field/laser.h"
#include "field/play.h"
#include "field/player.h"
#include "platform/kit.h"

// The callbacks are tested for null before each call, so any of them may be left unset.
boss_links_t boss_links;

namespace {

constexpr double enter_y = -30;
constexpr int enter_frames = 60;
constexpr double from_right_x = 576;
constexpr int bonus_decay_after = 180;

bool play_phase_now() {
    return phase == PHASE_DEMO || phase == PHASE_GAME || phase == PHASE_REPLAY;
}

// routine draws the attack's pattern for this frame. After a shared normal attack the bar goes on
// into the next attack, so this one ends when hp falls to the next attack's scheduled hp. For
// example, with hp[a+1] = 3000 it ends at 3000 or below. Any other attack ends at 0 hp or when its
// time runs out.
void run_attack() {
    const int s = play.stage;
    const attack_t* now = attack_fought(play.difficult, s, boss.shotkind);
    if (now && now->routine) now->routine();
    int threshold = 0;
    if (boss.shottype == ATTACK_NORMAL_SHARED && boss.shotkind + 1 < attack_count(s) &&
        boss.shotkind + 1 >= 0)
        threshold = boss_sched.hp[boss.shotkind + 1];
    if (boss.hp <= threshold || boss.time <= 0) boss_attack_end();
}

// A card's bonus shrinks evenly after its first 180 frames; survival cards keep theirs.
void bonus_decay() {
    const int a = boss.shotkind;
    if (!boss.flag || boss.wait != 0 || bshot.cnt <= bonus_decay_after) return;
    if (a < 0 || a >= attack_count(play.stage) || !play_phase_now()) return;
    const int t = boss_sched.time[a];
    if (t == 0 || t % 10 != 0) return;
    // The division truncates toward zero. For example, bonus_max 1,900,000 and t 3000 give 633,
    // then -6, so the bonus loses 540 each frame. The decay waits until bshot.cnt passes 180, and
    // bshot.cnt restarts at the end of each wait.
    boss.bonus += 90 * ((boss.bonus_max / t) / -100);
}

// Some attacks shield the boss while the player's bomb runs, or make it proof against bombs.
void bomb_guard() {
    // Guarding lasts only while a bomb runs. The shield sets invincible again on every bombed
    // frame, and it only turns a normal state into guarding, so an untouchable boss stays
    // untouchable.
    if (pl.bomb_flag == 0 && boss.state == BOSS_GUARDING) boss.state = BOSS_NORMAL;
    const attack_t* now = stage_attack(play.stage, boss.shotkind);
    const attack_guard_t guard = now ? now->guard : ATTACK_GUARD_NONE;
    if (guard == ATTACK_GUARD_SHIELD && pl.bomb_flag > 0) {
        boss.invincible = 1;
        if (boss.state == BOSS_NORMAL) boss.state = BOSS_GUARDING;
    }
    if (guard == ATTACK_GUARD_BOMB) boss.bomb_guard = 1;
}

// The wait comes before the attack, so on the frame the wait ends the attack's routine already
// runs.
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
    // Each fight starts on its scheduled stage frame, but only if no boss is active, and the field
    // is cleared first.
    if (play.stage_cnt == boss_sched.mid_frame && !boss.flag) {
        boss_clear_field();
        boss_start(0);
    }
    if (play.stage_cnt == boss_sched.boss_frame && !boss.flag) {
        boss_clear_field();
        boss_start(1);
    }
    if (boss.flag) {
        // A stage outside 0 to 3 skips the rest of this update for the frame, including the
        // clearing and the bullets.
        if (play.stage < 0 || play.stage > 3) {
            printfDx("play.stage違反\n");
            return;
        }
        boss_step();
    }
    // These steps run even without a boss, so the defeated boss's bullets still fade and its erase
    // code is still carried out.
    boss_erase_update();
    familiar_update();
    bshot_update();
}

void boss_start(int w) {
    const int stage = play.stage;
    if (stage < 0 || stage > 3 || w < 0 || w > 1) return;
    // Wiping the whole struct drops every field left over from the previous fight before the new
    // values are set.
    std::memset(&boss, 0, sizeof boss);
    const boss_fight_t& fight = w ? stage_attacks(stage)->boss : stage_attacks(stage)->mid;
    const int a = boss_sched.first[w];
    boss.kind = fight.kind;
    boss.shotkind = a;
    boss.hp_max = boss_sched.hp[a];
    boss.time = boss_sched.time[a];
    boss.shottype = boss_sched.type[a];
    // One less than the fight's card count.
    boss.spell_left = fight_spell_count(stage, w) - 1;
    boss.flag = 1;
    boss.cnt = 0;
    // For any attack that is not shared, boss_wait_update overwrites this as the bar fills from
    // hp_max.
    boss.hp = 8000;
    boss.wait = 1;
    boss.wait_cnt = 0;
    boss.invincible = 1;
    boss.state = BOSS_NORMAL;
    boss.bomb_guard = 0;
    std::memset(&bshot, 0, sizeof bshot);
    bshot_free = 0;
    bshot.flag = 1;
    if (fight.from_right) {
        // Its first attack brings it in.
        boss.wait = 0;
        boss.x = from_right_x;
        boss.y = fight.post_y;
        boss.state = BOSS_UNTOUCHABLE;
    } else {
        boss.x = ATTACK_POST_X;
        boss.y = enter_y;
        // The boss glides from above the field down to its post in 60 frames.
        boss_move_to(enter_frames, ATTACK_POST_X, fight.post_y);
    }
    // Without the dialogue, whose script starts the boss theme, start it here.
    if (w == 1 && !field_links.talk_update) bgm_state = 0;
}

void boss_clear_field() {
    for (int i = 0; i < ENEMY_MAX; i++) {
        enemy_t& e = enemy[i];
        if (e.flag <= 0) continue;
        // Each enemy's item entries are set to -1 and its hp to -1 before it is defeated.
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
