// Items, star items and score pop-ups: dropping, motion, collection and drawing.
#include "field/item.h"

#include <cassert>
#include <cmath>

#include "assets/assets.h"
#include "assets/sound.h"
#include "core/play_math.h"
#include "core/play_rand.h"
#include "core/replay.h"
#include "core/slot_pool.h"
#include "field/hud.h"
#include "field/play.h"
#include "field/player.h"
#include "input/input.h"
#include "platform/kit.h"

// Item pool; a slot is live while flag is above 0, and kind indexes img.item when drawn.
item_t item[ITEM_MAX];
star_t star[STAR_MAX];
score_pop_t score_pop[SCORE_POP_MAX];
// Only collecting a kind 0 item raises this count.
int item_point_count;

namespace {

// Straight down. item_drop compares the angle with this value exactly to choose between a
// scattered fall and a throw.
constexpr double drop_angle = PI / 2;
// Squared radius, so the distance tests need no square root.
constexpr double collect_r2 = 400;  // 20 pixels
constexpr double item_bottom = 478;

// Star slots: every slot below star_free is in use and none from star_top on is, so a new star
// takes the lowest free slot (as a search from slot 0 would) without walking the used ones.
// Only star_add fills a slot; the frees below keep both bounds true.
int star_free = 0, star_top = 0;

// Lowering star_free lets the next star_add reuse this slot. star_top is trimmed only at the end
// of star_update.
void star_freed(int i) {
    if (i < star_free) star_free = i;
}

#ifndef NDEBUG
// Debug check of the two star bounds, run before each star_add and star_update.
bool star_bounds_hold() {
    for (int i = 0; i < star_free; i++)
        if (star[i].flag == 0) return false;
    for (int i = star_top; i < STAR_MAX; i++)
        if (star[i].flag != 0) return false;
    return true;
}
#endif

// The heading is worked out again each frame from the player's current position, so the item
// follows a moving player.
void toward_player(item_t& it, double speed) {
    const double a = pm::atan2(pl.y - it.y, pl.x - it.x);
    it.x += pm::cos(a) * speed;
    it.y += pm::sin(a) * speed;
}

// A strict test against the current character's attraction radius.
bool in_attraction(const item_t& it) {
    const double r = pl_chara[pl.kind].attract_radius;
    const double dx = it.x - pl.x, dy = it.y - pl.y;
    return dx * dx + dy * dy < r * r;
}

// Power items become small point-value items once power is full.
void power_full_convert() {
    // Converted items restart as fresh falls: vy -3.2 makes them hop up first, and items already
    // being drawn in drop back to falling.
    for (item_t& it : item) {
        if (it.flag > 0 && (it.kind == 1 || it.kind == 5)) {
            it.kind = 6;
            it.cnt = 0;
            it.home = 0;
            it.vy = -3.2;
            it.home_speed = 0;
            it.angle = drop_angle;
        }
    }
}

// With rep.extra_life set, only every tenth call adds v, with point_sub counting the calls;
// otherwise each call adds it. Example: with the flag set, ten stars through star_collect add 10.
// The result is capped at POINT_CAP.
void add_point(int v) {
    if (rep.extra_life) {
        play.point_sub += 1;
        if (play.point_sub >= 10) {
            play.point_sub = 0;
            play.point += v;
        }
    } else {
        play.point += v;
    }
    if (play.point > POINT_CAP) play.point = POINT_CAP;
}

// Full value when the player is above the collection line or the item is being line-collected.
// Otherwise the value is divided by (depth below line)/(FIELD_H - line) + base and rounded down to
// tens. With base 2 and a point value of 10000, the player at the line gets 5000. At the field's
// bottom the player gets 10000/3 = 3333, which becomes 3330.
int point_item_value(const item_t& it) {
    const double line = pl_chara[pl.kind].collect_line;
    const double base = pl.kind == 1 ? 1 : 2;
    if (pl.y < line || it.home == 1) return play.point;
    const int v = static_cast<int>(play.point / ((pl.y - line) / (FIELD_H - line) + base));
    return v / 10 * 10;
}

// Score gains go into play.score_add, not play.score. A kind 0 pop-up is yellow when the full
// value was paid and white otherwise.
void collect(item_t& it) {
    switch (it.kind) {
        case 0: {
            const int v = point_item_value(it);
            play.score_add += v;
            pop_add(v >= play.point ? 1 : 0, v, it.x, it.y);
            item_point_count += 1;
        } break;
        case 1:
            play.power += 5;
            pop_add(2, play.power / 10, it.x, it.y);
            if (play.power >= POWER_CAP) power_full_convert();
            break;
        case 2: {
            // Difficulty 0–1 gives 5000, 2 gives 8000, and anything above gives 10000.
            const int v = play.difficult <= 1 ? 5000 : play.difficult == 2 ? 8000 : 10000;
            play.point += v;
            pop_add(3, v, it.x, it.y);
        } break;
        case 3:
            play.bomb += 1;
            break;
        case 4:
            play.score_add += play.point;
            pop_add(1, play.point, it.x, it.y);
            break;
        case 5:
            play.power += 100;
            // The pop-up shows power clamped to POWER_CAP, divided by 10.
            pop_add(2, (play.power < POWER_CAP ? play.power : POWER_CAP) / 10, it.x, it.y);
            if (play.power >= POWER_CAP) power_full_convert();
            break;
        case 6:
            play.point += 100;
            pop_add(3, 100, it.x, it.y);
            break;
        case 8:
            play.life += 1;
            se_flag[SE_EXTEND] = 1;
            extend_message();
            break;
        default:
            break;
    }
}

}  // namespace

// Entries of -1 in kinds are skipped, and an item is lost when the pool is full. With drop_angle
// the first item lands exactly on (x, y). The others scatter by random offsets and are pulled back
// into x 12–372, with a little randomness near the edges before the final clamp. Any other angle
// throws the item along that angle (home -1).
void item_drop(const int* kinds, int n, double x, double y, double angle) {
    for (int i = 0; i < n; i++) {
        if (kinds[i] == -1) continue;
        const int s = slot_take(item);
        if (s < 0) continue;
        item_t& it = item[s];
        it.flag = 1;
        it.kind = kinds[i];
        it.home = angle == drop_angle ? 0 : -1;
        it.x = x;
        it.y = y;
        it.angle = angle;
        it.vy = -3.2;
        if (angle == drop_angle) {
            if (i > 0) {
                it.x += rand_range(50);
                it.y += rand_range(30);
                if (it.x < 12) it.x = 18 + rand_range(6);
                if (it.x > 372) it.x = 366 + rand_range(6);
            }
            if (it.x < 12) it.x = 12;
            if (it.x > 372) it.x = 372;
        }
        // Power items dropped while power is already full come out as small point-value items.
        if ((it.kind == 1 || it.kind == 5) && play.power >= POWER_CAP) it.kind = 6;
    }
}

// The search starts at star_free, which the bounds keep correct. When no slot is free, star_free
// is set to STAR_MAX, so later calls skip the search until a star is freed.
void star_add(double x, double y) {
    assert(star_bounds_hold());
    for (int i = star_free; i < STAR_MAX; i++) {
        star_t& s = star[i];
        if (s.flag != 0) continue;
        s.flag = 1;
        s.cnt = 0;
        s.x = x;
        s.y = y;
        s.speed = 0;
        star_free = i + 1;
        if (star_top < i + 1) star_top = i + 1;
        return;
    }
    star_free = STAR_MAX;
}

// Rebuilds both bounds from the array: star_free becomes the first free slot and star_top one past
// the last used slot.
void star_slots_rescan() {
    star_free = 0;
    while (star_free < STAR_MAX && star[star_free].flag != 0) star_free++;
    star_top = STAR_MAX;
    while (star_top > 0 && star[star_top - 1].flag == 0) star_top--;
}

// The pop-up is dropped when every slot is taken.
void pop_add(int color, int value, double x, double y) {
    const int i = slot_take(score_pop);
    if (i < 0) return;
    score_pop_t& p = score_pop[i];
    p.flag = 1;
    p.color = color;
    p.value = value;
    p.x = x;
    p.y = y;
}

// Runs only for player kinds 0–2. focus is true while the slow button is held.
void item_update() {
    if (pl.kind < 0 || pl.kind > 2) return;
    const bool focus = play.button[BTN_SLOW] >= 1;
    for (item_t& it : item) {
        if (it.flag <= 0) continue;
        // Only a falling item (home 0) switches to line collection; a thrown item must finish its
        // throw first.
        if (it.home == 0 && pl.y < pl_chara[pl.kind].collect_line) it.home = 1;
        switch (it.home) {
            case 0:
                if (focus && in_attraction(it)) {
                    it.home = 2;
                    toward_player(it, 3 + it.home_speed);
                } else {
                    // Starting from vy -3.2, the item rises for about 54 frames before it falls.
                    // Gravity is 0.06 a frame, up to 2.15.
                    if (it.vy < 2.15) {
                        it.vy += 0.06;
                    } else {
                        it.vy = 2.15;
                    }
                    it.y += it.vy;
                }
                break;
            case 2:
                // A drawn-in item starts at 3 pixels a frame and speeds up by 0.15 each frame.
                it.home_speed += 0.15;
                toward_player(it, 3 + it.home_speed);
                break;
            case -1:
                if (focus && in_attraction(it)) {
                    it.home = 2;
                    toward_player(it, 3 + it.home_speed);
                } else if (it.cnt > 74) {
                    it.home = 0;
                } else {
                    // vy is zeroed on the first frame so the item falls from rest once the throw
                    // ends. The glide step shrinks from 4.5 at cnt 0 to 0.06 at cnt 74.
                    if (it.cnt == 0) it.vy = 0;
                    const double d = (75 - it.cnt) * 0.06;
                    it.x += pm::cos(it.angle) * d;
                    it.y += pm::sin(it.angle) * d;
                }
                break;
            default:
                // Line collection, bomb pull and any other state fly straight at the player at 8
                // pixels a frame.
                toward_player(it, 8);
                break;
        }
        it.cnt += 1;
        if (it.y > item_bottom) it.flag = 0;
    }
}

// An item within 20 pixels of the player is freed before its effect applies. Every collection also
// raises the graze sound flag.
void item_collect() {
    if (pl.kind < 0 || pl.kind > 2) return;
    for (item_t& it : item) {
        if (it.flag <= 0) continue;
        const double dx = it.x - pl.x, dy = it.y - pl.y;
        if (dx * dx + dy * dy >= collect_r2) continue;
        it.flag = 0;
        collect(it);
        se_flag[SE_GRAZE] = 1;
    }
}

void star_update() {
    assert(star_bounds_hold());
    // Only slots below star_top are walked; the trailing scan after the loop lowers star_top past
    // any stars freed this frame.
    for (int i = 0; i < star_top; i++) {
        star_t& s = star[i];
        if (s.flag <= 0) continue;
        // Speed rises by 1.2 a frame: 7.2 becomes 8.4 for one frame, then it is held at 8.
        if (s.speed < 8) {
            s.speed += 1.2;
        } else {
            s.speed = 8;
        }
        const double a = pm::atan2(pl.y - s.y, pl.x - s.x);
        s.x += pm::cos(a) * s.speed;
        s.y += pm::sin(a) * s.speed;
        s.cnt += 1;
        if (s.x < -30 || s.x > 414 || s.y < -30 || s.y > 478) {
            s.flag = 0;
            star_freed(i);
        }
    }
    while (star_top > 0 && star[star_top - 1].flag == 0) star_top--;
}

// Each star within 20 pixels gives 10 score (only while score is below SCORE_CAP) and
// add_point(10). star_top is not trimmed here; star_update trims it.
void star_collect() {
    for (int i = 0; i < star_top; i++) {
        star_t& s = star[i];
        if (s.flag <= 0) continue;
        const double dx = s.x - pl.x, dy = s.y - pl.y;
        if (dx * dx + dy * dy >= collect_r2) continue;
        s.flag = 0;
        star_freed(i);
        if (play.score < SCORE_CAP) play.score += 10;
        add_point(10);
    }
}

// A pop-up rises 0.5 pixels a frame for 50 frames. Alpha climbs to 255 over 10 frames, holds until
// frame 39, then falls as 255 * (50 - cnt) / 10 (25 at frame 49).
void pop_update() {
    for (score_pop_t& p : score_pop) {
        if (p.flag <= 0) continue;
        p.y -= 0.5;
        if (p.cnt < 10) {
            p.alpha = 255 * p.cnt / 10;
        } else if (p.cnt < 40) {
            p.alpha = 255;
        } else {
            p.alpha = (12750 - 255 * p.cnt) / 10;
        }
        p.cnt += 1;
        if (p.cnt >= 50) p.flag = 0;
    }
}

void graph_item() {
    // Drawn from the last slot down, so a lower slot is drawn on top.
    for (int i = ITEM_MAX - 1; i >= 0; i--) {
        const item_t& it = item[i];
        if (it.flag <= 0 || it.kind < 0 || it.kind >= ITEM_KIND_N) continue;
        DrawRotaGraphF(static_cast<float>(it.x + FIELD_X + shake.shake_x),
                       static_cast<float>(it.y + FIELD_Y + shake.shake_y), 1.0, 0,
                       img.item[it.kind], TRUE);
    }
}

// Stars are drawn additively with item image 6 and walk the whole pool.
void graph_star() {
    SetDrawBlendMode(DX_BLENDMODE_ADD, 255);
    for (const star_t& s : star) {
        if (s.flag <= 0) continue;
        DrawRotaGraphF(static_cast<float>(s.x + FIELD_X + shake.shake_x),
                       static_cast<float>(s.y + FIELD_Y + shake.shake_y), 1.0, 0, img.item[6],
                       TRUE);
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// The tint rows follow the colour codes 0–3, and any other code is drawn white.
void graph_pop() {
    static const int tint[4][3] = {
        {255, 255, 255}, {255, 255, 16}, {255, 128, 128}, {64, 222, 255}};
    for (const score_pop_t& p : score_pop) {
        if (p.flag <= 0) continue;
        const int c = p.color >= 0 && p.color < 4 ? p.color : 0;
        SetDrawBright(tint[c][0], tint[c][1], tint[c][2]);
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, p.alpha);
        char digits[16];
        int n = 0;
        unsigned v = p.value < 0 ? 0u : static_cast<unsigned>(p.value);
        do {
            digits[n++] = static_cast<char>(v % 10);
            v /= 10;
        } while (v > 0 && n < 15);
        // Values below 10 get a leading zero, so 5 shows as 05, and a negative value shows as 00.
        if (n < 2) digits[n++] = 0;
        // Centred on x, 8 pixels per digit; digits[0] is the units digit.
        const double left = p.x + FIELD_X + shake.shake_x - 8.0 * n / 2 + 4;
        for (int k = 0; k < n; k++) {
            DrawRotaGraphF(static_cast<float>(left + 8.0 * (n - 1 - k)),
                           static_cast<float>(p.y + FIELD_Y + shake.shake_y), 1.0, 0,
                           img.num05[static_cast<int>(digits[k])], TRUE);
        }
    }
    SetDrawBright(255, 255, 255);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}
