// Boss bullets and familiars: creation, removal with packing, the per-frame update.
#include "boss/bshot.h"

#include <cassert>
#include <cmath>
#include <cstring>

#include "assets/sound.h"
#include "core/game.h"
#include "core/play_math.h"
#include "core/slot_pool.h"
#include "core/trig_cache.h"
#include "field/play.h"

const int flicker_table[60] = {23, 4,  12, 22, 9, 16, 13, 3,  9,  10, 19, 7,  15, 12, 7,
                               4,  7,  5,  3,  4, 8,  23, 14, 5,  14, 19, 10, 13, 2,  5,
                               9,  5,  15, 13, 7, 13, 2,  0,  22, 10, 14, 18, 2,  21, 2,
                               2,  22, 2,  23, 9, 13, 2,  17, 16, 18, 19, 5,  20, 19, 8};

namespace {

constexpr int vanish_frames = 9;
constexpr int appear_updates = 3;  // appear_cnt passes this after four updates
constexpr double keep_left = -50, keep_right = 434, keep_top = -50, keep_bottom = 498;
constexpr double familiar_left = -100, familiar_right = 484, familiar_top = -100,
                 familiar_bottom = 548;
constexpr int count_ticks_below = 660;  // the last ten seconds tick

bullet_trig_t trig[BSHOT_BULLET_MAX];  // follows its bullet when the slots are packed

int mod60(int v) { return ((v % 60) + 60) % 60; }

bool play_phase_now() {
    return phase == PHASE_DEMO || phase == PHASE_GAME || phase == PHASE_REPLAY;
}

// One frame of one bullet; false when it is to be removed.
bool bullet_step(bullet_t& b, bullet_trig_t& t) {
    if (b.cnt >= 0) bullet_advance(b, t);
    if (b.erase_cnt > 0) {
        b.erase_cnt += 1;
        if (b.erase_cnt > vanish_frames) return false;
    }
    if (!b.work[1] && (b.x < keep_left || b.x > keep_right || b.y < keep_top || b.y > keep_bottom))
        return false;
    if (b.cnt < 0) {
        b.appear_cnt += 1;
        if (b.appear_cnt > appear_updates) {
            b.appear_cnt = 0;
            b.cnt = 0;
        }
    } else {
        b.cnt += 1;
    }
    if (b.kind >= 8 && b.kind <= 10) {
        b.work[3] = flicker_table[mod60(b.cnt + 7 * play.frame)] / 6;
        b.work[4] = 255 - flicker_table[mod60(b.cnt + 3 * play.frame)] / 4;
        if (b.kind == 8 && b.color == 2) b.work[3] += 4;
    }
    return true;
}

void time_count_down() {
    if (play_phase_now()) {
        boss.time -= 1;
        if (boss.time > 0 && boss.time < count_ticks_below && boss.time % 60 == 0)
            se_flag[SE_COUNT] = 1;
    }
    bshot.cnt += 1;
}

}  // namespace

int bshot_add(int kind, int color, int state, double x, double y, double angle, double speed) {
    assert(bshot_bounds_hold());
    int i = bshot_free;
    while (i < bshot_end && bshot.bullet[i].flag != 0) i++;
    bshot_free = i;
    if (i == BSHOT_BULLET_MAX) return -1;
    bullet_t& b = bshot.bullet[i];
    std::memset(&b, 0, sizeof b);
    b.kind = kind;
    b.color = color;
    b.state = state;
    b.x = x;
    b.y = y;
    b.angle = angle;
    b.speed = speed;
    b.cnt = -1;
    b.flag = 1;
    if (bshot_end < i + 1) bshot_end = i + 1;
    bshot_free = i + 1;
    return i;
}

void bshot_remove(int i) {
    if (i < 0 || i >= BSHOT_BULLET_MAX) return;
    if (bshot_free > i) bshot_free = i;
    bullet_t* const b = bshot.bullet;
    for (; i < BSHOT_BULLET_MAX - 1; i++) {
        if (b[i + 1].flag == 0) {
            std::memset(&b[i], 0, sizeof b[i]);
            break;
        }
        b[i] = b[i + 1];
    }
    std::memset(&b[BSHOT_BULLET_MAX - 1], 0, sizeof b[0]);
}

// Removing a bullet moves the rest of its run of live slots down by one and revisits the slot,
// so each live bullet is updated once and every run stays packed in creation order. Done here in
// one pass: `to` is where the next kept bullet of the current run goes; the slots a run no longer
// fills, from `to` to its end, are cleared once when the run ends.
void bshot_update() {
    assert(bshot_bounds_hold());
    bullet_t* const b = bshot.bullet;
    const int end = bshot_end;
    int to = 0, kept_end = 0, first_free = -1;
    for (int i = 0; i < end; i++) {
        if (b[i].flag == 0) {
            if (to < i) std::memset(&b[to], 0, (i - to) * sizeof b[0]);
            if (first_free < 0) first_free = to;
            to = i + 1;  // a free slot ends the run: the next run packs from after it
            continue;
        }
        if (!bullet_step(b[i], trig[i])) continue;
        if (to != i) {
            b[to] = b[i];
            trig[to] = trig[i];
        }
        kept_end = ++to;
    }
    if (to < end) std::memset(&b[to], 0, (end - to) * sizeof b[0]);
    bshot_end = kept_end;
    bshot_free = first_free < 0 ? to : first_free;
    if (boss.flag) time_count_down();
}

int familiar_add(int kind, int id, double x, double y, double angle, double speed) {
    const int i = slot_take(familiar);
    if (i < 0) return -1;
    familiar_t& f = familiar[i];
    f.flag = 1;
    f.kind = kind;
    f.id = id;
    f.x = x;
    f.y = y;
    f.angle = angle;
    f.speed = speed;
    return i;
}

void familiar_update() {
    for (familiar_t& f : familiar) {
        if (f.flag <= 0) continue;
        f.x += pm::cos(f.angle) * f.speed;
        f.y += pm::sin(f.angle) * f.speed;
        f.cnt += 1;
        if (!f.no_clip && (f.x < familiar_left || f.x > familiar_right || f.y < familiar_top ||
                           f.y > familiar_bottom))
            std::memset(&f, 0, sizeof f);
    }
}

void familiar_clear() { std::memset(familiar, 0, sizeof familiar); }
