// Items, star items and the rising score numbers.
#pragma once

constexpr int ITEM_MAX = 80;
constexpr int STAR_MAX = 2000;
constexpr int SCORE_POP_MAX = 120;
constexpr int ITEM_KIND_N = 9;

struct item_t {
    int flag;
    int kind;  // 0 point, 1 small power, 2 point-value, 3 bomb piece, 4 full point,
               // 5 big power, 6 small point-value, 7 none, 8 life
    int cnt;
    int home;  // -1 thrown, 0 falling, 1 line collection, 2 drawn in by focus, 3 bomb pull
    double x, y;
    double angle;
    double vy;
    double home_speed;
};

struct star_t {
    int flag, cnt;
    double x, y, speed;
};

struct score_pop_t {
    int flag;
    int color;  // 0 white, 1 yellow, 2 pink, 3 cyan
    int cnt;
    int value;
    int alpha;
    double x, y;
};

extern item_t item[ITEM_MAX];
extern star_t star[STAR_MAX];
extern score_pop_t score_pop[SCORE_POP_MAX];
extern int item_point_count;  // point items collected this game (for the records)

void item_drop(const int* kinds, int n, double x, double y, double angle);
void star_add(double x, double y);
void star_slots_rescan();  // after star[] was written other than through these functions
void item_update();
void star_update();
void pop_update();
void item_collect();
void star_collect();
void pop_add(int color, int value, double x, double y);
void graph_item();
void graph_star();
void graph_pop();
