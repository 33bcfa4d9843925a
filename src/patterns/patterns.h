// Enemy movement and shot pattern tables. A pattern is a plain function of an index: the enemy
// index for movement patterns, the shot group index for shot patterns.
#pragma once

constexpr int MOVE_PATTERN_COUNT = 25;
constexpr int SHOT_SLOT_N = 25;
constexpr int DIFFICULTY_N = 5;  // Easy, Normal, Hard, Lunatic, Extra

using pattern_fn = void (*)(int);

extern const pattern_fn move_pattern_table[MOVE_PATTERN_COUNT];
extern const pattern_fn shot_pattern_table[DIFFICULTY_N][SHOT_SLOT_N];
