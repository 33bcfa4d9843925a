// The in-memory replay record: seed, a snapshot per stage start, the frame-rate log and one
// button code per play frame. Its first 7488 bytes plus the used input are the replay file.
#pragma once
#include <cstdint>

constexpr int rep_max_frames = 432000;

struct rep_stage_t {
    uint32_t end_score;
    uint32_t pad0;
    double x, y;
    int frame, life, bomb, power, graze, point, rand_count;
    uint32_t pad1;
};
static_assert(sizeof(rep_stage_t) == 56);

struct rep_t {
    int year, month, day, hour, minute;
    int kind, difficult, stage, practice, extra_life;
    char name[12];
    int seed, frame_n, stage_cnt;
    rep_stage_t st[4];
    unsigned char fps[7200];
    uint16_t input[rep_max_frames];
};
static_assert(sizeof(rep_t) == 871488);

extern rep_t rep;
