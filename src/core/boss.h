// The boss record, the boss schedule of the current stage, the boss bullet group and the
// familiars: read by the play field, driven by the boss and attack code.
#pragma once

#include "core/bullet.h"

constexpr int BOSS_ATTACK_MAX = 21;  // attacks a stage may have (the schedule's room)
constexpr int BOSS_KIND_N = 7;
constexpr int BSHOT_BULLET_MAX = 2000;
constexpr int FAMILIAR_MAX = 50;
// boss.state: whether shots and bombs can hurt the boss.
constexpr int BOSS_NORMAL = 0;
constexpr int BOSS_UNTOUCHABLE = 1;
constexpr int BOSS_GUARDING = 2;      // a bomb is running: its shots do no damage
constexpr int BOSS_LAST_ATTACK = 99;  // the Extra boss's last attack

struct boss_t {
    int flag;
    int kind;  // 0..6
    int cnt;
    int hp, hp_max;
    int time;
    int wait, wait_cnt;
    int spell_cnt;
    int shotkind;
    int spell_left;
    int shottype;  // 0..3; 2 and 3 are spell cards
    int erase;
    int invincible;
    int state;  // one of the BOSS_ state values below
    int bomb_guard;
    int wide, wide_cnt;
    int bonus, bonus_max;
    int bonus_show, bonus_show_cnt, bonus_award;
    double x, y;
    char name[64];
    int move_flag, move_cnt, move_time;
    double move_vx, move_vy, move_ax, move_ay, move_x0, move_y0;
};

struct boss_sched_t {
    int mid_frame, boss_frame;
    int first[2];  // first attack of the mid-boss and of the boss
    int hp[BOSS_ATTACK_MAX];
    int time[BOSS_ATTACK_MAX];
    int type[BOSS_ATTACK_MAX];
};

struct bshot_t {
    int flag;
    int cnt;
    int draw_mode;
    double var[2];
    bullet_t bullet[BSHOT_BULLET_MAX];
};

struct familiar_t {
    int flag, kind, cnt, id, no_clip, follow;
    double x, y, angle, speed;
};

extern boss_t boss;
extern boss_sched_t boss_sched;
extern bshot_t bshot;
// One past the last boss-bullet slot that can be in use (none from here on is): the walks over
// the boss bullets stop there. bshot_add and bshot_update keep it; code that writes bshot other
// than through them (a test restoring a copy) calls field_slots_rescan() afterwards.
extern int bshot_end;
// No slot below this one is free: where bshot_add starts looking. Whatever frees a slot lowers
// it (bshot_update, bshot_remove, clearing bshot, field_slots_rescan).
extern int bshot_free;
void bshot_slots_rescan();
bool bshot_bounds_hold();  // for assertions: nothing alive from bshot_end on
extern familiar_t familiar[FAMILIAR_MAX];

// Player damage divisor: 5 during spell cards.
inline int boss_divisor() { return boss.shottype >= 2 ? 5 : 1; }
void boss_reset();  // boss, bshot, familiars zeroed
