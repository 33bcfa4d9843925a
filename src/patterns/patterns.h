// Enemy movement and shot pattern tables: the field declares them (move_pattern_table in
// field/enemy.h, shot_pattern_table in field/eshot.h) and runs them; they are defined here.
#pragma once

#include "field/enemy.h"
#include "field/eshot.h"
