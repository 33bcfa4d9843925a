// Straight lasers: rectangles from a start point, their hurting core, erasing from the tip.
#pragma once

constexpr int LASER_MAX = 350;
constexpr int LASER_SPARK_MAX = 40;
constexpr int LASER_NO_STAR_TAG = 10000;  // tags from here leave no stars when erased

struct laser_spark_t {
    int flag, cnt, color;
    double x, y, scale;
};

struct laser_t {
    int flag;  // 0 free
    int kind;  // 0 drawn, 1 no drawn body
    int cnt;
    int color;  // 0..7
    int tag;
    int graze_cnt;
    int dying;
    int no_clip;
    double angle, speed, length, width, hit_width;
    double x, y;
    double corner[4][2];
    laser_spark_t spark[LASER_SPARK_MAX];
};

extern laser_t laser[LASER_MAX];

int laser_spawn(int kind, int color, int tag, double x, double y, double angle, double speed,
                double length, double width, double hit_width);  // slot or -1
void laser_corners(laser_t& l);                                  // drawn rectangle
void laser_core(const laser_t& l, double out[4][2]);             // hurting core
bool hit_laser(const laser_t& l, double x, double y, double r);
bool laser_band(const laser_t& l, double x1, double x2);
void laser_erase(double x, double y, double r, int star, laser_t& l);
void laser_erase_band(double x1, double x2, laser_t& l);  // the band bomb's erasing
void laser_update();
void laser_slots_rescan();  // after laser[] was written other than through these functions
void graph_laser();
