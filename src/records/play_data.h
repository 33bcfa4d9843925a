// The play-data screen (phase 31): a character and difficulty's ranking and spell-card history,
// with the totals of every game.
#pragma once

#include <cstddef>
#include <cstdint>

// The screen's handler, given the menu_cursor result over the characters.
int play_data_menu(int r);
// Draws the screen; leaving = 1 draws it fading out over the title.
void graph_data(int leaving);

// The number a spell card is shown with: its four difficulty versions are consecutive (1..68),
// the Extra stage's cards follow (69..81).
int spell_display_no(int difficult, int spell);
// The spell cards a page lists: first spell and count (page 1: the first ten, page 2 the rest).
void spell_page(int difficult, int page, int* first, int* count);
// Total play time as hours:minutes:seconds, and the x it starts at so that it ends in one
// column whatever the number of hours' digits.
int format_play_time(uint32_t frames, char* out, size_t cap);
