// Ordinary enemies: schedule reading, spawning, the per-frame update and defeat.
#include "field/enemy.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/sound.h"
#include "core/boss.h"
#include "core/play_math.h"
#include "core/play_rand.h"
#include "core/slot_pool.h"
#include "field/effect.h"
#include "field/eshot.h"
#include "field/item.h"
#include "field/play.h"
#include "platform/kit.h"

// The loaded stage schedule, one entry per ORDER_FIELDS fields of the file, in file order.
order_t order[ORDER_MAX];
// Entries the loaded schedule holds; the rest of order[] is zero (frame 0 never comes due).
static int order_n = 0;
enemy_t enemy[ENEMY_MAX];

const double enemy_hit_radius[ENEMY_KIND_N] = {32, 24, 24, 24, 24, 24, 28, 28,
                                               28, 28, 24, 24, 24, 24, 24};
const int enemy_defeat_color[ENEMY_KIND_N] = {0, 0, 1, 2, 3, 2, 0, 1, 2, 3, 0, 1, 2, 3, 0};
const int enemy_aura[ENEMY_KIND_N] = {0, 0, 1, 2, 2, 2, 0, 1, 2, 2, 0, 1, 2, 2, 0};

namespace {

// Indexed by the stage passed to order_load, 0..3.
constexpr const char* order_files[4] = {"./data/csv/orderL1.csv", "./data/csv/orderL2.csv",
                                        "./data/csv/orderL3.csv", "./data/csv/orderLX.csv"};

// Every schedule number is kept within these bounds (the real schedules stay far inside them),
// so arithmetic on them such as damage taken from hp can never overflow.
constexpr long long order_int_limit = 1000000;
constexpr double order_real_limit = 1000000.0;
bool order_clamped;  // a number of the file being read was brought into bounds

// atoi without its undefined behaviour on huge values, within the schedule's bounds.
int to_int(const char* s) {
    // strtoll saturates at the long long limits and reads a non-number as 0, so after this clamp
    // every digit string lands within +-1000000.
    long long v = std::strtoll(s, nullptr, 10);
    if (v > order_int_limit || v < -order_int_limit) {
        order_clamped = true;
        v = v > 0 ? order_int_limit : -order_int_limit;
    }
    return (int)v;
}

// atof, but a value that is not finite (an "inf" or "nan" in the file) reads as 0 so that no
// enemy is placed where it can never leave the field.
double to_double(const char* s) {
    double v = std::strtod(s, nullptr);
    if (!std::isfinite(v)) {
        order_clamped = true;
        return 0.0;
    }
    if (v > order_real_limit || v < -order_real_limit) {
        order_clamped = true;
        v = v > 0 ? order_real_limit : -order_real_limit;
    }
    return v;
}

// Columns 0..8 fill the scalar fields, 9..13 the five item codes, and every later column goes to
// param[column - 14]. ORDER_FIELDS therefore must not exceed 14 plus the length of param.
void store_field(order_t& o, int column, const char* s) {
    switch (column) {
        case 0:
            o.frame = to_int(s);
            break;
        case 1:
            o.pattern = to_int(s);
            break;
        case 2:
            o.shot_kind = to_int(s);
            break;
        case 3:
            o.x = to_double(s);
            break;
        case 4:
            o.y = to_double(s);
            break;
        case 5:
            o.hp = to_int(s);
            break;
        case 6:
            o.muteki_cnt = to_int(s);
            break;
        case 7:
            o.shot_time = to_int(s);
            break;
        case 8:
            o.kind = to_int(s);
            break;
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
            o.item_n[column - 9] = to_int(s);
            break;
        default:
            o.param[column - 14] = to_double(s);
            break;
    }
}

}  // namespace

bool order_load_file(const char* path) {
    // The table is cleared first, so a file that cannot be opened leaves an empty schedule, not
    // the previous one.
    std::memset(order, 0, sizeof order);
    order_n = 0;
    const int fp = FileRead_open(path);
    if (fp == 0) return false;
    order_clamped = false;
    int c = 0;
    int bytes = 0;
    // Every byte comes through here: past the cap the file reads as ended.
    auto next = [&]() {
        // Once ORDER_FILE_MAX bytes have been read, every call returns -1 without touching the
        // file; the warning prints once, on the byte that reaches the cap.
        if (bytes == ORDER_FILE_MAX) return -1;
        const int b = FileRead_getc(fp);
        if (b != -1 && ++bytes == ORDER_FILE_MAX)
            std::fprintf(stderr, "tidegate: %s: longer than a schedule can be (%d KB); the rest is "
                                 "not read\n",
                         path, ORDER_FILE_MAX / 1024);
        return b;
    };
    // The first two lines are skipped as headers; a file with fewer lines reads as empty.
    for (int lines = 0; lines < 2 && c != -1;) {
        c = next();
        if (c == '\n') lines++;
    }
    char field[ORDER_FIELD_LEN + 1];
    int len = 0, column = 0, n = 0;
    order_t entry{};
    bool has_chars = false;
    // Rows beyond ORDER_MAX are never read.
    while (c != -1 && n < ORDER_MAX) {
        c = next();
        if (c == '#') {
            // A comment drops the field being read and the rest of the line.
            while (c != -1 && c != '\n') c = next();
            // The newline that ends a comment is consumed inside the loop above, so it does not
            // end a field.
            len = 0;
            has_chars = false;
            continue;
        }
        // The last field of a file without a final line break still counts.
        const bool at_end = c == -1;
        // Comma and newline are treated alike, and an empty field stores 0. Entries are therefore
        // cut every ORDER_FIELDS fields wherever the lines break, and a blank line adds one empty
        // field. An incomplete last entry is dropped.
        if (c == ',' || c == '\n' || (at_end && has_chars)) {
            field[len] = '\0';
            store_field(entry, column, field);
            len = 0;
            has_chars = false;
            if (++column == ORDER_FIELDS) {
                order[n++] = entry;
                entry = order_t{};
                column = 0;
            }
            continue;
        }
        if (at_end) break;
        has_chars = true;
        // Characters past ORDER_FIELD_LEN are dropped to keep field[] in bounds; the truncated
        // field is still stored.
        if (len < ORDER_FIELD_LEN) field[len++] = (char)c;
    }
    FileRead_close(fp);
    order_n = n;
    if (order_clamped)
        std::fprintf(stderr, "tidegate: %s: numbers out of range were brought within +-%lld\n",
                     path, order_int_limit);
    return true;
}

void order_load(int stage) {
    // Any failure, including a stage outside 0..3, leaves an empty schedule and reports on screen.
    if (stage < 0 || stage > 3 || !order_load_file(order_files[stage])) {
        std::memset(order, 0, sizeof order);
        order_n = 0;
        printfDx("read error\n");
    }
}

void order_rescan() {
    // Sets order_n to one past the last entry whose frame is nonzero; entries with frame 0 before
    // that point still count.
    order_n = ORDER_MAX;
    while (order_n > 0 && order[order_n - 1].frame == 0) order_n--;
}

int enemy_free_slot() {
    for (int i = 0; i < ENEMY_MAX; i++)
        if (enemy[i].flag == 0) return i;
    return -1;
}

bool out_of_field(double margin, double x, double y) {
    // The field is 384 by 448 here, and margin widens every side equally.
    return x < -margin || x > 384 + margin || y < -margin || y > 448 + margin;
}

void enemy_clear() { std::memset(enemy, 0, sizeof enemy); }

void enemy_reset_for_tests() {
    std::memset(order, 0, sizeof order);
    order_n = 0;
    enemy_clear();
    eshot_clear();
}

static void enemy_enter(const order_t& o) {
    const int i = slot_take(enemy);
    // When the pool is full, the entry is dropped without a report.
    if (i < 0) return;
    enemy_t& e = enemy[i];
    e.flag = 1;
    e.kind = o.kind;
    e.pattern = o.pattern;
    e.hp = o.hp;
    e.muteki_cnt = o.muteki_cnt;
    for (int k = 0; k < 5; k++) e.item_n[k] = o.item_n[k];
    e.shot_time = o.shot_time;
    e.shot_kind = o.shot_kind;
    e.x = o.x;
    e.y = o.y;
    for (int k = 0; k < 3; k++) e.param[k] = o.param[k];
    // Drop codes 91..96 in the last column mean 1..6 point items.
    int points = 0;
    // A code from 91 to 96 in item_n[4] gives 1..6 point items. For 93, slots 4..6 become 0 and
    // slot 7 onward -1. A code below 91 keeps item_n[4] and sets slots 5 onward to -1.
    if (e.item_n[4] > 96) {
        printfDx("item表示数違反\n");
        e.item_n[4] = -1;
    } else if (e.item_n[4] >= 91) {
        points = e.item_n[4] - 90;
    }
    for (int k = 4; k < ENEMY_ITEM_N; k++) {
        if (k == 4 && points == 0) continue;
        e.item_n[k] = k < 4 + points ? 0 : -1;
    }
}

void enemy_spawn() {
    // Nothing spawns on stage frame 0 or while boss.flag is set. Every entry due this frame spawns
    // in table order, so a duplicated entry spawns twice.
    if (play.stage_cnt == 0 || boss.flag) return;
    for (int i = 0; i < order_n; i++)
        if (order[i].frame == play.stage_cnt) enemy_enter(order[i]);
}

// drc 1 means vx below -0.1, 2 means above 0.1, and 0 means neither; img_cnt counts frames in the
// current lean. When horizontal movement stops, img_cnt is first capped at 12 and then winds back
// 3 a frame. From 20 it goes 12, 9, 6, 3, 0, and then drc returns to 0.
static void tilt(enemy_t& e) {
    const double vx = pm::cos(e.angle) * e.speed;
    int dir = 0;
    if (vx < -0.1)
        dir = 1;
    else if (vx > 0.1)
        dir = 2;
    if (dir != 0) {
        if (e.drc == dir) {
            e.img_cnt++;
        } else {
            e.drc = dir;
            e.img_cnt = 0;
        }
    } else if (e.drc == 0) {
        e.img_cnt++;
    } else if (e.img_cnt < 1) {
        e.drc = 0;
    } else if (e.img_cnt < 13) {
        e.img_cnt -= 3;
    } else {
        e.img_cnt = 12;
    }
}

// Takes the first free flame in the enemy's own array and adds nothing if all are live. The flame
// kind is e.kind - 10, so 0..3 for kinds 10..13.
static void add_flame(enemy_t& e) {
    for (auto& p : e.effect) {
        if (p.flag != 0) continue;
        p.flag = 1;
        p.kind = e.kind - 10;
        p.alpha = 255;
        p.state = play_rand(7);
        p.x = e.x + rand_range(7);
        p.y = e.y - 2 - play_rand(5);
        p.angle = rand_range(PI);
        p.scale = 0.5 + 0.001 * play_rand(300);
        return;
    }
}

void enemy_update() {
    for (int i = 0; i < ENEMY_MAX; i++) {
        enemy_t& e = enemy[i];
        if (e.flag <= 0) continue;
        // An out-of-range pattern is reported and ends the whole update for this frame, including
        // the flame pass below.
        if (e.pattern < 0 || e.pattern >= MOVE_PATTERN_N) {
            printfDx("enemy[%d].pattern違反\n", i);
            return;
        }
        // The pattern routine runs before the move, so any angle or speed it sets applies this
        // frame.
        move_pattern_table[e.pattern](i);
        e.x += pm::cos(e.angle) * e.speed;
        e.y += pm::sin(e.angle) * e.speed;
        tilt(e);
        // Leaving the field frees the slot with no defeat effect and no items, and calls
        // eshot_release for its index.
        if (out_of_field(ENEMY_FIELD_MARGIN, e.x, e.y)) {
            e.flag = 0;
            eshot_release(i);
            continue;
        }
        // Fires once, on the frame cnt equals shot_time; a negative shot_time never matches.
        if (e.cnt == e.shot_time) {
            // A group with a slot no table holds would never run nor be freed.
            if (e.shot_kind >= 0 && e.shot_kind < SHOT_SLOT_N)
                eshot_add(i, e.shot_kind);
            else
                printfDx("enemy[%d].shot_kind違反\n", i);
        }
        if (e.muteki_cnt > 0) e.muteki_cnt--;
        if (e.kind >= 10 && e.kind <= 13 && e.cnt % 2 == 0) add_flame(e);
        e.cnt++;
    }
    // Flames are advanced for every enemy of kinds 10..13, live or not, so a freed enemy's flames
    // are cleared on the next pass.
    for (auto& e : enemy) {
        if (e.kind < 10 || e.kind > 13) continue;
        for (auto& p : e.effect) {
            if (p.flag == 0) continue;
            p.scale = p.scale * 1.01 - 0.04;
            p.y -= 1.8;
            if (p.scale < 0 || e.flag <= 0) p.flag = 0;
        }
    }
}

void enemy_defeat(int i) {
    if (i < 0 || i >= ENEMY_MAX) return;
    enemy_t& e = enemy[i];
    // Acts only on a live enemy with hp 0 or less, and clearing flag makes a second call on the
    // same slot do nothing.
    if (e.hp > 0 || e.flag <= 0) return;
    e.flag = 0;
    // Requests the defeat sound and cancels any damage sound requested this frame.
    se_flag[SE_GON] = 1;
    se_flag[SE_DAMAGE] = 0;
    const int color = (e.kind >= 0 && e.kind < ENEMY_KIND_N) ? enemy_defeat_color[e.kind] : 0;
    effect_spawn(0, color, 255, 0, e.x, e.y, rand_range(PI), 0.0);
    item_drop(e.item_n, ENEMY_ITEM_N, e.x, e.y, PI / 2);
    eshot_release(i);
}
