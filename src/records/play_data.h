// The play-data screen (phase 31): a character and difficulty's ranking and spell-card history,
// with the totals of every game.
#pragma once

#include <cstddef>
#include <cstdint>

// The screen's handler, given the menu_cursor result over the characters.
int play_data_menu(int r);
// Draws the screen; leaving = 1 draws it fading out over the title.
void graph_data(int leaving);

// The spell cards a page lists, in the order they are fought: first and count (page 1: the first
// ten, page 2 the rest). Their numbers are the catalogue's spell_display_no.
void spell_page(int difficult, int page, int* first, int* count);
// Total play time as hours:minutes:seconds, and the x it starts at so that it ends in one
// column whatever the number of hours' digits.
int format_play_time(uint32_t frames, char* out, size_t cap);
