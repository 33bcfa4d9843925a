// Hit judgement: the geometric tests, grazes and the per-frame contact pass.
#pragma once

bool hit_circle(double ax, double ay, double bx, double by, double ra, double rb, double angle,
                double speed);
bool hit_rect(const double corner[4][2], double x, double y, double r);
void graze_add();
void hit_update();

constexpr double BOSS_RADIUS = 32;
