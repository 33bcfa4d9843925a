// Ordinary enemies: the stage schedule, the enemy records, spawning, update, defeat and drawing.
#pragma once

constexpr int ORDER_MAX = 500;       // schedule entries per stage
constexpr int ORDER_FIELDS = 17;     // columns of one schedule entry
constexpr int ORDER_FIELD_LEN = 63;  // longest field kept; the rest is dropped
// A schedule is a few KB; reading stops here (a file that never ends is not waited out).
constexpr int ORDER_FILE_MAX = 256 * 1024;
constexpr int ENEMY_MAX = 40;
constexpr int ENEMY_KIND_N = 15;
constexpr int ENEMY_EFFECT_MAX = 15;  // flame particles per enemy (kinds 10..13)
constexpr int ENEMY_ITEM_N = 10;
constexpr int MOVE_PATTERN_N = 25;

// A pattern is a plain function of an index: the enemy's for movement patterns, the bullet
// group's for shot patterns. The field runs them from these tables; the pattern floor above it
// (src/patterns/) defines them.
using pattern_fn = void (*)(int);
extern const pattern_fn move_pattern_table[MOVE_PATTERN_N];
constexpr double ENEMY_FIELD_MARGIN = 50;  // enemies leave when this far outside the field

// One schedule entry (column numbers of the csv in the comments).
struct order_t {
    int kind;         // 8
    int frame;        // 0: play.stage_cnt at which it enters
    int pattern;      // 1
    int hp;           // 5
    int muteki_cnt;   // 6
    int item_n[5];    // 9..13
    int shot_time;    // 7
    int shot_kind;    // 2
    double x, y;      // 3, 4
    double param[3];  // 14..16
};

struct enemy_effect_t {
    int flag;
    int kind;  // enemy kind - 10
    int alpha;
    int state;  // image frame 0..7
    double x, y, angle, scale;
};

struct enemy_t {
    int flag;
    int kind;
    int cnt;
    int pattern;
    int drc;  // 0 not moving sideways, 1 left, 2 right
    int hp;
    int muteki_cnt;
    int item_n[ENEMY_ITEM_N];
    int img_cnt;
    int shot_time, shot_kind;
    double x, y, angle, speed;
    double param[3];
    enemy_effect_t effect[ENEMY_EFFECT_MAX];
};

extern order_t order[ORDER_MAX];
// After order[] was written other than by the loader (a test): the walk over the schedule
// stops after the last entry with a frame.
void order_rescan();
extern enemy_t enemy[ENEMY_MAX];

// Per-kind constants (kinds 0..14).
extern const double enemy_hit_radius[ENEMY_KIND_N];
extern const int enemy_defeat_color[ENEMY_KIND_N];
extern const int enemy_aura[ENEMY_KIND_N];

// Reads "./data/csv/orderL1.csv".."orderLX.csv" for stage 0..3 into order[] (cleared first).
void order_load(int stage);
// The same reader on any path; false when the file cannot be opened (schedule left empty).
bool order_load_file(const char* path);

void enemy_spawn();        // entries whose frame equals play.stage_cnt enter
void enemy_update();       // movement pattern, motion, tilt, leaving, shot group, particles
void enemy_defeat(int i);  // no-op while hp > 0 or the enemy is not alive
void graph_enemy();

int enemy_free_slot();  // lowest enemy index with flag 0, or -1
bool out_of_field(double margin, double x, double y);

void enemy_clear();            // every enemy slot emptied (stage start)
void enemy_reset_for_tests();  // enemies, schedule and shot groups zeroed
