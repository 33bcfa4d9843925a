// Enemy bullet groups: creation, release and the per-frame update.
#include "field/eshot.h"

#include <cassert>
#include <cmath>
#include <cstring>

#include "assets/assets.h"
#include "assets/sound.h"
#include "core/boss.h"
#include "core/game.h"
#include "core/trig_cache.h"
#include "field/enemy.h"
#include "field/play.h"
#include "platform/kit.h"

eshot_t eshot[ESHOT_MAX];

namespace {

// Per group: every bullet slot below bullet_free is in use and none from bullet_end on is, so a
// new bullet takes the lowest free slot (as a search from slot 0 would) and the walks stop at the
// last slot that can be alive. Only add_bullet fills a slot; the update makes both again.
int bullet_free[ESHOT_MAX], bullet_end[ESHOT_MAX];
// Per-slot trigonometry state handed to bullet_advance, kept beside the bullet records.
bullet_trig_t trig[ESHOT_MAX][ESHOT_BULLET_MAX];

// For example, flags 1,1,0,1,0,0… give f = 2 and e = 4. The backward walk stops at f, so e is
// never below f.
void group_rescan(int g) {
    const bullet_t* const b = eshot[g].bullet;
    int f = 0;
    while (f < ESHOT_BULLET_MAX && b[f].flag != 0) f++;
    int e = ESHOT_BULLET_MAX;
    while (e > f && b[e - 1].flag == 0) e--;
    bullet_free[g] = f;
    bullet_end[g] = e;
}

#ifndef NDEBUG
bool group_bounds_hold(int g) {
    const bullet_t* const b = eshot[g].bullet;
    for (int k = 0; k < bullet_free[g]; k++)
        if (b[k].flag == 0) return false;
    for (int k = bullet_end[g]; k < ESHOT_BULLET_MAX; k++)
        if (b[k].flag != 0) return false;
    return true;
}
#endif

}  // namespace

// An out-of-range group reads as 0, so any walk over it is empty.
int eshot_bullet_end(int g) { return g >= 0 && g < ESHOT_MAX ? bullet_end[g] : 0; }

void eshot_slots_rescan() {
    for (int g = 0; g < ESHOT_MAX; g++) group_rescan(g);
}

const bullet_info_t bullet_info[BULLET_KIND_N] = {
    {3.5, 14.0 / 28},  {4.75, 20.0 / 28}, {4.5, 14.0 / 28},  {8.6, 45.0 / 28}, {17.35, 1.0},
    {3.25, 14.0 / 28}, {3.75, 16.0 / 28}, {4.25, 22.0 / 28}, {4.75, 1.0},      {4.75, 1.0},
    {13.5, 20.0 / 28}, {4.5, 1.0},        {0.0, 1.0},        {0.0, 1.0},       {0.0, 1.0},
};

// Kinds 0..9 accept colours 0..8. Kinds 11 and 14 accept only 0..7. Every other kind, or a bad
// colour, gives 0.
int bullet_image(int kind, int color) {
    if (color < 0 || color >= BULLET_COLOR_N) return 0;
    if (kind >= 0 && kind <= 9) return img.bullet[kind][color];
    if (color >= 8) return 0;
    if (kind == 11) return img.bullet11[color];
    if (kind == 14) return img.bullet_flash[color];
    return 0;
}

int bullet_flash_image(int color) {
    return (color >= 0 && color < 8) ? img.bullet_flash[color] : 0;
}

void add_bullet(int g, int kind, int color, int state, double x, double y, double angle,
                double speed) {
    if (g < 0 || g >= ESHOT_MAX) return;
    eshot_t& s = eshot[g];
    assert(group_bounds_hold(g));
    // The search starts at the recorded first free slot and steps past any slot still in use.
    int k = bullet_free[g];
    while (k < ESHOT_BULLET_MAX && s.bullet[k].flag != 0) k++;
    // bullet_free is stored before the early returns below, so a refused bullet still leaves the
    // search result in place.
    bullet_free[g] = k;
    if (k == ESHOT_BULLET_MAX) return;
    if (boss.flag) return;
    if (s.flag == 2 && s.persist != 1) return;
    bullet_t& b = s.bullet[k];
    // Clearing the record zeroes the fields not set here, such as graze, erase_cnt, spin and
    // appear_cnt.
    std::memset(&b, 0, sizeof b);
    b.flag = 1;
    b.kind = kind;
    // A cnt of -1 marks the appear phase; bullet_step holds it there for four frames.
    b.cnt = -1;
    b.color = color;
    b.state = state;
    b.x = x;
    b.y = y;
    b.angle = angle;
    b.speed = speed;
    // The next search starts past this slot. bullet_end only grows here; it shrinks only in
    // eshot_update.
    bullet_free[g] = k + 1;
    if (bullet_end[g] < k + 1) bullet_end[g] = k + 1;
    se_flag[SE_ESHOT] = 1;
}

// Taking a group clears its whole record, bullets included, and resets both bounds to 0 so the
// invariant holds for an empty group.
int eshot_add(int by, int kind) {
    for (int g = 0; g < ESHOT_MAX; g++) {
        if (eshot[g].flag != 0) continue;
        std::memset(&eshot[g], 0, sizeof eshot[g]);
        bullet_free[g] = bullet_end[g] = 0;
        eshot[g].flag = 1;
        eshot[g].kind = kind;
        eshot[g].by = by;
        return g;
    }
    return -1;
}

// Only active groups change. A released group is freed by eshot_update once its bullets are gone.
void eshot_release(int i) {
    for (auto& s : eshot)
        if (s.flag == 1 && s.by == i) s.flag = 2;
}

void eshot_clear() {
    std::memset(eshot, 0, sizeof eshot);
    std::memset(bullet_free, 0, sizeof bullet_free);
    std::memset(bullet_end, 0, sizeof bullet_end);
}

static bool patterns_run() { return phase_in_play(phase); }

// This box reaches 50 beyond 0..384 across and 0..448 down.
static bool outside(const bullet_t& b) { return b.x < -50 || b.x > 434 || b.y < -50 || b.y > 498; }

// One frame of one live bullet; false when it was removed.
static bool bullet_step(bullet_t& b, bullet_trig_t& t) {
    // A bullet moves only after its appear phase.
    if (b.cnt >= 0) bullet_advance(b, t);
    // Once set, erase_cnt counts up each frame, and the bullet is removed on the frame it would
    // pass 8. Set to 1, it lasts eight more steps.
    if (b.erase_cnt > 0) {
        if (b.erase_cnt > 8) {
            b.flag = 0;
            return false;
        }
        b.erase_cnt++;
    }
    if (outside(b)) {
        b.flag = 0;
        return false;
    }
    // appear_cnt goes 1, 2, 3, and on the fourth frame reaches 4, which resets both counters and
    // starts the bullet's life at cnt 0.
    if (b.cnt < 0) {
        if (++b.appear_cnt > 3) b.cnt = b.appear_cnt = 0;
    } else {
        b.cnt++;
    }
    return true;
}

void eshot_update() {
    for (int g = 0; g < ESHOT_MAX; g++) {
        eshot_t& s = eshot[g];
        // A group with a bad kind is skipped entirely: no pattern call and no bullet steps.
        if (s.flag <= 0 || s.kind < 0 || s.kind >= SHOT_SLOT_N) continue;
        const bool by_ok = s.by >= 0 && s.by < ENEMY_MAX;
        if (!by_ok) printfDx("eshot[%d].by違反\n", g);
        // A pattern reads enemy[by]; without a valid owner it cannot run.
        if (by_ok && patterns_run() && play.difficult >= 0 && play.difficult < DIFFICULTY_N)
            shot_pattern_table[play.difficult][s.kind](g);
        const bool owner_alive = by_ok && enemy[s.by].flag > 0;
        if (s.flag == 1 && !owner_alive) printfDx("eshot[%d].flag値の周辺的エラー\n", g);
        int live = 0;
        assert(group_bounds_hold(g));
        // The bound is read after the pattern ran, so bullets added this frame are stepped this
        // frame.
        const int end = bullet_end[g];
        int first_free = -1, last_used = -1;
        // The first free and last used slots seen here rebuild both bounds, so the invariant holds
        // again after removals.
        for (int k = 0; k < end; k++) {
            bullet_t& b = s.bullet[k];
            if (b.flag > 0 && bullet_step(b, trig[g][k])) live++;
            if (b.flag != 0)
                last_used = k;
            else if (first_free < 0)
                first_free = k;
        }
        bullet_free[g] = first_free < 0 ? end : first_free;
        bullet_end[g] = last_used + 1;
        s.cnt++;
        // A group is freed once none of its bullets survived this step and its owner is gone,
        // whether or not it was released.
        if (live == 0 && !owner_alive) s.flag = 0;
    }
}
