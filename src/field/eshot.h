// Enemy bullet groups (eshot) of the shared bullet record, the bullet-kind table, the bullet
// constructor for enemy patterns, release, update and drawing.
#pragma once

#include <span>

#include "core/bullet.h"
#include "core/play.h"  // PI

constexpr int ESHOT_MAX = 80;
constexpr int ESHOT_BULLET_MAX = 1000;
constexpr int BULLET_KIND_N = 15;
constexpr int BULLET_COLOR_N = 9;
constexpr int SHOT_SLOT_N = 25;
constexpr int DIFFICULTY_N = 5;  // Easy, Normal, Hard, Lunatic, Extra

// Shot patterns by difficulty and group kind (see pattern_fn in field/enemy.h), defined in
// src/patterns/.
using pattern_fn = void (*)(int);
extern const pattern_fn shot_pattern_table[DIFFICULTY_N][SHOT_SLOT_N];

struct eshot_t {
    int flag;     // 0 free, 1 active, 2 released (its enemy is gone)
    int kind;     // shot pattern slot 0..24
    int cnt;      // pattern calls so far
    int by;       // owning enemy 0..39
    int persist;  // 1: keeps creating bullets after release
    double var[2];
    bullet_t bullet[ESHOT_BULLET_MAX];
};

extern eshot_t eshot[ESHOT_MAX];

struct bullet_info_t {
    double radius;       // hit radius
    double flash_scale;  // appear-flash scale factor
};
extern const bullet_info_t bullet_info[BULLET_KIND_N];

// Image of a bullet kind and colour (0 when there is none: kinds 10, 12, 13, missing colours).
int bullet_image(int kind, int color);
// Flash image of a colour, used while a bullet appears or vanishes (0 for colour 8).
int bullet_flash_image(int color);

void add_bullet(int g, int kind, int color, int state, double x, double y, double angle,
                double speed);
int eshot_add(int by, int kind);  // lowest free group for enemy `by`; -1 when all 80 are used
void eshot_release(int i);        // every active group of enemy i becomes released
void eshot_update();
void graph_eshot();
void eshot_clear();  // every group emptied (stage start)
// One past the last bullet slot of group g that can be in use: the walks over a group's bullets
// stop there (the slots after it are free).
int eshot_bullet_end(int g);
// The bullet slots of group g that can be in use, for walks that add no bullet on the way.
inline std::span<bullet_t> eshot_bullets(int g) {
    return {eshot[g].bullet, static_cast<size_t>(eshot_bullet_end(g))};
}
void eshot_slots_rescan();  // after eshot[] was written other than through these functions
