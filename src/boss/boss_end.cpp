// The end of an attack: items, capture, the next attack's set-up or the boss's defeat, and the
// clearing wave that follows.
#include <cstring>

#include "assets/sound.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "boss/catalogue.h"
#include "core/game.h"
#include "field/field.h"
#include "field/hud.h"
#include "field/item.h"
#include "field/laser.h"
#include "field/play.h"
#include "platform/kit.h"

namespace {

// The spell bonus is clamped to this in boss_attack_setup; it is worked out in long long first so
// that the product can pass the int range before the clamp.
constexpr int bonus_cap = 99999990;
constexpr int post_frames = 45;
constexpr int defeat_shake_amp = 10, defeat_shake_frames = 40;
constexpr int erase_ring_step = 12;
constexpr int erase_ring_last = 50;
// Codes for boss.erase as read by boss_erase_update: 1 to 50 is a ring that grows by one step each
// frame, 51 to 90 clears the whole field and leaves stars, and anything above 90 clears it with no
// stars, so erase_all_no_star takes that last branch.
constexpr int erase_all = 51, erase_all_no_star = 91;
constexpr double erase_all_radius = 1200;

// Room for the two named items plus the point and power items; boss_drop_items rejects any drop
// whose points and powers together pass ATTACK_DROP_MAX, so n stays within this size.
constexpr int drop_list_max = 2 + ATTACK_DROP_MAX;

// An attack is a survival attack when its scheduled time is not a multiple of 10. For example,
// 1801 is survival and 1800 is not. bonus_decay uses the same test to spare survival cards.
bool survival(int a) { return boss_sched.time[a] % 10 != 0; }

// The boss is gone: the dialogue after it may start, or the stage ends.
void defeat(bool mid) {
    const int s = play.stage;
    boss.flag = 0;
    boss.shottype = 0;
    se_flag[SE_BDEATH] = 1;
    shake_start(defeat_shake_amp, defeat_shake_frames);
    const stage_attacks_t* fights = stage_attacks(s);
    if (!fights) return;
    const bool talk = mid ? fights->mid.talk_after : fights->boss.talk_after;
    if (talk) play.talk_flag = 0;
    // Without the dialogue that would end the stage after its boss, end it here.
    if (!mid && (!talk || !field_links.talk_update)) play.clear_flag = 1;
}

// A negative r2 removes the radius test. Distances are compared squared, so no root is taken.
// Bullets that are already vanishing are skipped, so none gets a second star. Setting erase_cnt to
// 1 starts the fade that bshot_update finishes.
void erase_bullets(bool star, double r2) {
    for (bullet_t& b : bshot.bullet) {
        if (b.flag <= 0 || b.erase_cnt > 0) continue;
        if (r2 >= 0) {
            const double dx = b.x - boss.x, dy = b.y - boss.y;
            if (dx * dx + dy * dy >= r2) continue;
        }
        if (star) star_add(b.x, b.y);
        b.erase_cnt = 1;
    }
}

}  // namespace

// The list holds the named items first (only those at 0 or above), then point items (0), then
// power items (1). For example, first -1, second 3, points 2 and powers 1 give {3, 0, 0, 1} with n
// = 4.
void boss_drop_items() {
    const attack_t* now = stage_attack(play.stage, boss.shotkind);
    if (!now || !now->drop.any()) return;
    const attack_drop_t& d = now->drop;
    if (d.points < 0 || d.powers < 0 || d.points + d.powers > ATTACK_DROP_MAX) return;
    int list[drop_list_max];
    int n = 0;
    for (int k : {d.first, d.second}) {
        if (k >= 0) list[n++] = k;
    }
    for (int i = 0; i < d.points; i++) list[n++] = 0;
    for (int i = 0; i < d.powers; i++) list[n++] = 1;
    item_drop(list, n, boss.x, boss.y, PI / 2);
}

void boss_attack_end() {
    const int s = play.stage;
    const int a = boss.shotkind;
    // After a failed set-up the boss keeps its old data with shotkind past the list; it stays.
    if (a < 0 || a >= attack_count(s)) return;
    familiar_clear();
    // The wings and the wide hit box belong to the attack that spread them.
    boss.wide = 0;
    boss.wide_cnt = 0;
    // Items come only when the attack was beaten before its time ran out, or when it is a survival
    // attack, which is won by lasting. Any other timeout zeroes the bonus, so the capture below
    // fails and the award shown is 0.
    if (boss.time > 0 || survival(a)) {
        boss_drop_items();
    } else {
        boss.bonus = 0;
    }
    if (phase == PHASE_GAME && attack_is_spell(boss.shottype) && boss.bonus > 0 &&
        boss_links.spell_capture)
        boss_links.spell_capture(spell_id(s, a));
    // shotkind moves on before the practice and defeat checks, so every path below sees the next
    // index.
    boss.shotkind = a + 1;
    if (boss_sched.type[a] >= 2) {
        boss.spell_left -= 1;
        boss.erase = erase_all;
        boss.bonus_show = 1;
        boss.bonus_award = boss.bonus;
    } else {
        boss.erase = 1;
    }
    // A plain timeout overrides the codes above with the clear that leaves no stars.
    if (boss.time <= 0 && !survival(a)) boss.erase = erase_all_no_star;
    if (spell_practice_live()) {
        // The one card practised is over: the boss stays where it is, idle, past its list.
        boss.shotkind = attack_count(s);
        boss.shottype = 0;
        boss.time = 0;
        return;
    }
    // For example, take first[1] = 3 and 7 attacks: a = 2 ends the mid-boss with defeat(true), and
    // a = 6 ends the boss with defeat(false).
    if (a + 1 == boss_sched.first[1] || a + 1 == attack_count(s)) {
        defeat(a + 1 == boss_sched.first[1]);
        return;
    }
    se_flag[SE_ESHOT] = 1;
    boss_attack_setup(a + 1);
}

bool boss_attack_setup(int n) {
    const int s = play.stage;
    // Index 0 is refused as well; a shared card reads hp[n - 1].
    if (n >= attack_count(s) || n <= 0) {
        printfDx("boss.shotkind違反\n");
        return false;
    }
    const int type = boss_sched.type[n];
    const bool spell = attack_is_spell(type);
    boss.shotkind = n;
    boss.shottype = type;
    // A shared card carries on the previous bar. Its hp starts at its own scheduled value against
    // the earlier attack's maximum, and its wait count starts at 60, which shortens the wait by
    // that much. Other attacks start from 0 so that boss_wait_update can fill the bar.
    if (type == ATTACK_SPELL_SHARED) {
        boss.hp = boss_sched.hp[n];
        boss.hp_max = boss_sched.hp[n - 1];
        boss.wait_cnt = 60;
    } else {
        boss.hp = 0;
        boss.hp_max = boss_sched.hp[n];
        boss.wait_cnt = 0;
    }
    if (spell) {
        // For example, stage 1 with 100 points gives (6·1 + 13)·100 = 1900.
        const long long b = static_cast<long long>(6 * s + 13) * play.point;
        boss.bonus = boss.bonus_max = b > bonus_cap ? bonus_cap : static_cast<int>(b);
    }
    boss.time = boss_sched.time[n];
    boss.wait = 1;
    boss.bomb_guard = 0;
    boss.invincible = 1;
    boss.state = BOSS_NORMAL;
    if (type == ATTACK_SPELL_SHARED) boss.spell_cnt = 0;
    // Starting a plain card at -90 puts its declaration (spell_cnt 1) and its charge frames in
    // boss_wait_update 90 frames later than a shared card's.
    if (type == ATTACK_SPELL) boss.spell_cnt = -90;
    if (spell) {
        // stage_attack cannot be null here because n passed the range check.
        boss_move_to(post_frames, ATTACK_POST_X, stage_attack(s, n)->post_y);
        spell_name(play.difficult, spell_id(s, n), boss.name);
    }
    return true;
}

void boss_erase_update() {
    const int e = boss.erase;
    if (e > 90) {
        erase_bullets(false, -1);
        for (laser_t& l : laser) laser_erase(boss.x, boss.y, erase_all_radius, 0, l);
        boss.erase = 0;
    } else if (e >= erase_all) {
        erase_bullets(true, -1);
        for (laser_t& l : laser) laser_erase(boss.x, boss.y, erase_all_radius, 1, l);
        boss.erase = 0;
    } else if (e >= 1) {
        // The radius is 12·e: 12 at e = 1, 600 at e = 50. The next step, 51, turns into the full
        // clear.
        const double r = static_cast<double>(erase_ring_step) * e;
        erase_bullets(true, r * r);
        for (laser_t& l : laser) laser_erase(boss.x, boss.y, r, 1, l);
        boss.erase += 1;
    }
    static_assert(erase_ring_last + 1 == erase_all);
}
