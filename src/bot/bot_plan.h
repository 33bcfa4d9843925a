// The autopilot's choice of a move: every direction (and staying), focused or not, held for
// a few frames or for the whole look-ahead, scored by danger and by where it leaves her.
#pragma once

#include "bot/bot_view.h"

constexpr int BOT_LOOK_FRAMES = 14;

struct bot_move_t {
    int dx, dy;   // -1, 0 or 1 each
    int slow;     // focused
    int first_hit;  // first look-ahead frame it touches something (0: none)
    double cost;
};

// Picks the cheapest move for the view; `last` is the move of the previous frame (kept when
// nothing is better, so she does not jitter).
bot_move_t bot_plan(const bot_view_t& v, const bot_move_t& last);
