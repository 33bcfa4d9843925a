// One bullet: the record shared by the enemies' bullet groups (eshot) and the boss's (bshot).
#pragma once

struct bullet_t {
    int flag;        // 0 free, 1 alive
    int kind;        // 0..14
    int cnt;         // -1 while appearing, then frames since it started moving
    int appear_cnt;  // 0..3 while appearing
    int color;       // 0..8
    int state;       // tag set at creation, free for the pattern
    int graze;       // 1 once grazed
    int erase_cnt;   // 0 normally, 1..9 while vanishing
    int work[5];
    int spin;  // 0 draw angle by kind, 1 clockwise, 2 counter-clockwise
    double x, y, angle, speed;
};
