// Links from the replay and pause code to the score file, set at start-up; each may stay null
// (then the replay code keeps the last name itself and the high score reads 0).
#pragma once
#include <cstdint>

struct score_links_t {
    uint32_t (*best_score)(int kind, int difficult);  // top entry of that ranking table
    char* (*last_name)();                              // the last name typed (9 bytes)
    void (*play_time_add)(int frames);                 // adds to the total play time, saved
};
extern score_links_t score_links;
